#pragma once
// A SQLite VFS over the system's one that can cut the power: at a chosen write, every write and
// truncation since each file's last sync is undone on disk, as a machine that lost power loses
// what its disk had not yet made lasting, and from then on every operation fails.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace reliability {

class PowerCutVfs {
public:
    static constexpr const char* kName = "power-cut";
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // Makes this the VFS every connection opened from now on uses, or gives that back to the system's.
    void MakeDefault(bool on);

    // The cut comes instead of the write numbered `write` (1 is the first from now); 0: never.
    void CutAt(std::uint64_t write) { cutAt_ = write; }
    std::uint64_t writes() const { return writes_; }
    bool cut() const { return dead_; }
    // Heard at the moment of the cut, before anything else runs.
    void OnCut(std::function<void()> heard) { onCut_ = std::move(heard); }
    // Forgets every file's unsynced writes and the count: the files on disk are as they stand.
    void Reset();

    // What the file methods call back into.
    struct File;
    int Write(File& file, const void* data, int amount, sqlite3_int64 offset);
    int Truncate(File& file, sqlite3_int64 size);
    int Sync(File& file, int flags);
    bool dead() const { return dead_; }
    sqlite3_vfs* system() const { return system_; }

private:
    // A file's changes since its last sync: the bytes each write covered, to put back, and its
    // size at that sync.
    struct Unsynced {
        sqlite3_int64 syncedSize = 0;
        std::vector<std::pair<sqlite3_int64, std::string>> overwritten;
    };
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
    Unsynced& Track(File& file);
    void PowerOff();

    sqlite3_vfs vfs_{};
    sqlite3_vfs* system_ = nullptr;
    std::map<std::string, Unsynced> files_;
    std::uint64_t writes_ = 0;
    std::uint64_t cutAt_ = 0;
    bool dead_ = false;
    std::function<void()> onCut_;
};

}  // namespace reliability
