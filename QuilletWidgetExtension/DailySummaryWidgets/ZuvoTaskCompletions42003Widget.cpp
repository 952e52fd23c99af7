/*
 * Builds the configuration for the medium size alone and hands the provider's entries to the view.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTaskCompletions42003Widget.h"

#include "QuilletWidgetExtension/DailySummaryWidgets/V394Providers.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetDeclaration.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTaskCompletions42003View.h"

namespace quillet {

Platform::WidgetKit::WidgetConfiguration ZuvoTaskCompletions42003Widget::body() const {
    return v394WidgetConfiguration<ZVWidgetV394TaskCompletionsProvider>(
        kind, Platform::WidgetKit::WidgetFamily::systemMedium, "Widget_V394_TaskCompletions",
        "Completed tasks over the last seven days.", [](const ZVWidgetV394Entry& entry) {
            // The placeholder flag becomes the view's gallery flag, so a placeholder entry gets
            // the fixed sample weekday and day labels instead of ones derived from timestamps.
            return Platform::UI::Embed(
                ZuvoTaskCompletions42003View{entry.projection, entry.style, entry.isPlaceholder});
        });
}

}  // namespace quillet
