/*
 * Turns the two rendering mode enums into text, with one overload for each.
 */
#include "Platform/WidgetKit/WidgetRenderingMode.h"

namespace quillet::Platform::WidgetKit {

std::string_view name(WidgetRenderingMode value) {
    switch (value) {
        case WidgetRenderingMode::fullColor:
            return "fullColor";
        case WidgetRenderingMode::accented:
            return "accented";
        case WidgetRenderingMode::vibrant:
            return "vibrant";
    }
    // For a value outside the enumerators; the result is the first enumerator's name, as in the
    // overload below.
    return "fullColor";
}

std::string_view name(AccentedRenderingMode value) {
    switch (value) {
        case AccentedRenderingMode::accented:
            return "accented";
        case AccentedRenderingMode::desaturated:
            return "desaturated";
        case AccentedRenderingMode::accentedDesaturated:
            return "accentedDesaturated";
        // The same text as WidgetRenderingMode::fullColor, so the text alone does not tell which
        // enum it came from.
        case AccentedRenderingMode::fullColor:
            return "fullColor";
    }
    return "accented";
}

}  // namespace quillet::Platform::WidgetKit
