/*
 * Hands the shared v394 declaration the widget's kind, its size, two display texts and a closure
 * that draws one entry, with the provider fixed as a template argument.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoWeekView22002Widget.h"

#include "QuilletWidgetExtension/DailySummaryWidgets/V394Providers.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetDeclaration.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoWeekView22002View.h"

namespace quillet {

Platform::WidgetKit::WidgetConfiguration ZuvoWeekView22002Widget::body() const {
    return v394WidgetConfiguration<ZVWidgetV394WeekViewProvider>(
        kind, Platform::WidgetKit::WidgetFamily::systemMedium, "Repeat_Week", "Your tasks across a seven-day view.",
        [](const ZVWidgetV394Entry& entry) {
            // Only the projection and the style reach the view, so any new input has to travel in
            // one of them.
            return Platform::UI::Embed(ZuvoWeekView22002View{entry.projection, entry.style});
        });
}

}  // namespace quillet
