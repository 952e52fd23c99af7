#pragma once

// The decoding and encoding machinery of the field tables in JSONFields.h: simdjson On-Demand in, nlohmann
// out. Only sources that decode or encode include it; they instantiate decode, encode and encodeString.

#include <simdjson.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Foundation/JSONFields.h"
#include "Platform/Foundation/SharedList.h"

namespace quillet::Platform::JSON {

struct Input {
    simdjson::ondemand::value& value;
};

namespace detail {

using simdjson::ondemand::json_type;
using Value = simdjson::ondemand::value;

// Consumes a value of any type, checking its syntax: ok, or broken.
Status skip(Value& v, int depth);

Status readBool(Value& v, bool& out, Coding coding, int depth);
Status readInteger(Value& v, int64_t& out, Coding coding, int depth);
Status readDouble(Value& v, double& out, Coding coding, int depth);
Status readString(Value& v, std::string& out, Coding coding, int depth);

// Parses a whole text (spaces around it allowed) as a number; none when anything else is left over.
std::optional<double> textAsDouble(std::string_view text);
std::optional<int64_t> textAsInteger(std::string_view text);

// A text without escapes as it stands in the document, between its quotes (the first pass checked its UTF-8), the
// value consumed; false, with the value left unread, for anything else.
inline bool plainText(Value& v, std::string_view& out) {
    std::string_view token = v.raw_json_token();
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' || token.back() == '\t')) {
        token.remove_suffix(1);
    }
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') return false;
    if (std::memchr(token.data(), '\\', token.size())) return false;
    simdjson::ondemand::raw_json_string raw;
    if (v.get_raw_json_string().get(raw)) return false;
    out = token.substr(1, token.size() - 2);
    return true;
}

// A text without escapes, copied straight from the document; false, with the value left unread, for anything else.
inline bool readPlainString(Value& v, std::string& out) {
    std::string_view text;
    if (!plainText(v, text)) return false;
    out.assign(text);
    return true;
}

// Whether a key as it appears in the JSON (after its opening quote) contains an escape.
bool hasEscape(const char* rawKey);

// Mismatch after making sure the value is consumed and well formed.
inline Status mismatchAfterSkip(Value& v, int depth) {
    Status s = skip(v, depth);
    return s == Status::ok ? Status::mismatch : s;
}

inline Status errorStatus(simdjson::error_code e) {
    return e == simdjson::INCORRECT_TYPE ? Status::mismatch : Status::broken;
}

template <typename T>
Status decodeValue(Value& v, T& out, Coding coding, int depth);

// A field's key with its closing quote as masked 8-byte words, so that matching a key in the document is a few
// word compares (the document's padding makes reading past a short key safe).
struct KeyWords {
    std::string_view key;
    size_t wordCount = 0;  // 0: too long for the words, compared byte by byte
    std::array<uint64_t, 4> words{};
    std::array<uint64_t, 4> masks{};
};

constexpr KeyWords keyWords(std::string_view key) {
    static_assert(std::endian::native == std::endian::little);
    KeyWords k{key};
    size_t length = key.size() + 1;
    if (length > 8 * k.words.size()) return k;
    k.wordCount = (length + 7) / 8;
    for (size_t i = 0; i < length; ++i) {
        auto c = static_cast<uint8_t>(i < key.size() ? key[i] : '"');
        k.words[i / 8] |= uint64_t{c} << (8 * (i % 8));
        k.masks[i / 8] |= uint64_t{0xff} << (8 * (i % 8));
    }
    return k;
}

inline bool matches(const KeyWords& k, const char* raw) {
    if (k.wordCount == 0) return std::memcmp(raw, k.key.data(), k.key.size()) == 0 && raw[k.key.size()] == '"';
    for (size_t w = 0; w < k.wordCount; ++w) {
        uint64_t word;
        std::memcpy(&word, raw + 8 * w, sizeof word);
        if ((word & k.masks[w]) != k.words[w]) return false;
    }
    return true;
}

// The words of a key as it appears in the JSON (after its opening quote), for a key of no field, into a KeyWords
// made for it: false when the key holds an escape or is too long for the words.
bool rawKeyWords(const char* rawKey, KeyWords& out);

// The order of the keys a record's objects had: documents write every row with its keys in one order (a row may
// leave some out), so each key is mostly the one that followed the previous key last time, matched with one compare
// (a field's, or a key of no field, whose escapes were looked for when it was learnt). A key that differs is looked
// up as usual and learnt.
template <size_t N>
class KeyLayout {
public:
    // Where an object's walk is: the slot of the key read last (0 at the object's start).
    using Slot = uint8_t;

