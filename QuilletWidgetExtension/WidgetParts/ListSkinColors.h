#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "Platform/UI/Color.h"

// What the list and date views' skin tables share: how a table names a colour, the alpha of their faded texts and
// the scene skins' base colours.
namespace quillet {

// The alpha of the faded header and empty-state texts.
inline constexpr double kListFadedAlpha = 0.48;

// A colour of a skin table: a hex text with its alpha replaced when one is given (none: the colour as parsed).
struct SkinTableColor {
    const char* hex = nullptr;
    std::optional<double> alpha;

    Platform::UI::Color color() const;
};

// The base colour of a scene skin (exact, case-sensitive skin id), as a hex text; none for other skins.
std::optional<std::string_view> sceneSkinBaseColor(std::string_view skinId);
// The same for the medium widgets, where "goldengate" and "lighthouse" take "#5C8DFF".
std::optional<std::string_view> mediumSceneSkinBaseColor(std::string_view skinId);

// Whether the text (a skin or widget id, compared exactly) is one of the listed ones.
bool isOneOf(std::string_view text, std::initializer_list<std::string_view> texts);

}  // namespace quillet
