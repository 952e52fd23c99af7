#pragma once

// A program run as a child process for the host tests: its standard output and error are collected as they come,
// so a test can wait for a line before it acts (header only; used by the *Tests.cpp files here).

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillet::hosts::testing {

class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv) {
        // Everything the child needs is made before the fork: it only duplicates descriptors and executes.
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        int out[2], err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        readers_.emplace_back([this, fd = out[0]] { collect(fd, out_); });
        readers_.emplace_back([this, fd = err[0]] { collect(fd, err_); });
    }
    ~ChildProcess() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        for (auto& reader : readers_) {
            if (reader.joinable()) reader.join();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits until the error output (or the standard output) holds the text; false when the program ended or the
    // time ran out first.
    bool waitForError(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        return waitFor(err_, text, timeout);
    }
    bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        return waitFor(out_, text, timeout);
    }
    void kill(int signal) {
        if (pid_ > 0) ::kill(pid_, signal);
    }
    // The exit status, or 128 + the signal that ended it.
    int wait() {
        if (exited_) return status_;
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        for (auto& reader : readers_) {
            if (reader.joinable()) reader.join();
        }
        return status_;
    }
    std::string out() {
        std::lock_guard lock(mutex_);
        return out_;
    }
    std::string err() {
        std::lock_guard lock(mutex_);
        return err_;
    }

private:
    bool waitFor(const std::string& output, const std::string& text, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] {
            return output.find(text) != std::string::npos || closed_ == 2;
        }) && output.find(text) != std::string::npos;
    }
    void collect(int fd, std::string& into) {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            std::lock_guard lock(mutex_);
            into.append(buffer, static_cast<size_t>(n));
            changed_.notify_all();
        }
        ::close(fd);
        std::lock_guard lock(mutex_);
        ++closed_;
        changed_.notify_all();
    }

    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string out_;
    std::string err_;
    int closed_ = 0;
    std::vector<std::thread> readers_;
};

}  // namespace quillet::hosts::testing
