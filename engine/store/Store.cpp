#include "engine/store/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/BoundedRead.h"
#include "engine/store/StoreFile.h"

namespace engine {
namespace {

constexpr const char* kSelectSql = "SELECT kind, value FROM entries WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO entries(key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kListSql = "SELECT key, kind, value FROM entries WHERE ?1 IS NULL OR key > ?1 ORDER BY key";
constexpr const char* kNextKeySql = "SELECT key FROM entries WHERE ?1 IS NULL OR key > ?1 ORDER BY key LIMIT 1";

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

// Whether nothing of a store is on disk at `file`: neither the database nor its write-ahead log.
bool NothingStoredAt(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path wal = file;
    wal += "-wal";
    return std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found &&
           std::filesystem::symlink_status(wal, ec).type() == std::filesystem::file_type::not_found;
}

}  // namespace

Store::Store(std::filesystem::path file) : Store(std::move(file), Opening::Now) {}

Store::Store(std::filesystem::path file, Opening opening) : path_(std::move(file)) {
    waiting_ = opening == Opening::WhenNeeded && path_ != ":memory:" && NothingStoredAt(path_);
    if (!waiting_) OpenFile();
}

void Store::Open() {
    if (!std::exchange(waiting_, false)) return;
    OpenFile();
    // What was written while the store waited lands in one commit; a group still open holds its
    // writes until it closes.
    if (!unsaved_.empty() && !WriteUnsaved())
        Log::Error("Store {} could not write the {} values written before it opened ({}); they are kept and "
                   "written with the next write", path_.string(), unsaved_.size(), db_ ? sqlite3_errmsg(db_) : "no store");
}

void Store::OpenFile() {
    // ":memory:" asks for no file at all (tests, a run without a data folder): no journal to set up.
    if (path_ != ":memory:") db_ = store_file::Open(path_);
    if (!db_) db_ = store_file::OpenInMemory();
    if (db_) {
        sqlite3_busy_timeout(db_, busyTimeoutMs_);
        // A row edited in from outside with a huge value is refused as it is read, not held in memory.
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, static_cast<int>(kMaxValueBytes));
    }
    if (db_ && !Prepare()) {
        Log::Error("Store {} cannot prepare its statements ({}); nothing will be kept",
                   path_.string(), sqlite3_errmsg(db_));
        Close();
    }
}

Store::~Store() {
    if (waiting_ && !unsaved_.empty()) Open();
    if (!unsaved_.empty() && !WriteUnsaved()) {
        std::string keys;
        for (const HeldWrite& w : unsaved_) keys += (keys.empty() ? "\"" : ", \"") + w.key + "\"";
        Log::Error("Store {} closes with {} values it could not write ({}): {} keep their earlier values",
                   path_.string(), unsaved_.size(), sqlite3_errmsg(db_), keys);
    }
    Close();
}

void Store::SetBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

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

int Store::Select(std::string_view key) const {
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_TOOBIG)
        Log::Error("Store {}: key \"{}\" holds a value over the limit of {}; it reads as the default", path_.string(),
                   key, ByteCount(kMaxValueBytes));
    return rc;
}

bool Store::Find(std::string_view key, Kind kind, int valueType) const {
    if (!select_) return false;
    if (Select(key) != SQLITE_ROW) return false;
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

const Store::HeldWrite* Store::Unsaved(std::string_view key) const {
    for (const HeldWrite& w : unsaved_)
        if (w.key == key) return &w;
    return nullptr;
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    if (const HeldWrite* w = Unsaved(key)) return w->kind == Kind::Int ? w->intValue : defaultValue;
    const ResetOnExit reset(select_);
    if (!Find(key, Kind::Int, SQLITE_INTEGER)) return defaultValue;
    // A value edited into the file from outside may not fit; it reads as absent.
    const sqlite3_int64 value = sqlite3_column_int64(select_, 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Log::Error("Store {}: key \"{}\" holds {}, which does not fit an integer; it reads as the default",
                   path_.string(), key, value);
        return defaultValue;
    }
    return static_cast<int>(value);
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    if (const HeldWrite* w = Unsaved(key)) return w->kind == Kind::Float ? w->floatValue : defaultValue;
    const ResetOnExit reset(select_);
    if (!Find(key, Kind::Float, SQLITE_FLOAT)) return defaultValue;
    return static_cast<float>(sqlite3_column_double(select_, 1));
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const HeldWrite* w = Unsaved(key)) return w->kind == Kind::Text ? w->textValue : std::string(defaultValue);
    const ResetOnExit reset(select_);
    if (!Find(key, Kind::Text, SQLITE_TEXT)) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
}

bool Store::HasKey(std::string_view key) const {
    if (const HeldWrite* w = Unsaved(key)) return w->kind.has_value();
    if (!select_) return false;
    const ResetOnExit reset(select_);
    const int rc = Select(key);
    return rc == SQLITE_ROW || rc == SQLITE_TOOBIG;
}

