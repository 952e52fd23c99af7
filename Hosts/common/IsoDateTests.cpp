#include "Hosts/common/IsoDate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Foundation/Calendar.h"

namespace quillet::hosts {
namespace {

// Written by hand, a date reads as ICU's "yyyy-MM-dd'T'HH:mm:ssXXX" writes it: in zones east and west of UTC, at
// half and quarter hours, across daylight-saving changes, before 1970, at fractions of a second and far years.
TEST(IsoDate, TextsAreThoseOfTheDatePattern) {
    const char* zones[] = {"UTC",
                           "Europe/Berlin",
                           "America/New_York",
                           "Asia/Kolkata",
                           "Asia/Kathmandu",
                           "Australia/Lord_Howe",
                           "Pacific/Chatham",
                           "America/St_Johns"};
    const double times[] = {0,          -1,         -86400.5,     1773567000,  1773567000.999, 1774746000,
                            1774749599, 1792890000, 951782400,    -2208988800, 253402300799,   1583020800,
                            4102444800, 1711846800, -62135596800, 1e10};
    for (const char* zone : zones) {
        for (double time : times) {
            const auto date = Platform::Date::fromSeconds(time);
            EXPECT_EQ(isoDateText(date, zone),
                      Platform::DateFormat::format(date, "yyyy-MM-dd'T'HH:mm:ssXXX", "en_US_POSIX", zone))
                << zone << " " << time;
        }
    }
    EXPECT_EQ(isoDateText(Platform::Date::fromSeconds(1773567000), "Europe/Berlin"), "2026-03-15T10:30:00+01:00");
    EXPECT_EQ(isoDateText(Platform::Date::fromSeconds(1773567000.75), "UTC"), "2026-03-15T09:30:00Z");
    // Not a time of this world: written by ICU as before, without a crash.
    for (double odd : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300}) {
        const auto date = Platform::Date::fromSeconds(odd);
        EXPECT_EQ(isoDateText(date, "Europe/Berlin"),
                  Platform::DateFormat::format(date, "yyyy-MM-dd'T'HH:mm:ssXXX", "en_US_POSIX", "Europe/Berlin"));
    }
}

}  // namespace
}  // namespace quillet::hosts
