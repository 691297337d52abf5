#include "engine/store/Store.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <functional>
#include <iterator>
#include <ostream>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/store/StoreService.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string, so
// callers check the size before they rely on the content.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be opened by SQLite right after.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file with a plain connection, as another program would.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, which lets this helper also build a database from
    // nothing. A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Each test gets its own directory and a clean log record.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::StartRecording();
        Log::ClearRecorded();
    }
    void TearDown() override {
        Log::StopRecording();
        Log::ClearRecorded();
    }

    // Copies the texts, so a list taken earlier stays valid after the record is cleared.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const LogLine& line : Log::Recorded()) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        return errors;
    }

    test_support::TempFolder folder_{"store_test"};
    const fs::path dir_ = folder_.path();
    const fs::path file_ = dir_ / "save.db";
};

TEST_F(StoreTest, AbsentKeysReadTheirDefaults) {
    Store store(file_);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", -7), -7);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.path(), file_);
    // Opening is enough to create the file; nothing was written before this check.
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(StoreTest, AStoreInMemoryKeepsValuesAndLogsNothing) {
    // SQLite's own name for a database without a file. The whole record must stay empty here, not
    // just its errors, so choosing memory on purpose is not reported as a fallback.
    Store store(":memory:");
    store.SetInt("gold", 9);
    EXPECT_EQ(store.GetInt("gold"), 9);
    EXPECT_TRUE(store.HasKey("gold"));
    EXPECT_TRUE(Log::Recorded().empty()) << Log::Recorded().front().text;
}

TEST_F(StoreTest, WritesGoThroughAWriteAheadLog) {
    Store store(file_);
    store.SetInt("gold", 1);
    // Checked while the store is open: SQLite normally removes this side file when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(file_.string() + "-wal"));
    const std::string header = ReadBytes(file_);
    ASSERT_GE(header.size(), 20u);
    EXPECT_EQ(header[18], 2) << "file format versions mark a write-ahead log with 2";
    EXPECT_EQ(header[19], 2);
}

TEST_F(StoreTest, HasKeyFollowsWritesAndDeletes) {
    Store store(file_);
    store.SetInt("gold", 5);
    // An empty text is a stored value, so the key counts as present.
    store.SetString("empty", "");
    EXPECT_TRUE(store.HasKey("gold"));
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("Gold"));

    store.DeleteKey("gold");
    // Deleting a key that is not there is no error; the check of the log at the end covers it.
    store.DeleteKey("never-written");
    EXPECT_FALSE(store.HasKey("gold"));
    EXPECT_EQ(store.GetInt("gold", 3), 3);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_TRUE(Errors().empty());
}

using Value = std::variant<int, float, std::string>;

// The literal's type picks the kind: 42 is stored as an int, 1.0f / 3.0f as a float.
struct RoundTrip {
    std::string key;
    Value value;
};

// Reads `key` as the kind of `expected`, with a default that differs from it.
Value ReadAs(const Store& store, const std::string& key, const Value& expected) {
    // No entry of the tests holds 12345 or "default", so a missing row or a wrong kind cannot pass
    // for the expected value.
    if (std::holds_alternative<int>(expected)) return store.GetInt(key, 12345);
    if (std::holds_alternative<float>(expected)) return store.GetFloat(key, 12345.0f);
    return store.GetString(key, "default");
}

void Write(Store& store, const RoundTrip& entry) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branch is chosen at compile time by the exact type held, so each kind goes
            // through its own setter without conversion.
            if constexpr (std::is_same_v<T, int>) store.SetInt(entry.key, v);
            else if constexpr (std::is_same_v<T, float>) store.SetFloat(entry.key, v);
            else store.SetString(entry.key, v);
        },
        entry.value);
}

