/*
 * Turns a widget ID into a style row that is ready to draw, by completing the stored row or a new
 * one in place. The steps build on each other: the ID sets the size and category, the skin is
 * normalised, the skin then settles the image and lightness, and these choose the colours for
 * blank fields.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394StyleModel.h"

#include "Platform/Foundation/Text.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetDataBaseManger.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Colors.h"

namespace quillet {

namespace {

struct DefaultColors {
    const char* background;
    const char* text;
    const char* primary;
};

// The colours a row without its own takes, by skin and lightness; the completions chart has its own text and
// primary colours on light skins.
DefaultColors defaultColors(const std::string& skinId, bool isLight, bool isCompletionsChart) {
    // The named skins are tested before lightness, so "dark" and "blue" keep their backgrounds
    // whatever isLight says.
    if (skinId == "dark") return {"#000000", "#FFFFFF", "#0A84FF"};
    const char* text = isCompletionsChart ? "#031B38" : "#152033";
    const char* primary = isCompletionsChart ? "#0091FF" : "#1479FF";
    if (skinId == "blue") return {"#F1F4F6", text, primary};
    if (skinId == "white" || isLight) return {"#FFFFFF", text, primary};
    return {"#111318", "#FFFFFF", "#FFFFFF"};
}

// Treats a missing value and one of only whitespace alike; other text stays exactly as it is,
// untrimmed.
void fillWhenBlank(std::optional<std::string>& field, const char* value) {
    if (!isNonBlank(field)) field = value;
}

}  // namespace

std::shared_ptr<ZVWidgetStyleModel> v394StyleModel(const std::string& widgetID) {
    auto row = ZVWidgetDataBaseManger::shared().storedStyleRow(widgetID);
    // Remembered now, because row is no longer null after the next line.
    const bool stored = row != nullptr;
    if (!stored) row = std::make_shared<ZVWidgetStyleModel>();

    row->widgetid = widgetID;
    row->widgeSizeType = widgetID == "11004" ? 1 : 2;
    row->widgetCategoryId = (widgetID == "42003" || widgetID == "42004") ? 4 : widgetID == "22002" ? 2 : 1;
    // Limited to a new row so that a stored choice to hide completed tasks survives.
    if (!stored && widgetID == "22002") row->showCompletedTask = true;

    std::string skinId(Platform::Text::trimmingWhitespaceAndNewlines(row->skinId.value_or("")));
    if (skinId.empty()) skinId = "white";
    row->skinId = skinId;
    // Other skins keep their stored image and lightness; a solid skin besides these two also keeps
    // its stored isLight.
    if (WidgetManager::isSolidColorSkin(skinId)) {
        row->widgetThemeBgImage.reset();
        if (skinId == "white") row->isLight = true;
        if (skinId == "dark") row->isLight = false;
    }

    auto colors = defaultColors(skinId, row->isLight, widgetID == "42003");
    fillWhenBlank(row->widgetBgColor, colors.background);
    fillWhenBlank(row->chText, colors.text);
    fillWhenBlank(row->chPrimary, colors.primary);
    return row;
}

}  // namespace quillet
