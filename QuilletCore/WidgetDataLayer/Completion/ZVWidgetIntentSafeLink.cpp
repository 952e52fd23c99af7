/*
 * Shows the bare content from iOS 17 on and the same content inside a link below it, as two
 * branches of one conditional view.
 */
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetIntentSafeLink.h"

#include "QuilletCore/WidgetDataLayer/WidgetLinks.h"

namespace quillet {

namespace UI = Platform::UI;

UI::View ZVWidgetIntentSafeLink::body(const UI::EnvironmentValues& environment) const {
    bool intentsHandleTaps = environment.systemVersion.isAtLeast(17);
    return UI::Conditional(intentsHandleTaps, content.erased(), UI::Link(widgetLinkURL(destinationString), content));
}

}  // namespace quillet