TEST_F(StoreTest, EveryKindSurvivesReopening) {
    // The extremes would show narrowing or rounding on the way; SQLite keeps reals as 64-bit
    // doubles, which hold any finite float exactly, so plain equality is right. Keys and texts
    // that look like SQL must come back as data. The embedded zero needs its length of 3, as a
    // plain literal would end after "a". The empty key is a valid key.
    const std::vector<RoundTrip> entries = {
        {"int max", std::numeric_limits<int>::max()},
        {"int min", std::numeric_limits<int>::min()},
        {"zero", 0},
        {"negative float", -3.25f},
        {"tiny float", std::numeric_limits<float>::denorm_min()},
        {"huge float", -std::numeric_limits<float>::max()},
        {"third", 1.0f / 3.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"quotes and commas", std::string("it's \"quoted\", with, commas;")},
        {"non-ASCII", std::string("Grüße, 水晶 ✓")},
        {"skin list", std::string("2,0,0,1,")},
        {"empty text", std::string()},
        {"embedded zero", std::string("a\0b", 3)},
        {"a'b; DROP TABLE x", 42},
        {"\"); DELETE FROM entries; --", std::string("still here")},
        {"", 7},
        {"ключ", 8},
    };
    {
        // Closed before the second store opens, so the values below come from the file and not
        // from anything this store still holds.
        Store store(file_);
        for (const RoundTrip& entry : entries) Write(store, entry);
    }
    Store reopened(file_);
    for (const RoundTrip& entry : entries) {
        SCOPED_TRACE("key \"" + entry.key + "\"");
        EXPECT_TRUE(reopened.HasKey(entry.key));
        EXPECT_EQ(ReadAs(reopened, entry.key, entry.value), entry.value);
    }
    EXPECT_TRUE(Errors().empty());
}

// A copy made from the listing holds every kind, awkward keys and texts included, and nothing more.
TEST_F(StoreTest, EntriesCopyIntoAnotherStoreExactly) {
    Store source(file_);
    source.SetInt("gold", 7);
    source.SetFloat("AudioVolume", 0.5f);
    // Six characters with the zero byte as the fifth; code that treated it as a C string would
    // keep only "1,0,".
    source.SetString("LevelsComplete", std::string("1,0,\0,", 6));
    source.SetString("", "empty key");
    source.SetInt("gone", 1);
    source.DeleteKey("gone");

    const std::vector<StoreEntry> listed = source.Entries();
    // Four and not five: a deleted key leaves no row in the listing.
    ASSERT_EQ(listed.size(), 4u);
    // The listing is ordered by key in byte order: the empty key, then "AudioVolume" and
    // "LevelsComplete", then "gold", as capitals sort before small letters.
    EXPECT_EQ(listed[0].key, "");
    EXPECT_EQ(listed[1].key, "AudioVolume");
    EXPECT_EQ(listed[1].kind, StoreEntry::Kind::Float);
    EXPECT_EQ(listed[1].floatValue, 0.5f);
    EXPECT_EQ(listed[2].textValue, std::string("1,0,\0,", 6));

    Store copy(":memory:");
    copy.SetInt("gold", 999);  // overwritten, kind and value
    copy.Write(listed);
    // Compares whole lists, so an extra row, a different order or a changed kind would fail as
    // well as a wrong value.
    EXPECT_EQ(copy.Entries(), listed);
    EXPECT_EQ(copy.GetString("LevelsComplete"), std::string("1,0,\0,", 6));
    EXPECT_TRUE(Errors().empty());
}

// Kinds are not converted into each other: the int 3 does not read as 3.0, and the text "12" does
// not read as the number 12. The caller's default comes back instead.
TEST_F(StoreTest, ReadingAnotherKindGivesTheDefault) {
    Store store(file_);
    store.SetInt("int", 3);
    store.SetFloat("float", 2.0f);
    store.SetString("text", "12");

    EXPECT_EQ(store.GetFloat("int", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("float", 9), 9);
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1.0f), -1.0f);
}

