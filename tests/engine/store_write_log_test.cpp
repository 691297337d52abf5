#include "engine/store/StoreWriteLog.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class StoreWriteLogTest : public ::testing::Test {
protected:

    // The tests call this while a log is still open, so they pass only if lines reach the file as
    // they are written, not when the log closes. Binary mode keeps newlines as they are, and a
    // file that cannot be opened reads as an empty string.
    std::string LogText() const {
        std::ifstream in(dir_ / "writes.log", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test_support::TempFolder folder_{"store_write_log"};
    const fs::path dir_ = folder_.path();
};

struct LineCase {
    const char* name;
    // Filled in the order key, kind, integer, float, text; an empty kind stands for a deletion.
    StoreWrite write;
    const char* line;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in place of the raw
// bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class StoreWriteLineTest : public ::testing::TestWithParam<LineCase> {};

// Each line must read back to exactly the value SQLite keeps, whatever bytes the key or text hold.
TEST_P(StoreWriteLineTest, NamesTheKindKeyAndValue) {
    EXPECT_EQ(StoreWriteLog::Line(StoreWriteStage::Committed, GetParam().write), GetParam().line);
}

// 0.1f is not exactly 0.1, so its line shows the 17 digits of the widened double. In text, a space
// becomes %20, a percent sign %25 and a newline %0A, so a value can neither split its line nor be
// mistaken for an escape, while the comma stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Writes, StoreWriteLineTest,
    ::testing::Values(
        LineCase{"Int", {"gold", StoreEntry::Kind::Int, -120, 0, {}}, "committed int gold -120"},
        LineCase{"FloatAsTheStoredDouble", {"volume", StoreEntry::Kind::Float, 0, 0.1f, {}},
                 "committed float volume 0.10000000149011612"},
        LineCase{"TextWithSpacesPercentAndUtf8",
                 {"my key", StoreEntry::Kind::Text, 0, 0, "1,0 50%\n\xc3\xa9"},
                 "committed text my%20key 1,0%2050%25%0A%C3%A9"},
        LineCase{"EmptyText", {"skins", StoreEntry::Kind::Text, 0, 0, ""},
                 "committed text skins "},
        LineCase{"Delete", {"gold", std::nullopt, 0, 0, {}}, "committed deleted gold"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreWriteLogTest, LogsEachWriteAsPendingThenCommittedAndARefusedOneOnceItLands) {
    const fs::path storeFile = dir_ / "save.db";
    StoreWriteLog log(dir_ / "writes.log");  // outlives the store, which writes what it kept as it closes
    Store store(storeFile);
    store.SetBusyTimeout(0);
    log.Attach(store);
    store.SetInt("gold", 1);
    store.DeleteKey("gold");

    // Another connection holds the write lock: the write is heard starting, and committed only once
    // it lands with the next write.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("gold", 2);
    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_EQ(LogText(),
              "pending int gold 1\ncommitted int gold 1\n"
              "pending deleted gold\ncommitted deleted gold\n"
              "pending int gold 2\n");
    store.SetInt("level", 1);
    EXPECT_EQ(LogText().substr(LogText().find("pending int gold 2")),
              "pending int gold 2\npending int level 1\ncommitted int gold 2\ncommitted int level 1\n");
}

TEST_F(StoreWriteLogTest, AppendsToWhatEarlierRunsLogged) {
    // The store lives in memory, so what carries over between the two logs is the text file alone.
    Store store(":memory:");
    {
        StoreWriteLog first(dir_ / "writes.log");
        first.Attach(store);
        store.SetInt("gold", 1);
    }
    // The first log is destroyed by now. The expected text has one pair of lines for the second
    // write, so that write must be logged once, after the old lines and without truncating them.
    StoreWriteLog second(dir_ / "writes.log");
    second.Attach(store);
    store.SetInt("gold", 2);
    EXPECT_EQ(LogText(), "pending int gold 1\ncommitted int gold 1\npending int gold 2\ncommitted int gold 2\n");
}

TEST_F(StoreWriteLogTest, AFileThatCannotBeOpenedIsNamedInTheError) {
    // The parent folder does not exist, so opening the file for writing cannot create it.
    const fs::path file = dir_ / "no-such-folder" / "writes.log";
    try {
        StoreWriteLog log(file);
        FAIL() << "opened " << file;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine
