#pragma once

#include <string>
#include <vector>

#include "Platform/ShareKit/ExtensionContext.h"

namespace quillet::hosts {

// The input items of a share, as `--items FILE` describes them: a JSON array of items, each
// {"attachments": [attachment, ...]}, each attachment an object with its "type" (a type identifier) and what
// its load yields: "text", "url", "data" (the UTF-8 bytes of the given text) or "formattedText" with a text,
// "fails": true (the load ends with an error and no item), "neverLoads": true (the load never ends), or none
// of these (the load ends with no item). Throws std::invalid_argument with a readable message when the file
// cannot be read, is larger than 64 MiB, or does not have this shape.
std::vector<Platform::ShareKit::ExtensionItem> readShareItems(const std::string& path);

// The input items of `--text T`: one item with one plain-text attachment that loads T.
std::vector<Platform::ShareKit::ExtensionItem> textShareItems(const std::string& text);

}  // namespace quillet::hosts
