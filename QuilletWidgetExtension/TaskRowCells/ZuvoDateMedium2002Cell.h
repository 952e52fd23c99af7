#pragma once

#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/TaskRowCells/RowCompletionIntent.h"

namespace quillet {

// One task of the medium date widget (12002): check box or habit icon, title, gap, time. From system version
// 17 the check box is the row completion button; a habit's icon never is.
struct ZuvoDateMedium2002Cell {
    static constexpr std::string_view viewName = "ZuvoDateMedium2002Cell";

    ZVWidgetModel data;
    double scaleW = 0;
    double iconWH = 0;
    Platform::UI::Size temSize;
    ZVWidgetStyleModel widgetStyleModel;
    double fontSize = 14;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& env) const;

    // The open check box's tint: the medium list table, but "#0091FF" on "lansehuaduo".
    static Platform::UI::Color accentColor(const ZVWidgetStyleModel& style);
};

class DateMediumIntent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "DateMediumIntent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "DateMediumIntent"; }
};

}  // namespace quillet
