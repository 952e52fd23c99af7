#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/DynamicBackgroundType.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetStyleModel.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetStyle.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/SelectedWidgetDay.h"

// What the two week widgets share besides their views: the snapshot's selected day, the images their timelines
// preload, their style choices and their content.
namespace quillet {

// A snapshot makes today the selected day (it records no selection day, so the next timeline forgets it).
void selectTodayForWeekSnapshot();

// The configured background's small, medium and large images, each when present and not empty.
std::vector<std::string> weekWidgetImagesToPreload(const std::optional<DynamicBackgroundType>& dynamicBackground);

// The choices of a week widget's configuration intent (it has no list option).
template <typename Intent>
ListWidgetStyleChoices weekWidgetStyleChoices(const Intent& intent) {
    return {.dynamicBackground = intent.dynamicBackground(),
            .dynamicFontSize = intent.dynamicFontSize(),
            .dynamicCategory = intent.dynamicCategory(),
            .dynamicShowCompleted = intent.dynamicShowCompleted()};
}

// The week view over the 30-day document for the selected day, opening "quillet://11001" when tapped elsewhere.
template <typename WeekView>
Platform::UI::View weekWidgetContent(std::shared_ptr<ZVWidgetStyleModel> style) {
    WeekView view{.widgetStyleModel = std::move(style),
                  .widgetModelArrModel = WidgetManager::load30DayTaskCache(),
                  .isPlaceholder = false,
                  .currentDay = selectedWidgetDayString(),
                  .weekShowString = selectedDayTitle()};
    return Platform::UI::Embed(std::move(view)).widgetURL("quillet://11001");
}

}  // namespace quillet
