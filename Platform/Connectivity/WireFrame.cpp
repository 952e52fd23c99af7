#include "Platform/Connectivity/WireFrame.h"

#include <bit>
#include <cstring>

namespace quillet::Platform::Connectivity {

namespace {

constexpr int kMaxDepth = 32;
constexpr size_t kFixedBodyBytes = 1 + 1 + 8;  // kind, flags, id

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

// Reads from the front of the bytes; every read checks what is left.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool empty() const { return bytes_.empty(); }

    std::optional<uint64_t> uint(int count) {
        if (bytes_.size() < size_t(count)) return std::nullopt;
        uint64_t v = 0;
        for (int i = 0; i < count; ++i) v = (v << 8) | static_cast<uint8_t>(bytes_[i]);
        bytes_.remove_prefix(count);
        return v;
    }
    std::optional<std::string_view> bytes() {
        auto length = uint(4);
        if (!length || *length > bytes_.size()) return std::nullopt;
        auto out = bytes_.substr(0, *length);
        bytes_.remove_prefix(*length);
        return out;
    }
    // A count of items that each take at least one byte can never exceed the bytes left.
    std::optional<uint64_t> count() {
        auto n = uint(4);
        if (!n || *n > bytes_.size()) return std::nullopt;
        return n;
    }

    std::optional<PropertyValue> value(int depth) {
        if (bytes_.empty() || depth > kMaxDepth) return std::nullopt;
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
                auto n = count();
                if (!n) return std::nullopt;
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
            default:
                return std::nullopt;
        }
    }

    std::optional<Dictionary> dictionaryBody(int depth) {
        auto n = count();
        if (!n) return std::nullopt;
        Dictionary dictionary;
        for (uint64_t i = 0; i < *n; ++i) {
            auto key = bytes();
            if (!key) return std::nullopt;
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            if (!dictionary.emplace(std::string(*key), std::move(*item)).second) return std::nullopt;
        }
        return dictionary;
    }

private:
    std::string_view bytes_;
};

}  // namespace

std::string encodeDictionary(const Dictionary& dictionary) {
    std::string out;
    putDictionary(out, dictionary);
    return out;
}

std::optional<Dictionary> decodeDictionary(std::string_view bytes) {
    Reader reader(bytes);
    auto value = reader.value(0);
    if (!value || !reader.empty() || !value->is<Dictionary>()) return std::nullopt;
    return *value->get<Dictionary>();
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

std::optional<size_t> frameLength(std::string_view header) {
    if (header.size() < 4) return std::nullopt;
    size_t length = Reader(header.substr(0, 4)).uint(4).value_or(0);
    if (length < kFixedBodyBytes || length > kMaxFrameBytes - 4) return std::nullopt;
    return length;
}

std::optional<Frame> decodeFrameBody(std::string_view body) {
    Reader reader(body);
    auto kind = reader.uint(1);
    auto flags = reader.uint(1);
    auto id = reader.uint(8);
    if (!kind || !flags || !id || *kind < 1 || *kind > 7 || *flags > 1) return std::nullopt;
    Frame frame;
    frame.kind = static_cast<Frame::Kind>(*kind);
    frame.expectsReply = *flags == 1;
    frame.id = *id;
    auto payload = reader.value(0);
    if (!payload || !reader.empty() || !payload->is<Dictionary>()) return std::nullopt;
    frame.payload = std::move(*payload->get<Dictionary>());
    return frame;
}

}  // namespace quillet::Platform::Connectivity