    // The key's field index (N: a key of no field) when it is the key that followed the previous one last time.
    std::optional<size_t> predicted(Slot& previous, const std::array<KeyWords, N>& keys, const char* raw) const {
        const Slot slot = next_[previous];
        if (slot == 0 || !matches(slot <= N ? keys[slot - 1] : others_[slot - N - 1], raw)) return std::nullopt;
        previous = slot;
        return slot <= N ? slot - 1 : N;
    }
    // After a lookup: the key's field index, or N with the words of a key of no field (none when they cannot be
    // learnt: the key holds escapes or is too long).
    void learn(Slot& previous, size_t index, const KeyWords* other) {
        const Slot slot = index < N ? static_cast<Slot>(index + 1) : other ? otherSlot(*other) : 0;
        if (slot == 0) {
            previous = kLost;
            return;
        }
        if (previous != kLost) next_[previous] = slot;
        previous = slot;
    }

private:
    static constexpr size_t kOthers = 24;
    static constexpr Slot kLost = N + 1 + kOthers;  // after a key that was not learnt
    static_assert(N + 2 + kOthers <= 255);

    Slot otherSlot(const KeyWords& key) {
        size_t i = 0;
        while (i < otherCount_ && !(others_[i].words == key.words && others_[i].masks == key.masks)) ++i;
        if (i == otherCount_) {
            if (otherCount_ == kOthers) return 0;
            others_[otherCount_++] = key;
        }
        return static_cast<Slot>(N + 1 + i);
    }

