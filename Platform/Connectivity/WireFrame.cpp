#include "Platform/Connectivity/WireFrame.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace quillet::Platform::Connectivity {

namespace {

constexpr int kMaxDepth = 32;
constexpr size_t kFixedBodyBytes = 1 + 1 + 8;  // kind, flags, id

// What one allocation of n bytes takes from the heap: a header word, rounded up to 16 bytes, at least 32 bytes;
// from 128 KiB on, a mapping of whole pages.
constexpr size_t heapBytes(size_t n) {
    if (n == 0) return 0;
    if (n >= 128 * 1024) return (n + 16 + 4095) & ~size_t(4095);
    return std::max<size_t>(32, (n + 8 + 15) & ~size_t(15));
}
// A text keeps up to 15 bytes in place; a longer one allocates them with a terminating NUL.
constexpr size_t textBytes(size_t n) {
    return n <= 15 ? 0 : heapBytes(n + 1);
}
// A dictionary entry's tree node: its colour and three links, then the key and the value.
constexpr size_t kDictionaryNodeBytes =
    heapBytes(4 * sizeof(void*) + sizeof(std::pair<const std::string, PropertyValue>));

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

// Reads from the front of the bytes; every read checks what is left. Every value is charged with what it takes in
// memory, and a charge beyond the limit is a fault. A reader that does not build only walks and counts: its
// values are placeholders. The first fault met is kept, in words.
class Reader {
public:
    Reader(std::string_view bytes, bool build) : bytes_(bytes), build_(build), kept_(bytes.data()) {}
    // The bytes behind the reader are its to give up: whole pages of them it has read are returned to the system
    // as it goes (they read as zeros after), so a frame's bytes and its values are not both held whole.
    void giveUpWhatIsRead() { givingUp_ = true; }
    size_t cost() const { return cost_; }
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
    // Adds what a value takes; false (a fault) when the total goes over kMaxDecodedBytes.
    bool charge(size_t bytes) {
        if (bytes <= kMaxDecodedBytes - cost_) {
            cost_ += bytes;
            return true;
        }
        fail("it decodes to more than " + std::to_string(kMaxDecodedBytes) + " bytes in memory");
        return false;
    }

    std::optional<PropertyValue> value(int depth) {
        auto made = valueHere(depth);
        if (givingUp_) giveUp(bytes_.data(), kGiveUpStep);
        return made;
    }

    std::optional<PropertyValue> valueHere(int depth) {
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
                if (!b || !charge(textBytes(b->size()))) return std::nullopt;
                if (!build_) return PropertyValue();
                std::string text;
                copyOut(*b, text);
                return PropertyValue(std::move(text));
            }
            case kData: {
                auto b = bytes();
                if (!b || !charge(heapBytes(b->size()))) return std::nullopt;
                if (!build_) return PropertyValue();
                PropertyValue::Data data;
                copyOut(*b, data);
                return PropertyValue(std::move(data));
            }
            case kArray: {
                auto n = count("array items");
                if (!n || !charge(heapBytes(*n * sizeof(PropertyValue)))) return std::nullopt;
                PropertyValue::Array array;
                if (build_) array.reserve(*n);
                for (uint64_t i = 0; i < *n; ++i) {
                    auto item = value(depth + 1);
                    if (!item) return std::nullopt;
                    if (build_) array.push_back(std::move(*item));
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
            auto keyBytes = bytes();
            if (!keyBytes || !charge(kDictionaryNodeBytes + textBytes(keyBytes->size()))) return std::nullopt;
            // Copied before the value is read: the bytes behind may be given up meanwhile.
            auto key = build_ ? std::string(*keyBytes) : std::string();
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            // A key already there is left as it is, unmoved, for the fault.
            if (build_ && !dictionary.try_emplace(std::move(key), std::move(*item)).second) {
                return fail("the key \"" + key + "\" twice");
            }
        }
        return dictionary;
    }

    // The one dictionary that all the bytes hold.
    std::optional<Dictionary> wholeDictionary() {
        bool isDictionary = !empty() && bytes_.front() == kDictionary;
        auto value = this->value(0);
        if (!value) return std::nullopt;
        if (!empty()) return fail(std::to_string(left()) + " bytes left over");
        if (!isDictionary) return fail("a value that is not a dictionary");
        return build_ ? std::move(*value->get<Dictionary>()) : Dictionary();
    }

private:
    static constexpr size_t kGiveUpStep = 1024 * 1024;

    // Returns the whole pages between what was kept and end, once they come to at least step bytes.
    void giveUp(const char* end, size_t step) {
        static const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
        auto from = (reinterpret_cast<uintptr_t>(kept_) + page - 1) & ~(page - 1);
        auto to = reinterpret_cast<uintptr_t>(end) & ~(page - 1);
        if (to <= from || to - from < step) return;
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
        kept_ = reinterpret_cast<const char*>(to);
    }

