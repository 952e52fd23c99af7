/*
 * Checks what the decorated rows draw for each skin: the names and tints of their check boxes,
 * their text colours, and the title stack with its band. Check boxes and colours are reached
 * through the static functions of one medium and one small cell, so the tests cover the path the
 * cells really use. The title stack is tested directly through decoratedTitleStack, by reading the
 * modifiers of its two layers. Tests that look up images create a TestEnvironment first.
 */
#include "QuilletWidgetExtension/TaskRowCells/DecoratedRowStyle.h"

#include <gtest/gtest.h>

#include "Platform/UI/Assets.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCellCaiSeHuaXian.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;
using Medium = QuilletMediumCaiSeHuaXian2001Cell;
using Small = QuilletSmallInAppCellCaiSeHuaXian;

// Turns a missing image into a text, so that tables can expect an absence like any name and a
// failure prints something readable.
std::string nameOf(const std::optional<Platform::UI::Image>& image) {
    return image ? image->name() : "(none)";
}

// The pixel colour at the middle of an image, or 0 when there is none.
uint32_t middlePixel(const std::optional<Platform::UI::Image>& image) {
    // An image can be present without a bitmap, so both are tested before either is read.
    if (!image || !image->bitmap()) return 0;
    return image->bitmap()->argbAt(image->pixelWidth() / 2, image->pixelHeight() / 2);
}

// Whether the image has opaque pixels and every one of them has the colour.
bool everyVisiblePixelIs(const std::optional<Platform::UI::Image>& image, uint32_t rgb) {
    if (!image || !image->bitmap()) return false;
    const auto& bitmap = *image->bitmap();
    // Stays false when no pixel is fully opaque, so a blank image fails instead of passing for
    // lack of a counterexample.
    bool any = false;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            uint32_t p = bitmap.argbAt(x, y);
            // The top byte of an ARGB value is its alpha; only 0xFF, fully opaque, is compared.
            if (p >> 24 != 0xFF) continue;  // partly transparent edges carry rounding
            // Masks the alpha away: 0xFFFFF0A4 becomes 0xFFF0A4, which can be compared with a
            // plain RGB value.
            if ((p & 0xFFFFFF) != rgb) return false;
            any = true;
        }
    }
    return any;
}

