#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/WidgetKit/TimelineProvider.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetShell.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetStyle.h"

// What the two widgets of the present month (medium 32001, large 33001) share: their entry, their provider and
// how their entry views resolve the style.
namespace quillet {

// An entry of a present-month widget: its views read the style and the month document when they are drawn.
template <typename Intent>
struct CurrentMonthEntry {
    Platform::Date date;
    bool isPlaceholder = false;
    Intent configuration;
};

// The snapshot's step: today, in the user's date pattern, becomes the selected widget day (the day it was
// selected on is left as it is).
void selectTodayForSnapshot();

// The provider of a present-month widget. Traits give the intent type and the widget code. A snapshot selects
// today; a timeline first drops a day selected on an earlier day, preloads the background's small, medium and
// large pictures, hands over one entry until the next local midnight and appends the usage event named by the
// widget code.
template <typename Traits>
struct CurrentMonthProvider {
    using Intent = typename Traits::Intent;
    using Entry = CurrentMonthEntry<Intent>;

    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext&) const {
        return {Platform::Environment::current().now(), true, Intent()};
    }
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext&,
                     const std::function<void(Entry)>& completion) const {
        selectTodayForSnapshot();
        completion({Platform::Environment::current().now(), true, configuration});
    }
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext&,
                     const std::function<void(Platform::WidgetKit::Timeline<Entry>)>& completion) const {
        WidgetManager::clearSelectedWidgetDateIfFromEarlierDay();
        auto background = configuration.dynamicBackground();
        std::vector<std::optional<std::string>> images;
        if (background)
            images = {background->widgetBgSmall(), background->widgetBgMedium(), background->widgetBgLagre()};
        deliverListWidgetTimeline(Entry{Platform::Environment::current().now(), false, configuration}, background,
                                  presentImageNames(images), Traits::widgetCode, completion);
    }
};

// The widget's stored style row (or the default one) with the configuration merged in, never written back: a
// chosen background's skin, colours and picture for the row's size class (the large view draws its large
// picture for a medium row), the font size, completed tasks and category.
template <typename Intent>
std::shared_ptr<ZVWidgetStyleModel> makeCurrentMonthStyleModel(const Intent& configuration,
                                                               std::shared_ptr<ZVWidgetStyleModel> storedRow,
                                                               const std::string& widgetCode) {
    ListWidgetStyleChoices choices{.dynamicBackground = configuration.dynamicBackground(),
                                   .dynamicFontSize = configuration.dynamicFontSize(),
                                   .dynamicCategory = configuration.dynamicCategory(),
                                   .dynamicShowCompleted = configuration.dynamicShowCompleted()};
    return makeListWidgetStyleModel(std::move(storedRow), choices,
                                    {.widgetId = widgetCode, .noMediumImage = widgetCode != "32001"});
}

}  // namespace quillet
