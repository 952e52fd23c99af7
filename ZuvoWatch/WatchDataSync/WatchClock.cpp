#include "ZuvoWatch/WatchDataSync/WatchClock.h"

#include <cmath>

#include "Platform/Foundation/Environment.h"

namespace quillet {

namespace {

// Rounded to the nearest integer, saturated at the ends of the 64-bit range (NaN gives 0).
int64_t rounded(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.2233720368547758e18) return INT64_MAX;
    if (value <= -9.2233720368547758e18) return INT64_MIN;
    return std::llround(value);
}

}  // namespace

int64_t roundedNowSeconds() {
    return rounded(Platform::Environment::current().now().timeIntervalSince1970);
}

int64_t roundedNowMilliseconds() {
    return rounded(Platform::Environment::current().now().timeIntervalSince1970 * 1000);
}

}  // namespace quillet
