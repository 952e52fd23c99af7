/*
 * Answers which kind a skin id belongs to by looking it up in the fixed id arrays, so an id added
 * there changes these answers with no edit here.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"

namespace quillet {

bool WidgetManager::isSolidColorSkin(std::string_view skinId) {
    return skinSetContains(solidColorSkinIDs, skinId);
}

bool WidgetManager::isTextureSkin(std::string_view skinId) {
    return skinSetContains(textureSkinIDs, skinId);
}

bool WidgetManager::isSceneSkin(std::string_view skinId) {
    return skinSetContains(sceneSkinIDs, skinId);
}

int WidgetManager::getSkinType(std::string_view skinId) {
    // The arrays share no id, so the order of the three checks does not affect the result.
    if (isSolidColorSkin(skinId)) return skinId == "blue" || skinId == "dark" ? 0 : 1;
    if (isTextureSkin(skinId)) return 2;
    if (isSceneSkin(skinId)) return 3;
    return -1;
}

}  // namespace quillet
