/*
 * Checks the open and finished check-box colours against expected values written out per skin and
 * row. Style rows from the support header carry fixed chPrimary and chText values, so a tint equal
 * to chPrimary shows that no skin colour applied. Tests that need another stored colour change
 * their own copy of the style.
 */
#include "QuilletWidgetExtension/TaskRowCells/RowColors.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"

namespace quillet {
namespace {

using namespace rowtest;
using Platform::UI::Color;

TEST(RowColors, OpenCheckBoxTintsPerRow) {
    struct Case {
        std::optional<std::string> skin;
        // One expected tint for each AccentRow value, so a new kind of row needs a column here.
        Color medium, large, date, small;
    };
    const Color primary = UIColor(kPrimary);
    // The cases cover a row's exception, the shared table and chPrimary. Astronaut with a capital
    // must fall back to chPrimary because skin ids match by case, while astronaut gives #FFAE00.
    const Case cases[] = {
        {std::nullopt, primary, primary, primary, primary},
        {"Galaxy", primary, primary, primary, UIColor("#FFF0A4")},
        {"goldengate", UIColor("#5C8DFF"), UIColor("#031B38"), UIColor("#5C8DFF"), UIColor("#031B38")},
        {"lighthouse", UIColor("#5C8DFF"), UIColor("#031B38"), UIColor("#5C8DFF"), UIColor("#031B38")},
        {"lansehuaduo", UIColor("#031B38"), UIColor("#031B38"), UIColor("#0091FF"), UIColor("#0894FF")},
        {"caihongxiangrikui", UIColor("#031B38").withAlpha(0.48), UIColor("#031B38").withAlpha(0.48),
         UIColor("#031B38").withAlpha(0.48), UIColor("#031B38").withAlpha(0.48)},
        {"astronaut", UIColor("#FFAE00"), UIColor("#FFAE00"), UIColor("#FFAE00"), UIColor("#FFAE00")},
        {"dark", UIColor("#FFFFFF"), UIColor("#FFFFFF"), UIColor("#FFFFFF"), UIColor("#FFFFFF")},
        {"springouting", UIColor("#07B3D5"), UIColor("#07B3D5"), UIColor("#07B3D5"), UIColor("#07B3D5")},
        {"grasspuppy", UIColor("#75AE11"), UIColor("#75AE11"), UIColor("#75AE11"), UIColor("#031B38")},
        {"Blossom", primary, primary, primary, UIColor("#D57B7E").withAlpha(0.6)},
        {"FloralWhisper", primary, primary, primary, UIColor("#83B27C").withAlpha(0.6)},
        {"Astronaut", primary, primary, primary, primary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin.value_or("(none)"));
        auto style = styleRow(c.skin);
        EXPECT_EQ(listRowAccentColor(style, AccentRow::mediumList), c.medium);
        EXPECT_EQ(listRowAccentColor(style, AccentRow::largeList), c.large);
        EXPECT_EQ(listRowAccentColor(style, AccentRow::dateMedium), c.date);
        EXPECT_EQ(listRowAccentColor(style, AccentRow::smallList), c.small);
    }
}

TEST(RowColors, OpenCheckBoxKeepsAnEightDigitPrimaryAlpha) {
    auto style = styleRow("Galaxy");
    // Galaxy has no colour for the medium list, so chPrimary is used. Its first two digits are the
    // alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    style.chPrimary = "#803875F7";
    EXPECT_DOUBLE_EQ(listRowAccentColor(style, AccentRow::mediumList).alpha, 128.0 / 255);
}

TEST(RowColors, SecondaryTextColor) {
    EXPECT_EQ(rowSecondaryTextColor(styleRow("lansehuaduo")), UIColor("#031b38").withAlpha(0.2));
    EXPECT_EQ(rowSecondaryTextColor(styleRow("sky")), UIColor(kText).withAlpha(0.38));
    auto noText = styleRow(std::nullopt);
    // An absent chText reads as opaque white, and the 0.38 still applies to it.
    noText.chText.reset();
    EXPECT_EQ(rowSecondaryTextColor(noText), Color::white().withAlpha(0.38));
}

}  // namespace
}  // namespace quillet