TEST(DecoratedRowStyle, CheckBoxNamesOfTheTwoRows) {
    testing::TestEnvironment test;
    struct Case {
        std::optional<std::string> skin;
        std::string mediumOpen, mediumDone, smallOpen, smallDone;
    };
    // The two rows part on some skins. For "caihongxiangrikui" the medium row falls back to the
    // generic finished box, and for "lansehuaduo" to the generic open one, while the small row
    // uses the skin's own images for both. "Galaxy" and "yekongxingqiu" show generic names where
    // the generic image is tinted, so a name alone does not prove the look; TintedCheckBoxes
    // checks the colours.
    const Case cases[] = {
        {std::nullopt, "widgetundone", "widgetdone", "widgetundone", "widgetdone"},
        {"caisehuaxian", "caisehuaxianwidgetundone", "caisehuaxianwidgetdone", "caisehuaxianwidgetundone",
         "caisehuaxianwidgetdone"},
        {"CozyChristmas", "CozyChristmaswidgetundone", "CozyChristmaswidgetdone", "CozyChristmaswidgetundone",
         "CozyChristmaswidgetdone"},
        {"caihongxiangrikui", "caihongxiangrikuiwidgetundone", "widgetdone", "caihongxiangrikuiwidgetundone",
         "caihongxiangrikuiwidgetdone"},
        {"lansehuaduo", "widgetundone", "lansehuaduowidgetdone", "lansehuaduowidgetundone", "lansehuaduowidgetdone"},
        {"Galaxy", "widgetundone", "Galaxywidgetdone", "widgetundone", "Galaxywidgetdone"},
        {"yekongxingqiu", "widgetundone", "widgetdone", "widgetundone", "widgetdone"},
        // A skin without images of its own: the small row looks up its own names, which are missing.
        {"sky", "widgetundone", "widgetdone", "(none)", "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin.value_or("(none)"));
        auto style = styleRow(c.skin);
        // The index matters for special styles, whose open icons cycle; for these skins 0 is
        // enough.
        EXPECT_EQ(nameOf(Medium::openCheckBoxImage(style, 0)), c.mediumOpen);
        EXPECT_EQ(nameOf(Medium::doneCheckBoxImage(style)), c.mediumDone);
        EXPECT_EQ(nameOf(Small::openCheckBoxImage(style, 0)), c.smallOpen);
        EXPECT_EQ(nameOf(Small::doneCheckBoxImage(style)), c.smallDone);
    }
}

TEST(DecoratedRowStyle, TintedCheckBoxes) {
    testing::TestEnvironment test;
    auto galaxy = styleRow("Galaxy");
    auto night = styleRow("yekongxingqiu");
    // "Galaxy" tints only its open box, in the same colour for both rows.
    EXPECT_TRUE(everyVisiblePixelIs(Medium::openCheckBoxImage(galaxy, 0), 0xFFF0A4));
    EXPECT_TRUE(everyVisiblePixelIs(Small::openCheckBoxImage(galaxy, 0), 0xFFF0A4));
    // "yekongxingqiu" has no pictures of its own here, so open and finished boxes of both rows are
    // the generic ones in white.
    for (const auto& image : {Medium::openCheckBoxImage(night, 0), Medium::doneCheckBoxImage(night),
                              Small::openCheckBoxImage(night, 0), Small::doneCheckBoxImage(night)}) {
        EXPECT_TRUE(everyVisiblePixelIs(image, 0xFFFFFF));
    }
    // Galaxy's finished box is its own picture, in its own colours.
    auto own = Platform::UI::Assets::image("Galaxywidgetdone");
    // middlePixel gives 0 for a missing image, so without this check two missing pictures would
    // compare equal and the test would pass on nothing.
    ASSERT_TRUE(own);
    EXPECT_EQ(middlePixel(Medium::doneCheckBoxImage(galaxy)), middlePixel(own));
    EXPECT_EQ(middlePixel(Small::doneCheckBoxImage(galaxy)), middlePixel(own));
}

TEST(DecoratedRowStyle, WithoutTheGenericImageTheTintedBoxesAreNone) {
    testing::TestEnvironment test;
    // Points image lookup at a directory this test never creates. The tinted boxes are made from
    // the generic image, so without it the result must be empty rather than an untinted or blank
    // picture.
    test.env().resourceDirectory = test.root() / "no-resources";
    EXPECT_FALSE(Medium::openCheckBoxImage(styleRow("yekongxingqiu"), 0));
    EXPECT_FALSE(Small::openCheckBoxImage(styleRow("Galaxy"), 0));
}

TEST(DecoratedRowStyle, SpecialStyleOpenIconsCycleByIndex) {
    testing::TestEnvironment test;
    auto style = styleRow("BlackButtons");
    // Three icons repeat, numbered from 1: index 0 gives _1, index 2 gives _3, and index 3 starts
    // again at _1. The fourth entry is there to show the wrap.
    const char* expected[] = {"BlackButtonswidgetundone_1", "BlackButtonswidgetundone_2", "BlackButtonswidgetundone_3",
                              "BlackButtonswidgetundone_1"};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(nameOf(Medium::openCheckBoxImage(style, index)), expected[index]);
        EXPECT_EQ(nameOf(Small::openCheckBoxImage(style, index)), expected[index]);
    }
    auto special = specialStyleForSkin(style);
    // Guards the read of doneIcon just below.
    ASSERT_TRUE(special);
    // The rows differ in the finished box: the medium row prefers the special style's own icon and
    // uses the skin's name only when none is given, while the small row goes by the skin's name
    // regardless.
    EXPECT_EQ(nameOf(Medium::doneCheckBoxImage(style)), special->doneIcon.value_or("BlackButtonswidgetdone"));
    EXPECT_EQ(nameOf(Small::doneCheckBoxImage(style)), "BlackButtonswidgetdone");
}

TEST(DecoratedRowStyle, TextColoursOfTheTwoRows) {
    using Platform::UI::Color;
    struct Case {
        std::optional<std::string> skin;
        Color mediumPrimary, mediumMuted, smallPrimary, smallMuted;
    };
    auto c = [](const char* hex, double alpha) { return UIColor(hex).withAlpha(alpha); };
    // "sky" has no entry in the colour table, so it must match the case without a skin. The other
    // skins include those where the rows differ: "merrychrismas" mutes the medium row to 0.38 but
    // leaves the small one at full white, and "BakeryShop" changes even the hue of the medium
    // row's muted text.
    const Case cases[] = {
        {std::nullopt, c("#031B38", 1), c("#031B38", 0.38), c("#031B38", 1), c("#031B38", 0.38)},
        {"sky", c("#031B38", 1), c("#031B38", 0.38), c("#031B38", 1), c("#031B38", 0.38)},
        {"caisehuaxian", c("#121212", 1), c("#121212", 0.38), c("#121212", 1), c("#121212", 0.38)},
        {"merrychrismas", c("#FFFFFF", 1), c("#FFFFFF", 0.38), c("#FFFFFF", 1), c("#FFFFFF", 1)},
        {"BakeryShop", c("#8B3505", 1), c("#FFFFFF", 0.38), c("#8B3505", 0.87), c("#8B3505", 0.87)},
        {"StickyNotes", c("#131140", 0.87), c("#131140", 0.38), c("#131140", 0.87), c("#131140", 0.38)},
        {"ChristmasCheer", c("#FFFFFF", 1), c("#FFFFFF", 0.38), c("#FFFFFF", 0.87), c("#FFFFFF", 0.38)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.skin.value_or("(none)"));
        auto style = styleRow(k.skin);
        EXPECT_EQ(Medium::primaryTextColor(style), k.mediumPrimary);
        EXPECT_EQ(Medium::mutedTextColor(style), k.mediumMuted);
        EXPECT_EQ(Small::primaryTextColor(style), k.smallPrimary);
        EXPECT_EQ(Small::mutedTextColor(style), k.smallMuted);
    }
}

