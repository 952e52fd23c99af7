#pragma once

#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/TaskRowCells/RowCompletionIntent.h"

namespace quillet {

// The today variant of the decorated row for medium layouts: icon, title over its marker band, gap, date or
// time. From system version 17 the icon and the title together are the row completion button. No widget
// builds it yet.
struct QuilletMediumTodayCaiSeHuaXian2001Cell {
    static constexpr std::string_view viewName = "QuilletMediumTodayCaiSeHuaXian2001Cell";

    ZVWidgetModel data;
    double scaleW = 0;
    double iconWH = 0;  // carried, not read
    Platform::UI::Size temSize;
    ZVWidgetStyleModel widgetStyleModel;
    Platform::UI::Color RoundedRectangleColor = Platform::UI::Color::clear();
    double fontSize = 14;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& env) const;
};

class MediumTodayCaiSeHuaXianIntent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "MediumTodayCaiSeHuaXianIntent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "MediumCaiSeHuaXianIntent"; }
};

// The decorated today rows' check boxes: the skin id followed by "widgetdone" or "widgetundone" (the generic
// pair without a skin), drawn in their own colours, 14 × 14.
Platform::UI::View decoratedTodayCheckBox(const ZVWidgetModel& task, const ZVWidgetStyleModel& style);

}  // namespace quillet
