#pragma once

#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet {

// One task of the small list view in a skin without artwork of its own: for the widget 11001 (and its
// app-intent form) a leading check box, a template image tinted by the skin (a habit shows its own icon), then
// the title; for every other widget the title alone. A finished title is struck through and faded. From iOS 17
// the check box is the completion button.
struct QuilletSmallInAppCell {
    static constexpr std::string_view viewName = "QuilletSmallInAppCell";

    ZVWidgetModel data;
    double scaleW = 0;  // the title moves this far towards the leading edge
    double iconWH = 0;  // not read: the check box has its own size
    Platform::UI::Size temSize;
    ZVWidgetStyleModel widgetStyleModel;
    double fontSize = 14;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // The title's colour: chText; "#031b38" for "dark" in the 11003 group and for "lansehuaduo".
    static Platform::UI::Color smallRowTitleColor(const ZVWidgetStyleModel& style);
    // The open check box's tint (the skin table, small list column).
    static Platform::UI::Color smallRowCheckboxColor(const ZVWidgetStyleModel& style);
    // "widgetdone" or "widgetundone" as a 16-point template image, tinted, 5 points to the right.
    Platform::UI::View smallRowCheckbox() const;
};

}  // namespace quillet
