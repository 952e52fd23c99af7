#pragma once

#include <string_view>

// The UTF-8 byte-order mark. JSON has no use for it, yet a writer may put one before a document, and a parser may
// ignore it: the readers of documents written by the phone app pass over one at the start, and a writer that copies
// such a document keeps it where it was.
namespace quillet::Platform {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Removes one byte-order mark from the start of the text; whether there was one.
constexpr bool skipByteOrderMark(std::string_view& text) {
    if (!text.starts_with(kByteOrderMark)) return false;
    text.remove_prefix(kByteOrderMark.size());
    return true;
}

}  // namespace quillet::Platform
