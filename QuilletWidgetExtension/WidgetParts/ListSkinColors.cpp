/*
 * Resolves skin ids to base colours and colour table entries to drawable colours. The medium
 * lookup checks its own two exceptions first and then falls back to the general scene table, so a
 * colour changed there reaches both.
 */
#include "QuilletWidgetExtension/WidgetParts/ListSkinColors.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"

namespace quillet {

Platform::UI::Color SkinTableColor::color() const {
    Platform::UI::Color parsed = UIColor(hex);
    // Tests whether an alpha is present, not its value: 0 is a real choice and gives a fully
    // transparent colour.
    return alpha ? parsed.withAlpha(*alpha) : parsed;
}

std::optional<std::string_view> sceneSkinBaseColor(std::string_view skinId) {
    // Built on the first call and kept for the process. The transparent comparator lets find take
    // a string_view without building a string.
    static const std::map<std::string, std::string_view, std::less<>> table = [] {
        const std::vector<std::pair<std::string_view, std::vector<const char*>>> rows = {
            {"#919E15", {"autumn"}},
            {"#3D8DCB", {"clocktower"}},
            {"#FFFFFF",
             {"darkcastle", "wintercabin", "christmaseve", "tower", "night_planet", "night_travel", "nightbeach",
              "celebrate", "dark"}},
            {"#031B38", {"sky", "santa_claus", "goldengate", "lighthouse", "mountfuji", "cuteotter", "grasspuppy"}},
            {"#4C9766", {"green2Texture"}},
            {"#D85555", {"orangeScene"}},
            {"#FF6969", {"pinkScene1", "bear"}},
            {"#5883B7", {"purpleScene"}},
            {"#079D97", {"sunflower", "tennis"}},
            {"#32B7C9", {"windmill"}},
            {"#2D71A1", {"climbmountain"}},
            {"#FF772B", {"autumn_puppy"}},
            {"#FF8A00", {"yellowflower", "afternoon_tea"}},
            {"#F4497F", {"pinkchrismas"}},
            {"#33B2F1", {"ski"}},
            {"#FFAE00", {"astronaut", "campingnight"}},
            {"#07B3D5", {"springouting"}},
        };
        std::map<std::string, std::string_view, std::less<>> built;
        for (const auto& [hex, skins] : rows) {
            // emplace keeps the first entry, so an id listed under two colours would silently stay
            // with the earlier one. The stored hex views point at literals and outlive the
            // temporary rows.
            for (const char* skin : skins) built.emplace(skin, hex);
        }
        return built;
    }();
    auto it = table.find(skinId);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string_view> mediumSceneSkinBaseColor(std::string_view skinId) {
    // Must come before the general lookup, which would give both of these ids "#031B38".
    if (isOneOf(skinId, {"goldengate", "lighthouse"})) return "#5C8DFF";
    return sceneSkinBaseColor(skinId);
}

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> texts) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace quillet
