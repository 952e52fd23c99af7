#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"
#include "Platform/UI/ViewFwd.h"
#include "Platform/WidgetKit/TimelineProvider.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002PreparedData.h"

namespace quillet {

// An entry of the paging month: the stored month offset with the month prepared for it and the resolved style.
struct ZuvoLargeMonthNew33002Entry {
    Platform::Date date;
    bool isPlaceholder = false;
    Custom33002ConfigurationIntent configuration;
    int64_t monthOffset = 0;
    std::shared_ptr<ZVWidgetStyleModel> styleModel;
    ZuvoLargeMonth33002PreparedData preparedData;
};

// The paging month's provider: every request applies the phone app's language, reads the month offset, resolves
// the style and prepares the month from the published render days (placeholders too, so they show the real
// month). A timeline reloads at the next local midnight and appends the usage event "33002".
struct ZuvoLargeMonthNew33002Provider {
    using Intent = Custom33002ConfigurationIntent;
    using Entry = ZuvoLargeMonthNew33002Entry;

    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext& context) const;
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const;
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Platform::WidgetKit::Timeline<Entry>)>& completion) const;

    // The stored row of "33002" (else the widget's own default row) as a large widget of series 3, with the
    // configuration's options and background merged in; never written back.
    static std::shared_ptr<ZVWidgetStyleModel> makeStyleModel(const Intent& configuration);
    static std::shared_ptr<ZVWidgetStyleModel> loadStoredStyleModel();
    // White skin, blue accent, black text, completed tasks hidden, every category.
    static std::shared_ptr<ZVWidgetStyleModel> defaultStyleModel();
    // Font size, completed tasks and category, each only when the configuration sets it.
    static void applyIntentOptions(const Intent& configuration, ZVWidgetStyleModel& style);
};

struct ZuvoLargeMonthNew33002EntryView {
    static constexpr std::string_view viewName = "ZuvoLargeMonthNew33002EntryView";

    ZuvoLargeMonthNew33002Entry entry;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct ZuvoLargeMonthNew33002Widget {
    std::string kind = "ZuvoLargeMonthNew33002Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
