/*
 * Declares the small today-next widget by joining a timeline provider to a view. Whenever an entry
 * is drawn, the closure builds a fresh view from that entry's projection and style, so nothing is
 * kept here between entries.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTodayNext11004Widget.h"

#include "QuilletWidgetExtension/DailySummaryWidgets/V394Providers.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetDeclaration.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTodayNext11004View.h"

namespace quillet {

Platform::WidgetKit::WidgetConfiguration ZuvoTodayNext11004Widget::body() const {
    // WidgetKit identifies placed widgets by their kind string, so changing it cuts off those
    // already on a home screen.
    return v394WidgetConfiguration<ZVWidgetV394TodayNextProvider>(
        kind, Platform::WidgetKit::WidgetFamily::systemSmall, "Widget_V394_TodayNext",
        "Your next unfinished task for today.", [](const ZVWidgetV394Entry& entry) {
            return Platform::UI::Embed(ZuvoTodayNext11004View{entry.projection, entry.style});
        });
}

}  // namespace quillet
