/*
 * Keeps typed values in one SQLite table through three statements that are prepared once and then
 * reused for lookups, upserts and deletes. The typed getters go through Find, which leaves select_
 * on the row so that the value can be read before a guard resets the statement. Writes bind their
 * values and pass through Commit, which tells the listener, runs the statement, and then either
 * reports the commit or holds the write for the open group. Without a usable database the pointers
 * stay null: getters give their defaults and writes do nothing.
 */
#include "engine/store/Store.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"

namespace engine {
namespace {

constexpr const char* kSelectSql = "SELECT kind, value FROM entries WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO entries(key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kListSql = "SELECT key, kind, value FROM entries ORDER BY key";

// Resets a reused statement when the call that ran it returns.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    // Resetting ends the read and lets the statement be bound again. sqlite3_reset ignores null,
    // so getters can create the guard before Find has checked select_.
    ~ResetOnExit() { sqlite3_reset(statement_); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Binds without copying: every statement is reset before the text goes out of scope.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL; the literal keeps
    // an empty text a text.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
}

bool PrepareOne(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
           SQLITE_OK;
}

}  // namespace

Store::Store(std::filesystem::path file) : path_(std::move(file)) {
    // ":memory:" asks for no file at all (tests, a run without a data folder): no journal to set up.
    if (path_ != ":memory:") db_ = store_file::Open(path_);
    if (!db_) db_ = store_file::OpenInMemory();
    if (db_ && !Prepare()) {
        // The message is read before Close, which gives up the connection that holds it.
        Log::Error("Store {} cannot prepare its statements ({}); nothing will be kept",
                   path_.string(), sqlite3_errmsg(db_));
        Close();
    }
}

Store::~Store() { Close(); }

bool Store::Prepare() {
    // Stops at the first failure, so sqlite3_errmsg still describes the statement that failed.
    return PrepareOne(db_, kSelectSql, &select_) && PrepareOne(db_, kUpsertSql, &upsert_) &&
           PrepareOne(db_, kDeleteSql, &delete_);
}

void Store::Close() {
    // SQLite accepts null in both calls, so this also works after a Prepare that stopped halfway,
    // and again from the destructor.
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// The caller must hold a ResetOnExit: the row stays current for it to read, and SQLite refuses new
// bindings on a statement that was stepped and not reset.
bool Store::Find(std::string_view key, Kind kind, int valueType) const {
    if (!select_) return false;
    BindText(select_, 1, key);
    if (sqlite3_step(select_) != SQLITE_ROW) return false;
    // A row edited from outside may hold any kind column: only the exact integer names a kind
    // (sqlite3_column_int would read a text "2x" as 2 and cut 2^32 down to 0).
    const bool ofKind = sqlite3_column_type(select_, 0) == SQLITE_INTEGER &&
                        sqlite3_column_int64(select_, 0) == static_cast<sqlite3_int64>(kind);
    if (ofKind && sqlite3_column_type(select_, 1) == valueType) return true;
    ReportWrongKind(key, kind);
    return false;
}

void Store::ReportWrongKind(std::string_view key, Kind kind) const {
    // Indexed by Kind, while the next table is indexed by SQLite's type codes 1 to 5. GetString on
    // a stored integer thus logs "holds an integer where a text is kept".
    static constexpr const char* kKindNames[] = {"an integer", "a number", "a text"};
    static constexpr const char* kValueTypeNames[] = {"", "an integer", "a number", "a text", "bytes", "no value"};
    const int valueType = sqlite3_column_type(select_, 1);
    Log::Error("Store {}: key \"{}\" holds {} where {} is kept; it reads as the default", path_.string(), key,
               kValueTypeNames[valueType >= 1 && valueType <= 5 ? valueType : 5],
               kKindNames[static_cast<int>(kind)]);
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    const ResetOnExit reset(select_);
    if (!Find(key, Kind::Int, SQLITE_INTEGER)) return defaultValue;
    // A value edited into the file from outside may not fit; it reads as absent.
    const sqlite3_int64 value = sqlite3_column_int64(select_, 1);
    // 2147483648, one above the largest int, gives the default instead of wrapping to a negative
    // number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Log::Error("Store {}: key \"{}\" holds {}, which does not fit an integer; it reads as the default",
                   path_.string(), key, value);
        return defaultValue;
    }
    return static_cast<int>(value);
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    const ResetOnExit reset(select_);
    if (!Find(key, Kind::Float, SQLITE_FLOAT)) return defaultValue;
    return static_cast<float>(sqlite3_column_double(select_, 1));
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    const ResetOnExit reset(select_);
    if (!Find(key, Kind::Text, SQLITE_TEXT)) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    // The length comes from SQLite, so a text with zero bytes inside is returned whole. It is
    // asked for after sqlite3_column_text, which settles the UTF-8 form being counted.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
}

bool Store::HasKey(std::string_view key) const {
    if (!select_) return false;
    const ResetOnExit reset(select_);
    BindText(select_, 1, key);
    // A row of any kind counts, so this can be true for a key whose typed getter gives the
    // default.
    return sqlite3_step(select_) == SQLITE_ROW;
}

bool Store::BeginUpsert(std::string_view key, Kind kind) {
    // On true the caller must go on to Commit, whose guard resets the statement while the uncopied
    // key is still alive.
    if (!upsert_) return false;
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    return true;
}

