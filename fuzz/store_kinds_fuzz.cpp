// The store file's values read back with every kind. The input writes rows straight into a store
// file, as a damaged or hand-edited file may hold them (any kind number, any value type), then the
// store opens the file: a value reads back only as the kind its row names and holds, every other
// read gives the caller's default, and each write reads back as what was written.
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kIntDefault = -424242;
constexpr float kFloatDefault = -4.25f;
constexpr const char* kTextDefault = "(default)";

// One row as SQLite keeps it.
struct Row {
    int kindType = SQLITE_NULL;
    sqlite3_int64 kind = 0;
    int valueType = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string text;
};

// In memory-backed /dev/shm where there is one: the store syncs its file, and a disk's syncs would
// bound the run to a few inputs a second.
const fs::path& StoreFile() {
    static const fs::path file = [] {
        engine::Log::SetConsoleEnabled(false);
        std::error_code ec;
        const fs::path folder = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (folder / "driftline-store-fuzz-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        return fs::path(pattern) / "store.db";
    }();
    // Registered after `file` is made, so the folder goes before `file` does at exit.
    static const bool removedAtExit = std::atexit([] { fs::remove_all(StoreFile().parent_path()); }) == 0;
    (void)removedAtExit;
    return file;
}

void RemoveStoreFile() {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(StoreFile().string() + suffix);
}

void BindFuzzedValue(FuzzedDataProvider& in, sqlite3_stmt* insert, int index) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0: sqlite3_bind_int64(insert, index, in.ConsumeIntegral<sqlite3_int64>()); break;
        case 1: sqlite3_bind_double(insert, index, in.ConsumeFloatingPoint<double>()); break;
        case 2: {
            const std::string text = in.ConsumeRandomLengthString(64);
            sqlite3_bind_text64(insert, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case 3: {
            const std::string blob = in.ConsumeRandomLengthString(64);
            sqlite3_bind_blob64(insert, index, blob.data(), blob.size(), SQLITE_TRANSIENT);
            break;
        }
        default: sqlite3_bind_null(insert, index); break;
    }
}

// Writes the fuzzed rows into the store's table and reads back what SQLite kept of them.
std::map<std::string, Row> WriteRows(FuzzedDataProvider& in) {
    sqlite3* db = nullptr;
    FUZZ_CHECK(sqlite3_open(StoreFile().c_str(), &db) == SQLITE_OK, "cannot open the store file");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    for (int rows = in.ConsumeIntegralInRange(1, 6); rows > 0 && in.remaining_bytes() > 0; --rows) {
        const std::string key = in.ConsumeRandomLengthString(16);
        sqlite3_bind_text64(insert, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (in.ConsumeBool())
            sqlite3_bind_int(insert, 2, in.ConsumeIntegralInRange(-1, 3));  // the kinds and their neighbours
        else
            BindFuzzedValue(in, insert, 2);
        BindFuzzedValue(in, insert, 3);
        sqlite3_step(insert);  // a NULL kind breaks NOT NULL and is simply not written
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);

    std::map<std::string, Row> rows;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        Row row;
        row.kindType = sqlite3_column_type(select, 1);
        row.kind = sqlite3_column_int64(select, 1);
        row.valueType = sqlite3_column_type(select, 2);
        row.integer = sqlite3_column_int64(select, 2);
        row.real = sqlite3_column_double(select, 2);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        row.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        rows[std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)))] = row;
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

bool Holds(const Row& row, int kind, int valueType) {
    return row.kindType == SQLITE_INTEGER && row.kind == kind && row.valueType == valueType;
}

void CheckReads(const engine::Store& store, const std::string& key, const Row& row) {
    FUZZ_CHECK(store.HasKey(key), "key \"%s\" is missing", key.c_str());
    const bool isInt = Holds(row, 0, SQLITE_INTEGER) && row.integer >= std::numeric_limits<int>::min() &&
                       row.integer <= std::numeric_limits<int>::max();
    FUZZ_CHECK(store.GetInt(key, kIntDefault) == (isInt ? static_cast<int>(row.integer) : kIntDefault),
               "\"%s\" (kind %lld, type %d) as an int reads %d", key.c_str(), static_cast<long long>(row.kind),
               row.valueType, store.GetInt(key, kIntDefault));
    const float asFloat = store.GetFloat(key, kFloatDefault);
    const float expectedFloat = Holds(row, 1, SQLITE_FLOAT) ? static_cast<float>(row.real) : kFloatDefault;
    FUZZ_CHECK(asFloat == expectedFloat, "\"%s\" (kind %lld, type %d) as a float reads %g", key.c_str(),
               static_cast<long long>(row.kind), row.valueType, static_cast<double>(asFloat));
    const std::string asText = store.GetString(key, kTextDefault);
    FUZZ_CHECK(asText == (Holds(row, 2, SQLITE_TEXT) ? row.text : std::string(kTextDefault)),
               "\"%s\" (kind %lld, type %d) as a text reads \"%s\"", key.c_str(), static_cast<long long>(row.kind),
               row.valueType, asText.c_str());
}

// One write of each kind over a key that may hold anything: it reads back as written, and only so.
void CheckWrites(engine::Store& store, FuzzedDataProvider& in, const std::string& key) {
    const int integer = in.ConsumeIntegral<int>();
    store.SetInt(key, integer);
    FUZZ_CHECK(store.GetInt(key, kIntDefault) == integer, "an int written to \"%s\" reads otherwise", key.c_str());
    FUZZ_CHECK(store.GetString(key, kTextDefault) == kTextDefault, "an int reads as a text");
    const float real = in.ConsumeFloatingPoint<float>();
    store.SetFloat(key, real);
    FUZZ_CHECK(store.GetFloat(key, kFloatDefault) == real || std::isnan(real), "a float reads otherwise");
    FUZZ_CHECK(store.GetInt(key, kIntDefault) == kIntDefault, "a float reads as an int");
    const std::string text = in.ConsumeRandomLengthString(64);
    store.SetString(key, text);
    FUZZ_CHECK(store.GetString(key, kTextDefault) == text, "a text reads otherwise");
    FUZZ_CHECK(store.GetFloat(key, kFloatDefault) == kFloatDefault, "a text reads as a float");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    RemoveStoreFile();
    { const engine::Store fresh(StoreFile()); }  // lays out the store's table
    const std::map<std::string, Row> rows = WriteRows(in);
    {
        engine::Store store(StoreFile());
        FUZZ_CHECK(!fs::exists(StoreFile().string() + ".damaged-1"), "a readable store file was moved aside");
        for (const auto& [key, row] : rows) CheckReads(store, key, row);
        CheckWrites(store, in, rows.empty() ? std::string() : rows.begin()->first);
    }
    return 0;
}
