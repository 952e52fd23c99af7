#pragma once

#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/TaskRowCells/RowCompletionIntent.h"

namespace quillet {

// One task of the large list widget (13001): built like the medium list row, with the large today row's text
// colours, its own sizes and offsets, and every title on one line.
struct QuilletLarge2001Cell {
    static constexpr std::string_view viewName = "QuilletLarge2001Cell";

    ZVWidgetModel data;
    double scaleW = 0;
    double iconWH = 0;
    Platform::UI::Size temSize;
    ZVWidgetStyleModel widgetStyleModel;
    double fontSize = 14;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& env) const;
    // The check box or style bar of a task that is not drawn with its habit icon.
    Platform::UI::View completionLabel(const Platform::UI::EnvironmentValues& env) const;

    // The open check box's tint (the skin table, large list column).
    static Platform::UI::Color accentColor(const ZVWidgetStyleModel& style);
};

class Large3001Intent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "Large3001Intent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "Large3001Intent"; }
};

}  // namespace quillet
