/*
 * Shows the content bare from system version 17 on and wraps it in a link below that; a
 * destination that is not a valid URL becomes the app's own scheme.
 */
#include "QuilletCore/WidgetDataLayer/ZVWidgetIntentSafeLink.h"

#include "Platform/Foundation/URL.h"

namespace quillet {

namespace UI = Platform::UI;

UI::View ZVWidgetIntentSafeLink::body(const UI::EnvironmentValues& environment) const {
    bool intentsHandleTaps = environment.systemVersion.isAtLeast(17);
    std::string destination = Platform::URL::isValid(destinationString) ? destinationString : "quillet://";
    return UI::Conditional(intentsHandleTaps, content.erased(), UI::Link(destination, content));
}

}  // namespace quillet
