#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine::store_file {
namespace {

namespace fs = std::filesystem;

// The store's one table; a file holding anything else is treated as damaged.
constexpr const char* kTableSql =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Outcome of one attempt to open and check a database.
struct Attempt {
    sqlite3* db = nullptr;  // set only when the database is ready to use
    int code = SQLITE_OK;
    std::string reason;
};

Attempt Fail(sqlite3* db, int code, std::string reason) {
    sqlite3_close_v2(db);
    return {nullptr, code, std::move(reason)};
}

std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs a one-row statement and hands back its first column as text ("" when there is no row).
int QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            result.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

// Finds whether the database is empty, or holds the store's table and nothing else.
int InspectSchema(sqlite3* db, bool& empty, bool& foreign) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT count(*), count(CASE WHEN type = 'table' AND name = 'entries' AND sql = ?1 "
            "THEN 1 END) FROM sqlite_schema",
        -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_bind_text(statement, 1, kTableSql, -1, SQLITE_STATIC);
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const int objects = sqlite3_column_int(statement, 0);
        const int ours = sqlite3_column_int(statement, 1);
        empty = objects == 0;
        foreign = !empty && !(objects == 1 && ours == 1);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// Opens and checks a database. Nothing is written before the checks pass, so a file that fails
// them keeps its bytes.
Attempt TryOpen(const std::string& name, bool onDisk) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, ErrorOf(db));
    // The first statement reads the header, so a file that is no database fails here.
    std::string text;
    rc = QueryText(db, "PRAGMA integrity_check(1)", text);
    if (rc != SQLITE_OK) return Fail(db, rc, ErrorOf(db));
    if (text != "ok") {
        std::replace(text.begin(), text.end(), '\n', ' ');  // keep the report on one log line
        return Fail(db, SQLITE_CORRUPT, "integrity check failed: " + text);
    }
    bool empty = false;
    bool foreign = false;
    rc = InspectSchema(db, empty, foreign);
    if (rc != SQLITE_OK) return Fail(db, rc, ErrorOf(db));
    if (foreign) return Fail(db, SQLITE_CORRUPT, "it holds tables other than the store's");
    if (onDisk) {
        rc = QueryText(db, "PRAGMA journal_mode=WAL", text);
        if (rc != SQLITE_OK) return Fail(db, rc, ErrorOf(db));
        if (text != "wal") Log::Warning("Store file {} keeps journal mode {}", name, text);
        rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc, ErrorOf(db));
    }
    if (empty) {
        rc = sqlite3_exec(db, kTableSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc, ErrorOf(db));
    }
    return {db, SQLITE_OK, {}};
}

// Only a file that holds no store, or a broken one, is damaged. A file that cannot be written
// (read-only, a full disk, an I/O error) or is busy still holds good values: it stays where it is.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A busy or locked file belongs to someone else right now: reading it unlocked could see half a write.
bool IsTransient(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

// "file:" URI of a path, escaping what a URI gives a meaning to.
std::string FileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

void LogReadOnly(const std::string& name) {
    Log::Error("Store file {} is read-only; its values are read but nothing changed in this run is kept", name);
}

// Opens a file that cannot be written for reading only. A WAL file whose companions cannot be
// created beside it opens as immutable: nobody else writes to it while we cannot either.
sqlite3* OpenReadOnly(const std::string& name) {
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = FileUri(name) + mode;
        std::string check;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            QueryText(db, "PRAGMA integrity_check(1)", check) == SQLITE_OK && check == "ok") {
            bool empty = false;
            bool foreign = false;
            if (InspectSchema(db, empty, foreign) == SQLITE_OK && !empty && !foreign) return db;
        }
        sqlite3_close_v2(db);
    }
    return nullptr;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool IsFree(const fs::path& candidate) {
    std::error_code ec;
    return fs::symlink_status(candidate, ec).type() == fs::file_type::not_found;
}

// Renames the file and its companions to the first free "<file>.damaged-<n>"; empty on failure.
fs::path MoveAside(const fs::path& file, std::string& failure) {
    constexpr int kMaxTries = 10000;
    for (int n = 1; n <= kMaxTries; ++n) {
        const fs::path target = WithSuffix(file, ".damaged-" + std::to_string(n));
        if (!IsFree(target) || !IsFree(WithSuffix(target, "-wal")) ||
            !IsFree(WithSuffix(target, "-shm"))) {
            continue;
        }
        std::error_code ec;
        fs::rename(file, target, ec);
        if (ec) {
            failure = ec.message();
            return {};
        }
        for (const char* companion : {"-wal", "-shm"}) {
            const fs::path from = WithSuffix(file, companion);
            if (!IsFree(from)) fs::rename(from, WithSuffix(target, companion), ec);
        }
        return target;
    }
    failure = "no free name to move it to";
    return {};
}

}  // namespace

sqlite3* Open(const fs::path& file) {
    const std::string name = file.string();
    Attempt attempt = TryOpen(name, true);
    // SQLite opens a file it may not write for reading only, without a word.
    if (attempt.db && sqlite3_db_readonly(attempt.db, "main") == 1) LogReadOnly(name);
    if (attempt.db) return attempt.db;

    std::error_code ec;
    const bool regularFile = fs::status(file, ec).type() == fs::file_type::regular;
    if (regularFile && !IsDamage(attempt.code) && !IsTransient(attempt.code)) {
        // Its values are still read; only this run's changes are not kept.
        if (sqlite3* db = OpenReadOnly(name)) {
            Log::Error("Store file {} cannot be written ({}); its values are read but nothing changed in this "
                       "run is kept", name, attempt.reason);
            return db;
        }
    }
    if (regularFile && IsDamage(attempt.code)) {
        std::string failure;
        const fs::path target = MoveAside(file, failure);
        if (target.empty()) {
            Log::Error("Store file {} is damaged ({}) and could not be moved aside: {}", name,
                       attempt.reason, failure);
        } else {
            Log::Error("Store file {} is damaged ({}); moved it to {} and started a fresh store",
                       name, attempt.reason, target.string());
            attempt = TryOpen(name, true);
            if (attempt.db) return attempt.db;
        }
    }
    Log::Error("Store file {} cannot be opened ({}); values are kept in memory for this run", name,
               attempt.reason);
    return nullptr;
}

sqlite3* OpenInMemory() {
    Attempt attempt = TryOpen(":memory:", false);
    if (!attempt.db) Log::Error("In-memory store cannot be opened ({})", attempt.reason);
    return attempt.db;
}

}  // namespace engine::store_file
