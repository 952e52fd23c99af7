#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillet::Platform {

// A blocking advisory write lock on a lock file, held for the life of the object. Uses open-file-description
// locks: they conflict with classic fcntl locks taken by other processes (the phone app), and, unlike those,
// are not dropped when another descriptor of the same file is closed in this process. The lock file is
// created when missing and is never written or deleted. A symbolic link at the lock file's path is refused by
// default: lock files live in directories other processes share, where a planted link would make this process
// create a file elsewhere (inside the shared container no link is followed at any component, see Files.h). Anything
// but a regular file at the path (a FIFO, a directory) is refused without waiting on it.
class FileLock {
public:
    struct Options {
        bool noFollow = true;  // refuse a symbolic link at the lock file's path
        unsigned mode = 0644;  // permission bits of a lock file created here
    };

    // Blocks until the lock is held (retrying when a signal interrupts the wait). Returns none, with the
    // reason in *error and the errno in *errorNumber when given, if the file cannot be opened or locked.
    static std::optional<FileLock> acquire(const std::filesystem::path& path, Options options,
                                           std::string* error = nullptr, int* errorNumber = nullptr);
    static std::optional<FileLock> acquire(const std::filesystem::path& path) { return acquire(path, Options{}); }

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}
    void release();
    int fd_ = -1;
};

}  // namespace quillet::Platform
