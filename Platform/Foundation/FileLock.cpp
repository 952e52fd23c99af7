/*
 * Takes an exclusive lock on a whole file and ties it to a descriptor that the object owns. Moving
 * hands the descriptor over and leaves -1 behind, so only the last holder unlocks and closes it.
 */
#include "Platform/Foundation/FileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "Platform/Foundation/Files.h"

namespace quillet::Platform {

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& path, Options options, std::string* error,
                                          int* errorNumber) {
    auto fail = [&](int code) {
        if (error) *error = std::strerror(code);
        if (errorNumber) *errorNumber = code;
        return std::nullopt;
    };
    // Opened without blocking (a FIFO planted there would otherwise be waited on) and refused unless regular.
    int flags = O_RDWR | O_CREAT | O_NONBLOCK | (options.noFollow ? O_NOFOLLOW : 0);
    auto file = Files::openFile(path, flags, options.mode);
    if (!file) return fail(errno);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) return fail(errno);
    if (!S_ISREG(st.st_mode)) return fail(EINVAL);
    // The braces also zero l_pid, which the F_OFD commands require.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    // Start 0 with length 0 covers the file to its end however far it grows, so an empty file can
    // be locked.
    lock.l_len = 0;
    int rc;
    do {
        rc = ::fcntl(file.get(), F_OFD_SETLKW, &lock);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) return fail(errno);
    return FileLock(file.release());
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // Gives up the lock held so far; overwriting the descriptor would leave that lock held
        // with nothing to release it.
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

void FileLock::release() {
    if (fd_ < 0) return;
    struct flock lock {};
    // Unlocking before the close matters after a fork: a child's inherited descriptor shares this
    // lock, and closing ours alone would leave it held.
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(fd_, F_OFD_SETLK, &lock);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace quillet::Platform