// Rows edited into the file from outside: a kind column that is not exactly one of the kind
// numbers (a text or blob starting with a digit, a fraction, a number past 32 bits) is no kind.
TEST_F(StoreTest, ARowWhoseKindIsNoKindNumberReadsAsNoKind) {
    // The kind and value are pieces of SQL pasted in as they are, so each row controls the storage
    // type of its columns; only the key gets quotes added.
    struct Row {
        const char* key;
        const char* kindSql;
        const char* valueSql;
    };
    // Each kind would pass for a valid one after a loose conversion. 4294967296 is 2 to the 32nd
    // and cut to 32 bits gives 0, the int kind; the numbers one and two above it give 1, float,
    // and 2, text. Likewise '2abc' would convert to 2 and 0.5 would be cut to 0.
    const std::vector<Row> rows = {
        {"blob kind", "X'32'", "'text'"},
        {"text kind", "'2abc'", "'text'"},
        {"fraction kind", "0.5", "7"},
        {"kind past 32 bits", "4294967296", "7"},
        {"text kind past 32 bits", "4294967298", "'text'"},
        {"float kind past 32 bits", "4294967297", "2.5"},
    };
    { Store created(file_); }
    for (const Row& row : rows) {
        const std::string sql = std::string("INSERT INTO entries VALUES ('") + row.key + "', " + row.kindSql + ", " +
                                row.valueSql + ")";
        RunSql(file_, sql.c_str());
    }
    // The control row: written from outside in the same way, but with a proper kind.
    RunSql(file_, "INSERT INTO entries VALUES ('int', 0, 7)");
    Store store(file_);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // HasKey asks only whether a row exists, so the key is present although no getter accepts
        // its kind.
        EXPECT_TRUE(store.HasKey(row.key));
        EXPECT_EQ(store.GetInt(row.key, -1), -1);
        EXPECT_EQ(store.GetFloat(row.key, -1.0f), -1.0f);
        EXPECT_EQ(store.GetString(row.key, "default"), "default");
    }
    EXPECT_EQ(store.GetInt("int", -1), 7) << "a row of kind 0 still reads as its int";
}

TEST_F(StoreTest, SettingAKeyReplacesValueAndKind) {
    {
        Store store(file_);
        store.SetInt("volume", 1);
        store.SetFloat("volume", 0.5f);
        store.SetString("name", "first");
        store.SetString("name", "second");
    }
    Store reopened(file_);
    // The float replaced the int in the same row; had the old kind survived, this would read 1.
    EXPECT_EQ(reopened.GetInt("volume", -1), -1);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
    EXPECT_EQ(reopened.GetString("name"), "second");
}

TEST_F(StoreTest, EachWriteIsVisibleAtOnceToAnotherConnection) {
    Store writer(file_);
    // Both connections are open before the write, so the reader can see 17 only by going back to
    // the database for each read.
    Store reader(file_);
    writer.SetInt("gold", 17);
    EXPECT_EQ(reader.GetInt("gold"), 17);
    writer.DeleteKey("gold");
    EXPECT_FALSE(reader.HasKey("gold"));
}

// Hears the store's writes as "pending KEY" / "committed KEY".
void ListenTo(Store& store, std::vector<std::string>& heard) {
    // A write is heard twice when it succeeds: as pending before its commit and as committed after
    // it. The key is copied into the line, so the list does not depend on the write object.
    store.SetWriteListener([&heard](StoreWriteStage stage, const StoreWrite& write) {
        heard.push_back((stage == StoreWriteStage::Pending ? "pending " : "committed ") + std::string(write.key));
    });
}

// A stored integer as a plain connection reads it, without the store's checks of the file.
std::optional<long long> RawInt(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<long long> value;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int64(select, 0);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return value;
}

// Holds the file's write lock from another connection, as another program would, until released.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~WriteLockHolder() { Release(); }
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(StoreTest, TheCommitObserverHearsCommittedWritesOnly) {
    Store store(file_);
    store.SetBusyTimeout(0);
    int commits = 0;
    store.SetCommitObserver([&commits] { ++commits; });
    store.SetInt("gold", 1);
    store.SetFloat("speed", 2.5f);
    store.SetString("name", "dot");
    store.DeleteKey("gold");
    EXPECT_EQ(commits, 4);

    WriteLockHolder holder(file_);
    store.SetInt("gold", 2);
    EXPECT_EQ(commits, 4) << "a write the file refused is not persisted yet";
    holder.Release();
    store.SetInt("level", 1);
    EXPECT_EQ(commits, 5) << "the kept write lands with the next one, in one commit";
}

