/*
 * Draws the date widget by selecting the rows inside a geometry reader, working out widths from
 * the measured size and passing both to one of two layouts in a Render. The skin id picks the
 * layout and steers most colours and offsets. Each colour lookup is a chain of tests where the
 * first match wins, with a fallback at the end, so the order of the tests is part of the result.
 * The top line, the empty message and the background are built here for both layouts.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoDateMedium2002View.h"

#include <algorithm>
#include <array>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateViewParts.h"
#include "QuilletWidgetExtension/WidgetParts/ListSkinColors.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// A skin listed here is drawn decorated even without a special style. It also needs a branch in
// dateColor, textColor and emptyTextColor, or it gets their fallback colours.
constexpr std::array<std::string_view, 16> kDecoratedSkins = {
    "caisehuaxian",      "yekongxingqiu", "jianyuebiji",    "xiaokonglong", "plainnotes",  "merrychrismas",
    "caihongxiangrikui", "FloralWhisper", "Blossom",        "NeonBorder",   "StickyNotes", "HalloweenBat",
    "HalloweenCastle",   "BakeryShop",    "ChristmasCheer", "CozyChristmas"};

UI::Color hex(std::string_view text, double alpha = 1) {
    return UI::Color(UIColor(text)).withAlpha(alpha);
}

}  // namespace

std::string ZuvoDateMedium2002View::skin() const {
    return widgetStyleModel->skinId.value_or("");
}

// Selecting also updates the two stored flags, so the layouts read the result kept in Render
// instead of calling this again.
ListRowSelection ZuvoDateMedium2002View::makeDisplayTasks() const {
    return selectListRows(*widgetStyleModel, widgetModelArrModel,
                          ListRowFlagKeys{.allDone = "isAllTasksCompete12002", .firstData = "12002"}, kMaximumRows);
}

bool ZuvoDateMedium2002View::usesDecoratedLayout() const {
    if (widgetStyleModel->skinId && skinSetContains(kDecoratedSkins, *widgetStyleModel->skinId)) return true;
    return specialStyleForSkin(*widgetStyleModel).has_value();
}

std::vector<UI::Color> ZuvoDateMedium2002View::rowTints() {
    return listRowHighlightColors();
}

// The special style is asked before the CozyChristmas test, so it would win for that skin here,
// while textColor tests the name first. Skins with no entry, such as "dark", end at #031B38.
UI::Color ZuvoDateMedium2002View::dateColor() const {
    const auto s = skin();
    if (s == "caisehuaxian") return hex("#121212");
    if (s == "yekongxingqiu" || s == "merrychrismas") return hex("#FFFFFF");
    if (s == "jianyuebiji") return hex("#FF8E09");
    if (s == "xiaokonglong" || s == "caihongxiangrikui") return hex("#031B38");
    if (s == "plainnotes") return hex("#031b38");
    if (s == "FloralWhisper") return hex("#83B27C", 0.92);
    if (s == "Blossom") return hex("#D57B7E", 0.92);
    if (s == "StickyNotes") return hex("#131140", 0.92);
    if (isOneOf(s, {"NeonBorder", "HalloweenBat", "HalloweenCastle", "BakeryShop", "ChristmasCheer"}))
        return hex("#FFFFFF", 0.92);
    if (auto special = specialStyleForSkin(*widgetStyleModel)) return hex(special->mainHex, special->detailAlpha);
    if (s == "CozyChristmas") return hex("#EE607B", 0.92);
    return hex("#031B38");
}

// The argument counts for "caisehuaxian" alone, which lets one table serve elements that differ in
// that skin: the title and top line pass #121212, the decorated add button #FF5368.
UI::Color ZuvoDateMedium2002View::textColor(const char* caisehuaxianHex) const {
    const auto s = skin();
    if (s == "caisehuaxian") return hex(caisehuaxianHex);
    if (isOneOf(s, {"yekongxingqiu", "merrychrismas", "NeonBorder", "HalloweenBat", "HalloweenCastle", "BakeryShop",
                    "ChristmasCheer"}))
        return hex("#FFFFFF");
    if (s == "jianyuebiji") return hex("#FF8E09");
    if (s == "xiaokonglong" || s == "caihongxiangrikui") return hex("#031B38");
    if (s == "plainnotes") return hex("#031b38");
    if (s == "FloralWhisper") return hex("#83B27C");
    if (s == "Blossom") return hex("#D57B7E");
    if (s == "StickyNotes") return hex("#131140");
    if (s == "CozyChristmas") return hex("#EE607B");
    return specialStyleColor(*widgetStyleModel, SpecialStyleElement::title, false).value_or(hex("#031B38"));
}

// Gives the upward shift of the decorated grid before width scaling, not a gap between rows. One
// to four rows give 5.5; zero, or five and more, give 2.0.
double ZuvoDateMedium2002View::listSpacing(size_t rowCount) {
    return rowCount >= 1 && rowCount <= 4 ? 5.5 : 2.0;
}

double ZuvoDateMedium2002View::decoratedListOffsetX() const {
    auto special = specialStyleForSkin(*widgetStyleModel);
    double offset = skin() == "NeonBorder" ? 0 : -5;
    if (special) offset = special->dateTeShuLeftX;
    const auto& id = widgetStyleModel->widgetid;
    // An id containing "_App" replaces whatever was chosen above, so this test must come last:
    // "caisehuaxian" goes from -5 to -15.
    if (id && id->find("_App") != std::string::npos) offset = special ? special->dateTeShuLeftAppX : -15;
    return offset;
}

double ZuvoDateMedium2002View::standardBackgroundOffsetY() const {
    if (!widgetStyleModel->skinId) return -75;
    const auto s = skin();
    if (s == "autumn_puppy") return -85;
    if (isOneOf(s, {"yellowflower", "ski", "celebrate", "astronaut", "springouting"})) return -95;
    if (s == "lansehuaduo") return -1;
    // For these skins the picture's name decides. No name, or one containing "medium", needs no
    // shift, while another picture takes the usual one: "tennis_medium" gives 0 and "tennis_large"
    // -75.
    if (skinSetContains(mediumFirstSkinIDs, s)) {
        const auto& image = widgetStyleModel->widgetThemeBgImage;
        return !image || image->find("medium") != std::string::npos ? 0 : -75;
    }
    return -75;
}

UI::Color ZuvoDateMedium2002View::standardAddButtonColor() const {
    // The medium widgets' scene colours, but for a few scene skins whose button takes its own colour here.
    const auto s = skin();
    // These skins are tested ahead of the shared scene table so that their colour here wins over
    // any entry there; a skin in neither place uses the style's primary colour.
    if (isOneOf(s, {"autumn", "clocktower", "green2Texture", "pinkScene1", "bear", "windmill"})) return hex("#031b38");
    if (s == "cuteotter") return hex("#39B2FF");
    if (auto base = mediumSceneSkinBaseColor(s)) return hex(*base);
    return UIColor(widgetStyleModel->chPrimary);
}

// Unlike in the other colour lookups, the special style comes first and overrides the name lists.
// Skins in no list use the style's own text colour, faded to 0.48.
UI::Color ZuvoDateMedium2002View::emptyTextColor() const {
    if (auto special = specialStyleForSkin(*widgetStyleModel)) return hex(special->emptyHex, special->emptyAlpha);
    const auto s = skin();
    if (isOneOf(s, {"dark", "yekongxingqiu", "merrychrismas", "NeonBorder", "HalloweenBat", "HalloweenCastle",
                    "ChristmasCheer"}))
        return hex("#FFFFFF", 0.48);
    if (isOneOf(s, {"caisehuaxian", "jianyuebiji", "xiaokonglong", "caihongxiangrikui", "lansehuaduo", "plainnotes",
                    "Blossom", "FloralWhisper", "StickyNotes", "BakeryShop", "CozyChristmas"}))
        return hex("#031b38", 0.48);
    return UI::Color(UIColor(widgetStyleModel->chText)).withAlpha(0.48);
}

UI::View ZuvoDateMedium2002View::emptyMessageView(const UI::EnvironmentValues& environment, const std::string& key,
                                                  double width, double offsetX, double offsetY) const {
    // The width has a floor of 80: a standard widget 200 wide has a 70-wide task column, and the
    // message still gets 80. The fixed vertical size lets the text take the height of its two
    // lines instead of being cut to the space offered.
    auto text = UI::Text(Platform::Localization::localizedString(key))
                    .font(UI::Font::system(15, UI::Weight::regular))
                    .foregroundColor(emptyTextColor())
                    .lineLimit(2)
                    .fixedSize(false, true)
                    .multilineTextAlignment(UI::TextAlignment::leading)
                    .frame({.width = std::max(width, 80.0), .alignment = UI::Alignment::leading})
                    .offset(offsetX, offsetY);
    return environment.systemVersion.isAtLeast(16) ? text.widgetAccentable(true) : text;
}

UI::View ZuvoDateMedium2002View::emptyState(const Render& render, double width, double offsetX, double offsetY) const {
    // The message follows the all-done result of this render's own selection.
    const char* key = render.selection.allTasksDone ? "WidgetComplect_TasksTitle" : "WidgetMonth_NoTaskTitle";
    return emptyMessageView(render.environment, key, width, offsetX, offsetY);
}

UI::View ZuvoDateMedium2002View::topLine(const UI::Color& color) const {
    const auto fontSizeType = widgetStyleModel->fontSizeType;
    // Type 2 gives 16 and type 1 gives 14; any other value, negative ones included, gives 12.
    const double size = fontSizeType == 2 ? 16 : fontSizeType == 1 ? 14 : 12;
    // An empty line whose height follows the font size, above the rows.
    auto text = UI::Text("").font(UI::Font::system(size, UI::Weight::heavy)).foregroundColor(color);
    return UI::HStack({.alignment = UI::VerticalAlignment::center}, {text, UI::Spacer()});
}

UI::View ZuvoDateMedium2002View::background(const Render& render) const {
    auto picture = listBackgroundImage(*widgetStyleModel);
    // From iOS 18 the picture sits in a view of its own, whose body receives the environment and
    // can react to the rendering mode. Older systems get the filled picture directly.
    if (render.environment.systemVersion.isAtLeast(18))
        return UI::Embed(WidgetRenderingModeView2002{picture, render.size});
    return filledBackgroundImage(picture, render.size);
}

UI::View ZuvoDateMedium2002View::body(const UI::EnvironmentValues& environment) const {
    // The geometry reader holds the embedded view value, shared.
    auto view = UI::shared(*this);
    // Both captures are by value, so the callback does not depend on the arguments of body still
    // being alive when it runs.
    auto reader = UI::GeometryReader([view, environment](const UI::GeometryProxy& geometry) {
        const double w = geometry.size.width, h = geometry.size.height;
        Render render{.environment = environment, .size = geometry.size, .selection = view->makeDisplayTasks()};
        if (view->usesDecoratedLayout()) {
            // At 329 by 155 the scale is 1 and the task column is 329 - 10 - 110 = 209 wide, or
            // 189 for "NeonBorder". The 10 * scale part matches the inset of the content row in
            // decoratedLayout, so the two must change together.
            render.scale = h / 155;
            render.contentWidth = w - 10 * render.scale - (view->skin() == "NeonBorder" ? 130 : 110);
            render.widthScale = w / 329;
            return view->decoratedLayout(render).frame({.width = w, .height = h});
        }
        // The scale stays at its default of 1 here; a width of 329 leaves a task column of 199.
        render.contentWidth = w - 130;
        render.widthScale = w / 329;
        return UI::ZStack(UI::Alignment::center, {view->standardLayout(render)});
    });
    return UI::ZStack(UI::Alignment::center, {reader});
}

}  // namespace quillet
