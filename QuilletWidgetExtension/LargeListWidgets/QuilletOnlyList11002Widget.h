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

struct QuilletOnlyList11002Entry {
    Platform::Date date;
    std::vector<ZVWidgetModel> QuilletOnlyList11002Model;  // three copies of the example; no view reads them
    Custom11002ConfigurationIntent configuration;
    bool isPlaceholder = false;
};

// The provider of the small only-list widget "11002": placeholder and snapshot entries are placeholders, the
// timeline's entry is live; it preloads the small skin image and records usage event "11002".
struct QuilletOnlyList11002Provider {
    using Intent = Custom11002ConfigurationIntent;
    using Entry = QuilletOnlyList11002Entry;

    ZVWidgetModel QuilletOnlyList11002Example;

    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext& context) const;
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const;
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Platform::WidgetKit::Timeline<Entry>)>& completion) const;
};

// The entry's view: the small list view over the main task document with the widget's style, and the widget's
// own link. It reads the style and the document anew on every render.
struct QuilletOnlyList11002EntryView {
    static constexpr std::string_view viewName = "QuilletOnlyList11002EntryView";

    QuilletOnlyList11002Entry entry;
    int64_t index = 0;

    // The row stored for "11002" merged with the configuration.
    std::shared_ptr<ZVWidgetStyleModel> makeWidgetStyleModel() const;
    Platform::UI::View widgetContent(bool isPlaceholder) const;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct QuilletOnlyList11002Widget {
    std::string kind = "QuilletOnlyList11002Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
