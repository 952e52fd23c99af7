#include "Platform/Connectivity/WireFrame.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace quillet::Platform::Connectivity {

namespace {

constexpr int kMaxDepth = 32;
constexpr size_t kFixedBodyBytes = 1 + 1 + 8;  // kind, flags, id
constexpr size_t kMinDecodedBytes = 64 * 1024;
// What one dictionary entry costs besides its key's and value's own allocations: the tree node.
constexpr size_t kDictionaryEntryBytes = sizeof(std::pair<const std::string, PropertyValue>) + 4 * sizeof(void*);

enum Tag : char {
    kFalse = 'f',
    kTrue = 't',
    kInteger = 'i',
    kReal = 'r',
    kText = 's',
    kData = 'd',
    kDate = 'D',
    kArray = 'a',
    kDictionary = 'm',
};

void putUInt(std::string& out, uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putBytes(std::string& out, std::string_view bytes) {
    putUInt(out, bytes.size(), 4);
    out.append(bytes);
}

void put(std::string& out, const PropertyValue& value);

void putDictionary(std::string& out, const Dictionary& dictionary) {
    out.push_back(kDictionary);
    putUInt(out, dictionary.size(), 4);
    for (const auto& [key, value] : dictionary) {
        putBytes(out, key);
        put(out, value);
    }
}

void put(std::string& out, const PropertyValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                out.push_back(v ? kTrue : kFalse);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                out.push_back(kInteger);
                putUInt(out, static_cast<uint64_t>(v), 8);
            } else if constexpr (std::is_same_v<T, double>) {
                out.push_back(kReal);
                putUInt(out, std::bit_cast<uint64_t>(v), 8);
            } else if constexpr (std::is_same_v<T, std::string>) {
                out.push_back(kText);
                putBytes(out, v);
            } else if constexpr (std::is_same_v<T, PropertyValue::Data>) {
                out.push_back(kData);
                putBytes(out, std::string_view(reinterpret_cast<const char*>(v.data()), v.size()));
            } else if constexpr (std::is_same_v<T, Date>) {
                out.push_back(kDate);
                putUInt(out, std::bit_cast<uint64_t>(v.timeIntervalSince1970), 8);
            } else if constexpr (std::is_same_v<T, PropertyValue::Array>) {
                out.push_back(kArray);
                putUInt(out, v.size(), 4);
                for (const auto& item : v) put(out, item);
            } else {
                putDictionary(out, v);
            }
        },
        value.storage());
}

// Reads from the front of the bytes; every read checks what is left, and everything decoded is charged to a
// budget of memory before it is made. The first fault met is kept, in words.
class Reader {
public:
    Reader(std::string_view bytes, size_t budget) : bytes_(bytes), budget_(budget) {}
    bool empty() const { return bytes_.empty(); }
    size_t left() const { return bytes_.size(); }
    const std::string& fault() const { return fault_; }

    std::nullopt_t fail(std::string why) {
        if (fault_.empty()) fault_ = std::move(why);
        return std::nullopt;
    }

    std::optional<uint64_t> uint(int count) {
        if (bytes_.size() < size_t(count)) return fail("the bytes end inside a value");
        uint64_t v = 0;
        for (int i = 0; i < count; ++i) v = (v << 8) | static_cast<uint8_t>(bytes_[i]);
        bytes_.remove_prefix(count);
        return v;
    }
    std::optional<std::string_view> bytes() {
        auto length = uint(4);
        if (!length) return std::nullopt;
        if (*length > bytes_.size()) {
            return fail("a length of " + std::to_string(*length) + " bytes with " + std::to_string(bytes_.size()) +
                        " bytes left");
        }
        if (!charge(*length)) return std::nullopt;
        auto out = bytes_.substr(0, *length);
        bytes_.remove_prefix(*length);
        return out;
    }
    // A count of items that each take at least one byte can never exceed the bytes left.
    std::optional<uint64_t> count(const char* what) {
        auto n = uint(4);
        if (!n) return std::nullopt;
        if (*n > bytes_.size()) {
            return fail(std::string("a count of ") + std::to_string(*n) + " " + what + " with " +
                        std::to_string(bytes_.size()) + " bytes left");
        }
        return n;
    }
    // Takes the bytes from the budget; false (a fault) when they are more than it has left.
    bool charge(size_t bytes) {
        if (bytes <= budget_) {
            budget_ -= bytes;
            return true;
        }
        fail("it decodes to more than " + std::to_string(limit_) + " bytes in memory");
        return false;
    }

