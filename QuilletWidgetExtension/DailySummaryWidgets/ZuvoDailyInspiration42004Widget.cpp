/*
 * Declares the medium widget by handing the shared configuration helper its kind, its family, its
 * title and description, and a closure that wraps an entry's projection and style in the view.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoDailyInspiration42004Widget.h"

#include "QuilletWidgetExtension/DailySummaryWidgets/V394Providers.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetDeclaration.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoDailyInspiration42004View.h"

namespace quillet {

Platform::WidgetKit::WidgetConfiguration ZuvoDailyInspiration42004Widget::body() const {
    // WidgetKit identifies placed widgets by kind, so it must stay stable.
    return v394WidgetConfiguration<ZVWidgetV394DailyInspirationProvider>(
        kind, Platform::WidgetKit::WidgetFamily::systemMedium, "Widget_V394_DailyInspiration",
        "Today's progress and a daily quote.", [](const ZVWidgetV394Entry& entry) {
            return Platform::UI::Embed(ZuvoDailyInspiration42004View{entry.projection, entry.style});
        });
}

}  // namespace quillet