bool Store::Run(const StoreWrite& write) {
    sqlite3_stmt* statement = write.kind ? upsert_ : delete_;
    if (!statement) return false;
    const ResetOnExit reset(statement);
    BindText(statement, 1, write.key);
    if (write.kind) {
        sqlite3_bind_int(statement, 2, static_cast<int>(*write.kind));
        switch (*write.kind) {
            case Kind::Int: sqlite3_bind_int(statement, 3, write.intValue); break;
            case Kind::Float: sqlite3_bind_double(statement, 3, static_cast<double>(write.floatValue)); break;
            case Kind::Text: BindText(statement, 3, write.textValue); break;
        }
    }
    return sqlite3_step(statement) == SQLITE_DONE;
}

bool Store::Hold(const StoreWrite& write) {
    const bool known = Unsaved(write.key) != nullptr;
    std::erase_if(unsaved_, [&](const HeldWrite& w) { return w.key == write.key; });
    unsaved_.push_back({std::string(write.key), write.kind, write.intValue, write.floatValue,
                        std::string(write.textValue)});
    return known;
}

void Store::ReportKept(const StoreWrite& write) const {
    Log::Error("Store {} could not write key \"{}\" ({}); it is kept and written with the next write",
               path_.string(), write.key, db_ ? sqlite3_errmsg(db_) : "no store");
}

void Store::Committed(const std::vector<HeldWrite>& writes) {
    if (writes.empty()) return;
    if (writeListener_)
        for (const HeldWrite& w : writes) writeListener_(StoreWriteStage::Committed, w.view());
    if (commitObserver_) commitObserver_();
}

void Store::Committed(const StoreWrite& write) {
    if (writeListener_) writeListener_(StoreWriteStage::Committed, write);
    if (commitObserver_) commitObserver_();
}

bool Store::WriteUnsaved() {
    if (!db_ || !Execute("BEGIN IMMEDIATE")) return false;
    for (const HeldWrite& w : unsaved_) {
        if (!Run(w.view())) {
            Execute("ROLLBACK");
            return false;
        }
    }
    if (!Execute("COMMIT")) {
        Execute("ROLLBACK");
        return false;
    }
    Log::Info("Store {} wrote the {} values it had kept", path_.string(), unsaved_.size());
    Committed(std::exchange(unsaved_, {}));
    return true;
}

void Store::Apply(const StoreWrite& write) {
    // The file would refuse it at every retry: said once, and not kept.
    if (write.key.size() > kMaxValueBytes || write.textValue.size() > kMaxValueBytes) {
        Log::Error("Store {}: a write of key \"{}\" holds {} bytes, over the limit of {}; it is not written",
                   path_.string(), write.key.substr(0, 64), std::max(write.key.size(), write.textValue.size()),
                   ByteCount(kMaxValueBytes));
        return;
    }
    if (writeListener_) writeListener_(StoreWriteStage::Pending, write);
    if (groupDepth_ > 0) {
        groupWrites_.push_back({std::string(write.key), write.kind, write.intValue, write.floatValue,
                                std::string(write.textValue)});
        if (groupFailed_ || groupHeld_) return;  // rolled back and kept anyway, or held whole
        if (!Run(write)) {
            Log::Error("Store {} could not write key \"{}\" ({})", path_.string(), write.key,
                       db_ ? sqlite3_errmsg(db_) : "no store");
            groupFailed_ = true;
        }
        return;
    }
    if (waiting_) {
        Hold(write);  // read back from here, and written when the store opens
        return;
    }
    if (!db_) return;  // nothing is kept anyway, as the store said when it opened
    if (unsaved_.empty()) {
        if (Run(write)) {
            Committed(write);
            return;
        }
        Hold(write);
        ReportKept(write);
        return;
    }
    // Kept writes go in the same commit, so the file never holds this value without them. A key
    // already kept was reported when it first failed, not at every retry of a disk that stays full.
    const bool known = Hold(write);
    if (!WriteUnsaved() && !known) ReportKept(write);
}