    std::optional<PropertyValue> value(int depth) {
        if (bytes_.empty()) return fail("the bytes end where a value should start");
        if (depth > kMaxDepth) return fail("values nested deeper than " + std::to_string(kMaxDepth));
        char tag = bytes_.front();
        bytes_.remove_prefix(1);
        switch (tag) {
            case kFalse:
                return PropertyValue(false);
            case kTrue:
                return PropertyValue(true);
            case kInteger: {
                auto v = uint(8);
                if (!v) return std::nullopt;
                return PropertyValue(static_cast<int64_t>(*v));
            }
            case kReal:
            case kDate: {
                auto v = uint(8);
                if (!v) return std::nullopt;
                double d = std::bit_cast<double>(*v);
                return tag == kReal ? PropertyValue(d) : PropertyValue(Date{d});
            }
            case kText: {
                auto b = bytes();
                if (!b) return std::nullopt;
                return PropertyValue(std::string(*b));
            }
            case kData: {
                auto b = bytes();
                if (!b) return std::nullopt;
                return PropertyValue(PropertyValue::Data(b->begin(), b->end()));
            }
            case kArray: {
                auto n = count("array items");
                if (!n || !charge(*n * sizeof(PropertyValue))) return std::nullopt;
                PropertyValue::Array array;
                array.reserve(*n);
                for (uint64_t i = 0; i < *n; ++i) {
                    auto item = value(depth + 1);
                    if (!item) return std::nullopt;
                    array.push_back(std::move(*item));
                }
                return PropertyValue(std::move(array));
            }
            case kDictionary: {
                auto d = dictionaryBody(depth);
                if (!d) return std::nullopt;
                return PropertyValue(std::move(*d));
            }
            default: {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned>(static_cast<uint8_t>(tag)));
                return fail(std::string("an unknown type tag ") + hex);
            }
        }
    }

    std::optional<Dictionary> dictionaryBody(int depth) {
        auto n = count("dictionary entries");
        if (!n) return std::nullopt;
        Dictionary dictionary;
        for (uint64_t i = 0; i < *n; ++i) {
            if (!charge(kDictionaryEntryBytes)) return std::nullopt;
            auto key = bytes();
            if (!key) return std::nullopt;
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            if (!dictionary.emplace(std::string(*key), std::move(*item)).second) {
                return fail("the key \"" + std::string(*key) + "\" twice");
            }
        }
        return dictionary;
    }

    // The one dictionary that all the bytes hold.
    std::optional<Dictionary> wholeDictionary() {
        auto value = this->value(0);
        if (!value) return std::nullopt;
        if (!empty()) return fail(std::to_string(left()) + " bytes left over");
        if (!value->is<Dictionary>()) return fail("a value that is not a dictionary");
        return std::move(*value->get<Dictionary>());
    }

private:
    std::string_view bytes_;
    size_t budget_;
    size_t limit_ = budget_;
    std::string fault_;
};

std::optional<Dictionary> decodeWhole(std::string_view bytes, size_t limit, std::string* fault) {
    Reader reader(bytes, decodedBytesLimit(limit));
    auto dictionary = reader.wholeDictionary();
    if (!dictionary && fault) *fault = reader.fault();
    return dictionary;
}

}  // namespace

std::string encodeDictionary(const Dictionary& dictionary) {
    std::string out;
    putDictionary(out, dictionary);
    return out;
}

size_t decodedBytesLimit(size_t encodedBytes) {
    return std::clamp(4 * std::min(encodedBytes, kMaxDecodedBytes / 4), kMinDecodedBytes, kMaxDecodedBytes);
}

std::optional<Dictionary> decodeDictionary(std::string_view bytes, std::string* fault) {
    return decodeWhole(bytes, bytes.size(), fault);
}

std::string encodeFrame(const Frame& frame) {
    std::string body;
    body.push_back(static_cast<char>(frame.kind));
    body.push_back(frame.expectsReply ? 1 : 0);
    putUInt(body, frame.id, 8);
    putDictionary(body, frame.payload);
    std::string out;
    out.reserve(4 + body.size());
    putUInt(out, body.size(), 4);
    return out + body;
}

std::optional<size_t> frameLength(std::string_view header, std::string* fault) {
    auto refuse = [&](std::string why) -> std::optional<size_t> {
        if (fault) *fault = std::move(why);
        return std::nullopt;
    };
    if (header.size() < 4) return refuse("a frame header shorter than 4 bytes");
    size_t length = 0;
    for (int i = 0; i < 4; ++i) length = (length << 8) | static_cast<uint8_t>(header[i]);
    if (length < kFixedBodyBytes) return refuse("a frame of " + std::to_string(length) + " bytes, too short for one");
    if (length > kMaxFrameBytes - 4) {
        return refuse("a frame of " + std::to_string(length) + " bytes, over the limit of " +
                      std::to_string(kMaxFrameBytes - 4));
    }
    return length;
}

std::optional<Frame> decodeFrameBody(std::string_view body, std::string* fault) {
    auto refuse = [&](std::string why) -> std::optional<Frame> {
        if (fault) *fault = std::move(why);
        return std::nullopt;
    };
    if (body.size() < kFixedBodyBytes) return refuse("a frame of " + std::to_string(body.size()) + " bytes, too short");
    auto kind = static_cast<uint8_t>(body[0]);
    auto flags = static_cast<uint8_t>(body[1]);
    if (kind < 1 || kind > 7) return refuse("an unknown frame kind " + std::to_string(kind));
    if (flags > 1) return refuse("unknown frame flags " + std::to_string(flags));
    Frame frame;
    frame.kind = static_cast<Frame::Kind>(kind);
    frame.expectsReply = flags == 1;
    for (size_t i = 2; i < kFixedBodyBytes; ++i) frame.id = (frame.id << 8) | static_cast<uint8_t>(body[i]);
    std::string why;
    auto payload = decodeWhole(body.substr(kFixedBodyBytes), body.size(), &why);
    if (!payload) return refuse("the payload: " + why);
    frame.payload = std::move(*payload);
    return frame;
}

}  // namespace quillet::Platform::Connectivity
