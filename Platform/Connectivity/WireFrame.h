#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/PropertyList.h"

namespace quillet::Platform::Connectivity {

using Dictionary = PropertyValue::Dictionary;

// The largest frame either side sends or accepts, header included.
inline constexpr size_t kMaxFrameBytes = 64 * 1024 * 1024;
// What the frames being read and held in this process may take in memory at one time: a frame's share covers its
// bytes while they are read, grows to what its values take before they are built (counted from the bytes first,
// see decodedCost, so a frame that would not fit is refused without being built), and is given back when the last
// copy of the frame is gone. Half the largest frame: measured, a payload of tiny items near this limit followed by
// a 60 MiB frame takes either end to about three times the limit (the allocator's overhead beyond what is counted,
// pages it keeps after the values go), which stays under 128 MiB here and did not at 64 MiB.
inline constexpr size_t kMaxDecodedBytes = 32 * 1024 * 1024;

// A frame's share of kMaxDecodedBytes, given back when it goes.
class DecodedShare {
public:
    DecodedShare() = default;
    DecodedShare(const DecodedShare&) = delete;
    DecodedShare& operator=(const DecodedShare&) = delete;
    ~DecodedShare();
    // False when the more it needs is not free within wait.
    bool growTo(size_t bytes, std::chrono::milliseconds wait);
    void shrinkTo(size_t bytes);

private:
    size_t bytes_ = 0;
};
// A share for the bytes of a frame about to be read; none when they are not free within wait.
std::shared_ptr<DecodedShare> shareForFrameBytes(size_t bytes, std::chrono::milliseconds wait);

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
    // The payload's share of kMaxDecodedBytes while it is held (none for a frame made in this process).
    std::shared_ptr<const void> memory;

    bool operator==(const Frame& other) const {
        return kind == other.kind && expectsReply == other.expectsReply && id == other.id && payload == other.payload;
    }
};

// A dictionary as bytes: every value tagged with its type (bool, integer, real, text, data, date, array,
// dictionary), every length written before its bytes.
std::string encodeDictionary(const Dictionary& dictionary);
// None for bytes that are not exactly one encoded dictionary: a length or a count of items beyond the bytes left,
// an unknown tag, a key twice, nesting deeper than 32, more in memory than kMaxDecodedBytes, or bytes left over.
// With fault, what was wrong is written there, in words.
std::optional<Dictionary> decodeDictionary(std::string_view bytes, std::string* fault = nullptr);
// What decoding the bytes would take in memory, read without building anything: every text, data, array buffer
// and dictionary node counted as the allocator gives it (its header, rounded up to its granularity and its least
// block). None (with fault) for bytes that are not one encoded dictionary or that take more than kMaxDecodedBytes.
std::optional<size_t> decodedCost(std::string_view bytes, std::string* fault = nullptr);
// What the frames held in this process take of kMaxDecodedBytes now.
size_t decodedBytesInUse();

// A frame: a 4-byte big-endian length of what follows, the kind, the flags, the 8-byte id and the payload.
std::string encodeFrame(const Frame& frame);
// The length a frame header announces, once its 4 bytes are there; none for a length below the fixed part or
// above kMaxFrameBytes (with fault, why).
std::optional<size_t> frameLength(std::string_view header, std::string* fault = nullptr);
// A frame from the bytes after its length, holding its payload's share of kMaxDecodedBytes; none when they do not
// form one, or when its share is not free within wait (other frames hold the rest), with fault saying why.
std::optional<Frame> decodeFrameBody(std::string_view body, std::string* fault = nullptr,
                                     std::chrono::milliseconds wait = std::chrono::milliseconds(0));
// The same, taking the bytes and giving up their memory as they are decoded, so the bytes and the values are never
// both held whole; the share held for the bytes (none: an empty one) becomes the values'.
std::optional<Frame> decodeFrameBody(std::string&& body, std::shared_ptr<DecodedShare> share,
                                     std::string* fault = nullptr,
                                     std::chrono::milliseconds wait = std::chrono::milliseconds(0));

}  // namespace quillet::Platform::Connectivity
