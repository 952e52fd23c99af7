#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

// The skin ids by kind. Membership is an exact, case-sensitive comparison of the whole id.
inline constexpr std::array<std::string_view, 9> solidColorSkinIDs = {"blue",   "pink",   "green", "dark", "orange",
                                                                      "purple", "yellow", "red",   "white"};

inline constexpr std::array<std::string_view, 5> textureSkinIDs = {"blueTexture", "redTexture", "purpleTexture",
                                                                   "greenTexture", "pinkTexture"};

// "green2Texture" is a scene skin.
inline constexpr std::array<std::string_view, 34> sceneSkinIDs = {
    "night_travel", "sunflower",    "autumn",        "darkcastle",    "night_planet", "windmill",      "purpleScene",
    "nightbeach",   "clocktower",   "pinkScene1",    "green2Texture", "orangeScene",  "climbmountain", "autumn_puppy",
    "yellowflower", "pinkchrismas", "ski",           "celebrate",     "astronaut",    "springouting",  "campingnight",
    "tennis",       "bear",         "afternoon_tea", "wintercabin",   "christmaseve", "grasspuppy",    "cuteotter",
    "mountfuji",    "sky",          "tower",         "santa_claus",   "goldengate",   "lighthouse"};

// Scene skins whose medium background image comes before the large one.
inline constexpr std::array<std::string_view, 13> mediumFirstSkinIDs = {
    "tennis",    "bear",      "afternoon_tea", "wintercabin", "christmaseve", "sky",       "grasspuppy",
    "mountfuji", "cuteotter", "tower",         "santa_claus", "goldengate",   "lighthouse"};

template <size_t N>
constexpr bool skinSetContains(const std::array<std::string_view, N>& set, std::string_view skinId) {
    return std::find(set.begin(), set.end(), skinId) != set.end();
}

// The background image names to try for a skin, in order, from the configured medium, large and small names:
// the configured names (large first, or medium first for the medium-first skins), trimmed, empty ones dropped;
// for a scene skin followed by the skin's own generated names, each name listed once.
std::vector<std::string> skinImageNameCandidates(std::string_view skinId, const std::optional<std::string>& medium,
                                                 const std::optional<std::string>& large,
                                                 const std::optional<std::string>& small);

}  // namespace quillet
