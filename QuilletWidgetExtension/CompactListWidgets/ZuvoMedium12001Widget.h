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

struct ZuvoMedium12001Entry {
    Platform::Date date;
    bool isPlaceholder = false;
    std::vector<ZVWidgetModel> ZuvoMedium12001Model;  // three copies of the example; no view reads them
    Custom12001ConfigurationIntent configuration;
};

// The medium list widget's provider: one entry a day, the medium and large skin images preloaded, usage event
// "12001". Every entry it makes, placeholder included, is a live one (isPlaceholder false).
struct ZuvoMedium12001Provider {
    using Intent = Custom12001ConfigurationIntent;
    using Entry = ZuvoMedium12001Entry;

    ZVWidgetModel ZuvoMedium12001Example;

    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext& context) const;
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const;
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Platform::WidgetKit::Timeline<Entry>)>& completion) const;
};

// The entry's view: the medium list view over the main task document with the widget's style, and the
// widget's own link. It reads the style and the document anew on every render.
struct ZuvoMedium12001EntryView {
    static constexpr std::string_view viewName = "ZuvoMedium12001EntryView";

    ZuvoMedium12001Entry entry;
    int64_t index = 0;

    std::shared_ptr<ZVWidgetStyleModel> makeWidgetStyleModel() const;
    Platform::UI::View widgetContent() const;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct ZuvoMedium12001Widget {
    std::string kind = "ZuvoMedium12001Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
