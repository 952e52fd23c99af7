#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/PropertyList.h"

namespace quillet::Platform::Connectivity {

using Dictionary = PropertyValue::Dictionary;

// The largest frame either side sends or accepts, header included.
inline constexpr size_t kMaxFrameBytes = 64 * 1024 * 1024;
// What decoding bytes may make in memory (values, texts, containers): four times their size, at least 64 KiB
// (small frames hold a few small values) and at most 256 MiB. It is checked before anything is allocated, so a
// frame of many small items (an array of a million booleans) is refused without being built.
inline constexpr size_t kMaxDecodedBytes = 4 * kMaxFrameBytes;
size_t decodedBytesLimit(size_t encodedBytes);

// One unit of the link between two sessions.
struct Frame {
    enum class Kind : uint8_t {
        hello = 1,             // payload {"instance": the sender's instance id}
        userInfo = 2,          // id: the transfer's sequence number
        userInfoAck = 3,       // id: the sequence number delivered
        drained = 4,           // the sender has no transfer left to deliver
        message = 5,           // id: the message's number
        messageReply = 6,      // id: the message answered; payload: the reply
        messageDelivered = 7,  // id: the message handed to the delegate, no reply expected
    };
    Kind kind = Kind::hello;
    bool expectsReply = false;  // messages only
    uint64_t id = 0;
    Dictionary payload;

    bool operator==(const Frame&) const = default;
};

// A dictionary as bytes: every value tagged with its type (bool, integer, real, text, data, date, array,
// dictionary), every length written before its bytes.
std::string encodeDictionary(const Dictionary& dictionary);
// None for bytes that are not exactly one encoded dictionary: a length or a count of items beyond the bytes left,
// an unknown tag, a key twice, nesting deeper than 32, more in memory than decodedBytesLimit allows, or bytes
// left over. With fault, what was wrong is written there, in words.
std::optional<Dictionary> decodeDictionary(std::string_view bytes, std::string* fault = nullptr);

// A frame: a 4-byte big-endian length of what follows, the kind, the flags, the 8-byte id and the payload.
std::string encodeFrame(const Frame& frame);
// The length a frame header announces, once its 4 bytes are there; none for a length below the fixed part or
// above kMaxFrameBytes (with fault, why).
std::optional<size_t> frameLength(std::string_view header, std::string* fault = nullptr);
// A frame from the bytes after its length; none when they do not form one (with fault, why).
std::optional<Frame> decodeFrameBody(std::string_view body, std::string* fault = nullptr);

}  // namespace quillet::Platform::Connectivity