    // Copies a text's or data's bytes into a container of its own, in steps when the bytes are given up as read.
    template <typename Container>
    void copyOut(std::string_view from, Container& to) {
        if (!givingUp_ || from.size() < 2 * kGiveUpStep) {
            to.assign(from.begin(), from.end());
            return;
        }
        to.reserve(from.size());
        for (size_t at = 0; at < from.size(); at += kGiveUpStep) {
            auto piece = from.substr(at, kGiveUpStep);
            to.insert(to.end(), piece.begin(), piece.end());
            giveUp(piece.data() + piece.size(), 0);
        }
    }

    std::string_view bytes_;
    bool build_;
    bool givingUp_ = false;
    const char* kept_;  // what is before was given up
    size_t cost_ = 0;
    std::string fault_;
};

// The frames held in this process, against kMaxDecodedBytes.
class DecodedMemory {
public:
    // Never destroyed: frames held by other statics give their share back at exit.
    static DecodedMemory& shared() {
        static auto* memory = new DecodedMemory();
        return *memory;
    }
    // False when the bytes are not free within wait.
    bool take(size_t bytes, std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        if (!freed_.wait_for(lock, wait, [&] { return bytes <= kMaxDecodedBytes - used_; })) return false;
        used_ += bytes;
        return true;
    }
    void give(size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            used_ -= bytes;
        }
        freed_.notify_all();
    }
    size_t used() {
        std::lock_guard lock(mutex_);
        return used_;
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    size_t used_ = 0;
};

std::optional<Dictionary> decodeChecked(std::string_view bytes, bool giveUpBytes, std::string* fault) {
    Reader reader(bytes, /*build*/ true);
    if (giveUpBytes) reader.giveUpWhatIsRead();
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

std::optional<size_t> decodedCost(std::string_view bytes, std::string* fault) {
    Reader reader(bytes, /*build*/ false);
    if (reader.wholeDictionary()) return reader.cost();
    if (fault) *fault = reader.fault();
    return std::nullopt;
}

size_t decodedBytesInUse() {
    return DecodedMemory::shared().used();
}

DecodedShare::~DecodedShare() {
    DecodedMemory::shared().give(bytes_);
}

bool DecodedShare::growTo(size_t bytes, std::chrono::milliseconds wait) {
    if (bytes <= bytes_) return true;
    if (!DecodedMemory::shared().take(bytes - bytes_, wait)) return false;
    bytes_ = bytes;
    return true;
}

void DecodedShare::shrinkTo(size_t bytes) {
    if (bytes >= bytes_) return;
    DecodedMemory::shared().give(bytes_ - bytes);
    bytes_ = bytes;
}

std::shared_ptr<DecodedShare> shareForFrameBytes(size_t bytes, std::chrono::milliseconds wait) {
    auto share = std::make_shared<DecodedShare>();
    if (!share->growTo(bytes, wait)) return nullptr;
    return share;
}

std::optional<Dictionary> decodeDictionary(std::string_view bytes, std::string* fault) {
    if (!decodedCost(bytes, fault)) return std::nullopt;
    return decodeChecked(bytes, /*giveUpBytes*/ false, fault);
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

namespace {

std::optional<Frame> decodeBody(std::string_view body, bool giveUpBytes, std::shared_ptr<DecodedShare> share,
                                std::string* fault, std::chrono::milliseconds wait) {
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
    auto bytes = body.substr(kFixedBodyBytes);
    auto cost = decodedCost(bytes, &why);
    if (!cost) return refuse("the payload: " + why);
    // The share grows to what the values take before they are built; the bytes and the values are never both held
    // whole (see Reader::giveUpWhatIsRead), so the larger of the two is what the frame takes meanwhile.
    if (!share) share = std::make_shared<DecodedShare>();
    if (!share->growTo(*cost, wait)) {
        return refuse("the payload: it decodes to " + std::to_string(*cost) +
                      " bytes in memory and other frames hold all but " +
                      std::to_string(kMaxDecodedBytes - decodedBytesInUse()) + " bytes of the " +
                      std::to_string(kMaxDecodedBytes) + " allowed");
    }
    auto payload = decodeChecked(bytes, giveUpBytes, &why);
    if (!payload) return refuse("the payload: " + why);
    frame.payload = std::move(*payload);
    share->shrinkTo(*cost);
    frame.memory = std::move(share);
    return frame;
}

}  // namespace

std::optional<Frame> decodeFrameBody(std::string_view body, std::string* fault, std::chrono::milliseconds wait) {
    return decodeBody(body, /*giveUpBytes*/ false, nullptr, fault, wait);
}

std::optional<Frame> decodeFrameBody(std::string&& body, std::shared_ptr<DecodedShare> share, std::string* fault,
                                     std::chrono::milliseconds wait) {
    auto bytes = std::move(body);
    return decodeBody(bytes, /*giveUpBytes*/ true, std::move(share), fault, wait);
}

}  // namespace quillet::Platform::Connectivity
