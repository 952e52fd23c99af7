#include "Platform/Foundation/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace quillet::Platform {

namespace {

// Property-list dates count from 2001-01-01.
constexpr double kReferenceDateOffset = 978307200.0;

using PlistPtr = std::unique_ptr<void, decltype(&plist_free)>;

// Stands in for a NUL in a binary list's ASCII key: never part of a UTF-8 text, so no real key holds it.
constexpr char kNulInKey = '\xFF';

uint64_t bigEndian(std::string_view bytes, uint64_t at, unsigned width) {
    uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// A copy of a binary list whose NULs inside the ASCII strings that its dictionaries use as keys are replaced by
// kNulInKey; none when it has no such NUL (or is no binary list). libplist reads such a key only up to its NUL,
// where it can no longer be told from the shorter key, so they are marked first. Anything malformed is skipped:
// libplist decides whether the list parses.
std::optional<std::string> markingNulsInBinaryKeys(std::string_view bytes) {
    constexpr uint64_t kTrailerBytes = 32;
    std::optional<std::string> marked;
    if (!bytes.starts_with("bplist00") || bytes.size() < 8 + kTrailerBytes) return marked;
    const uint64_t end = bytes.size() - kTrailerBytes;
    const unsigned offsetWidth = static_cast<uint8_t>(bytes[end + 6]);
    const unsigned referenceWidth = static_cast<uint8_t>(bytes[end + 7]);
    const uint64_t objectCount = bigEndian(bytes, end + 8, 8);
    const uint64_t offsetTable = bigEndian(bytes, end + 24, 8);
    if (offsetWidth < 1 || offsetWidth > 8 || referenceWidth < 1 || referenceWidth > 8 || offsetTable > end ||
        objectCount > (end - offsetTable) / offsetWidth) {
        return marked;
    }
    auto objectAt = [&](uint64_t index) -> std::optional<uint64_t> {
        if (index >= objectCount) return std::nullopt;
        uint64_t offset = bigEndian(bytes, offsetTable + index * offsetWidth, offsetWidth);
        return offset < end ? std::optional(offset) : std::nullopt;
    };
    // An object's length: the marker's low nibble, or the integer object that follows when that is 0xF. Moves
    // `at` past the marker and that integer.
    auto lengthAt = [&](uint64_t& at) -> std::optional<uint64_t> {
        uint64_t length = static_cast<uint8_t>(bytes[at]) & 0x0F;
        ++at;
        if (length != 0x0F) return length;
        if (at >= end || (static_cast<uint8_t>(bytes[at]) & 0xF0) != 0x10) return std::nullopt;
        unsigned width = 1u << (static_cast<uint8_t>(bytes[at]) & 0x0F);
        if (width > 8 || end - at - 1 < width) return std::nullopt;
        length = bigEndian(bytes, at + 1, width);
        at += 1 + width;
        return length;
    };
    // Each key object once, however many dictionaries name it: the work stays linear in the list's size.
    std::vector<bool> isKey(objectCount);
    for (uint64_t index = 0; index < objectCount; ++index) {
        auto at = objectAt(index);
        if (!at || (static_cast<uint8_t>(bytes[*at]) & 0xF0) != 0xD0) continue;
        auto count = lengthAt(*at);
        if (!count || *count > (end - *at) / referenceWidth) continue;
        for (uint64_t k = 0; k < *count; ++k) {
            uint64_t key = bigEndian(bytes, *at + k * referenceWidth, referenceWidth);
            if (key < objectCount) isKey[key] = true;
        }
    }
    for (uint64_t index = 0; index < objectCount; ++index) {
        auto at = isKey[index] ? objectAt(index) : std::nullopt;
        if (!at || (static_cast<uint8_t>(bytes[*at]) & 0xF0) != 0x50) continue;
        auto length = lengthAt(*at);
        if (!length || *length > end - *at) continue;
        for (uint64_t i = *at; i < *at + *length; ++i) {
            if (bytes[i] != '\0') continue;
            if (!marked) marked.emplace(bytes);
            (*marked)[i] = kNulInKey;
        }
    }
    return marked;
}

// A dictionary key; none when it holds a NUL. libplist has no length-aware key getter and its copying one aborts
// on such a key (a binary list can spell one in UTF-16), so the key is first checked in the XML that libplist
// writes for it, which keeps the key whole. A NUL of an ASCII key was replaced by kNulInKey before parsing.
std::optional<std::string> keyText(plist_t keyNode) {
    if (!keyNode || plist_get_node_type(keyNode) != PLIST_KEY) return std::nullopt;
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(keyNode, &xml, &length);
    bool whole = xml && !std::memchr(xml, 0, length);
    plist_to_xml_free(xml);
    if (!whole) return std::nullopt;
    char* key = nullptr;
    plist_get_key_val(keyNode, &key);
    std::string text = key ? key : "";
    free(key);
    if (text.find(kNulInKey) != std::string::npos) return std::nullopt;
    return text;
}

std::optional<PropertyValue> fromNode(plist_t node, int depth) {
    if (!node || depth > 64) return std::nullopt;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return PropertyValue(v != 0);
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return PropertyValue(static_cast<int64_t>(v));
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return PropertyValue(v);
        }
        case PLIST_STRING: {
            // Read through its length: libplist's copying getter aborts on a text that holds a NUL. Such a text
            // ends at its first NUL, as libplist itself reads some of them and as every write stores a text.
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return PropertyValue(text ? std::string(text, strnlen(text, length)) : std::string());
        }
        case PLIST_DATA: {
            char* d = nullptr;
            uint64_t len = 0;
            plist_get_data_val(node, &d, &len);
            PropertyValue::Data data(d, d + len);
            free(d);
            return PropertyValue(std::move(data));
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            return PropertyValue(Date{kReferenceDateOffset + sec + usec / 1e6});
        }
        case PLIST_ARRAY: {
            PropertyValue::Array array;
            uint32_t n = plist_array_get_size(node);
            for (uint32_t i = 0; i < n; ++i) {
                if (auto v = fromNode(plist_array_get_item(node, i), depth + 1)) array.push_back(std::move(*v));
            }
            return PropertyValue(std::move(array));
        }
        case PLIST_DICT: {
            PropertyValue::Dictionary dict;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                plist_t value = nullptr;
                plist_dict_next_item(node, it, nullptr, &value);
                if (!value) break;
                auto key = keyText(plist_dict_item_get_key(value));
                if (!key) continue;
                if (auto v = fromNode(value, depth + 1)) dict.emplace(std::move(*key), std::move(*v));
            }
            free(it);
            return PropertyValue(std::move(dict));
        }
        default:
            return std::nullopt;
    }
}

