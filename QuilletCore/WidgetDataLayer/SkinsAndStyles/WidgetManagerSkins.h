#pragma once

#include <string_view>

// The kinds of skins.
namespace quillet::WidgetManager {

bool isSolidColorSkin(std::string_view skinId);
bool isTextureSkin(std::string_view skinId);
bool isSceneSkin(std::string_view skinId);
// 0 "blue" and "dark", 1 the other solid colours, 2 textures, 3 scenes, -1 any other id.
int getSkinType(std::string_view skinId);

}  // namespace quillet::WidgetManager
