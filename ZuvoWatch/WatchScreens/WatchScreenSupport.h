#pragma once

// What the watch's screens share: localised texts, the app's images, whole numbers in texts, hex colours.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/Color.h"
#include "Platform/UI/Image.h"

namespace quillet {

// The text of a key in the app's string table, in the localisation helper's current language (the key itself
// when the table has none). The watch app never sets that language, so it is the system's.
std::string localized(const std::string& key);
// The localised format with its one "%@" replaced by the argument.
std::string localizedFormat(const std::string& key, const std::string& argument);
// A count through the localisable format "%lld".
std::string localizedCount(int64_t count);

// The app's image asset of that name; an empty image when the app has none.
Platform::UI::Image assetImage(const std::string& name);
bool hasAsset(const std::string& name);

// The pieces of a text between its commas, empty pieces included ("" is one empty piece).
std::vector<std::string> splitAtCommas(std::string_view text);

// A whole decimal number written as an optional "+" or "-" and one or more digits, nothing else, within the
// 64-bit range; none for any other text.
std::optional<int64_t> parseWholeNumber(std::string_view text);

// A hex colour text as the phone app writes them (UIColor(hexString:)).
Platform::UI::Color hexColor(std::string_view text);

}  // namespace quillet
