#include "Platform/Connectivity/WireFrame.h"

#include <gtest/gtest.h>

#include <thread>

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

// A user-info frame body of count data items of one byte each, {"k": [<1 byte>, ...]}, built by hand so that the
// test never makes the values itself: 6 bytes on the wire for each, and an allocation of its own when decoded.
std::string tinyDataBody(uint32_t count) {
    std::string body{char(Frame::Kind::userInfo), 0, 0, 0, 0, 0, 0, 0, 0, 1};
    body += "m" + be32(1) + be32(1) + "k" + "a" + be32(count);
    body.reserve(body.size() + 6 * size_t(count));
    for (uint32_t i = 0; i < count; ++i) body += "d" + be32(1) + "x";
    return body;
}

TEST(WireFrame, WhatAValueTakesIsCountedAsTheAllocatorGivesIt) {
    auto cost = [](PropertyValue value) { return *decodedCost(encodeDictionary({{"k", std::move(value)}})); };
    const size_t entry = cost(true);  // the dictionary's one node; a one-byte key stays in place
    EXPECT_GE(entry, 32 + sizeof(std::pair<const std::string, PropertyValue>));
    EXPECT_EQ(entry % 16, 0u);
    const size_t slot = sizeof(PropertyValue);
    struct Case {
        const char* what;
        PropertyValue value;
        size_t extra;  // beyond the node
    } cases[] = {
        {"an empty text", std::string(), 0},
        {"a text of 15 bytes, kept in place", std::string(15, 'x'), 0},
        {"a text of 16 bytes: 17 with its NUL, a header word, 16-byte steps", std::string(16, 'x'), 32},
        {"a text of 100 bytes", std::string(100, 'x'), 112},
        {"empty data", PropertyValue::Data(), 0},
        {"one byte of data: the least block", PropertyValue::Data(1, 7), 32},
        {"1 MiB of data: whole pages", PropertyValue::Data(1 << 20, 7), (1 << 20) + 4096},
        {"an empty array", PropertyValue::Array(), 0},
        {"an array of three booleans", PropertyValue::Array(3, true), (3 * slot + 8 + 15) / 16 * 16},
    };
    for (const auto& c : cases) EXPECT_EQ(cost(c.value) - entry, c.extra) << c.what;
    // A long key is an allocation of its own as well.
    EXPECT_EQ(*decodedCost(encodeDictionary({{std::string(40, 'k'), true}})) - entry, 64u);
}

TEST(WireFrame, AFrameOfTinyItemsOverTheLimitIsRefusedBeforeAnythingIsBuilt) {
    // 12,500 one-byte data items per MiB of the limit: a few MB on the wire, over the limit as values (each its own
    // block and slot).
    const size_t over = (kMaxDecodedBytes >> 20) * 12500;
    std::string fault;
    EXPECT_FALSE(decodeFrameBody(tinyDataBody(over), &fault));
    EXPECT_EQ(fault, "the payload: it decodes to more than " + std::to_string(kMaxDecodedBytes) + " bytes in memory");
    EXPECT_EQ(decodedBytesInUse(), 0u) << "nothing was taken for it";
    EXPECT_FALSE(decodeDictionary(std::string_view(tinyDataBody(over)).substr(10), &fault));

    // Half as many fit, and the frame holds what they take until its last copy goes.
    auto body = tinyDataBody(over / 2);
    auto cost = decodedCost(std::string_view(body).substr(10));
    ASSERT_TRUE(cost);
    EXPECT_GE(*cost, over / 2 * (32 + sizeof(PropertyValue)));
    auto frame = decodeFrameBody(body);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->payload.at("k").get<PropertyValue::Array>()->size(), over / 2);
    EXPECT_EQ(decodedBytesInUse(), *cost);
    auto copy = frame;
    frame.reset();
    EXPECT_EQ(decodedBytesInUse(), *cost) << "a copy keeps the share";
    copy.reset();
    EXPECT_EQ(decodedBytesInUse(), 0u);
}

TEST(WireFrame, FramesDecodedAtOneTimeShareOneLimit) {
    auto body = [](size_t bytes) {
        auto frame = encodeFrame({.kind = Frame::Kind::userInfo, .payload = {{"t", std::string(bytes, 'x')}}});
        return frame.substr(4);
    };
    // Sizes in 32nds of the limit.
    const size_t part = kMaxDecodedBytes / 32;
    auto first = decodeFrameBody(body(20 * part));
    ASSERT_TRUE(first);
    std::string fault;
    auto second = body(15 * part);
    EXPECT_FALSE(decodeFrameBody(second, &fault, std::chrono::milliseconds(50)));
    auto needed = decodedCost(std::string_view(second).substr(10));
    ASSERT_TRUE(needed);
    EXPECT_EQ(fault.rfind("the payload: it decodes to " + std::to_string(*needed) +
                              " bytes in memory and other frames hold all but ",
                          0),
              0u)
        << fault;
    // A frame that waits gets its share once the first is gone.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first.reset();
    });
    EXPECT_TRUE(decodeFrameBody(second, &fault, std::chrono::seconds(30))) << fault;
    release.join();
    EXPECT_EQ(decodedBytesInUse(), 0u);
    // Small frames are not held up by a large one.
    first = decodeFrameBody(body(30 * part));
    ASSERT_TRUE(first);
    EXPECT_TRUE(decodeFrameBody(body(1000)));
    first.reset();

    // The bytes of a frame being read hold their share too; it becomes what the values take once they are built.
    auto reading = shareForFrameBytes(20 * part, std::chrono::milliseconds(0));
    ASSERT_TRUE(reading);
    EXPECT_EQ(decodedBytesInUse(), 20 * part);
    EXPECT_FALSE(shareForFrameBytes(15 * part, std::chrono::milliseconds(50))) << "no room for more bytes";
    auto small = body(1000);
    auto cost = decodedCost(std::string_view(small).substr(10));
    auto frame = decodeFrameBody(std::move(small), std::move(reading));
    ASSERT_TRUE(frame);
    EXPECT_EQ(decodedBytesInUse(), *cost);
    frame.reset();
    EXPECT_EQ(decodedBytesInUse(), 0u);
}

TEST(WireFrame, AFrameThatTakesItsBytesGivesThemUpAndDecodesTheSame) {
    // Long values are copied out in steps while the pages behind them are given up; short ones in between.
    PropertyValue::Data data(3 * 1024 * 1024 + 5);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + i / 4096);
    std::string text(5 * 1024 * 1024 + 3, 'x');
    for (size_t i = 0; i < text.size(); i += 4093) text[i] = char('a' + i % 26);
    Frame frame{.kind = Frame::Kind::userInfo,
                .id = 9,
                .payload = {{"data", data},
                            {"many", PropertyValue::Array(150000, PropertyValue(std::string(20, 'y')))},
                            {"text", text}}};
    auto bytes = encodeFrame(frame);
    auto taken = decodeFrameBody(bytes.substr(4), std::shared_ptr<DecodedShare>());
    ASSERT_TRUE(taken);
    EXPECT_TRUE(*taken == frame);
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