TEST_F(StoreTest, AWriteWaitsForAnotherConnectionThatHoldsTheFile) {
    Store store(file_);
    std::thread holding;
    {
        auto holder = std::make_shared<WriteLockHolder>(file_);
        holding = std::thread([holder]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            holder->Release();
        });
    }
    store.SetInt("gold", 9);  // waits within the busy timeout, then lands
    holding.join();
    EXPECT_EQ(store.unsavedCount(), 0u);
    EXPECT_EQ(Store(file_).GetInt("gold"), 9);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(StoreTest, AWriteRefusedPastTheWaitIsKeptReportedOnceAndWrittenLater) {
    Store store(file_);
    store.SetBusyTimeout(0);
    store.SetInt("gold", 10);
    std::vector<std::string> heard;
    ListenTo(store, heard);
    WriteLockHolder holder(file_);
    store.SetInt("gold", 11);
    store.SetInt("gold", 12);
    store.SetString("skins", "2,1,");
    EXPECT_EQ(store.GetInt("gold"), 12) << "reads see the kept write";
    EXPECT_EQ(store.GetString("skins"), "2,1,");
    EXPECT_EQ(store.unsavedCount(), 2u);
    EXPECT_EQ(Store(file_).GetInt("gold"), 10);
    ASSERT_EQ(Errors().size(), 2u) << "once per key, not at every retry";
    EXPECT_NE(Errors()[0].find("could not write key \"gold\" (database is locked); it is kept"), std::string::npos)
        << Errors()[0];
    holder.Release();
    store.SetInt("level", 3);
    EXPECT_EQ(store.unsavedCount(), 0u);
    Store reader(file_);
    EXPECT_EQ(reader.GetInt("gold"), 12);
    EXPECT_EQ(reader.GetString("skins"), "2,1,");
    EXPECT_EQ(reader.GetInt("level"), 3);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "committed gold"), 1);
    EXPECT_EQ(heard.back(), "committed level");
}

TEST_F(StoreTest, KeptWritesLandWhenTheStoreClosesOrAreNamedAsNotKept) {
    {
        Store store(file_);
        store.SetBusyTimeout(0);
        WriteLockHolder holder(file_);
        store.SetInt("gold", 5);
        holder.Release();
    }
    EXPECT_EQ(Store(file_).GetInt("gold"), 5) << "written as the store closed";
    Log::ClearRecorded();
    {
        WriteLockHolder holder(file_);
        Store store(file_);
        store.SetBusyTimeout(0);
        store.SetInt("gold", 6);
    }
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("closes with 1 values it could not write (database is locked): \"gold\""),
              std::string::npos) << Errors().back();
    EXPECT_EQ(Store(file_).GetInt("gold"), 5);
}

TEST_F(StoreTest, AGroupOfWritesLandsInOneCommitWhenItsOutermostGroupCloses) {
    Store store(file_);
    Store reader(file_);
    // Written before the listener and the observer are set, so neither counts it; it is the old
    // value the reader must keep seeing during the group.
    store.SetInt("gold", 10);
    std::vector<std::string> heard;
    ListenTo(store, heard);
    int commits = 0;
    store.SetCommitObserver([&commits] { ++commits; });
    {
        // The group lasts as long as this object. It needs a name: an unnamed temporary would
        // close at the end of the statement, before the writes.
        const Store::Group outer(store);
        store.SetInt("gold", 0);
        {
            // Joins the open group; closing it leaves the commit to the outer one.
            const Store::Group inner(store);
            store.SetString("skins", "2,1,");
        }
        EXPECT_EQ(reader.GetInt("gold"), 10) << "an inner group commits nothing";
        EXPECT_FALSE(reader.HasKey("skins"));
        EXPECT_EQ(commits, 0);
    }
    EXPECT_EQ(reader.GetInt("gold"), 0);
    EXPECT_EQ(reader.GetString("skins"), "2,1,");
    EXPECT_EQ(commits, 1);
    // Each pending line comes at its write, while the committed lines follow together once the
    // outer group closes, in the order of the writes.
    EXPECT_EQ(heard, (std::vector<std::string>{"pending gold", "pending skins", "committed gold", "committed skins"}));
    store.SetInt("gold", 7);  // after the group each write commits alone again
    EXPECT_EQ(reader.GetInt("gold"), 7);
    EXPECT_EQ(commits, 2);
}

