#pragma once

#include <cstdint>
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

// One task of the medium list (12001) and date (12002) widgets in a decorated skin: icon, title over its marker
// band, gap, time. From system version 17 the icon and the title together are the row completion button.
struct QuilletMediumCaiSeHuaXian2001Cell {
    static constexpr std::string_view viewName = "QuilletMediumCaiSeHuaXian2001Cell";

    ZVWidgetModel data;
    double scaleW = 0;
    double iconWH = 0;
    Platform::UI::Size temSize;
    ZVWidgetStyleModel widgetStyleModel;
    Platform::UI::Color RoundedRectangleColor = Platform::UI::Color::clear();
    int64_t cellIndex = 0;
    double fontSize = 14;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& env) const;

    // The skin's check boxes (none when the image is missing) and text colours.
    static std::optional<Platform::UI::Image> openCheckBoxImage(const ZVWidgetStyleModel& style, int64_t cellIndex);
    static std::optional<Platform::UI::Image> doneCheckBoxImage(const ZVWidgetStyleModel& style);
    static Platform::UI::Color primaryTextColor(const ZVWidgetStyleModel& style);
    static Platform::UI::Color mutedTextColor(const ZVWidgetStyleModel& style);
};

class MediumCaiSeHuaXianIntent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "MediumCaiSeHuaXianIntent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "MediumCaiSeHuaXianIntent"; }
};

}  // namespace quillet
