/*
 * Round-trips lengths 0 to 10, covering empty input and each padding case, and lists malformed
 * texts that decode must refuse.
 */
#include "ZuvoWatch/WatchDataSync/Base64.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(Base64, EveryLengthComesBackWhole) {
    std::string bytes;
    for (int length = 0; length <= 10; ++length) {
        EXPECT_EQ(Base64::decode(Base64::encode(bytes)), bytes) << length;
        // Bytes from 0xf0 up are negative where char is signed, which exercises the unsigned casts
        // before shifting.
        bytes += static_cast<char>(0xf0 + length);
    }
    EXPECT_EQ(Base64::encode("ab"), "YWI=");
    EXPECT_EQ(Base64::decode("YWJj"), "abc");
}

TEST(Base64, AnythingButTheStrictFormIsRefused) {
    for (const char* text : {"YWI", "YW=j", "Y!Jj", "YWJjY!Jj", "====", "YWJj=WJj", "YW I=", "YWJj\n", "YQ=a"}) {
        EXPECT_EQ(Base64::decode(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace quillet
