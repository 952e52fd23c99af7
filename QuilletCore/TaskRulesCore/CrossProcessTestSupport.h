#pragma once

// Helpers for the tests of the cross-process locks (header only; used by the *Tests.cpp files here).

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

namespace quillet::testing {

// Runs body(index) in count child processes released at the same moment; returns their exit statuses
// (-1 for a child that did not exit normally). A child whose body throws exits with 1.
inline std::vector<int> runInChildren(int count, const std::function<int(int)>& body) {
    int start[2];
    if (::pipe(start) != 0) return {};
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(start[1]);
            char byte;
            while (::read(start[0], &byte, 1) < 0 && errno == EINTR) {
            }
            int status = 1;
            try {
                status = body(i);
            } catch (...) {
            }
            ::_exit(status);
        }
        if (pid > 0) children.push_back(pid);
    }
    // End of file on the pipe releases every child at once.
    ::close(start[0]);
    ::close(start[1]);
    std::vector<int> statuses;
    for (pid_t pid : children) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return statuses;
}

// Whether any open file description holds a lock on the file (the file must exist).
inline bool isFileLocked(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    bool locked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

}  // namespace quillet::testing
