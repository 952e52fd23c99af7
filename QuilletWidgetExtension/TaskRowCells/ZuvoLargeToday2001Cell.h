#pragma once

#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/TaskRowCells/RowCompletionIntent.h"

namespace quillet {

// One task of the selected-day list of the large month (33001) and large week (23001) widgets: mark, title,
// gap, time. From system version 17 the whole mark is the row completion button.
struct ZuvoLargeToday2001Cell {
    static constexpr std::string_view viewName = "ZuvoLargeToday2001Cell";

    ZVWidgetModel data;
    double scaleW = 0;
    double iconWH = 0;
    Platform::UI::Size temSize;
    ZVWidgetStyleModel widgetStyleModel;
    double fontSize = 14;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& env) const;
    Platform::UI::View mark(const Platform::UI::EnvironmentValues& env) const;

    // Open title: chText at 1 ("#031B38" on "lansehuaduo"); muted texts: the same at 0.38.
    static Platform::UI::Color primaryTextColor(const ZVWidgetStyleModel& style);
    static Platform::UI::Color mutedTextColor(const ZVWidgetStyleModel& style);
};

class Large3001TodayIntent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "Large3001TodayIntent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "Large3001TodayIntent"; }
};

}  // namespace quillet
