#pragma once
// Persistent key-value store: 32-bit ints, floats and texts in one SQLite file, written through
// on every change. Damage to the file never reaches the caller: it is set aside and replaced.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One stored key with its value, as listed by Store::Entries.
struct StoreEntry {
    enum class Kind { Int = 0, Float = 1, Text = 2 };
    std::string key;
    Kind kind = Kind::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string textValue;
    bool operator==(const StoreEntry&) const = default;
};

// One write on its way to the file: the key, and its new kind and value (no kind: a delete).
struct StoreWrite {
    std::string_view key;
    std::optional<StoreEntry::Kind> kind;
    int intValue = 0;
    float floatValue = 0;
    std::string_view textValue;
};

// A write is Pending just before SQLite runs it, Committed once SQLite has committed it.
enum class StoreWriteStage { Pending, Committed };

class Store {
public:
    // Opens (or creates) the store file; its directory must exist. A damaged or unreadable file
    // is moved to "<file>.damaged-<n>" with an error line and a fresh store starts in its place.
    // If no file can be opened at all, the store keeps its values in memory for this run.
    explicit Store(std::filesystem::path file);
    // While `file` does not exist yet, the store may wait before creating it: it reads as the
    // empty store it would be, holds its writes (reads see them) and opens the file at Open(),
    // writing what it holds in one commit, or when it closes. A page starts sooner so, since the
    // database's code first runs after the page has shown something.
    enum class Opening { Now, WhenNeeded };
    Store(std::filesystem::path file, Opening opening);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A key holds one value of one kind; reading it as another kind gives the default, with an
    // error line that names the key.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // A NaN is kept by SQLite as no value, so it reads back as the default.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Each write replaces the key's value and kind and is committed at once. A write the file
    // refuses (busy past the wait, a full disk) is reported once and kept: reads see it, and it is
    // written again, before it, with the next write and when the store closes.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Writes made while a group is open land in one commit when the outermost group closes: all
    // of them or, when one fails, none. Listeners hear each write as Pending when it runs and
    // every write of the group as Committed once the commit is done.
    //
    //   { engine::Store::Group together(store); store.SetInt("gold", 5); store.SetString("skins", list); }
    class Group {
    public:
        explicit Group(Store& store);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        Store& store_;
    };

    // Called after each write or delete that SQLite committed (not after a failed one), so that a
    // platform whose files live in memory can copy them to lasting storage.
    void SetCommitObserver(std::function<void()> observer) { commitObserver_ = std::move(observer); }
    // Hears each write with its value twice: before it runs and once it is committed (a failed write
    // is heard only as Pending), so that a journal beside the store can tell what must survive.
    using WriteListener = std::function<void(StoreWriteStage, const StoreWrite&)>;
    void SetWriteListener(WriteListener listener) { writeListener_ = std::move(listener); }

    // Every key in key order, for copying a store or comparing two.
    std::vector<StoreEntry> Entries() const;
    // Writes each entry (replacing what its key held).
    void Write(const std::vector<StoreEntry>& entries);

    const std::filesystem::path& path() const { return path_; }
    // Opens a store that is waiting for its file and writes what it holds; does nothing to one
    // that is open.
    void Open();
    // True while the store waits to create its file.
    bool waiting() const { return waiting_; }

    // A stored text longer than this reads as absent, with an error line (and is not written).
    static constexpr std::size_t kMaxValueBytes = 4u << 20;

    // How long a write waits for another connection that holds the file before it fails.
    static constexpr int kBusyTimeoutMs = 2000;
    void SetBusyTimeout(int milliseconds);
    // Writes refused so far and kept for the next write.
    std::size_t unsavedCount() const { return unsaved_.size(); }

private:
    using Kind = StoreEntry::Kind;

    // A write kept until it is committed: of an open group, or refused by the file.
    struct HeldWrite {
        std::string key;
        std::optional<Kind> kind;
        int intValue = 0;
        float floatValue = 0;
        std::string textValue;
        StoreWrite view() const { return {key, kind, intValue, floatValue, textValue}; }
    };

    void OpenFile();
    bool Prepare();
    void Close();
    // Steps select_ for `key`; a row over the length limit is reported as an error line.
    int Select(std::string_view key) const;
    // Looks up `key`; true when its row holds `kind` with a value of SQLite's `valueType`, ready
    // to read from select_. A row of another kind is reported as an error line.
    bool Find(std::string_view key, Kind kind, int valueType) const;
    void ReportWrongKind(std::string_view key, Kind kind) const;
    // After the listing met a row over the length limit: reports it and sets `list` to go on
    // after it; false when its key cannot be found.
    bool SkipTooBig(sqlite3_stmt* list, const std::string* lastListed) const;
    // The kept write of `key` that has not reached the file, if any.
    const HeldWrite* Unsaved(std::string_view key) const;
    void Apply(const StoreWrite& write);
    // Runs one write's statement; false when the file refuses it.
    bool Run(const StoreWrite& write);
    // Writes every kept write in one transaction; on failure they stay kept.
    bool WriteUnsaved();
    // Keeps `write` in place of any kept write of its key; true when its key was kept already.
    bool Hold(const StoreWrite& write);
    void ReportKept(const StoreWrite& write) const;
    void Committed(const std::vector<HeldWrite>& writes);
    void Committed(const StoreWrite& write);  // one write on its own, copied nowhere
    void OpenGroup();
    void CloseGroup();
    bool Execute(const char* sql);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::function<void()> commitObserver_;
    WriteListener writeListener_;
    bool waiting_ = false;  // the file is not opened yet, and there is none
    int busyTimeoutMs_ = kBusyTimeoutMs;
    int groupDepth_ = 0;
    bool groupFailed_ = false;
    bool groupHeld_ = false;  // the group began while the store waited: its writes are held
    std::vector<HeldWrite> groupWrites_;
    std::vector<HeldWrite> unsaved_;  // oldest first, one per key
};

}  // namespace engine
