#pragma once

#include <map>
#include <optional>
#include <string>

namespace quillet {

// The text colours, transparencies, check-box icons and small layout offsets of the seven skins that are drawn
// with a style of their own instead of the style row's colours. Offsets and sizes are in points; the view that
// reads a value decides its exact use.
struct ZVZuvoWidgetSpecialStyle {
    std::string mainHex;
    std::string emptyHex;
    double titleAlpha = 1;
    double numberAlpha = 1;
    double emptyAlpha = 1;
    double addTaskButtonAlpha = 1;
    double detailAlpha = 1;
    double cellTextAlpha = 1;
    double largeCellTextAlpha = 1;
    double completedTextAlpha = 1;
    std::optional<double> largeCompletedTextAlpha;  // none: completedTextAlpha
    std::optional<double> checkboxIconSize;
    std::optional<double> checkboxTextSpacing;
    std::optional<double> checkboxTextOffsetX;
    std::optional<std::string> undoneIcon;
    std::optional<std::string> doneIcon;
    std::optional<std::string> largeCompletedHex;  // none: mainHex
    double cellX = 0;
    double mediumCellX = 0;
    double mediumCellXIOS17 = 0;
    double mediumCellY = 0;
    double largeCellWidth = 0;
    double largeCellX = 0;
    double largeCellXIOS17 = 0;
    std::optional<double> dateOffsetX;
    double dateTeShuLeftX = 0;
    double dateTeShuLeftAppX = 0;
};

// The text elements whose colour a special style sets.
enum class SpecialStyleElement : int {
    title = 0,
    number = 1,
    empty = 2,
    addTaskButton = 3,
    detail = 4,
    cellText = 5,
    completedText = 6,
};

// The special styles by skin id (exact, case-sensitive), built once per process.
const std::map<std::string, ZVZuvoWidgetSpecialStyle>& specialStyleTable();

}  // namespace quillet
