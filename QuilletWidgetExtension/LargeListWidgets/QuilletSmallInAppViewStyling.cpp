// The small list view's colours and offsets per skin and widget id.
#include <algorithm>
#include <array>
#include <map>

#include "QuilletCore/WidgetDataLayer/Colors.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletSmallInAppView.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// Alpha of the muted colours: the count, the empty-state text and the table entries that name it.
// The tests write it out as 0.48, so a change here needs the same change there.
constexpr double kFaded = 0.48;

// A table colour: a hex text, with its alpha replaced when one is given; an empty hex leaves the choice to the
// later steps.
struct TableColor {
    // Null marks an unset colour. A `{}` in the table leaves it null, and color() then returns
    // nothing, so the caller moves on to its next source.
    const char* hex = nullptr;
    // A negative value keeps the alpha the hex text was parsed with. Zero is a real alpha and
    // would make the colour fully transparent.
    double alpha = -1;
    std::optional<UI::Color> color() const {
        if (!hex) return std::nullopt;
        UI::Color parsed = UIColor(hex);
        return alpha < 0 ? parsed : parsed.withAlpha(alpha);
    }
};

// One skin's header colours: for the other widget ids, then for the 11003 group.
struct DecoratedColors {
    // The table fills these by position, so reordering them would silently swap colours between
    // the title, the count and the icon.
    TableColor title, title11003, count, count11003, icon, icon11003;
};

