#pragma once

#include <memory>

#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletWidgetExtension/WidgetParts/SelectedWidgetDay.h"

// What the two week widgets share besides their declaration: their content.
namespace quillet {

// The week view over the 30-day document for the selected day; every entry draws alike.
template <typename WeekView>
struct WeekWidgetContent {
    static Platform::UI::View content(std::shared_ptr<ZVWidgetStyleModel> style, bool /*isPlaceholder*/) {
        WeekView view{.widgetStyleModel = std::move(style),
                      .widgetModelArrModel = WidgetManager::load30DayTaskCache(),
                      .isPlaceholder = false,
                      .currentDay = selectedWidgetDayString(),
                      .weekShowString = selectedDayTitle()};
        return Platform::UI::Embed(std::move(view));
    }
};

}  // namespace quillet
