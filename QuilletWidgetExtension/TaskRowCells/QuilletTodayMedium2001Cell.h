#pragma once

#include <optional>
#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/TaskRowCells/RowCompletionIntent.h"

namespace quillet {

// One task of the medium month (32001) and medium week (22001) widgets: mark, title, gap, due time. From
// system version 17 the mark is the row completion button. The skin tables here are shared with the large
// today row and the medium list row.
struct QuilletTodayMedium2001Cell {
    static constexpr std::string_view viewName = "QuilletTodayMedium2001Cell";

    ZVWidgetModel data;
    double scaleW = 0;
    double iconWH = 0;
    Platform::UI::Size temSize;
    ZVWidgetStyleModel widgetStyleModel;
    double fontSize = 14;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& env) const;
    // The mark: style bar, habit icon, check box or repeat icon.
    Platform::UI::View checkBoxContent(const Platform::UI::EnvironmentValues& env) const;

    // Skin tables (whole, case-sensitive skin ids; an absent skin takes the default).
    static Platform::UI::Color doneCheckBoxTint(const ZVWidgetStyleModel& style);
    static Platform::UI::Color openCheckBoxTint(const ZVWidgetStyleModel& style);
    static Platform::UI::Color finishedTitleColor(const ZVWidgetStyleModel& style);
    static Platform::UI::Color doneBarColor(const ZVWidgetStyleModel& style);
    static Platform::UI::Color openBarColor(const ZVWidgetStyleModel& style);
    // The finished check box of the skin; none when the image is missing.
    static std::optional<Platform::UI::Image> doneCheckBoxImage(const ZVWidgetStyleModel& style);
};

class MediumTodayIntent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "MediumTodayIntent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "MediumTodayIntent"; }
};

}  // namespace quillet
