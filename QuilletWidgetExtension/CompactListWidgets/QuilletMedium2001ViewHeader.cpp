// The medium list view's two headers: title, task count and add-task button.
#include "Platform/UI/Assets.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletMedium2001View.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

constexpr const char* kAddTaskLink = "quillet://homeaddtask";

// Below version 16 the view is handed back unchanged, so callers can wrap title, count and icon
// without checking the version themselves.
UI::View accentable(const UI::EnvironmentValues& environment, const UI::View& view) {
    return environment.systemVersion.isAtLeast(16) ? view.widgetAccentable(true) : view;
}

// The 20-point add-task icon; tinted as a template when a tint is given.
UI::View addTaskIcon(const UI::EnvironmentValues& environment, const std::optional<UI::Image>& image,
                     const std::optional<UI::Color>& tint, UI::Point offset) {
    // When no image is found an empty one takes its place, so the header keeps its 20-point slot
    // and its link.
    auto icon = UI::ImageView(image.value_or(UI::Image())).resizable({}, UI::ResizingMode::stretch);
    // Template rendering is what makes foregroundColor recolour the picture's shape. Without a
    // tint both steps are skipped and the picture keeps its own colours.
    if (tint) icon = icon.renderingMode(UI::TemplateRenderingMode::template_).foregroundColor(*tint);
    icon = icon.scaledToFill().frame({.width = 20, .height = 20}).offset(offset.x, offset.y);
    return UI::Link(kAddTaskLink, accentable(environment, icon));
}

}  // namespace

// The views come back in display order, since the caller puts the list straight into an HStack.
// Offsets move what is drawn without changing the space each view takes in that row.
std::vector<UI::View> QuilletMedium2001View::decoratedHeader(const UI::EnvironmentValues& environment,
                                                             double verticalScale,
                                                             const ListRowSelection& selection) const {
    const double s = verticalScale;
    const auto id = skin();
    // By default the title's offset is fixed while the count's follows the vertical scale. Of the
    // three skins below, "caihongxiangrikui" alone still scales its count: at scale 2 the count
    // moves to {90, -10} while the title stays at {50, -5}.
    UI::Point titleOffset{0, -5}, countOffset{-5 * s, -5 * s};
    if (id == "yekongxingqiu") {
        titleOffset = {55, -4};
        countOffset = {50, -4};
    } else if (id == "xiaokonglong") {
        titleOffset = {60, -4};
        countOffset = {55, -4};
    } else if (id == "caihongxiangrikui") {
        titleOffset = {50, -5};
        countOffset = {45 * s, -5 * s};
    }
    auto title = UI::Text(listTitleText(style()))
                     .font(titleFont())
                     .foregroundColor(titleColor())
                     .offset(titleOffset.x, titleOffset.y)
                     .lineLimit(1);
    auto count = UI::Text(taskCountText(selection))
                     .font(listTitleFont(style()))
                     .foregroundColor(countColor())
                     .offset(countOffset.x, countOffset.y);
    auto spacer = UI::Spacer(5);
    // This skin places the button before the spacer, so it sits right beside the count. In the
    // other order, used below, the spacer pushes the button to the far end.
    if (id == "merrychrismas") {
        auto button = addTaskIcon(environment, UI::Assets::image("newjiahao"), UIColor("#FFFFFF"), {-8, -7});
        return {accentable(environment, title), accentable(environment, count), button, spacer};
    }
    // Passing no tint keeps the colours of the "NeonBorder" picture. The other skins here tint the
    // style's button image with their icon colour.
    auto button = id == "NeonBorder"
                      ? addTaskIcon(environment, UI::Assets::image("NeonBorderAddTask"), std::nullopt, {-6, -7})
                      : addTaskIcon(environment, addTaskButtonImage(style()), addTaskButtonColor(), {-6, -7});
    return {accentable(environment, title), accentable(environment, count), spacer, button};
}

// No vertical scale is taken, in line with the fixed metrics of the plain layout, and the skin
// affects the texts and colours but not the positions.
std::vector<UI::View> QuilletMedium2001View::plainHeader(const UI::EnvironmentValues& environment,
                                                         const ListRowSelection& selection) const {
    auto title = UI::Text(listTitleText(style())).font(titleFont()).foregroundColor(titleColor()).lineLimit(1);
    auto count =
        UI::Text(taskCountText(selection)).font(listTitleFont(style())).foregroundColor(countColor()).offset(-5, 0);
    auto button = addTaskIcon(environment, UI::Assets::image("newjiahao"), addTaskButtonColor(), {-10, 0});
    return {accentable(environment, title), accentable(environment, count), UI::Spacer(), button};
}

}  // namespace quillet
