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

// The big-endian bytes of a 4-byte count or length.
std::string be32(uint32_t n) {
    return {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
}

TEST(WireFrame, MalformedDictionariesAreRefusedWithTheirFault) {
    std::string twice = encodeDictionary({{"k", true}});
    twice[4] = 2;  // two entries, the same key twice
    twice += twice.substr(5);
    std::string deep;
    for (int i = 0; i < 40; ++i) deep += std::string("a\0\0\0\1", 5);
    deep = std::string("m\0\0\0\1\0\0\0\1k", 10) + deep + "t";
    std::string oneKey = "m" + be32(1) + be32(1) + "k";  // a dictionary of one entry, the key "k"; its value next
    struct Case {
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"", "the bytes end where a value should start"},
        {"x", "an unknown type tag 0x78"},
        {"t", "a value that is not a dictionary"},
        {"m" + be32(0) + "t", "1 bytes left over"},
        {twice, "the key \"k\" twice"},
        {deep, "values nested deeper than 32"},
        {"m" + be32(0x7fffffff), "a count of 2147483647 dictionary entries with 0 bytes left"},
        {oneKey + "s" + be32(9) + "abc", "a length of 9 bytes with 3 bytes left"},
        {oneKey + "i" + "\1\2", "the bytes end inside a value"},
    };
    for (const auto& c : cases) {
        std::string fault;
        EXPECT_FALSE(decodeDictionary(c.bytes, &fault)) << c.fault;
        EXPECT_EQ(fault, c.fault);
    }
}

TEST(WireFrame, ACountOfItemsBeyondTheBytesLeftIsRefusedBeforeAnythingIsMade) {
    // 15 bytes asking for an array of 4,294,967,295 values: over 100 GiB if the count were believed. The count
    // itself is the fault, found before the limit on decoded memory is even asked.
    std::string bytes = "m" + be32(1) + be32(1) + "k" + "a" + be32(0xffffffff);
    ASSERT_EQ(bytes.size(), 15u);
    std::string fault;
    EXPECT_FALSE(decodeDictionary(bytes, &fault));
    EXPECT_EQ(fault, "a count of 4294967295 array items with 0 bytes left");
    bytes = "m" + be32(1) + be32(1) + "k" + "a" + be32(3) + "tt";
    EXPECT_FALSE(decodeDictionary(bytes, &fault));
    EXPECT_EQ(fault, "a count of 3 array items with 2 bytes left");
}

TEST(WireFrame, WhatAFrameDecodesToIsBoundedByItsSize) {
    EXPECT_EQ(decodedBytesLimit(0), 64u * 1024) << "a small frame may hold a few small values";
    EXPECT_EQ(decodedBytesLimit(1024 * 1024), 4u * 1024 * 1024);
    EXPECT_EQ(decodedBytesLimit(kMaxFrameBytes), kMaxDecodedBytes);
    EXPECT_EQ(decodedBytesLimit(SIZE_MAX), kMaxDecodedBytes);

    size_t bodyBytes = 0;
    auto roundTrip = [&](Dictionary payload, std::string* fault) {
        auto bytes = encodeFrame({.kind = Frame::Kind::userInfo, .id = 1, .payload = std::move(payload)});
        bodyBytes = bytes.size() - 4;
        return decodeFrameBody(std::string_view(bytes).substr(4), fault);
    };
    std::string fault;
    // 200,000 booleans take 200 KB on the wire and over 10 MB as values.
    EXPECT_FALSE(roundTrip({{"flags", PropertyValue::Array(200000, PropertyValue(true))}}, &fault));
    EXPECT_EQ(fault, "the payload: it decodes to more than " + std::to_string(4 * bodyBytes) + " bytes in memory");
    // Dictionary entries are charged too.
    PropertyValue::Dictionary many;
    for (int i = 0; i < 100000; ++i) many.emplace(std::to_string(i), PropertyValue(false));
    EXPECT_FALSE(roundTrip({{"many", many}}, &fault));
    EXPECT_NE(fault.find("it decodes to more than"), std::string::npos) << fault;
    // What the link really carries stays well inside: long texts, a few keys, a thousand small values.
    EXPECT_TRUE(roundTrip({{"processed_data", std::string(8 * 1024 * 1024, 'x')}, {"n", int64_t{1}}}, nullptr));
    EXPECT_TRUE(roundTrip({{"flags", PropertyValue::Array(1000, PropertyValue(true))}}, nullptr));
}

TEST(WireFrame, FramesRoundTripAndLengthsAreChecked) {
    Frame frame{.kind = Frame::Kind::message, .expectsReply = true, .id = 0x0102030405060708, .payload = everyKind()};
    auto bytes = encodeFrame(frame);
    auto length = frameLength(bytes);
    ASSERT_TRUE(length);
    EXPECT_EQ(*length, bytes.size() - 4);
    EXPECT_EQ(decodeFrameBody(std::string_view(bytes).substr(4)), frame);

    std::string fault;
    EXPECT_FALSE(frameLength(be32(5), &fault));
    EXPECT_EQ(fault, "a frame of 5 bytes, too short for one");
    EXPECT_FALSE(frameLength(be32(0x7fffffff), &fault));
    EXPECT_EQ(fault, "a frame of 2147483647 bytes, over the limit of 67108860");
    EXPECT_FALSE(frameLength(std::string("\0\0", 2)));
    auto body = bytes.substr(4);
    body[0] = 9;
    EXPECT_FALSE(decodeFrameBody(body, &fault));
    EXPECT_EQ(fault, "an unknown frame kind 9");
}

}  // namespace
}  // namespace quillet::Platform::Connectivity