TEST_F(StoreTest, AGroupWithAFailedWriteLandsWholeOnceTheFileTakesIt) {
    Store store(file_);
    store.SetInt("gold", 10);
    // Another program makes the file refuse one key, as a full disk or a damaged page refuses a write.
    RunSql(file_, "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'skins' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    std::vector<std::string> heard;
    ListenTo(store, heard);
    {
        const Store::Group group(store);
        store.SetInt("gold", 0);
        store.SetString("skins", "2,1,");
        store.SetInt("level", 3);
    }
    EXPECT_EQ(RawInt(file_, "gold"), 10) << "none of the group reached the file";
    EXPECT_EQ(RawInt(file_, "level"), std::nullopt);
    EXPECT_EQ(store.GetInt("gold"), 0) << "the group is kept";
    for (const std::string& line : heard) EXPECT_EQ(line.rfind("committed", 0), std::string::npos) << line;
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("could not commit a group of 3 values"), std::string::npos) << Errors().back();

    store.SetInt("score", 1);  // still refused: the group stays whole, and this write with it
    EXPECT_EQ(RawInt(file_, "gold"), 10);
    EXPECT_EQ(RawInt(file_, "score"), std::nullopt);
    RunSql(file_, "DROP TRIGGER refuse;");
    store.SetInt("score", 2);
    EXPECT_EQ(RawInt(file_, "gold"), 0);
    EXPECT_EQ(RawInt(file_, "level"), 3);
    EXPECT_EQ(RawInt(file_, "score"), 2);
    EXPECT_EQ(Store(file_).GetString("skins"), "2,1,");
}

TEST_F(StoreTest, AGroupThatCannotStartIsKeptAndSaysSo) {
    Store store(file_);
    store.SetBusyTimeout(0);
    store.SetInt("gold", 10);
    WriteLockHolder holder(file_);
    {
        const Store::Group group(store);
        store.SetInt("gold", 0);
        store.SetString("skins", "2,1,");
    }
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().front().find("cannot start writing a group"), std::string::npos) << Errors().front();
    EXPECT_EQ(Store(file_).GetInt("gold"), 10);
    holder.Release();
    store.SetInt("level", 1);
    Store reader(file_);
    EXPECT_EQ(reader.GetInt("gold"), 0);
    EXPECT_EQ(reader.GetString("skins"), "2,1,");
}

TEST_F(StoreTest, AValueOverTheLimitIsNeitherWrittenNorReadButTheRestIs) {
    const std::string huge(Store::kMaxValueBytes + 1, 'x');
    {
        Store store(file_);
        store.SetInt("a", 1);
        store.SetString("skins", huge);
        EXPECT_EQ(store.unsavedCount(), 0u) << "a write the file can never take is not kept to block the others";
        store.SetInt("z", 2);
    }
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("holds 4194305 bytes, over the limit of 4 MiB; it is not written"), std::string::npos)
        << Errors()[0];
    // Edited in from outside, it reads as the default, and a listing leaves it out and goes on.
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO entries VALUES ('skins', 2, ?1)", -1, &insert, nullptr), SQLITE_OK);
    sqlite3_bind_text(insert, 1, huge.data(), static_cast<int>(huge.size()), SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    Log::ClearRecorded();
    Store store(file_);
    EXPECT_EQ(store.GetString("skins", "none"), "none");
    const auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[1].key, "z");
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[1].find("key \"skins\" holds a value over the limit of 4 MiB; it is left out"), std::string::npos)
        << Errors()[1];
}

// Counts what the store asks the back end to persist.
class PersistingPlatform : public HeadlessPlatform {
public:
    void DataCommitted() override { ++commits; }
    int commits = 0;
};

TEST_F(StoreTest, TheEnginesStoreTellsThePlatformOfEachCommit) {
    PersistingPlatform platform;
    Engine engine(platform);
    engine.SetDataDirectory(dir_);
    Store& store = engine.Get<StoreService>().store();
    store.SetInt("gold", 3);
    store.SetString("skin", "blue");
    // Two writes outside a group give two commits. The test sets no observer itself, so the calls
    // arrive through the engine's own wiring of its store to the platform.
    EXPECT_EQ(platform.commits, 2);
}

// Writes made while a store waits for its file: read back at once, written when it opens.
struct HeldWrites {
    const char* name;
    std::function<void(Store&)> write;
    std::vector<StoreEntry> expected;  // every entry afterwards, in key order
};

void PrintTo(const HeldWrites& h, std::ostream* os) { *os << h.name; }

class WaitingStoreTest : public StoreTest, public ::testing::WithParamInterface<HeldWrites> {};

