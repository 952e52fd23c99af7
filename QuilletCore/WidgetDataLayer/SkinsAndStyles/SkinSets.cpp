/*
 * Turns a skin id and its configured names into one ordered list of image names. The configured
 * names go in first, a scene skin's generated names behind them, and a single loop then trims and
 * filters both groups alike. Since that loop keeps the earlier of two equal names for scene skins,
 * the order built before it decides the result.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"

#include "Platform/Foundation/Text.h"

namespace quillet {

std::vector<std::string> skinImageNameCandidates(std::string_view skinId, const std::optional<std::string>& medium,
                                                 const std::optional<std::string>& large,
                                                 const std::optional<std::string>& small) {
    const bool mediumFirst = skinSetContains(mediumFirstSkinIDs, skinId);
    std::vector<std::optional<std::string>> names =
        mediumFirst ? std::vector{medium, large, small} : std::vector{large, medium, small};

    const bool scene = skinSetContains(sceneSkinIDs, skinId);
    if (scene) {
        // The suffix is the id itself except for two ids: "orangeScene" gives
        // "skin_widget_large_river". For "autumn" only the prefix of the large name differs.
        std::string suffix = skinId == "orangeScene"     ? "river"
                             : skinId == "green2Texture" ? "gree2Texture"
                                                         : std::string(skinId);
        std::string largeName = (skinId == "autumn" ? "skin_widget_lagre_" : "skin_widget_large_") + suffix;
        std::string mediumName = "skin_widget_medium_" + suffix;
        if (mediumFirst) {
            names.insert(names.end(), {mediumName, largeName});
        } else {
            names.insert(names.end(), {largeName, mediumName});
        }
        names.push_back("skin_widget_small_" + suffix);
    }

    std::vector<std::string> candidates;
    for (const auto& name : names) {
        // Absent and blank names are both skipped, so a skin without generated names may end with
        // an empty list.
        if (!name) continue;
        auto trimmed = Platform::Text::trimmingWhitespaceAndNewlines(*name);
        if (trimmed.empty()) continue;
        // Only scene skins drop repeats; the configured names of other skins stay as given.
        if (scene && std::find(candidates.begin(), candidates.end(), trimmed) != candidates.end()) continue;
        candidates.emplace_back(trimmed);
    }
    return candidates;
}

}  // namespace quillet
