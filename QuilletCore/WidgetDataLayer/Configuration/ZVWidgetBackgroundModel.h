#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/JSONFields.h"

namespace quillet {

// One background skin of the option document "widgetBackgroundJson.json"; records are told apart by skinID.
struct ZVWidgetBackgroundModel {
    std::optional<std::string> skinID;
    std::optional<std::string> chPrimary;  // hex colour texts
    std::optional<std::string> chbg;
    std::optional<std::string> chText;
    std::optional<std::string> widgetBgColor;
    std::optional<std::string> widgetThemeBgImage;  // replaces the size images
    std::optional<std::string> coverImg;
    std::optional<std::string> widgetBgSmall;
    int64_t themeType = 0;  // the phone app's kind of skin
    std::optional<std::string> widgetBgLagre;
    std::optional<std::string> widgetBgMedium;
    std::optional<bool> isLight;
    std::optional<std::string> showName;

    bool operator==(const ZVWidgetBackgroundModel&) const = default;
};

// The document "widgetBackgroundJson.json": the skins the user owns, in the phone app's order.
struct ZVWidgetBackgroundArrModel {
    std::vector<ZVWidgetBackgroundModel> widgetBackgroundModelArr;
};

template <>
inline constexpr auto Platform::JSON::fields<ZVWidgetBackgroundModel> = [] {
    using M = ZVWidgetBackgroundModel;
    using Platform::JSON::field;
    return Platform::JSON::table(field("skinID", &M::skinID), field("chPrimary", &M::chPrimary),
                                 field("chbg", &M::chbg), field("chText", &M::chText),
                                 field("widgetBgColor", &M::widgetBgColor),
                                 field("widgetThemeBgImage", &M::widgetThemeBgImage), field("coverImg", &M::coverImg),
                                 field("widgetBgSmall", &M::widgetBgSmall), field("themeType", &M::themeType),
                                 field("widgetBgLagre", &M::widgetBgLagre), field("widgetBgMedium", &M::widgetBgMedium),
                                 field("isLight", &M::isLight), field("showName", &M::showName));
}();

template <>
inline constexpr auto Platform::JSON::fields<ZVWidgetBackgroundArrModel> = Platform::JSON::table(
    Platform::JSON::field("widgetBackgroundModelArr", &ZVWidgetBackgroundArrModel::widgetBackgroundModelArr));

}  // namespace quillet
