/*
 * Checks parseParameterValue against a table of texts, one list for the three parameter types.
 */
#include "Platform/AppIntents/AppIntent.h"

#include <gtest/gtest.h>

namespace quillet::Platform::AppIntents {
namespace {

TEST(AppIntentParameters, TextsParseByTheParameterType) {
    struct Case {
        std::string text;
        ParameterType type;
        std::optional<ParameterValue> expected;
    };
    // The two long numbers sit on either side of the upper limit: INT64_MAX parses, one more does
    // not. "1" and "True" show that booleans match two exact spellings.
    const Case cases[] = {
        {"1773302400123", ParameterType::integer, int64_t{1773302400123}},
        {"-5", ParameterType::integer, int64_t{-5}},
        {"9223372036854775807", ParameterType::integer, INT64_MAX},
        {"9223372036854775808", ParameterType::integer, std::nullopt},
        {"12x", ParameterType::integer, std::nullopt},
        {"", ParameterType::integer, std::nullopt},
        {"1.5", ParameterType::integer, std::nullopt},
        {"true", ParameterType::boolean, true},
        {"false", ParameterType::boolean, false},
        {"1", ParameterType::boolean, std::nullopt},
        {"True", ParameterType::boolean, std::nullopt},
        {"timer", ParameterType::string, std::string("timer")},
    };
    // Variants compare their alternative as well as their value, so a result of the wrong type
    // fails too; the text names the failing row.
    for (const auto& c : cases) EXPECT_EQ(parseParameterValue(c.text, c.type), c.expected) << c.text;
}

}  // namespace
}  // namespace quillet::Platform::AppIntents