TEST_P(WaitingStoreTest, ReadsWhatItHoldsAndWritesItInOneCommitWhenOpened) {
    int commits = 0;
    std::vector<std::string> committed;
    {
        Store store(file_, Store::Opening::WhenNeeded);
        store.SetCommitObserver([&] { ++commits; });
        store.SetWriteListener([&](StoreWriteStage stage, const StoreWrite& w) {
            if (stage == StoreWriteStage::Committed) committed.emplace_back(w.key);
        });
        EXPECT_TRUE(store.waiting());
        EXPECT_EQ(store.GetInt("gold", 7), 7);
        EXPECT_TRUE(store.Entries().empty());

        GetParam().write(store);
        EXPECT_TRUE(store.waiting());
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_EQ(store.Entries(), GetParam().expected);
        for (const StoreEntry& e : GetParam().expected) EXPECT_TRUE(store.HasKey(e.key)) << e.key;
        EXPECT_EQ(commits, 0);

        store.Open();
        EXPECT_FALSE(store.waiting());
        EXPECT_TRUE(fs::exists(file_));
        // One commit for everything held; none when nothing was written.
        EXPECT_EQ(commits, committed.empty() ? 0 : 1);
        EXPECT_EQ(committed.empty(), std::string(GetParam().name) == "Nothing");
        EXPECT_EQ(store.Entries(), GetParam().expected);
    }
    EXPECT_EQ(Store(file_).Entries(), GetParam().expected);
    EXPECT_TRUE(Errors().empty());
}

StoreEntry Int(const char* key, int v) { return {key, StoreEntry::Kind::Int, v, 0, {}}; }
StoreEntry Text(const char* key, const char* v) { return {key, StoreEntry::Kind::Text, 0, 0, v}; }

INSTANTIATE_TEST_SUITE_P(
    Store, WaitingStoreTest,
    ::testing::Values(
        HeldWrites{"Nothing", [](Store&) {}, {}},
        HeldWrites{"OneWrite", [](Store& s) { s.SetInt("gold", 4); }, {Int("gold", 4)}},
        HeldWrites{"TheLastWriteOfAKey",
                   [](Store& s) {
                       s.SetInt("gold", 4);
                       s.SetString("gold", "none");
                       s.SetString("skin", "blue");
                   },
                   {Text("gold", "none"), Text("skin", "blue")}},
        HeldWrites{"AWriteThenItsDelete",
                   [](Store& s) {
                       s.SetInt("gold", 4);
                       s.DeleteKey("gold");
                       s.SetInt("best", 2);
                   },
                   {Int("best", 2)}},
        HeldWrites{"AGroup",
                   [](Store& s) {
                       s.SetInt("best", 1);
                       const Store::Group together(s);
                       s.SetInt("gold", 4);
                       s.SetString("skin", "blue");
                   },
                   {Int("best", 1), Int("gold", 4), Text("skin", "blue")}}),
    [](const ::testing::TestParamInfo<HeldWrites>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AWaitingStoreThatClosesWritesWhatItHolds) {
    { Store(file_, Store::Opening::WhenNeeded).SetInt("gold", 4); }
    EXPECT_EQ(Store(file_).GetInt("gold"), 4);

    const fs::path untouched = dir_ / "untouched.db";
    { Store store(untouched, Store::Opening::WhenNeeded); }
    EXPECT_FALSE(fs::exists(untouched));  // nothing written, nothing made
}

TEST_F(StoreTest, AGroupOpenWhenTheStoreOpensLandsWholeAsItCloses) {
    Store store(file_, Store::Opening::WhenNeeded);
    int commits = 0;
    store.SetCommitObserver([&] { ++commits; });
    store.SetInt("best", 1);
    {
        const Store::Group together(store);
        store.SetInt("gold", 4);
        store.Open();
        EXPECT_EQ(commits, 1);  // what was held before the group
        store.SetString("skin", "blue");
        EXPECT_FALSE(Store(file_).HasKey("gold"));
    }
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(Store(file_).Entries(), (std::vector<StoreEntry>{Int("best", 1), Int("gold", 4), Text("skin", "blue")}));
}

TEST_F(StoreTest, AStoreThatMayWaitOpensAFileThatIsThereAtOnce) {
    { Store(file_).SetInt("gold", 12); }
    Store store(file_, Store::Opening::WhenNeeded);
    EXPECT_FALSE(store.waiting());
    EXPECT_EQ(store.GetInt("gold"), 12);

    // A damaged file is met, set aside and reported as it is opened, before anything is read.
    fs::path other = dir_ / "other.db";
    WriteBytes(other, "not a database, just some words");
    Store damaged(other, Store::Opening::WhenNeeded);
    EXPECT_FALSE(damaged.waiting());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("damaged"), std::string::npos) << Errors()[0];
    EXPECT_TRUE(fs::exists(dir_ / "other.db.damaged-1"));
}

