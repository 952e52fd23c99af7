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

struct QuilletLarge13001Entry {
    Platform::Date date;
    bool isPlaceholder = false;
    std::vector<ZVWidgetModel> QuilletLarge13001Model;  // three copies of the example; no view reads them
    Custom13001ConfigurationIntent configuration;
};

// The provider of the large list widget "13001": placeholder and snapshot entries are placeholders, the
// timeline's entry is live; it preloads the small, medium and large skin images and records usage event "13001".
struct QuilletLarge13001Provider {
    using Intent = Custom13001ConfigurationIntent;
    using Entry = QuilletLarge13001Entry;

    ZVWidgetModel QuilletLarge13001Example;

    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext& context) const;
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const;
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Platform::WidgetKit::Timeline<Entry>)>& completion) const;
};

// The entry's view: the large list view over the main task document with the widget's style, and the widget's
// own link; placeholder or not, every entry is drawn the same. It reads the style and the document anew on every
// render.
struct QuilletLarge13001EntryView {
    static constexpr std::string_view viewName = "QuilletLarge13001EntryView";

    QuilletLarge13001Entry entry;
    int64_t index = 0;

    // The row stored for "13001" merged with the configuration.
    std::shared_ptr<ZVWidgetStyleModel> makeWidgetStyleModel() const;
    Platform::UI::View widgetContent() const;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct QuilletLarge13001Widget {
    std::string kind = "QuilletLarge13001Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
