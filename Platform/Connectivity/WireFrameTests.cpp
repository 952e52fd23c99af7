#include "Platform/Connectivity/WireFrame.h"

#include <gtest/gtest.h>

namespace quillet::Platform::Connectivity {
namespace {

Dictionary everyKind() {
    return {
        {"bool", true},
        {"false", false},
        {"integer", int64_t{-42}},
        {"largest", int64_t{INT64_MAX}},
        {"real", 2.5},
        {"text", std::string("a\0b with NUL", 12)},
        {"empty", std::string()},
        {"data", PropertyValue::Data{0, 255, 7}},
        {"date", Date{1773568800.25}},
        {"array", PropertyValue::Array{int64_t{1}, std::string("two"), PropertyValue::Array{}}},
        {"nested", Dictionary{{"inner", Dictionary{{"deep", true}}}}},
    };
}

TEST(WireFrame, DictionariesKeepEveryTypeApart) {
    auto bytes = encodeDictionary(everyKind());
    EXPECT_EQ(decodeDictionary(bytes), everyKind());
    // The same number as a bool, an integer and a text stays three different values.
    auto decoded = decodeDictionary(encodeDictionary({{"a", true}, {"b", int64_t{1}}, {"c", std::string("1")}}));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->at("a").is<bool>());
    EXPECT_TRUE(decoded->at("b").is<int64_t>());
    EXPECT_TRUE(decoded->at("c").is<std::string>());
}

TEST(WireFrame, EveryTruncationAndTrailingByteIsRefused) {
    auto bytes = encodeDictionary(everyKind());
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(decodeDictionary(std::string_view(bytes).substr(0, length))) << length;
    }
    EXPECT_FALSE(decodeDictionary(bytes + "x"));
}

TEST(WireFrame, MalformedDictionariesAreRefused) {
    std::string twice = encodeDictionary({{"k", true}});
    twice[4] = 2;  // two entries, the same key twice
    twice += twice.substr(5);
    std::string deep;
    for (int i = 0; i < 40; ++i) deep += std::string("a\0\0\0\1", 5);
    deep = std::string("m\0\0\0\1\0\0\0\1k", 10) + deep + "t";
    std::string hugeCount = std::string("a\x7f\xff\xff\xff", 5);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"unknown tag", "x"},
        {"not a dictionary", "t"},
        {"a key twice", twice},
        {"too deep", deep},
        {"a count beyond the bytes", std::string("m") + hugeCount.substr(1)},
        {"a text longer than the bytes", std::string("m\0\0\0\1\0\0\0\1ks\0\0\0\x09"
                                                     "abc",
                                                     17)},
    };
    for (const auto& c : cases) EXPECT_FALSE(decodeDictionary(c.bytes)) << c.name;
}

TEST(WireFrame, FramesRoundTripAndLengthsAreChecked) {
    Frame frame{.kind = Frame::Kind::message, .expectsReply = true, .id = 0x0102030405060708, .payload = everyKind()};
    auto bytes = encodeFrame(frame);
    auto length = frameLength(bytes);
    ASSERT_TRUE(length);
    EXPECT_EQ(*length, bytes.size() - 4);
    EXPECT_EQ(decodeFrameBody(std::string_view(bytes).substr(4)), frame);

    EXPECT_FALSE(frameLength(std::string("\0\0\0\x05", 4))) << "shorter than the fixed part";
    EXPECT_FALSE(frameLength(std::string("\x7f\xff\xff\xff", 4))) << "beyond the largest frame";
    EXPECT_FALSE(frameLength(std::string("\0\0", 2)));
    auto body = bytes.substr(4);
    body[0] = 9;
    EXPECT_FALSE(decodeFrameBody(body)) << "unknown kind";
}

}  // namespace
}  // namespace quillet::Platform::Connectivity
