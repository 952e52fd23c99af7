/*
 * Builds widget deep links; detail links go through widgetLinkURL too, so they share its fallback
 * for text that is no URL.
 */
#include "QuilletCore/WidgetDataLayer/WidgetLinks.h"

#include "Platform/Foundation/URL.h"

namespace quillet {

std::string widgetLinkURL(const std::string& text) {
    return Platform::URL::isValid(text) ? text : "quillet://";
}

std::string widgetDetailURL(const std::string& taskKey, const std::string& widgetID) {
    return widgetLinkURL("quillet://godetail" + widgetID + "O" + taskKey);
}

}  // namespace quillet
