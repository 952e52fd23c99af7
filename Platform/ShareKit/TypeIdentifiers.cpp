#include "Platform/ShareKit/TypeIdentifiers.h"

#include <string_view>
#include <utility>

namespace quillet::Platform::ShareKit::TypeIdentifiers {

namespace {

// Each known type with the type it is a kind of (the types shared items commonly carry).
constexpr std::pair<std::string_view, std::string_view> kParents[] = {
    {"public.content", "public.item"},
    {"public.data", "public.item"},
    {"public.text", "public.content"},
    {"public.plain-text", "public.text"},
    {"public.utf8-plain-text", "public.plain-text"},
    {"public.utf16-plain-text", "public.plain-text"},
    {"public.utf16-external-plain-text", "public.plain-text"},
    {"public.html", "public.text"},
    {"public.xml", "public.text"},
    {"public.json", "public.text"},
    {"public.rtf", "public.text"},
    {"public.source-code", "public.plain-text"},
    {"public.delimited-values-text", "public.text"},
    {"public.comma-separated-values-text", "public.delimited-values-text"},
    {"public.url", "public.data"},
    {"public.file-url", "public.url"},
    {"public.image", "public.content"},
    {"public.png", "public.image"},
    {"public.jpeg", "public.image"},
    {"public.heic", "public.image"},
    {"com.compuserve.gif", "public.image"},
};

std::string_view parentOf(std::string_view type) {
    for (const auto& [child, parent] : kParents) {
        if (child == type) return parent;
    }
    return {};
}

}  // namespace

bool conforms(std::string_view type, std::string_view target) {
    // The table has no cycles; the bound only guards against one slipping in.
    for (int depth = 0; !type.empty() && depth < 16; ++depth, type = parentOf(type)) {
        if (type == target) return true;
    }
    return false;
}

}  // namespace quillet::Platform::ShareKit::TypeIdentifiers
