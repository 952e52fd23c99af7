#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

struct ZVWidgetBackgroundModel;
struct ZVWidgetCategoryModel;

// The data layer's class-level operations: it reads, caches and rewrites the phone app's task documents,
// records completions, reloads widget timelines by kind and holds the process-wide locks of these
// read-modify-write cycles. Its operations are implemented by concern in WidgetManager*.cpp files.
class WidgetManager {
public:
    WidgetManager() = delete;

    // --- Task document readers and caches ---

    // --- Repeat occurrences ---

    // --- Perfect-day home launch ---

    // The request that the phone app reads when it opens after a widget completion made the day perfect: five
    // keys in the app group's suite, current while their day is today's perfect-day identifier and a time stamp
    // is stored. A new request replaces the old one.
    static void requestPerfectDayHomeLaunch(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
    static void clearPerfectDayHomeLaunchRequest();
    // A request of another day found here is cleared.
    static bool hasCurrentPerfectDayHomeLaunchRequest();
    static bool isCurrentPerfectDayHomeLaunchTarget(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
    // The stored identifier; "legacy-<day>-<time stamp>" for a request written without one.
    static std::optional<std::string> currentPerfectDayHomeLaunchRequestIdentifier();

    // --- Completion, reload and event log ---

    // --- Month-33002 projections ---

    // --- Option documents (no cache: every call reads the file) ---

    // The skins of "widgetBackgroundJson.json" in document order; empty when the document cannot be used.
    static std::vector<ZVWidgetBackgroundModel> loadWidgetBackgroundList();
    // The categories of "widgetCategoryJson.json" in document order; empty when the document cannot be used.
    static std::vector<ZVWidgetCategoryModel> loadWidgetCategoryList();

    // --- Skin sets ---
    static bool isSolidColorSkin(std::string_view skinId);
    static bool isTextureSkin(std::string_view skinId);
    static bool isSceneSkin(std::string_view skinId);
    // 0 "blue" and "dark", 1 the other solid colours, 2 textures, 3 scenes, -1 any other id.
    static int getSkinType(std::string_view skinId);
};

}  // namespace quillet
