/*
 * Chooses check-box colours for the list rows from the style's skin and stored colours. For an
 * open box, exceptions for the row are tried first, then a table the rows share, then the style's
 * chPrimary. A finished box skips those steps and depends on one skin and chText. The table is
 * built once and only read afterwards.
 */
#include "QuilletWidgetExtension/TaskRowCells/RowColors.h"

#include <map>
#include <string>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"

namespace quillet {

namespace {

using Platform::UI::Color;

// Skin id to colour for the open check box, as the three rows share it.
const std::map<std::string, Color>& sharedAccentTable() {
    // Built on the first call and kept until the program ends. C++ runs this initialisation once
    // even if several threads arrive together.
    static const std::map<std::string, Color> table = [] {
        std::map<std::string, Color> t;
        auto put = [&t](std::initializer_list<const char*> skins, const Color& color) {
            // emplace keeps an existing entry, so a skin listed twice would keep the colour from
            // its first put.
            for (const char* skin : skins) t.emplace(skin, color);
        };
        put({"lansehuaduo", "xiaokonglong", "sky", "santa_claus"}, UIColor("#031B38"));
        put({"caihongxiangrikui"}, UIColor("#031B38").withAlpha(0.48));
        put({"plainnotes"}, UIColor("#031b38"));
        put({"caisehuaxian"}, UIColor("#FF5368").withAlpha(1));
        put({"yekongxingqiu"}, UIColor("#FFFFFF").withAlpha(1));
        put({"merrychrismas", "darkcastle", "wintercabin", "christmaseve", "tower", "night_planet", "night_travel",
             "nightbeach", "celebrate", "dark"},
            UIColor("#FFFFFF"));
        put({"jianyuebiji"}, UIColor("#FF8E09"));
        put({"autumn"}, UIColor("#919E15"));
        put({"clocktower"}, UIColor("#3D8DCB"));
        put({"mountfuji", "cuteotter"}, UIColor("#5D6BFF"));
        put({"green2Texture"}, UIColor("#4C9766"));
        put({"orangeScene"}, UIColor("#D85555"));
        put({"pinkScene1", "bear"}, UIColor("#FF6969"));
        put({"purpleScene"}, UIColor("#5883B7"));
        put({"sunflower", "tennis"}, UIColor("#079D97"));
        put({"windmill"}, UIColor("#32B7C9"));
        put({"climbmountain"}, UIColor("#2D71A1"));
        put({"autumn_puppy"}, UIColor("#FF772B"));
        put({"yellowflower", "afternoon_tea"}, UIColor("#FF8A00"));
        put({"grasspuppy"}, UIColor("#75AE11"));
        put({"pinkchrismas"}, UIColor("#F4497F"));
        put({"ski"}, UIColor("#33B2F1"));
        put({"astronaut", "campingnight"}, UIColor("#FFAE00"));
        put({"springouting"}, UIColor("#07B3D5"));
        return t;
    }();
    return table;
}

std::optional<Color> rowSpecificAccent(const std::string& skin, AccentRow row) {
    bool goldenOrLighthouse = skin == "goldengate" || skin == "lighthouse";
    switch (row) {
        case AccentRow::dateMedium:
            if (skin == "lansehuaduo") return UIColor("#0091FF");
            // dateMedium differs from mediumList only in lansehuaduo, so the other skins share the
            // answer below.
            [[fallthrough]];
        case AccentRow::mediumList:
            if (goldenOrLighthouse) return UIColor("#5C8DFF");
            break;
        case AccentRow::largeList:
            if (goldenOrLighthouse) return UIColor("#031B38");
            break;
        case AccentRow::smallList:
            // grasspuppy also stands in the shared table as #75AE11. This return comes first, so
            // the small list gets #031B38.
            if (goldenOrLighthouse || skin == "grasspuppy") return UIColor("#031B38");
            if (skin == "lansehuaduo") return UIColor("#0894FF");
            if (skin == "Galaxy") return UIColor("#FFF0A4");
            if (skin == "Blossom") return UIColor("#D57B7E").withAlpha(0.6);
            if (skin == "FloralWhisper") return UIColor("#83B27C").withAlpha(0.6);
            break;
    }
    // With no exception for this row, the caller goes on to the shared table.
    return std::nullopt;
}

}  // namespace

Color rowSecondaryTextColor(const ZVWidgetStyleModel& style) {
    // An absent skinId compares unequal to the text, so it needs no check of its own.
    if (style.skinId == "lansehuaduo") return UIColor("#031b38").withAlpha(0.2);
    return UIColor(style.chText).withAlpha(0.38);
}

Color listRowAccentColor(const ZVWidgetStyleModel& style, AccentRow row) {
    if (style.skinId) {
        if (auto specific = rowSpecificAccent(*style.skinId, row)) return *specific;
        const auto& table = sharedAccentTable();
        if (auto it = table.find(*style.skinId); it != table.end()) return it->second;
    }
    // Reached without a skin and for skins found in neither step, such as Galaxy on a medium list.
    return UIColor(style.chPrimary);
}

}  // namespace quillet
