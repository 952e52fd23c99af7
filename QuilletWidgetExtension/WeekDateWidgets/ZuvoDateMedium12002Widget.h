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

struct ZuvoDateMedium12002Entry {
    Platform::Date date;
    bool isPlaceholder = false;
    std::vector<ZVWidgetModel> ZuvoDateMedium12002Model;  // three copies of the example; no view reads them
    Custom12002ConfigurationIntent configuration;
};

// The date widget's provider: a timeline preloads the medium skin image (network skins only) and the large one,
// hands over one entry until the next local midnight and appends usage event "12002".
struct ZuvoDateMedium12002Provider {
    using Intent = Custom12002ConfigurationIntent;
    using Entry = ZuvoDateMedium12002Entry;

    ZVWidgetModel ZuvoDateMedium12002Example;

    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext& context) const;
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const;
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Platform::WidgetKit::Timeline<Entry>)>& completion) const;
};

// The entry's view: the date view over the general task document with the widget's style; no link of its own.
// It reads the style and the document anew on every render; entries of every kind draw alike.
struct ZuvoDateMedium12002EntryView {
    static constexpr std::string_view viewName = "ZuvoDateMedium12002EntryView";

    ZuvoDateMedium12002Entry entry;
    int64_t index = 0;

    std::shared_ptr<ZVWidgetStyleModel> makeWidgetStyleModel() const;
    Platform::UI::View widgetContent() const;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct ZuvoDateMedium12002Widget {
    std::string kind = "ZuvoDateMedium12002Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