// Returns null for a skin without a row. Otherwise the pointer leads into a static table built on
// the first call, so callers may keep it without owning it.
const DecoratedColors* decoratedColors(const std::string& skin) {
    static const std::map<std::string, DecoratedColors, std::less<>> table = {
        {"caisehuaxian",
         {{"#121212"}, {"#121212"}, {"#121212", kFaded}, {"#121212", kFaded}, {"#FF5368"}, {"#FF5368"}}},
        {"yekongxingqiu", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF"}}},
        {"jianyuebiji", {{"#FF8E09"}, {"#FF8E09"}, {"#FF8E09"}, {"#FF8E09", kFaded}, {"#FF8E09"}, {"#FF8E09"}}},
        {"xiaokonglong", {{"#031B38"}, {"#031B38"}, {"#031B38"}, {"#031B38", kFaded}, {"#031B38"}, {"#031B38"}}},
        {"merrychrismas", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF"}}},
        {"lansehuaduo", {{"#031B38"}, {"#031B38"}, {"#031B38"}, {"#031B38", kFaded}, {"#031B38"}, {"#031B38"}}},
        {"Galaxy", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF"}}},
        {"caihongxiangrikui",
         {{"#031B38", kFaded},
          {"#031B38"},
          {"#031B38", kFaded},
          {"#031B38", kFaded},
          {"#031B38", kFaded},
          {"#031B38", kFaded}}},
        {"plainnotes", {{"#031B38"}, {"#031B38"}, {"#031B38"}, {"#031B38", kFaded}, {"#031B38"}, {"#031B38"}}},
        {"Blossom", {{"#031B38"}, {}, {"#031B38", kFaded}, {"#031B38", kFaded}, {"#031B38"}, {}}},
        {"NeonBorder", {{"#FFFFFF"}, {}, {"#FFFFFF", kFaded}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {}}},
        {"StickyNotes", {{"#131140"}, {}, {"#131140", kFaded}, {"#131140", kFaded}, {"#131140"}, {}}},
        {"FloralWhisper", {{"#70A864"}, {}, {"#70A864", kFaded}, {"#70A864", kFaded}, {"#70A864"}, {}}},
        {"HalloweenBat", {{"#FFFFFF"}, {}, {"#FFFFFF", kFaded}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {}}},
        {"HalloweenCastle", {{"#FFFFFF"}, {}, {"#FFFFFF", kFaded}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {}}},
        {"BakeryShop", {{"#FFFFFF"}, {}, {"#FFFFFF", kFaded}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {}}},
        {"ChristmasCheer", {{"#FFFFFF"}, {}, {"#FFFFFF", kFaded}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {}}},
        {"CozyChristmas", {{"#EE607B"}, {}, {"#EE607B", kFaded}, {"#EE607B", kFaded}, {"#EE607B"}, {}}},
    };
    auto it = table.find(skin);
    return it == table.end() ? nullptr : &it->second;
}

// The base colour of a scene skin.
std::optional<std::string> sceneBaseColor(const std::string& skin) {
    // The rows are written as one colour with its skins, which keeps shared colours in one place.
    // The first call turns them round into one entry per skin for the lookup.
    static const std::map<std::string, std::string, std::less<>> table = [] {
        const std::vector<std::pair<const char*, std::vector<const char*>>> rows = {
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
        std::map<std::string, std::string, std::less<>> built;
        for (const auto& [hex, skins] : rows) {
            // emplace keeps the existing entry, so a skin listed under two colours would get the
            // earlier one without any error.
            for (const char* skin : skins) built.emplace(skin, hex);
        }
        return built;
    }();
    auto it = table.find(skin);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// The match is exact and case-sensitive: "11001" does not match "11001_App", which is why both
// forms are listed where both are meant.
bool isOneOf(const std::string& value, std::initializer_list<std::string_view> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

// Having a row in the header colour table does not make a skin decorated. "lansehuaduo" has such a
// row but is absent here, so it gets its own header colours in the plain layout.
bool isSmallDecoratedSkin(std::string_view skinId) {
    // Keep the size equal to the number of names. A larger size would leave empty entries at the
    // end, and those would match the "" that skin() returns for an absent skin.
    static constexpr std::array<std::string_view, 17> skins = {
        "caisehuaxian",      "yekongxingqiu",   "jianyuebiji", "xiaokonglong",   "plainnotes",   "merrychrismas",
        "caihongxiangrikui", "Galaxy",          "Blossom",     "FloralWhisper",  "NeonBorder",   "StickyNotes",
        "HalloweenBat",      "HalloweenCastle", "BakeryShop",  "ChristmasCheer", "CozyChristmas"};
    return std::find(skins.begin(), skins.end(), skinId) != skins.end();
}

// An absent widget id reads as "" and so falls in the other group, together with the 11001 and
// 11002 ids.
bool QuilletSmallInAppView::in11003Group() const {
    return isOneOf(widgetId(), {"11003", "11003_App"});
}

// The first source with an answer wins: the skin's table row, the special style, the scene colour,
// then a fallback. For "Blossom" in 11003 the row's title11003 is empty, the special style is
// skipped and there is no scene colour, so the result is white; in 11001 the row gives #031B38 at
// once.
UI::Color QuilletSmallInAppView::titleColor() const {
    const bool group11003 = in11003Group();
    if (const auto* colors = decoratedColors(skin())) {
        if (auto color = (group11003 ? colors->title11003 : colors->title).color()) return *color;
    }
    // The 11003 group passes over the special style here, while countColor() consults it for both
    // groups.
    if (!group11003) {
        if (auto special = specialStyleColor(style(), SpecialStyleElement::title, false)) return *special;
    }
    if (auto base = sceneBaseColor(skin())) return UIColor(*base);
    return group11003 ? UIColor("#FFFFFF") : UIColor(style().chPrimary);
}

// The same order as titleColor(), but with the scene colour and the fallbacks faded. Table colours
// are returned as they stand, because the row already says whether to fade them: "jianyuebiji" is
// opaque in 11001 and faded in 11003.
UI::Color QuilletSmallInAppView::countColor() const {
    const bool group11003 = in11003Group();
    if (const auto* colors = decoratedColors(skin())) {
        if (auto color = (group11003 ? colors->count11003 : colors->count).color()) return *color;
    }
    if (auto special = specialStyleColor(style(), SpecialStyleElement::number, false)) return *special;
    if (auto base = sceneBaseColor(skin())) return UIColor(*base).withAlpha(kFaded);
    // Without this case the count of "white" in 11003 would use the style's primary colour, as
    // other unlisted skins do.
    if (group11003 && skin() == "white") return UIColor("#031B38").withAlpha(kFaded);
    return UIColor(style().chPrimary).withAlpha(kFaded);
}

// Past the table this takes the same steps as titleColor(), including the special style's title
// element, so the button and the title differ only where a table row says so: "caisehuaxian" has a
// #FF5368 button beside a #121212 title.
UI::Color QuilletSmallInAppView::addTaskButtonColor() const {
    const bool group11003 = in11003Group();
    if (const auto* colors = decoratedColors(skin())) {
        if (auto color = (group11003 ? colors->icon11003 : colors->icon).color()) return *color;
    }
    if (!group11003) {
        if (auto special = specialStyleColor(style(), SpecialStyleElement::title, false)) return *special;
    }
    if (auto base = sceneBaseColor(skin())) return UIColor(*base);
    return group11003 ? UIColor("#FFFFFF") : UIColor(style().chPrimary);
}

// The special style comes first and brings its own alpha, so it overrides both lists below. The
// widget id plays no part, and a skin in neither list takes the style's text colour.
UI::Color QuilletSmallInAppView::emptyStateTextColor() const {
    if (auto special = specialStyleForSkin(style())) return UIColor(special->emptyHex).withAlpha(special->emptyAlpha);
    const auto id = skin();
    if (isOneOf(id, {"dark", "yekongxingqiu", "merrychrismas", "Galaxy", "NeonBorder", "HalloweenBat",
                     "HalloweenCastle", "ChristmasCheer"})) {
        return UIColor("#FFFFFF").withAlpha(kFaded);
    }
    if (isOneOf(id, {"caisehuaxian", "jianyuebiji", "xiaokonglong", "caihongxiangrikui", "lansehuaduo", "plainnotes",
                     "Blossom", "FloralWhisper", "StickyNotes", "BakeryShop", "CozyChristmas"})) {
        return UIColor("#031B38").withAlpha(kFaded);
    }
    return UIColor(style().chText).withAlpha(kFaded);
}

// The order is part of the result, since the tests check the first and last colours by index.
std::vector<UI::Color> QuilletSmallInAppView::rowHighlightColors() {
    std::vector<UI::Color> colors;
    for (const char* hex : {"#FF5368", "#FFB92D", "#66BF3F", "#276CFF", "#8966F8", "#F944FF"}) {
        colors.push_back(UIColor(hex).withAlpha(0.3));
    }
    return colors;
}

// A special style's own offset wins, even when it is zero. Negative values move the rows left.
double QuilletSmallInAppView::rowsOffsetX() const {
    if (auto special = specialStyleForSkin(style())) return special->cellX;
    const auto id = skin();
    if (isOneOf(id, {"Galaxy", "NeonBorder", "HalloweenBat", "HalloweenCastle", "BakeryShop", "ChristmasCheer",
                     "CozyChristmas"})) {
        return -4;
    }
    if (id == "plainnotes") {
        // Only the "_App" ids shift "plainnotes"; under "11001" or "11002" it stays at 0.
        if (widgetId() == "11001_App") return -4;
        if (widgetId() == "11002_App") return 8;
    }
    return 0;
}

// The 11001 ids, an unknown id and an absent one all get -2.
int64_t QuilletSmallInAppView::rowsOffsetY() const {
    return isOneOf(widgetId(), {"11002", "11002_App", "11003", "11003_App"}) ? -5 : -2;
}

// Unlike the rows, the empty-state text is not raised for the 11003 ids.
double QuilletSmallInAppView::emptyStateOffsetY() const {
    return isOneOf(widgetId(), {"11002", "11002_App"}) ? -5 : 0;
}

}  // namespace quillet
