#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Platform/UI/Color.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/ViewFwd.h"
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

// A decorated row's title over its marker band: what the rows' looks differ in.
struct DecoratedTitle {
    Platform::UI::Font font;                     // the band's, and the text's unless textFont is given
    std::optional<Platform::UI::Font> textFont;  // the text's own font
    Platform::UI::Color color;
    // The finished look: struck through (whether the line shows, its colour) and kept to one line.
    std::optional<std::pair<bool, Platform::UI::Color>> strike;
    bool leadingFrame = false;                  // the text in a leading-aligned frame
    std::optional<Platform::UI::Point> offset;  // the text's, after its leading inset
    Platform::UI::Color bandColor = Platform::UI::Color::clear();
    double bandShiftX = 0;
    Platform::UI::Point bandOffset;
};
// The text (font, colour, strike and one line, inset on its leading edge by minus scaleW, frame, offset, each
// only when given, in that order) stacked on its marker band.
Platform::UI::View decoratedTitleStack(const std::string& title, double scaleW, const DecoratedTitle& look);

}  // namespace quillet
