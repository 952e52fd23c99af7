#pragma once

#include <string>
#include <vector>

namespace quillet {

// How a background query treats skins of theme type 4 (the cover skins).
struct ThemeType4Mode {
    enum class Kind {
        excluded,     // none is offered
        galaxyOnly,   // only "Galaxy" is offered
        bgImageCode,  // offered; `code` names the widget in their preview image names
    };
    Kind kind = Kind::excluded;
    std::string code;  // "11001" or "11002" with bgImageCode

    static ThemeType4Mode excluded() { return {Kind::excluded, {}}; }
    static ThemeType4Mode galaxyOnly() { return {Kind::galaxyOnly, {}}; }
    static ThemeType4Mode bgImageCode(std::string code) { return {Kind::bgImageCode, std::move(code)}; }
    bool operator==(const ThemeType4Mode&) const = default;
};

// What one background query asks for: the widget's preference key ("<code>_App") and default skins, the
// treatment of theme type 4 skins, and the two skins a widget may leave out.
struct BackgroundOptionsRequest {
    std::string settingsKey;
    std::vector<std::string> defaultSkinIDs;
    ThemeType4Mode themeType4Mode;
    bool excludesGalaxy = false;  // with bgImageCode: a theme type 4 "Galaxy" is not offered
    bool excludesWhite = false;   // "white" is not offered, whatever its theme type
    bool operator==(const BackgroundOptionsRequest&) const = default;
};

}  // namespace quillet