TEST_F(StoreTest, AStoreLeftWithOnlyItsWriteAheadLogIsNotTakenForNew) {
    WriteBytes(dir_ / "save.db-wal", "");
    Store store(file_, Store::Opening::WhenNeeded);
    EXPECT_FALSE(store.waiting());
}

TEST_F(StoreTest, TheEnginesStoreWaitsOnlyWhereThePlatformLetsIt) {
    struct LatePlatform : HeadlessPlatform {
        bool StoreMayOpenLate() const override { return true; }
    };
    LatePlatform late;
    HeadlessPlatform plain;
    for (Platform* platform : {static_cast<Platform*>(&late), static_cast<Platform*>(&plain)}) {
        const bool mayWait = platform == &late;
        const fs::path folder = dir_ / (mayWait ? "late" : "plain");
        Engine engine(*platform);
        engine.SetDataDirectory(folder);
        EXPECT_EQ(engine.Get<StoreService>().store().waiting(), mayWait);
        EXPECT_EQ(fs::exists(folder / StoreService::kFileName), !mayWait);
    }
}

// A way to leave something other than a healthy store at the file's path.
struct Damage {
    // Names the case in the test's name and in failure messages.
    const char* name;
    std::function<void(const fs::path&)> make;
};

// GoogleTest finds this by the argument's namespace and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

// Overwrites the page after the header page, where the store's table lives.
void BreakTablePage(const fs::path& file) {
    {
        Store store(file);
        // Fills the table with known rows. The closing brace then closes the store, which moves
        // the rows from the write-ahead log into the main file, where the damage is done.
        for (int i = 0; i < 200; ++i) store.SetInt("key " + std::to_string(i), i);
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 100u);
    // SQLite keeps the page size in bytes 16 and 17 of the header, high byte first: 0x10 0x00 is
    // 4096. The casts keep a byte above 127 from turning negative.
    std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) |
                           static_cast<unsigned char>(bytes[17]);
    // 65536 does not fit in two bytes, so the format writes it as 1.
    if (pageSize == 1) pageSize = 65536;
    ASSERT_GE(bytes.size(), 2 * pageSize);
    // The header page stays whole, so the file still looks like a database and the damage shows
    // only when the table's page is read.
    for (std::size_t i = pageSize; i < 2 * pageSize; ++i) bytes[i] = '\xAB';
    WriteBytes(file, bytes);
}

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(file_);
    // Taken before any Store sees the file, to prove below that moving it aside changes no byte.
    const std::string original = ReadBytes(file_);
    ASSERT_FALSE(original.empty());
    const fs::path moved = dir_ / "save.db.damaged-1";
    {
        Store store(file_);
        // In the case with the broken table page this key once held 1; reading -1 shows that the
        // new store starts empty rather than with rescued rows.
        EXPECT_EQ(store.GetInt("key 1", -1), -1);
        store.SetInt("gold", 9);
    }
    EXPECT_EQ(ReadBytes(moved), original);
    const std::vector<std::string> errors = Errors();
    // One line for the whole event, naming both the old place and the new one so that the file can
    // be found again.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(moved.string()), std::string::npos) << errors[0];

    Log::ClearRecorded();
    // The replacement must itself be a healthy store: it opens without an error and keeps what was
    // written.
    Store reopened(file_);
    EXPECT_EQ(reopened.GetInt("gold"), 9);
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedStoreTest,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const fs::path& f) {
                   std::string bytes;
                   // A fixed pattern, 3, 10, 17, 24 and so on, wrapping at 256, so each run tests
                   // the same bytes.
                   for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>(i * 7 + 3));
                   WriteBytes(f, bytes);
               }},
        Damage{"ShortText", [](const fs::path& f) { WriteBytes(f, "gold=5\n"); }},
        Damage{"BrokenTablePage", BreakTablePage},
        Damage{"OtherProgramsDatabase",
               [](const fs::path& f) {
                   // A sound database without the store's table. It is moved aside like a broken
                   // one, so another program's data is neither written to nor lost. The case after
                   // it has a table of the right name but no kind column.
                   RunSql(f, "CREATE TABLE scores(name TEXT, points INTEGER);"
                             "INSERT INTO scores VALUES ('a', 1);");
               }},
        Damage{"TableWithOtherColumns",
               [](const fs::path& f) { RunSql(f, "CREATE TABLE entries(key TEXT, value);"); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, DamagedFileTakesTheFirstFreeNumber) {
    // Number 1 is taken, so the new file goes to number 2 and the older copy keeps its content.
    WriteBytes(dir_ / "save.db.damaged-1", "older");
    WriteBytes(file_, "not a database, just some words");
    Store store(file_);
    EXPECT_EQ(ReadBytes(dir_ / "save.db.damaged-1"), "older");
    EXPECT_EQ(ReadBytes(dir_ / "save.db.damaged-2"), "not a database, just some words");
}

TEST_F(StoreTest, FileLockedByAnotherProgramIsLeftInPlace) {
    { Store(file_).SetInt("gold", 4); }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    // A plain exclusive transaction still lets others read a database with a write-ahead log. The
    // exclusive locking mode shuts them out fully, so the store cannot even open its table.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        Store store(file_);
        EXPECT_FALSE(Errors().empty());
        // The store answers from memory for as long as it lives, so the program sees its own
        // writes although the file is out of reach.
        store.SetInt("gold", 5);
        EXPECT_EQ(store.GetInt("gold"), 5);
    }
    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // A busy file is not a damaged one and must stay where it is.
    EXPECT_FALSE(fs::exists(dir_ / "save.db.damaged-1"));
    // The 4 from before the lock is intact, and the 5 kept in memory was not written to the file
    // later.
    EXPECT_EQ(Store(file_).GetInt("gold"), 4);
}

