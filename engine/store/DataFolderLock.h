#pragma once
// One writer per data folder: an exclusive flock on "<store file>.lock", held for as long as this
// object lives. The store file's symlinks are followed, so two folders linking one store share
// one lock.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class State { Held, Busy, Failed };

    // Takes the lock beside `storeFile` without waiting.
    explicit DataFolderLock(const std::filesystem::path& storeFile);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // The lock file actually locked (the store's symlinks resolved).
    const std::filesystem::path& lockFile() const { return lockFile_; }
    // Why the lock is not held (Busy or Failed); empty when it is.
    const std::string& message() const { return message_; }

private:
    int fd_ = -1;
    State state_ = State::Failed;
    std::filesystem::path lockFile_;
    std::string message_;
};

}  // namespace engine
