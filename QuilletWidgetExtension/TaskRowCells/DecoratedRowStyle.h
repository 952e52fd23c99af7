#pragma once

#include <string>

#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

// What the decorated-skin rows share: their text colours and the title stack with its marker band. Skin ids
// match as whole, case-sensitive texts; an absent skin matches none.

// The medium and small decorated rows (their tables differ in a few skins).
enum class DecoratedRow { medium, small };

// The skin's entry in the rows' colour table, then the special style of the skin when it has one: its main
// colour at the large-cell (medium row) or cell (small row) text alpha.
Platform::UI::Color decoratedPrimaryTextColor(const ZVWidgetStyleModel& style, DecoratedRow row);
// The skin's entry, then the special style's completed-text colour when it gives one.
Platform::UI::Color decoratedMutedTextColor(const ZVWidgetStyleModel& style, DecoratedRow row);

// The decorated today rows' colours: "#121212" ("caisehuaxian", "jianyuebiji"), "#FFFFFF" ("yekongxingqiu",
// "merrychrismas") or "#031B38"; the muted colour is the same at alpha 0.38.
Platform::UI::Color decoratedTodayPrimaryTextColor(const ZVWidgetStyleModel& style);
Platform::UI::Color decoratedTodayMutedTextColor(const ZVWidgetStyleModel& style);

// The band behind a finished title: "#774EFC" at 0.3 on "caisehuaxian", else clear.
Platform::UI::Color finishedBandColor(const ZVWidgetStyleModel& style);

// The marker band layer: the title in the clear colour (it only gives the band its width) over a rounded
// rectangle (radius 7.5, continuous corners, 10 high) in the band colour, moved by bandShiftX inside; inset on
// its leading edge by minus scaleW, in a leading-aligned frame, moved by the offset.
Platform::UI::View markerBand(const std::string& title, const Platform::UI::Font& font,
                              const Platform::UI::Color& bandColor, double scaleW, double bandShiftX,
                              Platform::UI::Point offset);
// The two layers on top of each other, centred.
Platform::UI::View titleStack(const Platform::UI::View& band, const Platform::UI::View& title);

}  // namespace quillet