void Store::Commit(sqlite3_stmt* statement, const StoreWrite& write) {
    const ResetOnExit reset(statement);
    // Comes before the group check, so a write skipped because its group has failed is still heard
    // as Pending.
    if (writeListener_) writeListener_(StoreWriteStage::Pending, write);
    if (groupDepth_ > 0 && groupFailed_) return;  // the group is rolled back anyway
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error("Store {} could not write key \"{}\" ({})", path_.string(), write.key,
                   sqlite3_errmsg(db_));
        groupFailed_ = groupDepth_ > 0;
        return;
    }
    if (groupDepth_ > 0) {
        // Copies the key and text, since the views in the write may point at memory that is gone
        // when the group closes.
        groupWrites_.push_back({std::string(write.key), write.kind, write.intValue, write.floatValue,
                                std::string(write.textValue)});
        return;
    }
    // Outside a group SQLite commits each statement by itself, so SQLITE_DONE already means
    // committed.
    if (writeListener_) writeListener_(StoreWriteStage::Committed, write);
    if (commitObserver_) commitObserver_();
}

bool Store::Execute(const char* sql) { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

Store::Group::Group(Store& store) : store_(store) { store_.OpenGroup(); }
Store::Group::~Group() { store_.CloseGroup(); }

// Only the outermost group starts a transaction; nested ones just raise the depth. BEGIN IMMEDIATE
// takes the write lock at once, so a locked file fails here, and Commit then skips the group's
// writes.
void Store::OpenGroup() {
    if (groupDepth_++ > 0) return;
    groupWrites_.clear();
    groupFailed_ = false;
    if (!db_) return;  // nothing is kept anyway, as the store said when it opened
    // Without a transaction each write would commit alone and the group could land in part.
    groupFailed_ = !Execute("BEGIN IMMEDIATE");
    if (groupFailed_)
        Log::Error("Store {} cannot start writing a group of values ({}); none of them is kept", path_.string(),
                   db_ ? sqlite3_errmsg(db_) : "no store");
}

void Store::CloseGroup() {
    // With two nested groups the inner close brings the depth from 2 to 1 and returns; the outer
    // one reaches 0 and commits.
    if (--groupDepth_ > 0) return;
    // Taken out of the member first, so a listener that opens a new group, which clears
    // groupWrites_, cannot disturb the loop below.
    const std::vector<HeldWrite> writes = std::exchange(groupWrites_, {});
    if (groupFailed_) {
        Execute("ROLLBACK");
        // Empty when nothing ran before the failure; the failed write or BEGIN has already logged
        // its own error.
        if (!writes.empty())
            Log::Error("Store {}: a write of a group failed, so none of the group's values is kept", path_.string());
        groupFailed_ = false;
        return;
    }
    if (!Execute("COMMIT")) {
        Log::Error("Store {} could not commit a group of {} values ({}); none of them is kept", path_.string(),
                   writes.size(), sqlite3_errmsg(db_));
        // A failed COMMIT can leave the transaction open, and later writes would then join it
        // instead of committing.
        Execute("ROLLBACK");
        return;
    }
    if (writes.empty()) return;
    if (writeListener_)
        for (const HeldWrite& w : writes)
            writeListener_(StoreWriteStage::Committed, {w.key, w.kind, w.intValue, w.floatValue, w.textValue});
    // Called once for the whole group, however many writes it held.
    if (commitObserver_) commitObserver_();
}

void Store::SetInt(std::string_view key, int value) {
    if (!BeginUpsert(key, Kind::Int)) return;
    sqlite3_bind_int(upsert_, 3, value);
    Commit(upsert_, {key, Kind::Int, value, 0, {}});
}

void Store::SetFloat(std::string_view key, float value) {
    if (!BeginUpsert(key, Kind::Float)) return;
    // A finite float fits a double exactly, so the cast in GetFloat restores the same value.
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    Commit(upsert_, {key, Kind::Float, 0, value, {}});
}

void Store::SetString(std::string_view key, std::string_view value) {
    if (!BeginUpsert(key, Kind::Text)) return;
    BindText(upsert_, 3, value);
    Commit(upsert_, {key, Kind::Text, 0, 0, value});
}

std::vector<StoreEntry> Store::Entries() const {
    std::vector<StoreEntry> out;
    if (!db_) return out;
    // Uses a statement of its own, so listing leaves select_ and its bindings alone.
    sqlite3_stmt* list = nullptr;
    if (!PrepareOne(db_, kListSql, &list)) return out;
    while (sqlite3_step(list) == SQLITE_ROW) {
        StoreEntry& e = out.emplace_back();
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
        e.key.assign(key, static_cast<std::size_t>(sqlite3_column_bytes(list, 0)));
        e.kind = static_cast<Kind>(sqlite3_column_int(list, 1));
        switch (e.kind) {
            case Kind::Int: e.intValue = sqlite3_column_int(list, 2); break;
            case Kind::Float: e.floatValue = static_cast<float>(sqlite3_column_double(list, 2)); break;
            case Kind::Text: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(list, 2));
                // SQLite gives null for a row without a value; the entry then keeps its empty
                // text.
                if (text) e.textValue.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(list, 2)));
                break;
            }
        }
    }
    sqlite3_finalize(list);
    return out;
}

// Each entry commits on its own unless the caller holds a Group around the call. When a key
// appears twice, the later entry wins.
void Store::Write(const std::vector<StoreEntry>& entries) {
    for (const StoreEntry& e : entries) {
        switch (e.kind) {
            case Kind::Int: SetInt(e.key, e.intValue); break;
            case Kind::Float: SetFloat(e.key, e.floatValue); break;
            case Kind::Text: SetString(e.key, e.textValue); break;
        }
    }
}

void Store::DeleteKey(std::string_view key) {
    if (!delete_) return;
    BindText(delete_, 1, key);
    // The missing kind marks a delete. Deleting an absent key also ends in SQLITE_DONE, so
    // listeners hear it like any other.
    Commit(delete_, {key, std::nullopt, 0, 0, {}});
}

}  // namespace engine
