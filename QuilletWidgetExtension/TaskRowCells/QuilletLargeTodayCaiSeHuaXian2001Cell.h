#pragma once

#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/TaskRowCells/RowCompletionIntent.h"

namespace quillet {

// The today variant of the decorated row for large layouts: icon, title over its marker band, gap, date or
// time. From system version 17 only the icon is the row completion button; below 17 the icon shows only in
// widget 11001. No widget builds it yet.
struct QuilletLargeTodayCaiSeHuaXian2001Cell {
    static constexpr std::string_view viewName = "QuilletLargeTodayCaiSeHuaXian2001Cell";

    ZVWidgetModel data;
    double scaleW = 0;
    double iconWH = 0;  // carried, not read
    Platform::UI::Size temSize;
    ZVWidgetStyleModel widgetStyleModel;
    Platform::UI::Color RoundedRectangleColor = Platform::UI::Color::clear();
    double fontSize = 14;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& env) const;
};

class LargeTodayCaiSeHuaXianIntent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "LargeTodayCaiSeHuaXianIntent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "LargeCaiSeHuaXianIntent"; }
};

}  // namespace quillet
