#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/UI/Color.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVZuvoWidgetSpecialStyle.h"

namespace quillet {

// The special style of the row's skin (its skin id, or the empty text when it has none), or none.
std::optional<ZVZuvoWidgetSpecialStyle> specialStyleForSkin(const ZVWidgetStyleModel& row);

// The unticked check-box image of the row at `index` (its position in its list, 0 or more) for a skin with a
// special style; none for any other skin.
std::optional<std::string> specialStyleUndoneIconName(const ZVWidgetStyleModel& row, int64_t index);

// The colour of a text element in the row's special style (isLarge matters for row texts only); none for a
// skin without one.
std::optional<Platform::UI::Color> specialStyleColor(const ZVWidgetStyleModel& row, SpecialStyleElement element,
                                                     bool isLarge);

}  // namespace quillet
