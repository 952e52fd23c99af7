#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
#include "Platform/WidgetKit/TimelineProvider.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

struct ZuvoQuickCapture41001Entry {
    Platform::Date date;
    bool isPlaceholder = false;
    Custom41001ConfigurationIntent configuration;
};

// The quick-capture widget's provider: it applies the phone app's language first in each operation, preloads
// the small skin image and records usage event "41001".
struct ZuvoQuickCapture41001Provider {
    using Intent = Custom41001ConfigurationIntent;
    using Entry = ZuvoQuickCapture41001Entry;

    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext& context) const;
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const;
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Platform::WidgetKit::Timeline<Entry>)>& completion) const;
};

// The quick-capture content: a title and two round buttons opening the phone app's task entry and smart
// creation, over the style's background.
struct ZuvoQuickCapture41001View {
    static constexpr std::string_view viewName = "ZuvoQuickCapture41001View";

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    bool isPlaceholder = false;  // carried along; nothing drawn depends on it
    bool clipsToWidgetCorner = true;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    Platform::UI::Color accentColor() const;
    Platform::UI::Color buttonCircleColor() const;
    Platform::UI::View backgroundLayer(const Platform::UI::EnvironmentValues& environment,
                                       Platform::UI::Size size) const;
    Platform::UI::View captureButtonLabel(const std::string& imageName, double scale) const;

private:
    const ZVWidgetStyleModel& style() const;
    bool isDarkSkin() const;
};

struct ZuvoQuickCapture41001EntryView {
    static constexpr std::string_view viewName = "ZuvoQuickCapture41001EntryView";

    ZuvoQuickCapture41001Entry entry;

    // The row stored for "41001" (or the quick-capture default row) merged with the chosen background.
    std::shared_ptr<ZVWidgetStyleModel> makeWidgetStyleModel() const;
    // Skin "dark" on black with white texts: what the widget shows before the phone app stores a row.
    static std::shared_ptr<ZVWidgetStyleModel> defaultStyleModel();
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct ZuvoQuickCapture41001Widget {
    std::string kind = "ZuvoQuickCapture41001Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
