#include "PowerCutVfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace reliability {

struct PowerCutVfs::File {
    sqlite3_file base;
    PowerCutVfs* owner;
    std::string* path;     // null for SQLite's nameless temporary files
    sqlite3_file* real;    // the system VFS's file, in the bytes after this one
};

namespace {

using File = PowerCutVfs::File;

File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f).real; }

int Close(sqlite3_file* f) {
    const int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
    delete Of(f).path;
    return rc;
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    if (Of(f).owner->dead()) return SQLITE_IOERR_READ;
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    return Of(f).owner->Write(Of(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Of(f).owner->Truncate(Of(f), size); }
int Sync(sqlite3_file* f, int flags) { return Of(f).owner->Sync(Of(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The WAL index lives in shared memory, which SQLite rebuilds from the WAL after a crash.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    if (Of(f).owner->dead()) return SQLITE_IOERR_SHMMAP;
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
// No memory-mapped reads: every byte goes through Read, and a cut file reads as it stands.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods kMethods = {3,         Close,     Read,      Write,    Truncate,    Sync,
                                     FileSize,  Lock,      Unlock,    CheckReservedLock,     FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap,  Fetch,     Unfetch};

PowerCutVfs& Owner(sqlite3_vfs* vfs) { return *static_cast<PowerCutVfs*>(vfs->pAppData); }
sqlite3_vfs* System(sqlite3_vfs* vfs) { return Owner(vfs).system(); }

int Access(sqlite3_vfs* v, const char* name, int flags, int* out) { return System(v)->xAccess(System(v), name, flags, out); }
int FullPathname(sqlite3_vfs* v, const char* name, int size, char* out) {
    return System(v)->xFullPathname(System(v), name, size, out);
}
void* DlOpen(sqlite3_vfs* v, const char* name) { return System(v)->xDlOpen(System(v), name); }
void DlError(sqlite3_vfs* v, int size, char* out) { System(v)->xDlError(System(v), size, out); }
void (*DlSym(sqlite3_vfs* v, void* handle, const char* symbol))(void) { return System(v)->xDlSym(System(v), handle, symbol); }
void DlClose(sqlite3_vfs* v, void* handle) { System(v)->xDlClose(System(v), handle); }
int Randomness(sqlite3_vfs* v, int size, char* out) { return System(v)->xRandomness(System(v), size, out); }
int Sleep(sqlite3_vfs* v, int micros) { return System(v)->xSleep(System(v), micros); }
int CurrentTime(sqlite3_vfs* v, double* out) { return System(v)->xCurrentTime(System(v), out); }
int GetLastError(sqlite3_vfs* v, int size, char* out) { return System(v)->xGetLastError(System(v), size, out); }
int CurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) { return System(v)->xCurrentTimeInt64(System(v), out); }

}  // namespace

PowerCutVfs::PowerCutVfs() {
    system_ = sqlite3_vfs_find(nullptr);
    if (!system_) throw std::runtime_error("SQLite has no VFS to build on");
    vfs_.iVersion = 2;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + system_->szOsFile;
    vfs_.mxPathname = system_->mxPathname;
    vfs_.zName = kName;
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = DlOpen;
    vfs_.xDlError = DlError;
    vfs_.xDlSym = DlSym;
    vfs_.xDlClose = DlClose;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = GetLastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&vfs_, 0);
}

PowerCutVfs::~PowerCutVfs() {
    MakeDefault(false);
    sqlite3_vfs_unregister(&vfs_);
}

void PowerCutVfs::MakeDefault(bool on) { sqlite3_vfs_register(on ? &vfs_ : system_, 1); }

void PowerCutVfs::Reset() {
    files_.clear();
    writes_ = 0;
    cutAt_ = 0;
    dead_ = false;
}

int PowerCutVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    PowerCutVfs& self = Owner(vfs);
    File& f = Of(file);
    f.base.pMethods = nullptr;
    f.owner = &self;
    f.path = nullptr;
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    if (self.dead_) return SQLITE_CANTOPEN;
    const int rc = self.system_->xOpen(self.system_, name, f.real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    if (name) f.path = new std::string(name);
    f.base.pMethods = &kMethods;
    return SQLITE_OK;
}

int PowerCutVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    PowerCutVfs& self = Owner(vfs);
    if (self.dead_) return SQLITE_IOERR_DELETE;
    self.files_.erase(name);
    return self.system_->xDelete(self.system_, name, syncDir);
}

PowerCutVfs::Unsynced& PowerCutVfs::Track(File& file) {
    auto [it, added] = files_.try_emplace(*file.path);
    // A file first seen now holds what an earlier sync (or the last trial's end) made lasting.
    if (added) file.real->pMethods->xFileSize(file.real, &it->second.syncedSize);
    return it->second;
}

int PowerCutVfs::Write(File& file, const void* data, int amount, sqlite3_int64 offset) {
    if (dead_) return SQLITE_IOERR_WRITE;
    if (++writes_ == cutAt_) {
        PowerOff();
        return SQLITE_IOERR_WRITE;
    }
    if (file.path) {
        Unsynced& unsynced = Track(file);
        sqlite3_int64 size = 0;
        file.real->pMethods->xFileSize(file.real, &size);
        if (offset < size) {
            std::string old(static_cast<std::size_t>(std::min<sqlite3_int64>(amount, size - offset)), '\0');
            file.real->pMethods->xRead(file.real, old.data(), static_cast<int>(old.size()), offset);
            unsynced.overwritten.emplace_back(offset, std::move(old));
        }
    }
    return file.real->pMethods->xWrite(file.real, data, amount, offset);
}

int PowerCutVfs::Truncate(File& file, sqlite3_int64 size) {
    if (dead_) return SQLITE_IOERR_TRUNCATE;
    if (file.path) {
        Unsynced& unsynced = Track(file);
        sqlite3_int64 current = 0;
        file.real->pMethods->xFileSize(file.real, &current);
        if (size < current) {
            std::string old(static_cast<std::size_t>(current - size), '\0');
            file.real->pMethods->xRead(file.real, old.data(), static_cast<int>(old.size()), size);
            unsynced.overwritten.emplace_back(size, std::move(old));
        }
    }
    return file.real->pMethods->xTruncate(file.real, size);
}

int PowerCutVfs::Sync(File& file, int flags) {
    if (dead_) return SQLITE_IOERR_FSYNC;
    const int rc = file.real->pMethods->xSync(file.real, flags);
    if (rc == SQLITE_OK && file.path) {
        Unsynced& unsynced = Track(file);
        unsynced.overwritten.clear();
        file.real->pMethods->xFileSize(file.real, &unsynced.syncedSize);
    }
    return rc;
}

// Puts back, newest first, what each write since the file's last sync covered, and cuts the file
// to its size at that sync.
void PowerCutVfs::PowerOff() {
    dead_ = true;
    if (onCut_) onCut_();
    for (auto& [path, unsynced] : files_) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        for (auto it = unsynced.overwritten.rbegin(); it != unsynced.overwritten.rend(); ++it)
            if (::pwrite(fd, it->second.data(), it->second.size(), it->first) != static_cast<ssize_t>(it->second.size()))
                throw std::runtime_error("the power cut could not restore " + path);
        if (::ftruncate(fd, unsynced.syncedSize) != 0) throw std::runtime_error("the power cut could not cut " + path);
        ::close(fd);
    }
}

}  // namespace reliability