plist_t toNode(const PropertyValue& value) {
    return std::visit(
        [](const auto& v) -> plist_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return plist_new_bool(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return plist_new_uint(static_cast<uint64_t>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                return plist_new_real(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return plist_new_string(v.c_str());  // libplist takes C texts: a NUL ends the text written
            } else if constexpr (std::is_same_v<T, PropertyValue::Data>) {
                return plist_new_data(reinterpret_cast<const char*>(v.data()), v.size());
            } else if constexpr (std::is_same_v<T, Date>) {
                double rel = v.timeIntervalSince1970 - kReferenceDateOffset;
                double whole = std::floor(rel);
                whole = std::clamp(whole, double(std::numeric_limits<int32_t>::min()),
                                   double(std::numeric_limits<int32_t>::max()));
                return plist_new_date(static_cast<int32_t>(whole), static_cast<int32_t>((rel - whole) * 1e6));
            } else if constexpr (std::is_same_v<T, PropertyValue::Array>) {
                plist_t array = plist_new_array();
                for (const auto& item : v) plist_array_append_item(array, toNode(item));
                return array;
            } else {
                plist_t dict = plist_new_dict();
                for (const auto& [key, item] : v) plist_dict_set_item(dict, key.c_str(), toNode(item));
                return dict;
            }
        },
        value.storage());
}

}  // namespace

std::optional<PropertyValue::Dictionary> PropertyList::parseDictionary(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    auto marked = markingNulsInBinaryKeys(bytes);
    if (marked) bytes = *marked;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    PlistPtr owner(root, &plist_free);
    if (!root || plist_get_node_type(root) != PLIST_DICT) return std::nullopt;
    auto value = fromNode(root, 0);
    if (!value || !value->is<PropertyValue::Dictionary>()) return std::nullopt;
    return *value->get<PropertyValue::Dictionary>();
}

std::string PropertyList::serialize(const PropertyValue::Dictionary& dictionary) {
    PlistPtr root(toNode(PropertyValue(dictionary)), &plist_free);
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::string out(xml ? xml : "", length);
    plist_to_xml_free(xml);
    return out;
}

}  // namespace quillet::Platform
