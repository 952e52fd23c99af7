/*
 * Converts between bytes and Base64 text by passing 24-bit groups through one alphabet, which
 * encode indexes directly and decode reads through a reverse table derived from it. Both handle
 * whole groups in a loop and the final, possibly padded, group separately. decode works out the
 * exact output size from the padding first and then writes through a raw pointer, so the size and
 * the writes must agree.
 */
#include "ZuvoWatch/WatchDataSync/Base64.h"

#include <array>
#include <cstdint>

namespace quillet::Base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a byte to its 6-bit value, or to -1 when it is outside the alphabet; 0 cannot mark that, as
// it is the value of 'A'. The loop stops at 64 to leave out the string's terminating NUL.
constexpr std::array<int8_t, 256> decodingTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

}  // namespace

std::string encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n =
            (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes remain, and the missing ones count as zero bits. "ab" gives 0x616200,
        // whose first three sextets 24, 22 and 8 become "YWI", followed by one "=".
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> decode(std::string_view text) {
    static constexpr auto table = decodingTable();
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // Only the last two characters are looked at; "=" anywhere else maps to -1 and is refused
    // below.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::string out(text.size() / 4 * 3 - padding, '\0');
    char* to = out.data();
    // Every group but the last has no padding: four characters of the alphabet to three bytes.
    const size_t whole = text.empty() ? 0 : text.size() - 4;
    for (size_t i = 0; i < whole; i += 4) {
        const int8_t a = table[uint8_t(text[i])], b = table[uint8_t(text[i + 1])], c = table[uint8_t(text[i + 2])],
                     d = table[uint8_t(text[i + 3])];
        // A negative value keeps its sign bit through the OR, so one test covers all four
        // characters.
        if ((a | b | c | d) < 0) return std::nullopt;  // a character outside the alphabet
        const uint32_t n = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        *to++ = static_cast<char>(n >> 16);
        *to++ = static_cast<char>(n >> 8);
        *to++ = static_cast<char>(n);
    }
    if (text.empty()) return out;
    uint32_t n = 0;
    for (size_t j = 0; j < 4; ++j) {
        char c = text[whole + j];
        int8_t v = table[static_cast<uint8_t>(c)];
        bool padded = j >= 4 - padding;
        // For "YQ==" the padding is 2: 24 and 16 are looked up, the padded places add zeros, and n
        // is 0x610000, the single byte "a".
        if (padded ? c != '=' : v < 0) return std::nullopt;
        n = (n << 6) | uint32_t(padded ? 0 : v);
    }
    *to++ = static_cast<char>((n >> 16) & 0xff);
    if (padding < 2) *to++ = static_cast<char>((n >> 8) & 0xff);
    if (padding < 1) *to++ = static_cast<char>(n & 0xff);
    return out;
}

}  // namespace quillet::Base64
