#pragma once

#include "Platform/UI/Color.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

// Colours the list rows share. Skin ids match as whole, case-sensitive texts; an absent skin matches none.
// Hex texts become colours through UIColor, so an absent style colour is opaque white.

// The check box of a finished task: chText at alpha 0.38; "#031b38" at 0.2 on "lansehuaduo".
Platform::UI::Color rowSecondaryTextColor(const ZVWidgetStyleModel& style);

// The rows whose open check box follows the skin table; they differ in a few skins.
enum class AccentRow { mediumList, largeList, dateMedium, smallList };

// The open check box's tint: the skin's colour from the table, else chPrimary as stored (its own alpha).
Platform::UI::Color listRowAccentColor(const ZVWidgetStyleModel& style, AccentRow row);

}  // namespace quillet
