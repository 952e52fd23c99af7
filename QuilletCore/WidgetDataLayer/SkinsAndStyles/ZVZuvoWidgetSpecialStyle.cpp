/*
 * Builds a fixed map from skin id to drawing style. Each style starts as a common set of values
 * around two colours, then has the fields that set it apart overwritten, and is copied into the
 * map under its id. The map is made on the first call and handed out by const reference, so
 * lookups share one copy and cannot change it.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVZuvoWidgetSpecialStyle.h"

namespace quillet {

namespace {

// The values every special style shares; each skin changes a few of them.
ZVZuvoWidgetSpecialStyle base(std::string mainHex, std::string emptyHex) {
    // Designated initialisers must follow the order in which the struct declares its fields. Those
    // left out keep the struct's defaults, so the optional ones start absent.
    return {
        .mainHex = std::move(mainHex),
        .emptyHex = std::move(emptyHex),
        .titleAlpha = 1.0,
        .numberAlpha = 0.48,
        .emptyAlpha = 0.48,
        .addTaskButtonAlpha = 1.0,
        .detailAlpha = 0.92,
        .cellTextAlpha = 0.87,
        .largeCellTextAlpha = 1.0,
        .completedTextAlpha = 0.38,
        .cellX = -4,
        .mediumCellX = -8,
        .mediumCellXIOS17 = -15,
        .mediumCellY = 4,
        .largeCellWidth = 10,
        .largeCellX = -5,
        .largeCellXIOS17 = -10,
        .dateTeShuLeftX = -15,
        .dateTeShuLeftAppX = -25,
    };
}

std::map<std::string, ZVZuvoWidgetSpecialStyle> makeTable() {
    auto destressCube = base("#031B38", "#031B38");
    destressCube.largeCellWidth = 25;
    destressCube.largeCellXIOS17 = -6;

    auto textureGrid = base("#06839C", "#031B38");
    textureGrid.dateOffsetX = 12;

    auto blackButtons = base("#FFFFFF", "#FFFFFF");

    auto chillTime = base("#121212", "#031B38");
    chillTime.checkboxIconSize = 25;
    chillTime.dateOffsetX = 12;

    auto fluffyList = base("#121212", "#031B38");
    fluffyList.checkboxIconSize = 25;
    fluffyList.mediumCellXIOS17 = -10;
    fluffyList.largeCellXIOS17 = -5;
    fluffyList.dateOffsetX = 12;

    auto blush = base("#20130C", "#031B38");
    blush.checkboxIconSize = 25;
    // The other skins leave this absent and so fall back to mainHex; here completed text in the
    // large size gets "#121212" instead of "#20130C".
    blush.largeCompletedHex = "#121212";
    blush.mediumCellXIOS17 = -10;
    blush.largeCellXIOS17 = -5;
    blush.dateOffsetX = 12;

    auto rainyGlow = base("#FFFFFF", "#FFFFFF");
    rainyGlow.titleAlpha = 0.92;
    rainyGlow.numberAlpha = 0.92;
    rainyGlow.emptyAlpha = 0.92;
    rainyGlow.addTaskButtonAlpha = 0.92;
    rainyGlow.cellTextAlpha = 0.92;
    rainyGlow.largeCellTextAlpha = 0.92;
    rainyGlow.checkboxIconSize = 16;
    rainyGlow.checkboxTextSpacing = 12;
    rainyGlow.checkboxTextOffsetX = 0;  // present with 0, which differs from absent
    rainyGlow.mediumCellXIOS17 = -10;
    rainyGlow.largeCellXIOS17 = -5;
    rainyGlow.dateOffsetX = 12;

    return {
        {"DestressCube", destressCube}, {"TextureGrid", textureGrid}, {"BlackButtons", blackButtons},
        {"ChillTime", chillTime},       {"FluffyList", fluffyList},   {"Blush", blush},
        {"RainyGlow", rainyGlow},
    };
}

}  // namespace

const std::map<std::string, ZVZuvoWidgetSpecialStyle>& specialStyleTable() {
    // A local static is initialised once even when several threads make the first call together.
    static const auto table = makeTable();
    return table;
}

}  // namespace quillet
