#pragma once

#include <cmath>
#include <compare>
#include <cstdint>

namespace quillet::Platform {

// A point in time as seconds since 1970 (fractional, like the platform's date type).
struct Date {
    double timeIntervalSince1970 = 0;

    static Date fromSeconds(double s) { return Date{s}; }
    // Whole seconds since 1970, truncated toward zero as the platform's integer conversion does.
    int64_t seconds() const { return static_cast<int64_t>(std::trunc(timeIntervalSince1970)); }
    Date addingSeconds(double s) const { return Date{timeIntervalSince1970 + s}; }

    auto operator<=>(const Date&) const = default;
};

}  // namespace quillet::Platform
