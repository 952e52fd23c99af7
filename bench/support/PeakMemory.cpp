/*
 * Measures peak memory growth in a forked child, where resetting the kernel's counter leaves the
 * parent's own peak alone; the child sends the growth back over a pipe as one raw int64_t.
 */
#include "bench/support/PeakMemory.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace quillet::bench {

int64_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel reports kB, so "VmHWM: 2048 kB" gives 2097152; stoll skips the blanks and
        // stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

int64_t peakGrowthInChild(const std::function<void()>& prepare, const std::function<void()>& measured) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::close(fds[0]);
        ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        prepare();
        ::malloc_trim(0);
        // Has to follow prepare and the trim: a higher peak left from them would hide the growth.
        resetPeakResident();
        int64_t before = peakResidentBytes();
        std::thread(measured).join();
        int64_t growth = peakResidentBytes() - before;
        if (::write(fds[1], &growth, sizeof growth) != sizeof growth) ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    int64_t growth = -1;
    if (::read(fds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return growth;
}

}  // namespace quillet::bench
