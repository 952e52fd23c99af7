#pragma once

#include <cstdint>
#include <functional>

namespace quillet::bench {

// The process's peak resident memory so far, in bytes (VmHWM).
int64_t peakResidentBytes();
// Resets the peak to the current resident size so the next measurement starts from here.
void resetPeakResident();

// The peak resident growth of `measured`, run on a fresh thread in a child process after `prepare` (which warms
// up code and data pages and sets the scene). The child fixes glibc's large-block threshold at its default, so
// earlier work does not decide where the measured buffers live, and releases free memory before measuring.
// Returns -1 when the child could not report.
int64_t peakGrowthInChild(const std::function<void()>& prepare, const std::function<void()>& measured);

}  // namespace quillet::bench
