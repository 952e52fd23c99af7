/*
 * Checks the coder from both sides: which JSON texts open as a container, what each typed getter
 * returns or rejects, and what text the encoder writes. The rejection cases run through one table
 * whose kind picks the getter, and the last test feeds encoded text back into a decoder to show
 * that instants and ranges survive the trip.
 */
#include "Platform/ActivityKit/ActivityCoding.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quillet::Platform::ActivityKit {
namespace {

TEST(KeyedDecodingContainer, MissingAndNullAreAbsentEitherWay) {
    KeyedDecodingContainer container(R"({"a": null})");
    for (const char* key : {"a", "b"}) {
        EXPECT_EQ(container.decodeStringIfPresent(key), std::nullopt);
        EXPECT_EQ(container.decodeInt64IfPresent(key), std::nullopt);
        EXPECT_EQ(container.decodeDateIfPresent(key), std::nullopt);
        EXPECT_EQ(container.decodeDateRangeIfPresent(key), std::nullopt);
        // The required getter is the exception: a null and a missing key both throw here instead
        // of giving an empty optional.
        EXPECT_THROW(container.decodeString(key), DecodingError);
    }
}

TEST(KeyedDecodingContainer, ValuesOfTheirTypes) {
    KeyedDecodingContainer container(
        R"({"s": "Read", "i": -5, "w": 25.0, "big": 9223372036854775807, "d": 1773563400.5, "r": [10, 10]})");
    // The integers take different routes: -5 is stored signed, 25.0 is a float without a fraction,
    // and "big" is unsigned and exactly at the limit.
    EXPECT_EQ(container.decodeStringIfPresent("s"), "Read");
    EXPECT_EQ(container.decodeInt64IfPresent("i"), -5);
    EXPECT_EQ(container.decodeInt64IfPresent("w"), 25);
    EXPECT_EQ(container.decodeInt64IfPresent("big"), INT64_MAX);
    EXPECT_EQ(container.decodeDateIfPresent("d"), Date::fromSeconds(1773563400.5));
    // The same key serves as an integer and as a date, since an instant may be a whole number and
    // may lie before 1970.
    EXPECT_EQ(container.decodeDateIfPresent("i"), Date::fromSeconds(-5));
    EXPECT_EQ(container.decodeDateRangeIfPresent("r"), (ClosedDateRange{Date{10}, Date{10}}));
}

TEST(KeyedDecodingContainer, AValueOfAnotherTypeIsAnErrorNamingItsKey) {
    struct Case {
        const char* json;
        const char* kind;
    };
    // The integer rows probe the edges: 1.5 has a fraction, 9223372036854775808 is one above the
    // largest signed value, and -1e19 lies below the smallest. The range rows cover a wrong
    // length, a wrong element type, an object instead of an array, and reversed bounds.
    for (const auto& c : std::vector<Case>{
             {R"({"k": 5})", "string"},
             {R"({"k": true})", "string"},
             {R"({"k": "5"})", "integer"},
             {R"({"k": 1.5})", "integer"},
             {R"({"k": 9223372036854775808})", "integer"},
             {R"({"k": -1e19})", "integer"},
             {R"({"k": false})", "integer"},
             {R"({"k": "2026-03-15"})", "date"},
             {R"({"k": [1]})", "range"},
             {R"({"k": [1, 2, 3]})", "range"},
             {R"({"k": [1, "2"]})", "range"},
             {R"({"k": {"lower": 1, "upper": 2}})", "range"},
             {R"({"k": [2, 1]})", "range"},
         }) {
        SCOPED_TRACE(c.json);
        KeyedDecodingContainer container(c.json);
        try {
            // Wrapping the literal in std::string compares the characters; comparing two char
            // pointers would compare addresses.
            if (c.kind == std::string("string")) container.decodeStringIfPresent("k");
            if (c.kind == std::string("integer")) container.decodeInt64IfPresent("k");
            if (c.kind == std::string("date")) container.decodeDateIfPresent("k");
            if (c.kind == std::string("range")) container.decodeDateRangeIfPresent("k");
            // Reached only when the getter did not throw. It records a failure without throwing,
            // so the handler below does not swallow it.
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            // rfind with position 0 matches only at the start, so this tests that the message
            // begins with the quoted key.
            EXPECT_EQ(std::string(error.what()).rfind("\"k\": ", 0), 0u) << error.what();
        }
    }
}

TEST(KeyedDecodingContainer, OnlyAJSONObjectWithinTheLimitIsAContainer) {
    // In turn: empty text, an array, a bare string, an unclosed object, text after the object, and
    // a byte that is not valid UTF-8.
    for (const std::string text : {"", "[]", "\"text\"", "{", "{\"a\": 1} x", "{\"a\": \"\xff\"}"}) {
        EXPECT_THROW(KeyedDecodingContainer{text}, DecodingError) << text;
    }
    // The frame around the value takes 9 bytes, 7 before it and 2 after, so 4087 letters make
    // exactly 4096.
    std::string padded = R"({"a": ")" + std::string(kMaxCodedBytes - 9, 'x') + R"("})";
    ASSERT_EQ(padded.size(), kMaxCodedBytes);
    EXPECT_NO_THROW(KeyedDecodingContainer{padded});
    // Index 7 is the first byte inside the string value, so the text stays valid JSON and only its
    // length of 4097 can be the reason for the error.
    padded.insert(7, "x");
    EXPECT_THROW(KeyedDecodingContainer{padded}, DecodingError);
}

TEST(KeyedEncodingContainer, KeysInTheOrderWrittenAbsentValuesLeftOut) {
    KeyedEncodingContainer container;
    container.encode("title", std::string("Read"));
    container.encodeIfPresent("category", std::optional<std::string>());
    container.encode("count", int64_t{-3});
    container.encode("end", Date::fromSeconds(1773563400.25));
    container.encode("range", ClosedDateRange{Date{1}, Date{2.5}});
    // Instants are written as doubles, so Date{1} appears as 1.0 while the integer -3 has no
    // fraction. The empty category leaves no key behind.
    EXPECT_EQ(container.text(), R"({"title":"Read","count":-3,"end":1773563400.25,"range":[1.0,2.5]})");

    KeyedDecodingContainer back(container.text());
    // A quarter of a second is exact in binary, so equality can be expected after the round trip.
    EXPECT_EQ(back.decodeDateIfPresent("end"), Date::fromSeconds(1773563400.25));
    EXPECT_EQ(back.decodeDateRangeIfPresent("range"), (ClosedDateRange{Date{1}, Date{2.5}}));
}

}  // namespace
}  // namespace quillet::Platform::ActivityKit
