#pragma once

#include <cmath>
#include <compare>
#include <cstdint>

namespace quillet::Platform {

// A point in time as seconds since 1970 (fractional, like the platform's date type).
struct Date {
    double timeIntervalSince1970 = 0;

    static Date fromSeconds(double s) { return Date{s}; }
    // The platform's far-off instant, 1 January 4001 00:00 UTC: the open end of a count-up.
    static Date distantFuture() { return Date{64092211200.0}; }
    // Whole seconds since 1970, truncated toward zero as the platform's integer conversion does; saturated at
    // the ends of the 64-bit range (NaN gives 0).
    int64_t seconds() const {
        double t = std::trunc(timeIntervalSince1970);
        if (std::isnan(t)) return 0;
        if (t >= 9.2233720368547758e18) return INT64_MAX;
        if (t <= -9.2233720368547758e18) return INT64_MIN;
        return static_cast<int64_t>(t);
    }
    Date addingSeconds(double s) const { return Date{timeIntervalSince1970 + s}; }

    auto operator<=>(const Date&) const = default;
};

}  // namespace quillet::Platform
