/*
 * Finds the special style that belongs to a row's skin and derives from it the unticked check-box
 * image name and the colour of a text element. Both derivations call specialStyleForSkin first and
 * pass its none on, so a skin outside the table gets neither an icon nor a colour. The row is only
 * read.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"

namespace quillet {

std::optional<ZVZuvoWidgetSpecialStyle> specialStyleForSkin(const ZVWidgetStyleModel& row) {
    const auto& table = specialStyleTable();
    auto it = table.find(row.skinId.value_or(""));
    if (it == table.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> specialStyleUndoneIconName(const ZVWidgetStyleModel& row, int64_t index) {
    auto style = specialStyleForSkin(row);
    // The lookup turns an absent skin id into the empty text, so a found style alone does not
    // prove that skinId is set; the second test protects the dereferences below.
    if (!style || !row.skinId) return std::nullopt;
    if (style->undoneIcon) return style->undoneIcon;
    if (*row.skinId == "BlackButtons") {
        static const char* const icons[] = {"BlackButtonswidgetundone_1", "BlackButtonswidgetundone_2",
                                            "BlackButtonswidgetundone_3"};
        // Index 4 gives (1 + 3) % 3 = 1, the second icon; -1 gives (-1 + 3) % 3 = 2, the third.
        return icons[((index % 3) + 3) % 3];  // rows count from 0; a negative index still picks an icon
    }
    return *row.skinId + "widgetundone";
}

std::optional<Platform::UI::Color> specialStyleColor(const ZVWidgetStyleModel& row, SpecialStyleElement element,
                                                     bool isLarge) {
    auto style = specialStyleForSkin(row);
    if (!style) return std::nullopt;
    std::string hex = style->mainHex;
    double alpha = 1;
    switch (element) {
        case SpecialStyleElement::title:
            alpha = style->titleAlpha;
            break;
        case SpecialStyleElement::number:
            alpha = style->numberAlpha;
            break;
        case SpecialStyleElement::empty:
            hex = style->emptyHex;
            alpha = style->emptyAlpha;
            break;
        case SpecialStyleElement::addTaskButton:
            alpha = style->addTaskButtonAlpha;
            break;
        case SpecialStyleElement::detail:
            alpha = style->detailAlpha;
            break;
        case SpecialStyleElement::cellText:
            alpha = isLarge ? style->largeCellTextAlpha : style->cellTextAlpha;
            break;
        case SpecialStyleElement::completedText:
            if (isLarge) {
                // Colour and opacity fall back separately, so a style may replace just one of them
                // for the large size.
                hex = style->largeCompletedHex.value_or(style->mainHex);
                alpha = style->largeCompletedTextAlpha.value_or(style->completedTextAlpha);
            } else {
                alpha = style->completedTextAlpha;
            }
            break;
    }
    return UIColor(hex).withAlpha(alpha);
}

}  // namespace quillet
