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

struct ZuvoMediumMonth32001Traits {
    using Intent = Custom32001ConfigurationIntent;
    static constexpr const char* widgetCode = "32001";
};

using ZuvoMediumMonthNew32001Entry = CurrentMonthEntry<Custom32001ConfigurationIntent>;
using ZuvoMediumMonthNew32001Provider = CurrentMonthProvider<ZuvoMediumMonth32001Traits>;

// The entry's view: the medium month view over the month document with the widget's style, opening the day
// detail (without a day) wherever no inner link takes the tap. A placeholder draws the same.
struct ZuvoMediumMonthNew32001EntryView {
    static constexpr std::string_view viewName = "ZuvoMediumMonthNew32001EntryView";

    ZuvoMediumMonthNew32001Entry entry;

    std::shared_ptr<ZVWidgetStyleModel> makeWidgetStyleModel() const;
    Platform::UI::View widgetContent() const;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A home-screen widget as the bundle declares it; its kind is also its stored kind text.
struct ZuvoMediumMonthNew32001Widget {
    std::string kind = "ZuvoMediumMonthNew32001Widget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
