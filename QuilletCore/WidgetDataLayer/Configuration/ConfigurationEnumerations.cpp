/*
 * Maps configuration choices to the values of the style row, which sit one below the enumerators'
 * raw values: FontSize::small is 1 but gives 0.
 */
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationEnumerations.h"

namespace quillet {

std::optional<int64_t> fontSizeType(FontSize size) {
    switch (size) {
        case FontSize::small:
            return 0;
        case FontSize::medium:
            return 1;
        case FontSize::large:
            return 2;
        // With no default label, a value outside the enumerators also reaches the final return and
        // gives none.
        case FontSize::unspecified:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> listType(ListType type) {
    switch (type) {
        case ListType::today:
            return "0";
        case ListType::all:
            return "1";
        case ListType::unspecified:
            break;
    }
    return std::nullopt;
}

}  // namespace quillet
