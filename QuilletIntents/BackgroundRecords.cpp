/*
 * Works out which skins a widget prefers and describes the built-in ones. Preferred ids are the
 * caller's defaults merged with a comma-separated text from the app group settings. A built-in
 * record starts as a cover skin, and known ids then overwrite parts of it; its display name comes
 * from the localised texts.
 */
#include "QuilletIntents/BackgroundRecords.h"

#include <algorithm>

#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/Text.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"

namespace quillet {

std::vector<std::string> preferredSkinIDs(const std::string& settingsKey, const std::vector<std::string>& defaults) {
    auto stored = appGroupDefaults().string(settingsKey);
    if (!stored) return defaults;
    std::vector<std::string> ids;
    auto add = [&ids](std::string_view id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
    };
    for (const auto& id : defaults) add(id);
    std::string_view rest = *stored;
    // The last piece has no comma after it, so the flag is set before the piece is taken and the
    // loop ends after adding it. For "blue, ,mint" the pieces are "blue", a blank one that is
    // dropped, and "mint".
    for (bool last = false; !last;) {
        auto comma = rest.find(',');
        last = comma == std::string_view::npos;
        auto piece = Platform::Text::trimmingWhitespaceAndNewlines(rest.substr(0, comma));
        if (!piece.empty()) add(piece);
        if (!last) rest.remove_prefix(comma + 1);
    }
    return ids;
}

ZVWidgetBackgroundModel builtInBackgroundRecord(const std::string& skinID) {
    const std::string& x = skinID;
    // These values are the complete answer for an unknown id, with its colours left unset. The
    // helpers below change just what differs.
    ZVWidgetBackgroundModel record{.skinID = x,
                                   .widgetThemeBgImage = "widget_" + x + "_currentWidgetId_bgimage",
                                   .coverImg = "widget_" + x + "_11001_coverimage",
                                   .themeType = 4,
                                   .isLight = true,
                                   .showName = skinDisplayName(x)};
    auto colours = [&record](const char* primary, const char* text, const char* background) {
        record.chPrimary = primary;
        record.chText = text;
        record.widgetBgColor = background;
    };
    // A plain colour skin has no background image, but it keeps the cover name set above.
    auto solid = [&](const char* primary, const char* text, const char* background, bool light) {
        colours(primary, text, background);
        record.themeType = 0;
        record.widgetThemeBgImage = "";
        record.isLight = light;
    };
    // The cover is passed apart from the size stem because the two can differ: pinkScene1 uses the
    // sakura cover but its own id in the size images. The theme background name and the light flag
    // stay as set above.
    auto scene = [&](const char* primary, const char* background, const std::string& cover,
                     const std::string& sizeStem) {
        colours(primary, "#031B38", background);
        record.themeType = 3;
        record.coverImg = cover;
        record.widgetBgSmall = "skin_widget_small_" + sizeStem;
        record.widgetBgLagre = "skin_widget_large_" + sizeStem;
        record.widgetBgMedium = "skin_widget_medium_" + sizeStem;
    };
    // Ids are compared exactly, including case, so "Dark" matches no branch and stays a cover
    // skin.
    if (x == "RainyGlow") {
        colours("#FFFFFF", "#FFFFFF", "#000000");
    } else if (x == "Galaxy") {
        colours("#FFF0A4", "#FFFFFF", "#000000");
        record.isLight = false;
    } else if (x == "blue") {
        solid("#0091FF", "#031B38", "#F1F4F6", true);
    } else if (x == "white") {
        solid("#0091FF", "#000000", "#FFFFFF", true);
    } else if (x == "dark" || x == "black") {
        solid("#0A84FF", "#FFFFFF", "#000000", false);
    } else if (x == "sunflower") {
        scene("#079D97", "#DBF2FB", "skin_cover_sunflower", "sunflower");
    } else if (x == "pinkScene1") {
        scene("#F95C8F", "#FFF8FB", "skin_cover_sakura", "pinkScene1");
    }
    return record;
}

// The lookup gives the key itself back when there is no translation, so an equal result selects
// the bare id.
std::string skinDisplayName(const std::string& skinID) {
    std::string key = "WidgetEditName_" + skinID + "Title";
    std::string text = Platform::Localization::localizedString(key);
    return text == key ? skinID : text;
}

}  // namespace quillet
