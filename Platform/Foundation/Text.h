#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text operations with the platform's Unicode rules, on UTF-8 texts.
namespace quillet::Platform::Text {

// The text without white space and line breaks (the Unicode White_Space characters) at either end.
std::string_view trimmingWhitespaceAndNewlines(std::string_view text);

// Orders two texts as the device locale sorts them, ignoring case (accents still count): negative when a comes
// first, 0 when they compare equal, positive when b comes first.
int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b);

// The text in upper case by the locale-independent Unicode case mapping ("ß" becomes "SS").
std::string uppercased(std::string_view text);
// The text in upper case by the case mapping of the locale (Turkish "i" becomes "İ").
std::string uppercased(std::string_view text, const std::string& locale);

// The number of characters (extended grapheme clusters): "é" written as e and a combining accent is one.
size_t characterCount(std::string_view text);

// The text's first `count` characters (extended grapheme clusters); the whole text when it has no more.
std::string prefixCharacters(std::string_view text, size_t count);

}  // namespace quillet::Platform::Text