    std::array<Slot, N + 2 + kOthers> next_{};  // by slot (0: the object's start; 1..N: a field; then others)
    std::array<KeyWords, kOthers> others_{};
    size_t otherCount_ = 0;
};

template <typename Record>
constexpr auto keysOf() {
    return std::apply([](const auto&... f) { return std::array<KeyWords, sizeof...(f)>{keyWords(f.key)...}; },
                      fields<Record>);
}

template <typename Record>
using FieldDecoder = Status (*)(Value&, Record&, Coding, int);

template <typename Record, size_t I>
Status decodeField(Value& v, Record& out, Coding coding, int depth) {
    constexpr auto member = std::get<I>(fields<Record>).member;
    return decodeValue(v, out.*member, coding, depth);
}

// One decoder per field, by index.
template <typename Record, size_t... I>
constexpr std::array<FieldDecoder<Record>, sizeof...(I)> fieldDecoders(std::index_sequence<I...>) {
    return {&decodeField<Record, I>...};
}

// The index of the field whose key equals the raw key, trying hint first (documents list their keys in a
// steady order); N when none.
template <size_t N>
size_t findKey(const std::array<KeyWords, N>& keys, const char* raw, size_t hint) {
    for (size_t i = hint; i < N; ++i) {
        if (matches(keys[i], raw)) return i;
    }
    for (size_t i = 0; i < hint && i < N; ++i) {
        if (matches(keys[i], raw)) return i;
    }
    return N;
}

// The fields of a record from an object already opened (depth is the object's); the object can be reset and read
// again into another record.
template <typename Record>
Status decodeFields(simdjson::ondemand::object& object, Record& out, Coding coding, int depth) {
    static constexpr auto keys = keysOf<Record>();
    constexpr size_t count = keys.size();
    static constexpr auto decoders = fieldDecoders<Record>(std::make_index_sequence<count>{});
    static thread_local KeyLayout<count> layout;
    typename KeyLayout<count>::Slot previous = 0;
    std::array<bool, count> seen{};
    size_t hint = 0;
    for (auto entry : object) {
        if (entry.error()) return Status::broken;
        simdjson::ondemand::field& member = entry.value_unsafe();
        size_t index = count;
        if constexpr (count > 0) {
            const char* raw = member.key().raw();
            if (auto predicted = layout.predicted(previous, keys, raw)) {
                index = *predicted;
            } else if (index = findKey(keys, raw, hint); index != count) {
                layout.learn(previous, index, nullptr);
            } else if (KeyWords other; rawKeyWords(raw, other)) {
                layout.learn(previous, index, &other);
            } else {
                layout.learn(previous, index, nullptr);
                if (hasEscape(raw)) {
                    std::string_view key;
                    if (member.unescaped_key().get(key)) return Status::broken;
                    for (size_t i = 0; i < count && index == count; ++i) {
                        if (keys[i].key == key) index = i;
                    }
                }
            }
        }
        Value& value = member.value();
        if (index == count) {
            if (skip(value, depth + 1) != Status::ok) return Status::broken;
            continue;
        }
        hint = index + 1;
        if (coding == Coding::keyed) seen[index] = true;
        // Every decoder leaves its target unchanged unless it succeeds, so a mismatch keeps the default.
        Status status = decoders[index](value, out, coding, depth + 1);
        if (status == Status::broken || (status == Status::mismatch && coding == Coding::keyed)) return status;
    }
    if (coding == Coding::keyed) {
        bool missing = false;
        size_t index = 0;
        std::apply([&](const auto&... f) { ((missing |= (f.rule == Rule::required && !seen[index]), ++index), ...); },
                   fields<Record>);
        if (missing) return Status::mismatch;
    }
    return Status::ok;
}

template <typename Record>
Status decodeObject(Value& v, Record& out, Coding coding, int depth) {
    simdjson::ondemand::object object;
    if (auto e = v.get_object().get(object))
        return e == simdjson::INCORRECT_TYPE ? mismatchAfterSkip(v, depth) : Status::broken;
    return decodeFields(object, out, coding, depth);
}

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsSharedList : std::false_type {};
template <typename T>
struct IsSharedList<SharedList<T>> : std::true_type {};
template <typename T>
struct IsStringMap : std::false_type {};
template <typename T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

// Records are large: counting the elements first gives the list exactly their room, without the spare room
// and the copies of a growing array.
template <typename Record>
Status decodeRecords(simdjson::ondemand::array& array, std::vector<Record>& out, Coding coding, int depth) {
    size_t count = 0;
    if (array.count_elements().get(count)) return Status::broken;
    std::vector<Record> items;
    items.reserve(count);
    for (auto element : array) {
        if (element.error()) return Status::broken;
        auto& decoded = items.emplace_back();
        Status s = decodeValue(element.value_unsafe(), decoded, coding, depth + 1);
        if (s == Status::ok) continue;
        items.pop_back();
        if (s == Status::broken || coding == Coding::keyed) return s;
    }
    out = std::move(items);
    return Status::ok;
}

template <typename T>
Status decodeValue(Value& v, T& out, Coding coding, int depth) {
    if (depth > kMaxDepth) return Status::broken;
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.get_bool().get(out)) return Status::ok;
        return readBool(v, out, coding, depth);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_same_v<T, int64_t>) {
            if (!v.get_int64().get(out)) return Status::ok;
        }
        int64_t wide = 0;
        Status s = readInteger(v, wide, coding, depth);
        if (s != Status::ok) return s;
        constexpr int64_t lowest = std::is_signed_v<T> ? int64_t(std::numeric_limits<T>::min()) : 0;
        constexpr uint64_t highest = uint64_t(std::numeric_limits<T>::max());
        if (wide < lowest) {
            if (coding == Coding::keyed) return Status::mismatch;
            wide = lowest;
        }
        if (wide > 0 && uint64_t(wide) > highest) {
            if (coding == Coding::keyed) return Status::mismatch;
            out = std::numeric_limits<T>::max();
            return Status::ok;
        }
        out = static_cast<T>(wide);
        return Status::ok;
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        Status s = readDouble(v, d, coding, depth);
        if (s == Status::ok) out = static_cast<T>(d);
        return s;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (readPlainString(v, out)) return Status::ok;
        return readString(v, out, coding, depth);
    } else if constexpr (IsOptional<T>::value) {
        bool isNull = false;
        if (v.is_null().get(isNull)) return Status::broken;
        if (isNull) {
            out.reset();
            return Status::ok;
        }
        typename T::value_type inner{};
        Status s = decodeValue(v, inner, coding, depth);
        if (s == Status::ok) out = std::move(inner);
        return s;
    } else if constexpr (IsVector<T>::value) {
        simdjson::ondemand::array array;
        if (auto e = v.get_array().get(array))
            return e == simdjson::INCORRECT_TYPE ? mismatchAfterSkip(v, depth) : Status::broken;
        if constexpr (hasFields<typename T::value_type>) {
            return decodeRecords(array, out, coding, depth);
        } else {
            T items;
            for (auto element : array) {
                if (element.error()) return Status::broken;
                auto& decoded = items.emplace_back();
                Status s = decodeValue(element.value_unsafe(), decoded, coding, depth + 1);
                if (s == Status::ok) continue;
                items.pop_back();
                if (s == Status::broken || coding == Coding::keyed) return s;
            }
            out = std::move(items);
            return Status::ok;
        }
    } else if constexpr (IsSharedList<T>::value) {
        std::vector<typename T::value_type> items;
        Status s = decodeValue(v, items, coding, depth);
        if (s == Status::ok) out = std::move(items);
        return s;
    } else if constexpr (IsStringMap<T>::value) {
        simdjson::ondemand::object object;
        if (auto e = v.get_object().get(object))
            return e == simdjson::INCORRECT_TYPE ? mismatchAfterSkip(v, depth) : Status::broken;
        T items;
        for (auto entry : object) {
            if (entry.error()) return Status::broken;
            simdjson::ondemand::field& member = entry.value_unsafe();
            std::string_view key;
            if (member.unescaped_key().get(key)) return Status::broken;
            typename T::mapped_type decoded{};
            Status s = decodeValue(member.value(), decoded, coding, depth + 1);
            if (s == Status::broken || (s == Status::mismatch && coding == Coding::keyed)) return s;
            if (s == Status::ok) items[std::string(key)] = std::move(decoded);
        }
        out = std::move(items);
        return Status::ok;
    } else if constexpr (hasFields<T>) {
        return decodeObject(v, out, coding, depth);
    } else {
        const char* before = nullptr;
        if (v.current_location().get(before)) return Status::broken;
        Status s = Codec<T>::decode(Input{v}, out, coding);
        const char* after = nullptr;
        if (s == Status::mismatch && !v.current_location().get(after) && after == before) {
            return mismatchAfterSkip(v, depth);
        }
        return s;
    }
}

