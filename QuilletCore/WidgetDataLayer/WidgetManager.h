#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

// The data layer's class-level operations: it reads, caches and rewrites the phone app's task documents,
// records completions, reloads widget timelines by kind and holds the process-wide locks of these
// read-modify-write cycles. Its operations are implemented by concern in WidgetManager*.cpp files.
class WidgetManager {
public:
    WidgetManager() = delete;

    // --- Task document readers and caches ---

    // --- Repeat occurrences ---

    // --- Perfect-day home launch ---

    // --- Completion, reload and event log ---

    // --- Month-33002 projections ---

    // --- Skin sets ---
    static bool isSolidColorSkin(std::string_view skinId);
    static bool isTextureSkin(std::string_view skinId);
    static bool isSceneSkin(std::string_view skinId);
    // 0 "blue" and "dark", 1 the other solid colours, 2 textures, 3 scenes, -1 any other id.
    static int getSkinType(std::string_view skinId);
};

}  // namespace quillet