TEST(DecoratedRowStyle, SpecialStyleColoursReplaceTheTable) {
    // Walks the whole special style table, so a skin added there is checked without a change to
    // this test.
    for (const auto& [skin, special] : specialStyleTable()) {
        SCOPED_TRACE(skin);
        auto style = styleRow(skin);
        // The rows share the main colour and differ only in alpha: large-cell text for the medium
        // row, cell text for the small one.
        EXPECT_EQ(Medium::primaryTextColor(style), UIColor(special.mainHex).withAlpha(special.largeCellTextAlpha));
        EXPECT_EQ(Small::primaryTextColor(style), UIColor(special.mainHex).withAlpha(special.cellTextAlpha));
        // Finished text has a single alpha, so one expected colour serves both rows.
        auto muted = UIColor(special.mainHex).withAlpha(special.completedTextAlpha);
        EXPECT_EQ(Medium::mutedTextColor(style), muted);
        EXPECT_EQ(Small::mutedTextColor(style), muted);
    }
}

// Every decorated row draws its title with the one helper: the table covers the looks the rows ask of it, and
// checks the text's modifiers in order and where its band sits.
TEST(DecoratedRowStyle, TitleStackLooks) {
    using UI::Point;
    const auto muted = UI::Color::black().opacity(0.38);
    const auto white = UI::Color::white();
    struct Case {
        std::string name;
        DecoratedTitle look;
        // The names in the order they are applied. An absent offset adds no modifier, whereas a
        // given offset of (0, 0) does, as in "open, not framed"; the strike brings the line limit
        // with it.
        std::vector<std::string> textModifiers;
    } cases[] = {
        {"finished, struck, moved",
         {.font = UI::Font::system(14),
          .color = muted,
          .strike = std::pair(true, muted),
          .offset = Point{3, 0},
          .bandColor = white,
          .bandShiftX = 5,
          .bandOffset = {-3, 4}},
         {"font", "foregroundColor", "strikethrough", "lineLimit", "padding", "offset"}},
        {"finished look on an open task: the line hidden",
         {.font = UI::Font::system(14),
          .color = muted,
          .strike = std::pair(false, muted),
          .offset = Point{3, 0},
          .bandOffset = {-3, 4}},
         {"font", "foregroundColor", "strikethrough", "lineLimit", "padding", "offset"}},
        {"open, framed, moved",
         {.font = UI::Font::system(14),
          .color = white,
          .leadingFrame = true,
          .offset = Point{6, 0},
          .bandOffset = {0, 4}},
         {"font", "foregroundColor", "padding", "frame", "offset"}},
        {"open, not framed",
         {.font = UI::Font::system(14), .color = white, .offset = Point{0, 0}},
         {"font", "foregroundColor", "padding", "offset"}},
        {"finished, not moved",
         {.font = UI::Font::system(14), .color = muted, .strike = std::pair(true, muted), .bandOffset = {0, 4}},
         {"font", "foregroundColor", "strikethrough", "lineLimit", "padding"}},
        {"open, framed, not moved",
         {.font = UI::Font::system(14), .color = white, .leadingFrame = true, .bandOffset = {0, 4}},
         {"font", "foregroundColor", "padding", "frame"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stack = decoratedTitleStack("Buy milk", 2, c.look);
        // The helpers below take the stack apart into title and band, so any other kind of view
        // ends the test here.
        ASSERT_EQ(stack.kind(), UI::ViewKind::ZStack);
        auto text = visibleTitle(stack);
        EXPECT_EQ(UI::modifierNames(text), c.textModifiers);
        EXPECT_EQ(foreground(text), c.look.color);
        // The scaleW of 2 passed above, negated.
        EXPECT_EQ(leadingPadding(text), -2);
        // An absent offset reads as zero here, so this line alone cannot tell it from a given
        // zero; the modifier names above do.
        EXPECT_EQ(offsetOf(text), c.look.offset.value_or(Point{}));
        EXPECT_EQ(strike(text).has_value(), c.look.strike.has_value());
        // A hidden strike still counts as present: the pair exists and its first value is false,
        // which is how an open task in the finished look differs from one in the open look.
        if (c.look.strike) {
            EXPECT_EQ(strike(text)->active, c.look.strike->first);
        }
        auto layer = band(stack);
        EXPECT_EQ(offsetOf(layer), c.look.bandOffset);
        // The band's own text must stay clear, or the title would appear twice.
        EXPECT_EQ(foreground(layer), UI::Color::clear());
        EXPECT_EQ(bandColor(stack), c.look.bandColor);
    }
    // The text may have a font of its own; the band keeps the row's, so that it measures the same title.
    auto own = decoratedTitleStack("Buy milk", 2, {.font = UI::Font::system(14), .textFont = UI::Font::system(15)});
    // The two fonts differ on purpose, 15 for the text and 14 for the band, so a mix-up between
    // the layers would show.
    EXPECT_EQ(fontOf(visibleTitle(own)), UI::Font::system(15));
    EXPECT_EQ(fontOf(band(own)), UI::Font::system(14));
}

}  // namespace
}  // namespace quillet