template <typename T>
nlohmann::ordered_json encodeValue(const T& value);

// The fields a record writes, in table order: a value for each present field, null for an absent nullable one;
// an absent optional field that is not nullable is left out. Both encoders below write what this walk gives.
template <typename Record, typename OnValue, typename OnNull>
void forEachWrittenField(const Record& record, OnValue&& onValue, OnNull&& onNull) {
    std::apply(
        [&](const auto&... f) {
            (([&] {
                 const auto& member = record.*(f.member);
                 using M = std::remove_cvref_t<decltype(member)>;
                 if constexpr (IsOptional<M>::value) {
                     if (member) {
                         onValue(f.key, *member);
                     } else if (f.rule == Rule::nullable) {
                         onNull(f.key);
                     }
                 } else {
                     onValue(f.key, member);
                 }
             }()),
             ...);
        },
        fields<Record>);
}

template <typename Record>
nlohmann::ordered_json encodeObject(const Record& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    forEachWrittenField(
        record, [&](const auto& key, const auto& value) { object[std::string(key)] = encodeValue(value); },
        [&](const auto& key) { object[std::string(key)] = nullptr; });
    return object;
}

template <typename T>
nlohmann::ordered_json encodeValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsOptional<T>::value) {
        return value ? encodeValue(*value) : nlohmann::ordered_json(nullptr);
    } else if constexpr (IsVector<T>::value || IsSharedList<T>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& item : value) array.push_back(encodeValue(item));
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, item] : value) object[key] = encodeValue(item);
        return object;
    } else if constexpr (hasFields<T>) {
        return encodeObject(value);
    } else {
        return Codec<T>::encode(value);
    }
}