bool Store::Execute(const char* sql) { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

Store::Group::Group(Store& store) : store_(store) { store_.OpenGroup(); }
Store::Group::~Group() { store_.CloseGroup(); }

void Store::OpenGroup() {
    if (groupDepth_++ > 0) return;
    groupWrites_.clear();
    groupFailed_ = false;
    groupHeld_ = waiting_;
    if (groupHeld_) return;
    if (!db_) return;  // nothing is kept anyway, as the store said when it opened
    // Without a transaction each write would commit alone and the group could land in part.
    groupFailed_ = !Execute("BEGIN IMMEDIATE");
    if (groupFailed_)
        Log::Error("Store {} cannot start writing a group of values ({})", path_.string(), sqlite3_errmsg(db_));
}

void Store::CloseGroup() {
    if (--groupDepth_ > 0) return;
    std::vector<HeldWrite> writes = std::exchange(groupWrites_, {});
    if (std::exchange(groupHeld_, false)) {
        // Held together, so they land in the one commit that writes what is held.
        for (const HeldWrite& w : writes) Hold(w.view());
        if (!waiting_ && !unsaved_.empty() && !WriteUnsaved())
            Log::Error("Store {} could not commit a group of {} values ({}); they are kept and written together "
                       "with the next write", path_.string(), writes.size(), db_ ? sqlite3_errmsg(db_) : "no store");
        return;
    }
    if (!db_ || writes.empty()) {
        if (db_ && !groupFailed_) Execute("COMMIT");
        groupFailed_ = false;
        return;
    }
    // Writes kept from before go in the same commit, those the group did not write over.
    bool written = !groupFailed_;
    std::vector<HeldWrite> earlier;
    for (HeldWrite& w : unsaved_) {
        const bool overwritten =
            std::any_of(writes.begin(), writes.end(), [&](const HeldWrite& g) { return g.key == w.key; });
        if (overwritten) continue;
        if (written && !Run(w.view())) written = false;
        earlier.push_back(std::move(w));
    }
    if (written && !Execute("COMMIT")) written = false;
    if (!written) {
        const std::string why = sqlite3_errmsg(db_);  // before the rollback sets its own
        Execute("ROLLBACK");
        Log::Error("Store {} could not commit a group of {} values ({}); they are kept and written together "
                   "with the next write", path_.string(), writes.size(), why);
        // Kept behind the earlier writes, the last of each key, so that they later land in one commit.
        unsaved_ = std::move(earlier);
        for (const HeldWrite& w : writes) Hold(w.view());
        groupFailed_ = false;
        return;
    }
    groupFailed_ = false;
    unsaved_.clear();
    for (HeldWrite& w : writes) earlier.push_back(std::move(w));
    Committed(earlier);
}

void Store::SetInt(std::string_view key, int value) { Apply({key, Kind::Int, value, 0, {}}); }
void Store::SetFloat(std::string_view key, float value) { Apply({key, Kind::Float, 0, value, {}}); }
void Store::SetString(std::string_view key, std::string_view value) { Apply({key, Kind::Text, 0, 0, value}); }

bool Store::SkipTooBig(sqlite3_stmt* list, const std::string* lastListed) const {
    sqlite3_stmt* next = nullptr;
    std::string key;
    bool found = false;
    if (PrepareOne(db_, kNextKeySql, &next)) {
        if (lastListed) BindText(next, 1, *lastListed);
        found = sqlite3_step(next) == SQLITE_ROW;
        if (found) key.assign(reinterpret_cast<const char*>(sqlite3_column_text(next, 0)),
                              static_cast<std::size_t>(sqlite3_column_bytes(next, 0)));
    }
    sqlite3_finalize(next);
    if (!found) {
        Log::Error("Store {}: a key over the limit of {} ends the listing of its values", path_.string(),
                   ByteCount(kMaxValueBytes));
        return false;
    }
    Log::Error("Store {}: key \"{}\" holds a value over the limit of {}; it is left out", path_.string(), key,
               ByteCount(kMaxValueBytes));
    sqlite3_reset(list);
    sqlite3_bind_text64(list, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return true;
}

std::vector<StoreEntry> Store::Entries() const {
    std::vector<StoreEntry> out;
    sqlite3_stmt* list = nullptr;
    if (db_ && !PrepareOne(db_, kListSql, &list)) return out;
    while (list) {
        const int rc = sqlite3_step(list);
        if (rc == SQLITE_TOOBIG && SkipTooBig(list, out.empty() ? nullptr : &out.back().key)) continue;
        if (rc != SQLITE_ROW) break;
        StoreEntry& e = out.emplace_back();
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
        e.key.assign(key, static_cast<std::size_t>(sqlite3_column_bytes(list, 0)));
        e.kind = static_cast<Kind>(sqlite3_column_int(list, 1));
        switch (e.kind) {
            case Kind::Int: e.intValue = sqlite3_column_int(list, 2); break;
            case Kind::Float: e.floatValue = static_cast<float>(sqlite3_column_double(list, 2)); break;
            case Kind::Text: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(list, 2));
                if (text) e.textValue.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(list, 2)));
                break;
            }
        }
    }
    sqlite3_finalize(list);
    for (const HeldWrite& w : unsaved_) {
        std::erase_if(out, [&](const StoreEntry& e) { return e.key == w.key; });
        if (w.kind) out.push_back({w.key, *w.kind, w.intValue, w.floatValue, w.textValue});
    }
    if (!unsaved_.empty())
        std::sort(out.begin(), out.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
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

void Store::DeleteKey(std::string_view key) { Apply({key, std::nullopt, 0, 0, {}}); }

}  // namespace engine