// A place where no store file can be created.
struct Unusable {
    const char* name;
    // Prepares the place inside the test's directory, where needed, and returns the path to give
    // to the store.
    std::function<fs::path(const fs::path& dir)> make;
};

void PrintTo(const Unusable& place, std::ostream* os) { *os << place.name; }

class UnusablePlaceTest : public StoreTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusablePlaceTest, KeepsValuesInMemoryForTheRun) {
    const fs::path file = GetParam().make(dir_);
    {
        Store store(file);
        store.SetInt("gold", 3);
        store.SetString("skins", "2,0,");
        EXPECT_EQ(store.GetInt("gold"), 3);
        EXPECT_EQ(store.GetString("skins"), "2,0,");
        EXPECT_TRUE(store.HasKey("gold"));
    }
    const std::vector<std::string> errors = Errors();
    ASSERT_FALSE(errors.empty());
    // The last error has to name the path, so that the user can tell which place failed.
    EXPECT_NE(errors.back().find(file.string()), std::string::npos) << errors.back();
    // There was no store file to rescue, so nothing is renamed, not even the directory that stands
    // at the path in one case.
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".damaged-1")));
    // A second store on the same path starts empty: the values lived in the first one's memory and
    // went with it.
    EXPECT_FALSE(Store(file).HasKey("gold"));
}

INSTANTIATE_TEST_SUITE_P(
    Store, UnusablePlaceTest,
    ::testing::Values(
        Unusable{"MissingDirectory", [](const fs::path& d) { return d / "no" / "such" / "save.db"; }},
        Unusable{"ParentIsAFile",
                 [](const fs::path& d) {
                     // A plain file where a directory is needed, so no path below it can be
                     // created.
                     WriteBytes(d / "plain", "x");
                     return d / "plain" / "save.db";
                 }},
        Unusable{"PathIsADirectory",
                 [](const fs::path& d) {
                     // The path exists but cannot be opened as a file, which must not be mistaken
                     // for a damaged store.
                     fs::create_directory(d / "save.db");
                     return d / "save.db";
                 }}),
    [](const ::testing::TestParamInfo<Unusable>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
