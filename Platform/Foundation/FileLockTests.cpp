/*
 * Tests the lock under contention between forked processes, along with the file's mode, the
 * reported errors and the refusal of symbolic links. Children report only through their exit
 * status and leave with _exit, so the parent's test state is not torn down in them; the parent
 * collects them with waitpid.
 */
#include "Platform/Foundation/FileLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "Platform/Foundation/Files.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform {
namespace {

volatile sig_atomic_t interruptions = 0;
void countInterruption(int) {
    interruptions = interruptions + 1;
}

// The scheduler state of a process ('S' while it sleeps in a blocking call).
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command name stands in parentheses and may itself contain spaces or parentheses, so the
    // last one marks its end. In "12 (a) b) S 1" the state is two characters after it.
    auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

// Each child increments a counter file with an unlocked read-modify-write; only the lock keeps it exact.
TEST(FileLock, SerialisesReadModifyWriteAcrossProcesses) {
    quillet::testing::TestEnvironment environment;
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
                // The temporary stream is flushed and closed at the end of this statement, before
                // the lock goes at the end of the loop body, so the next holder reads the complete
                // number.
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

TEST(FileLock, CreatesTheFileWithTheGivenModeAndReportsErrors) {
    quillet::testing::TestEnvironment environment;
    auto path = environment.root() / "private.lock";
    ASSERT_TRUE(FileLock::acquire(path, {.mode = 0600}));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Owner bits alone are not touched by a usual umask such as 022, so the exact comparison
    // holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0);

    int errorNumber = 0;
    std::string error;
    EXPECT_FALSE(FileLock::acquire(environment.root() / "missing" / "x.lock", {}, &error, &errorNumber));
    EXPECT_EQ(errorNumber, ENOENT);
    EXPECT_FALSE(error.empty());

    std::filesystem::create_symlink(path, environment.root() / "link.lock");
    // The link leads to an existing regular file, so only the refusal of links can make this fail.
    EXPECT_FALSE(FileLock::acquire(environment.root() / "link.lock", {.noFollow = true}, nullptr, &errorNumber));
    EXPECT_EQ(errorNumber, ELOOP);
    // Cleared so that the ELOOP left by the call above cannot pass for this call's result.
    errorNumber = 0;
    EXPECT_FALSE(FileLock::acquire(environment.root() / "link.lock", {}, nullptr, &errorNumber));  // by default
    EXPECT_EQ(errorNumber, ELOOP);
}

TEST(FileLock, AWaitInterruptedBySignalsGoesOnWaiting) {
    quillet::testing::TestEnvironment environment;
    auto path = environment.root() / "contended.lock";
    auto held = FileLock::acquire(path);
    ASSERT_TRUE(held);

    // The child inherits the handler. Without SA_RESTART a signal makes its waiting fcntl fail with EINTR.
    struct sigaction action {
    }, previous{};
    action.sa_handler = countInterruption;
    ::sigaction(SIGUSR1, &action, &previous);
    // Forked after the handler is installed, since the default action of SIGUSR1 would end the
    // child.
    pid_t child = ::fork();
    if (child == 0) {
        // Opens the file anew, so this lock conflicts with the one the parent holds even though
        // the child inherited that descriptor. The exit status also requires an interruption, so a
        // run in which no signal arrived does not pass.
        auto lock = FileLock::acquire(path);
        ::_exit(lock && interruptions > 0 ? 0 : 1);
    }
    ::sigaction(SIGUSR1, &previous, nullptr);
    ASSERT_GT(child, 0);
    // Signals are sent only once the child sleeps, as it does while waiting for the lock. 'Z' ends
    // the loop for a child that has already exited.
    for (char state = processState(child); state != 'S' && state != 'Z'; state = processState(child)) ::usleep(1000);
    // Pending signals of the same number merge into one, so the pauses let the child handle each
    // and return to its wait.
    for (int i = 0; i < 5; ++i) {
        ::kill(child, SIGUSR1);
        ::usleep(20000);
    }
    // The child still has a copy of this descriptor, so it is the explicit unlock, not the close,
    // that ends its wait.
    held.reset();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace quillet::Platform
