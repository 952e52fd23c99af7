#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quillet::testing {

// A binary property list ("bplist00") whose root is a dictionary of texts, every key and value written as a
// UTF-16 string object, so that any code unit (U+0000 included) reaches the reader; with asciiKeys the keys are
// ASCII string objects instead (one byte per code unit). At most 14 entries.
inline std::string binaryPropertyList(const std::vector<std::pair<std::u16string, std::u16string>>& entries,
                                      bool asciiKeys = false) {
    std::vector<std::string> objects;
    std::string root(1, static_cast<char>(0xD0 | entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) root += static_cast<char>(1 + i);
    for (size_t i = 0; i < entries.size(); ++i) root += static_cast<char>(1 + entries.size() + i);
    objects.push_back(root);
    auto text = [](const std::u16string& s, bool ascii) {
        std::string object(1, static_cast<char>((ascii ? 0x50 : 0x60) | s.size()));
        for (char16_t unit : s) {
            if (!ascii) object += static_cast<char>(unit >> 8);
            object += static_cast<char>(unit & 0xFF);
        }
        return object;
    };
    for (const auto& entry : entries) objects.push_back(text(entry.first, asciiKeys));
    for (const auto& entry : entries) objects.push_back(text(entry.second, false));

    std::string out = "bplist00";
    std::string offsets;
    for (const auto& object : objects) {
        offsets += static_cast<char>(out.size());
        out += object;
    }
    const uint64_t offsetTable = out.size();
    out += offsets;
    out += std::string(6, '\0');
    out += '\x01';  // bytes per offset
    out += '\x01';  // bytes per object reference
    auto bigEndian64 = [&](uint64_t v) {
        for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    };
    bigEndian64(objects.size());
    bigEndian64(0);  // the root object
    bigEndian64(offsetTable);
    return out;
}

}  // namespace quillet::testing
