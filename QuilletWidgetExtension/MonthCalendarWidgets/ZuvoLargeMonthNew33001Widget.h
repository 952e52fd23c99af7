#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/UI/ViewFwd.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/CurrentMonthWidgets.h"

namespace quillet {

struct ZuvoLargeMonth33001Traits {
    using Intent = Custom33001ConfigurationIntent;
    static constexpr const char* widgetCode = "33001";
};

using ZuvoLargeMonthNew33001Entry = CurrentMonthEntry<Custom33001ConfigurationIntent>;
using ZuvoLargeMonthNew33001Provider = CurrentMonthProvider<ZuvoLargeMonth33001Traits>;

// The entry's view: the large month view over the month document, the whole of it a link to the day detail of
// the selected day. The widget service builds it with the day selected at that moment and the default style;
// on appearing it takes the widget's own style (updateChangeWidgetStyleModel), which is what it draws with.
struct ZuvoLargeMonthNew33001EntryView {
    static constexpr std::string_view viewName = "ZuvoLargeMonthNew33001EntryView";

    ZuvoLargeMonthNew33001Entry entry;
    std::string currentDay;
    std::shared_ptr<ZVWidgetStyleModel> changeWidgetStyleModel;

    std::shared_ptr<ZVWidgetStyleModel> makeWidgetStyleModel() const;
    // The style the appear action leaves in changeWidgetStyleModel.
    std::shared_ptr<ZVWidgetStyleModel> updateChangeWidgetStyleModel() const { return makeWidgetStyleModel(); }
    Platform::UI::View widgetContent(const std::shared_ptr<ZVWidgetStyleModel>& style) const;
    // "quillet://godetail32001O" followed by the selected day; "quillet://" when that is no URL.
    Platform::UI::View dayDetailLink(const Platform::UI::View& label) const;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct ZuvoLargeMonthNew33001Widget {
    std::string kind = "ZuvoLargeMonthNew33001Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
