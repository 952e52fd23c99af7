/*
 * Checks the form of a random UUID text and that two differ.
 */
#include "Platform/Foundation/UUID.h"

#include <gtest/gtest.h>

#include <regex>

namespace quillet::Platform {
namespace {

TEST(UUID, RandomStringIsAnUpperCaseVersion4UUID) {
    auto a = UUID::randomString();
    // 4 is the version; 8, 9, A or B the variant.
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << a;
    EXPECT_NE(a, UUID::randomString());
}

}  // namespace
}  // namespace quillet::Platform
