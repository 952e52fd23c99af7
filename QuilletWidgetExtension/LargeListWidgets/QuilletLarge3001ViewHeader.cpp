// The large list view's two headers: title, task count and two add-task links.
#include "Platform/UI/Assets.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge3001View.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// Both header buttons open this same link, in either layout.
constexpr const char* kAddTaskLink = "quillet://homeaddtask";

// From iOS 16 marked accentable and type-erased; below 16 unmarked.
UI::View accentable(const UI::EnvironmentValues& environment, const UI::View& view) {
    return environment.systemVersion.isAtLeast(16) ? view.widgetAccentable(true).erased() : view;
}

// The app's image of that name drawn as a template in the tint, filling 20 × 20 points.
UI::View tintedButtonImage(const std::string& name, const UI::Color& tint) {
    // A missing asset becomes an empty image, so the button keeps its 20 by 20 place and its link.
    // Template mode takes only the image's shape, and the tint supplies the colour.
    return UI::ImageView(UI::Assets::image(name).value_or(UI::Image()))
        .resizable({}, UI::ResizingMode::stretch)
        .renderingMode(UI::TemplateRenderingMode::template_)
        .foregroundColor(tint)
        .scaledToFill()
        .frame({.width = 20, .height = 20});
}

}  // namespace

UI::View QuilletLarge3001View::headerButtonImage(const UI::EnvironmentValues& environment, const std::string& name,
                                                 UI::Point offset) const {
    // The offset comes after the fixed frame, so it moves the drawing without changing the space
    // the header stack reserves for the button.
    return accentable(environment, tintedButtonImage(name, decoratedAddTaskButtonColor()).offset(offset.x, offset.y));
}

UI::View QuilletLarge3001View::plainHeaderButtonImage(const UI::EnvironmentValues& environment,
                                                      const std::string& name) const {
    // No offset here: plain buttons stay where the stack puts them.
    return accentable(environment, tintedButtonImage(name, plainAddTaskButtonColor()));
}

std::vector<UI::View> QuilletLarge3001View::decoratedHeader(const UI::EnvironmentValues& environment,
                                                            const ListRowSelection& selection) const {
    const auto id = skin();
    // In each case below the count's x offset is 5 less than the title's, for example 50 against
    // 55, so the count moves 5 points closer to the title. Keep that difference when adding a
    // skin.
    UI::Point titleOffset{0, -5}, countOffset{-5, -5};
    bool countOnOneLine = false;
    // These three skins push both texts right by 55 to 88 points; other skins keep the defaults.
    if (id == "yekongxingqiu") {
        titleOffset = {55, -4};
        countOffset = {50, -5};
        countOnOneLine = true;
    } else if (id == "xiaokonglong") {
        titleOffset = {80, -4};
        countOffset = {75, -5};
    } else if (id == "caihongxiangrikui") {
        titleOffset = {88, -4};
        countOffset = {83, -5};
    }
    auto title = UI::Text(listTitleText(style()))
                     .font(largeListTitleFont())
                     .foregroundColor(titleColor())
                     .lineLimit(1)
                     .offset(titleOffset.x, titleOffset.y);
    auto count = UI::Text(taskCountText(selection)).font(listTitleFont(style())).foregroundColor(countColor());
    // Only the skin that set countOnOneLine limits the count to one line; the title is limited for
    // every skin.
    if (countOnOneLine) count = count.lineLimit(1);
    count = count.offset(countOffset.x, countOffset.y);

    std::vector<UI::View> header = {accentable(environment, title), accentable(environment, count)};
    // Here the spacer comes last, so the buttons directly follow the count. The second is shifted
    // 20 points further left than the first, one full icon width, so their left edges end up just
    // the stack's spacing apart.
    if (id == "merrychrismas") {
        header.push_back(UI::Link(kAddTaskLink, headerButtonImage(environment, "empty", {-10, -5})));
        header.push_back(UI::Link(kAddTaskLink, headerButtonImage(environment, "newjiahao", {-30, -5})));
        header.push_back(UI::Spacer());
    } else {
        // With the spacer before them, the buttons are pushed to the trailing end. Equal offsets
        // keep their distance from each other unchanged.
        header.push_back(UI::Spacer());
        header.push_back(UI::Link(kAddTaskLink, headerButtonImage(environment, "empty", {-10, -7})));
        header.push_back(UI::Link(kAddTaskLink, headerButtonImage(environment, "newjiahao", {-10, -7})));
    }
    return header;
}

std::vector<UI::View> QuilletLarge3001View::plainHeader(const UI::EnvironmentValues& environment,
                                                        const ListRowSelection& selection) const {
    // The plain header has no per-skin positions. Title and count move by -5 and -10, the same
    // 5-point difference as in the decorated header.
    auto title = UI::Text(listTitleText(style()))
                     .font(UI::Font::system(18, UI::Weight::medium))
                     .foregroundColor(titleColor())
                     .offset(-5, 0)
                     .lineLimit(1);
    auto count =
        UI::Text(taskCountText(selection)).font(listTitleFont(style())).foregroundColor(countColor()).offset(-10, 0);
    // The order is the layout: the spacer separates the texts on the leading side from the two
    // buttons on the trailing side.
    return {accentable(environment, title), accentable(environment, count), UI::Spacer(),
            UI::Link(kAddTaskLink, plainHeaderButtonImage(environment, "empty")),
            UI::Link(kAddTaskLink, plainHeaderButtonImage(environment, "newjiahao"))};
}

}  // namespace quillet
