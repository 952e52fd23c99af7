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

namespace quillet {

// One task of the large list view in a decorated skin: the skin's own check box (a habit shows its icon), the
// title over its marker band, a gap and the time. From iOS 17 the check box alone is the completion button;
// below 17 a few widget ids change the row (11001: no title; 12002: the check box 5 points to the left).
struct QuilletLargeCaiSeHuaXian2001Cell {
    static constexpr std::string_view viewName = "QuilletLargeCaiSeHuaXian2001Cell";

    ZVWidgetModel data;
    double scaleW = 0;  // both title layers move this far towards the leading edge
    double iconWH = 0;  // the check box's side
    Platform::UI::Size temSize;
    ZVWidgetStyleModel widgetStyleModel;
    Platform::UI::Color RoundedRectangleColor = Platform::UI::Color::clear();
    int64_t cellIndex = 0;  // the row's position, 0 first; picks a cycled check box
    double fontSize = 14;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // The skin's check boxes; none when the image is missing.
    std::optional<Platform::UI::Image> undoneCheckboxImage() const;
    std::optional<Platform::UI::Image> doneCheckboxImage() const;
    // The open title's colour, and the colour of a finished title, its strike line and the time.
    Platform::UI::Color titleColor() const;
    Platform::UI::Color secondaryColor() const;

private:
    Platform::UI::View checkBox(double offsetX) const;
    Platform::UI::View titleBlock(const Platform::UI::EnvironmentValues& environment, bool finished,
                                  const Platform::UI::Color& bandColor, Platform::UI::Point bandOffset,
                                  double titleX) const;
};

}  // namespace quillet
