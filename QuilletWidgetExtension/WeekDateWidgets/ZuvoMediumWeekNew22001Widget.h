#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/UI/View.h"
#include "Platform/WidgetKit/TimelineProvider.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetStyleModel.h"

namespace quillet {

struct ZuvoMediumWeekNew22001Entry {
    Platform::Date date;
    bool isPlaceholder = false;
    std::vector<ZVWidgetModel> ZuvoMediumWeekNew22001Model;  // copies of the example; no view reads them
    Custom22001ConfigurationIntent configuration;
};

// The week widget's provider: a snapshot makes today the selected day; a timeline forgets a day selected on an
// earlier day, preloads the small, medium and large skin images, hands over one entry until the next local
// midnight and appends usage event "22001".
struct ZuvoMediumWeekNew22001Provider {
    using Intent = Custom22001ConfigurationIntent;
    using Entry = ZuvoMediumWeekNew22001Entry;

    ZVWidgetModel ZuvoMediumWeekNew22001Example;

    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext& context) const;
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const;
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Platform::WidgetKit::Timeline<Entry>)>& completion) const;
};

// The entry's view: `ZuvoMediumWeek22001View` over the 30-day document for the selected day, with the widget's style.
// It reads the style, the document and the selected day anew on every render; entries of every kind draw alike.
struct ZuvoMediumWeekNew22001EntryView {
    static constexpr std::string_view viewName = "ZuvoMediumWeekNew22001EntryView";

    ZuvoMediumWeekNew22001Entry entry;
    int64_t index = 0;

    std::shared_ptr<ZVWidgetStyleModel> makeWidgetStyleModel() const;
    Platform::UI::View widgetContent() const;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct ZuvoMediumWeekNew22001Widget {
    std::string kind = "ZuvoMediumWeekNew22001Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