// Compact UTF-8 text; bytes of a text that are not UTF-8 are replaced.
std::string compactText(const nlohmann::ordered_json& json);

// Compact text written straight into a string, without a tree: the same bytes as compactText(encodeValue(value)).
void appendText(std::string& out, std::string_view text);  // a JSON string (quoted, escaped)
void appendNumber(std::string& out, double value);

template <typename T>
void appendValue(std::string& out, const T& value);

template <typename Record>
void appendObject(std::string& out, const Record& record) {
    out += '{';
    bool first = true;
    auto key = [&](std::string_view name) {
        if (!first) out += ',';
        first = false;
        appendText(out, name);
        out += ':';
    };
    forEachWrittenField(
        record,
        [&](const auto& name, const auto& value) {
            key(name);
            appendValue(out, value);
        },
        [&](const auto& name) {
            key(name);
            out += "null";
        });
    out += '}';
}

template <typename T>
void appendValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    } else if constexpr (std::is_floating_point_v<T>) {
        appendNumber(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        appendText(out, value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            appendValue(out, *value);
        } else {
            out += "null";
        }
    } else if constexpr (IsVector<T>::value || IsSharedList<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            appendValue(out, item);
        }
        out += ']';
    } else if constexpr (IsStringMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) out += ',';
            first = false;
            appendText(out, key);
            out += ':';
            appendValue(out, item);
        }
        out += '}';
    } else if constexpr (hasFields<T>) {
        appendObject(out, value);
    } else {
        out += compactText(Codec<T>::encode(value));
    }
}

// Decodes a document's root value with decodeRoot(root, context), after one leading byte-order mark if there is
// one: ok only when the JSON is well formed, the root decodes and nothing follows it; broken otherwise. The bytes are
// read in place when capacity leaves simdjson's padding spare.
Status decodeDocument(std::string_view bytes, size_t capacity, Status (*decodeRoot)(Value&, void*), void* context);

}  // namespace detail

template <typename T>
std::optional<T> decode(std::string_view bytes, Coding coding, size_t capacity) {
    T out{};
    struct Target {
        T& out;
        Coding coding;
    } target{out, coding};
    auto decodeRoot = [](detail::Value& root, void* context) {
        auto& target = *static_cast<Target*>(context);
        return detail::decodeValue(root, target.out, target.coding, 0);
    };
    if (detail::decodeDocument(bytes, capacity, decodeRoot, &target) != Status::ok) return std::nullopt;
    return out;
}

template <typename T>
nlohmann::ordered_json encode(const T& value) {
    return detail::encodeValue(value);
}

template <typename T>
std::string encodeString(const T& value) {
    std::string text;
    detail::appendValue(text, value);
    return text;
}

}  // namespace quillet::Platform::JSON
