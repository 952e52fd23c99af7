#pragma once

#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/TaskRowCells/RowCompletionIntent.h"

namespace quillet {

// One task of the medium list widget (12001): mark, title, gap, time. From system version 17 the check box or
// style bar is the row completion button; a habit's icon never is.
struct QuilletMedium2001Cell {
    static constexpr std::string_view viewName = "QuilletMedium2001Cell";

    ZVWidgetModel data;
    double scaleW = 0;
    double iconWH = 0;  // carried; the row sizes its check box itself
    Platform::UI::Size temSize;
    ZVWidgetStyleModel widgetStyleModel;
    double fontSize = 14;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& env) const;
    // The check box or style bar of a task that is not drawn with its habit icon.
    Platform::UI::View completionLabel(const Platform::UI::EnvironmentValues& env) const;

    // The open check box's tint (the skin table, medium list column).
    static Platform::UI::Color accentColor(const ZVWidgetStyleModel& style);
    // 16 points on an iPad, else the screen width × 16 / 375.
    static double checkBoxSize();
};

class MediumIntent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "MediumIntent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "MediumIntent"; }
};

}  // namespace quillet
