#pragma once

#include <string_view>

namespace quillet::Platform::ShareKit {

// Uniform type identifiers of shared items: "public.text" and the text types below it ("public.plain-text",
// "public.utf8-plain-text", "public.html", ...), "public.url", "public.image" and its formats, "public.data".
namespace TypeIdentifiers {

inline constexpr std::string_view text = "public.text";

// Whether items of `type` are also of `target`: the same type, or one below it. An unknown type conforms only
// to itself.
bool conforms(std::string_view type, std::string_view target);

}  // namespace TypeIdentifiers

}  // namespace quillet::Platform::ShareKit
