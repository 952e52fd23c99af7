#include "Platform/Foundation/FileLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "Platform/Foundation/Files.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform {
namespace {

// Each child increments a counter file with an unlocked read-modify-write; only the lock keeps it exact.
TEST(FileLock, SerialisesReadModifyWriteAcrossProcesses) {
    testing::TestEnvironment environment;
    auto lockPath = environment.root() / "counter.lock";
    auto counterPath = environment.root() / "counter";
    std::ofstream(counterPath) << 0;
    constexpr int kProcesses = 4, kIncrements = 50;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0; i < kIncrements; ++i) {
                auto lock = FileLock::acquire(lockPath);
                if (!lock) _exit(1);
                int value = std::stoi(Files::read(counterPath).value_or("0"));
                std::ofstream(counterPath, std::ios::trunc) << value + 1;
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(std::stoi(*Files::read(counterPath)), kProcesses * kIncrements);
    EXPECT_EQ(Files::attributes(lockPath)->size, 0u) << "the lock file is never written";
}

TEST(FileLock, WaitInterruptedBySignalIsRetried) {
    testing::TestEnvironment environment;
    auto lockPath = environment.root() / "held.lock";
    auto held = FileLock::acquire(lockPath);
    ASSERT_TRUE(held);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A handler without SA_RESTART makes the blocked fcntl return EINTR.
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigaction(SIGUSR1, &action, nullptr);
        (void)!write(ready[1], "x", 1);
        auto lock = FileLock::acquire(lockPath);
        _exit(lock ? 0 : 1);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    usleep(100 * 1000);
    kill(pid, SIGUSR1);
    usleep(100 * 1000);
    held.reset();  // release: the child's retried wait now succeeds
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(FileLock, NoFollowRefusesASymbolicLink) {
    testing::TestEnvironment environment;
    auto target = environment.root() / "target";
    auto link = environment.root() / "link.lock";
    std::ofstream(target) << "";
    std::filesystem::create_symlink(target, link);
    std::string error;
    EXPECT_FALSE(FileLock::acquire(link, {.noFollow = true}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(FileLock::acquire(link));
}

}  // namespace
}  // namespace quillet::Platform
