/*
 * Checks the text helpers mainly through tables of inputs and expected results, with the weight on
 * edges: negative positions, ranges touching the end, overflow, malformed input and float
 * rounding. Two compile-time assertions at the end cover helper classes from another header.
 */
#include "QuilletCore/WidgetDataLayer/StringUtilities.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <type_traits>

#include "QuilletCore/WidgetDataLayer/ZVTongYongManger.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

TEST(StringUtilities, SubstringsCountCharacters) {
    EXPECT_EQ(substringTo("ab", 3), "ab");
    EXPECT_EQ(substringTo("abc", 2), "ab");
    EXPECT_EQ(substringTo("abc", 0), "");
    EXPECT_EQ(substringTo("abc", -1), "");
    EXPECT_EQ(substringFrom("ab", 2), "");
    EXPECT_EQ(substringFrom("abc", 1), "bc");
    EXPECT_EQ(substringFrom("abc", -1), "abc");
    // "é" as e + combining acute, a flag and a CJK character: three characters, eleven bytes.
    const std::string mixed = "e\u0301\U0001F1E9\U0001F1EA中";
    EXPECT_EQ(substringTo(mixed, 1), "e\u0301");
    EXPECT_EQ(substringFrom(mixed, 1), "\U0001F1E9\U0001F1EA中");
    EXPECT_EQ(substringFrom(mixed, 2), "中");
    EXPECT_EQ(substringTo(mixed, 3), mixed);
}

TEST(StringUtilities, SubStringNeedsARangeEndingBeforeTheEnd) {
    struct Case {
        TextRange range;
        const char* expected;
    };
    // {0, 3} and {3, 0} both end at 3, the length of "abc", and so give nothing. {2, 0} passes the
    // range check and is empty only because its length is 0. {1, INT64_MAX} overflows when added.
    const Case cases[] = {
        {{0, 3}, ""},  {{0, 2}, "ab"}, {{1, 1}, "b"}, {{2, 0}, ""},
        {{-1, 1}, ""}, {{1, -1}, ""},  {{3, 0}, ""},  {{1, INT64_MAX}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(subString("abc", c.range), c.expected) << c.range.location << "," << c.range.length;
    }
    // Each of these characters takes three bytes, so characters 1 and 2 are bytes 3 to 8.
    EXPECT_EQ(subString("中文字符", {1, 2}), "文字");
}

TEST(StringUtilities, JSONTextsWithAnObjectOrArrayOnTop) {
    EXPECT_EQ(jsonStringToAny(""), std::nullopt);
    EXPECT_EQ(jsonStringToAny("12"), std::nullopt);
    EXPECT_EQ(jsonStringToAny("\"text\""), std::nullopt);
    EXPECT_EQ(jsonStringToAny("{\"a\":"), std::nullopt);
    // The brackets are balanced, but the byte 0xFF is not valid UTF-8, so the parse fails.
    EXPECT_EQ(jsonStringToAny("[\"\xff\"]"), std::nullopt);
    auto object = jsonStringToAny(R"({"a": [1, 2]})");
    ASSERT_TRUE(object);
    (*object)["b"] = true;
    // The returned value belongs to the caller and can be extended.
    EXPECT_EQ(object->dump(), R"({"a":[1,2],"b":true})");
    EXPECT_EQ(jsonStringToAny("[]"), nlohmann::json::array());
}

TEST(StringUtilities, DividingAmountFormat) {
    // The formatter takes its locale from the current environment, so this object stays alive
    // throughout the test.
    testing::TestEnvironment environment;
    struct Case {
        const char* text;
        int64_t grouping;
        const char* group;
        const char* decimal;
        int64_t digits;
        const char* expected;
    };
    // Above 16777216 a 32-bit float can only step by 2, so 16777217 lands on 16777216. Ties go to
    // the even digit: 1234567.875 becomes .88 and -0.125 becomes -0.12.
    const Case cases[] = {
        {"1234567.891", 3, ",", ".", 2, "1,234,567.88"},  // a 32-bit float holds 1234567.875
        {"1234567", 3, " ", ",", 2, "1 234 567,00"},
        {"16777217", 3, ",", ".", 0, "16,777,216"},
        {"12345.5", 4, "'", ".", 1, "1'2345.5"},
        {"-0.125", 3, ",", ".", 2, "-0.12"},
        {"1e3", 3, ",", ".", 0, "1,000"},
        {" 12", 3, ",", ".", 2, " 12"},
        {"12a", 3, ",", ".", 2, "12a"},
        {"", 3, ",", ".", 2, ""},
        {"abc", 3, ",", ".", 2, "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dividingAmountFormat(c.text, c.grouping, "#,##0.00", c.group, c.decimal, c.digits), c.expected)
            << c.text;
    }
    // The explicit length keeps the NUL in the view. Parsing stops after two of the three bytes,
    // so the text comes back unchanged.
    EXPECT_EQ(dividingAmountFormat(std::string_view("12\0", 3), 3, "", ",", ".", 0), std::string_view("12\0", 3));
    // Negative grouping and digits are both clamped to 0, and the empty pattern is not applied.
    EXPECT_EQ(dividingAmountFormat("5", -4, "", ",", ".", -2), "5");
}

TEST(StringUtilities, ExtractINVESTNumberPreSuffix) {
    struct Case {
        const char* text;
        INVESTNumberParts expected;
    };
    // "abc" is matched whole and leaves an empty suffix, while "a" is too short for a pattern that
    // needs two characters.
    const Case cases[] = {
        {"Fund123", {"Fund", "123"}},
        {"abc", {"abc", ""}},
        {"Fund A 12", {"Fund A ", "12"}},
        {"1abc", {"", ""}},
        {"a", {"", ""}},
        {"", {"", ""}},
        {"ab\n12", {"ab\n", "12"}},
        {"基金二号12", {"基金二号", "12"}},
    };
    for (const auto& c : cases) EXPECT_EQ(extractINVESTNumberPreSuffix(c.text), c.expected) << c.text;
}

TEST(StringUtilities, CheckINVESTNumberName) {
    EXPECT_TRUE(checkINVESTNumberName("Fund123"));
    EXPECT_TRUE(checkINVESTNumberName("a1"));
    EXPECT_TRUE(checkINVESTNumberName("Fund 12\n"));
    EXPECT_FALSE(checkINVESTNumberName(""));
    EXPECT_FALSE(checkINVESTNumberName("1Fund2"));
    EXPECT_FALSE(checkINVESTNumberName("Fund12a"));
    EXPECT_FALSE(checkINVESTNumberName("F"));
}

// The two helper classes hold nothing and do nothing.
static_assert(std::is_empty_v<ZVTongYongManger> && std::is_trivially_default_constructible_v<ZVTongYongManger>);
// Either assertion stops the build once its class gains a non-static data member or a virtual
// function.
static_assert(std::is_empty_v<ZVWidgetHelpNewIPad> && std::is_trivially_default_constructible_v<ZVWidgetHelpNewIPad>);

}  // namespace
}  // namespace quillet
