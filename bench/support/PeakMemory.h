#pragma once

#include <cstdint>

namespace quillet::bench {

// The process's peak resident memory so far, in bytes (VmHWM).
int64_t peakResidentBytes();
// Resets the peak to the current resident size so the next measurement starts from here.
void resetPeakResident();

}  // namespace quillet::bench
