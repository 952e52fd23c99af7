/*
 * Describes one theme row and ties it to both of its outside forms. The struct holds the values,
 * the column table below it names each member for the database, and the JSON field list is derived
 * from that table instead of being written out again. A new member therefore needs one more entry
 * in the column table, or it is neither stored nor encoded. All of it is compile-time data; the
 * header has no functions of its own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Database/Database.h"
#include "Platform/Database/TableCodable.h"
#include "Platform/Foundation/JSONFields.h"

namespace quillet {

// A row of the phone app's skin theme table, one per skin id: the skin's colours (hex colour texts) and image
// names, among them the widget background images widgetBgSmall, widgetBgMedium and widgetBgLagre. Every field
// is coded: a column of the same name and a key of the keyed JSON and of the mapper's dictionary. The widget
// extension itself reads and writes no theme row.
struct ZVThemeModel {
    // Optional members keep "no value" apart from an empty text or a zero. This identifier is an
    // ordinary column; the unique one is skinId.
    std::optional<int64_t> identifier;
    std::optional<std::string> chCalendarBg;
    std::optional<std::string> chBg;
    std::optional<std::string> chVipContinueStart;
    std::optional<std::string> chVipContinueEnd;
    std::optional<std::string> mainTexture;
    std::optional<std::string> calendarBgImg;
    std::optional<std::string> chVipIcon;
    // Declared UNIQUE in the column table, so a second row with the same id conflicts with the
    // first. SQLite does not treat NULLs as equal, so rows without a skin id do not conflict with
    // one another.
    std::optional<std::string> skinId;
    // Not optional, like the bool members: a new row has 0 or false here, so "unset" cannot be
    // told from a real 0 or false.
    int64_t type = 0;
    std::optional<std::string> chPrimary2;
    std::optional<std::string> chText;
    // Held as text, whereas firstshowtime is an integer, so the two cannot be compared without a
    // conversion.
    std::optional<std::string> invalidatetime;
    std::optional<std::string> chMainTab;
    std::optional<std::string> eventName;
    std::optional<std::string> widgetHeadBg;
    std::optional<std::string> chPrimary;
    bool premium = false;
    bool newskin = false;
    std::optional<std::string> chMineItemBg;
    std::optional<std::string> chDialog;
    std::optional<std::string> chrSkin;
    std::optional<std::string> chrLine;
    std::optional<std::string> chrBright;
    std::optional<std::string> checkImg;
    std::optional<std::string> menuImg;
    std::optional<std::string> widgetContentBg;
    std::optional<std::string> chDrawerIcon;
    std::optional<std::string> chVipRecommend;
    std::optional<std::string> coverImg;
    std::optional<std::string> chDrawerBg;
    std::optional<std::string> chVipHighlight;
    std::optional<std::string> chVipBg;
    bool downloaded = false;
    bool hide = false;
    std::optional<std::string> chTaskItemBg;
    std::optional<std::string> chVipCardText;
    std::optional<std::string> chVipCardTextSp;
    bool light = false;
    std::optional<std::string> chviptexticon;
    std::optional<std::string> widgetBtnBg;
    std::optional<std::string> viewBg;
    std::optional<std::string> chVipCard;
    std::optional<int64_t> firstshowtime;
    std::optional<std::string> warningColor;
    std::optional<std::string> chIconColor;
    std::optional<std::string> widgetBgSmall;
    std::optional<std::string> widgetBgMedium;
    // The spelling is part of the stored format, as it is for keybordImage. Correcting it would
    // change the column name and the JSON key, and existing data would no longer match.
    std::optional<std::string> widgetBgLagre;
    // The small b is significant in JSON, where keys are case-sensitive: a key written "chBg2"
    // would be a different one.
    std::optional<std::string> chbg2;
    std::optional<std::string> keybordImage;
};

}  // namespace quillet

namespace quillet::Platform::Database {

// Pairs each stored name with its member, in the order of the struct. The compiler checks that a
// member exists, but not that the text beside it is the right one, so a swapped name would compile
// and put values in the wrong column. The specialization must be visible wherever the type is
// stored, which is why it sits in the same header; inline lets several source files include it.
template <>
inline constexpr auto columns<ZVThemeModel> = table(
    column("identifier", &ZVThemeModel::identifier), column("chCalendarBg", &ZVThemeModel::chCalendarBg),
    column("chBg", &ZVThemeModel::chBg), column("chVipContinueStart", &ZVThemeModel::chVipContinueStart),
    column("chVipContinueEnd", &ZVThemeModel::chVipContinueEnd), column("mainTexture", &ZVThemeModel::mainTexture),
    column("calendarBgImg", &ZVThemeModel::calendarBgImg), column("chVipIcon", &ZVThemeModel::chVipIcon),
    column("skinId", &ZVThemeModel::skinId, "UNIQUE"), column("type", &ZVThemeModel::type),
    column("chPrimary2", &ZVThemeModel::chPrimary2), column("chText", &ZVThemeModel::chText),
    column("invalidatetime", &ZVThemeModel::invalidatetime), column("chMainTab", &ZVThemeModel::chMainTab),
    column("eventName", &ZVThemeModel::eventName), column("widgetHeadBg", &ZVThemeModel::widgetHeadBg),
    column("chPrimary", &ZVThemeModel::chPrimary), column("premium", &ZVThemeModel::premium),
    column("newskin", &ZVThemeModel::newskin), column("chMineItemBg", &ZVThemeModel::chMineItemBg),
    column("chDialog", &ZVThemeModel::chDialog), column("chrSkin", &ZVThemeModel::chrSkin),
    column("chrLine", &ZVThemeModel::chrLine), column("chrBright", &ZVThemeModel::chrBright),
    column("checkImg", &ZVThemeModel::checkImg), column("menuImg", &ZVThemeModel::menuImg),
    column("widgetContentBg", &ZVThemeModel::widgetContentBg), column("chDrawerIcon", &ZVThemeModel::chDrawerIcon),
    column("chVipRecommend", &ZVThemeModel::chVipRecommend), column("coverImg", &ZVThemeModel::coverImg),
    column("chDrawerBg", &ZVThemeModel::chDrawerBg), column("chVipHighlight", &ZVThemeModel::chVipHighlight),
    column("chVipBg", &ZVThemeModel::chVipBg), column("downloaded", &ZVThemeModel::downloaded),
    column("hide", &ZVThemeModel::hide), column("chTaskItemBg", &ZVThemeModel::chTaskItemBg),
    column("chVipCardText", &ZVThemeModel::chVipCardText), column("chVipCardTextSp", &ZVThemeModel::chVipCardTextSp),
    column("light", &ZVThemeModel::light), column("chviptexticon", &ZVThemeModel::chviptexticon),
    column("widgetBtnBg", &ZVThemeModel::widgetBtnBg), column("viewBg", &ZVThemeModel::viewBg),
    column("chVipCard", &ZVThemeModel::chVipCard), column("firstshowtime", &ZVThemeModel::firstshowtime),
    column("warningColor", &ZVThemeModel::warningColor), column("chIconColor", &ZVThemeModel::chIconColor),
    column("widgetBgSmall", &ZVThemeModel::widgetBgSmall), column("widgetBgMedium", &ZVThemeModel::widgetBgMedium),
    column("widgetBgLagre", &ZVThemeModel::widgetBgLagre), column("chbg2", &ZVThemeModel::chbg2),
    column("keybordImage", &ZVThemeModel::keybordImage));

}  // namespace quillet::Platform::Database

namespace quillet::Platform::JSON {

// Taken from the column table, so this line has to stay below that specialization: a template may
// not be specialized after its first use has instantiated it.
template <>
inline constexpr auto fields<ZVThemeModel> = Database::mapperFields<ZVThemeModel>();

}  // namespace quillet::Platform::JSON
