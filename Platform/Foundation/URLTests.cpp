/*
 * Runs URL checking and percent-encoding on sample texts, naming the failing sample where a loop
 * goes through several.
 */
#include "Platform/Foundation/URL.h"

#include <gtest/gtest.h>

namespace quillet::Platform {
namespace {

TEST(URL, TellsTextsThatParse) {
    for (const char* good :
         {"quillet://11001", "quillet://goalert12001O-5", "https://a.b/c?d=e&f=%20#x", "quillet://"}) {
        EXPECT_TRUE(URL::isValid(good)) << good;
    }
    // "%2" ends one digit short, and the bytes of "ü" lie outside ASCII, so neither text parses.
    for (const char* bad : {"", "quillet://a b", "quillet://%2", "quillet://%zz", "quillet://\"", "quillet://a\nb",
                            "quillet://<tag>", "quillet://ünïcode"}) {
        EXPECT_FALSE(URL::isValid(bad)) << bad;
    }
}

TEST(URL, PercentEncodesEverythingButUnreservedCharacters) {
    EXPECT_EQ(URL::percentEncodePathSegment("skin_widget_large-sky.v2~"), "skin_widget_large-sky.v2~");
    EXPECT_EQ(URL::percentEncodePathSegment("a b/../c?d#e%"), "a%20b%2F..%2Fc%3Fd%23e%25");
    // Three UTF-8 bytes give three escapes.
    EXPECT_EQ(URL::percentEncodePathSegment("日"), "%E6%97%A5");
}

}  // namespace
}  // namespace quillet::Platform
