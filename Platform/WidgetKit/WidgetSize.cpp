/*
 * Maps a widget family to its size, either in a given set of sizes or in that of the current
 * device.
 */
#include "Platform/WidgetKit/WidgetSize.h"

namespace quillet::Platform::WidgetKit {

std::optional<UI::Size> widgetSize(const UI::WidgetSizes& sizes, WidgetFamily family) {
    switch (family) {
        case WidgetFamily::systemSmall:
            return sizes.small;
        case WidgetFamily::systemMedium:
            return sizes.medium;
        case WidgetFamily::systemLarge:
            return sizes.large;
        case WidgetFamily::systemExtraLarge:
            // May be empty: a device without this family has no size here, and callers must check
            // before they use it.
            return sizes.extraLarge;
        case WidgetFamily::accessoryCircular:
            return sizes.circular;
        case WidgetFamily::accessoryRectangular:
            return sizes.rectangular;
        case WidgetFamily::accessoryInline:
            return sizes.inlineText;
    }
    return std::nullopt;
}

std::optional<UI::Size> widgetSize(WidgetFamily family) {
    // The preset is looked up on each call, so the answer follows a change of device.
    return widgetSize(UI::currentDevicePreset().widgetSizes, family);
}

}  // namespace quillet::Platform::WidgetKit
