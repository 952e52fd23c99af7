/*
 * Converts widget families to text and back by searching one table, so both directions use the
 * same spelling.
 */
#include "Platform/WidgetKit/WidgetFamily.h"

#include <array>
#include <utility>

namespace quillet::Platform::WidgetKit {

namespace {
// The array size is written out, so a new family needs both a row and a larger count.
constexpr std::array<std::pair<WidgetFamily, std::string_view>, 7> kNames = {{
    {WidgetFamily::systemSmall, "systemSmall"},
    {WidgetFamily::systemMedium, "systemMedium"},
    {WidgetFamily::systemLarge, "systemLarge"},
    {WidgetFamily::systemExtraLarge, "systemExtraLarge"},
    {WidgetFamily::accessoryCircular, "accessoryCircular"},
    {WidgetFamily::accessoryRectangular, "accessoryRectangular"},
    {WidgetFamily::accessoryInline, "accessoryInline"},
}};
}  // namespace

std::string_view name(WidgetFamily family) {
    for (const auto& [f, n] : kNames) {
        if (f == family) return n;
    }
    // Only for a value that has no row.
    return "systemSmall";
}

std::optional<WidgetFamily> widgetFamily(std::string_view text) {
    for (const auto& [f, n] : kNames) {
        // The match is exact and case-sensitive: "systemSmall" is found, "systemsmall" gives none.
        if (n == text) return f;
    }
    return std::nullopt;
}

}  // namespace quillet::Platform::WidgetKit
