#include "engine/store/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& storeFile) {
    std::error_code ec;
    // The store is opened through its links (SQLite resolves them too), so the lock sits beside
    // the file that is really written.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(storeFile, ec);
    if (ec) resolved = storeFile;
    lockFile_ = resolved;
    lockFile_ += ".lock";
    fd_ = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        message_ = "the lock file " + lockFile_.string() + " cannot be opened (" + std::strerror(errno) + ")";
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::Busy;
        message_ = "the game is already running with the data folder " + storeFile.parent_path().string() +
                   " (" + lockFile_.string() + " is locked); close it first, or give another --data-dir";
    } else {
        message_ = "the lock file " + lockFile_.string() + " cannot be locked (" + std::strerror(error) + ")";
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace engine
