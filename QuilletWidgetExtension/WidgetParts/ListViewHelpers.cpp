/*
 * Supplies list views with their titles, counts, links, font sizes and background layers, worked
 * out from the style, the selected rows and the current environment. The picture helpers build on
 * each other: renderingModeBackground picks the tinting by system version and rendering mode and
 * leaves the drawing to backgroundPicture. Sizes meant to follow the device go through
 * deviceRelativeLength, which reads the current screen.
 */
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Assets.h"
#include "Platform/WidgetKit/WidgetEnvironment.h"
#include "Platform/WidgetKit/WidgetModifiers.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetIntentSafeLink.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"
#include "QuilletCore/WidgetDataLayer/StringUtilities.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

constexpr int64_t kTitleCategoryLength = 20;

std::string shortenedCategory(const std::string& category) {
    // A category of exactly 20 characters stays whole; one of 21 becomes its first 20 and three
    // dots, so the result can be longer than the original.
    if (Platform::Text::characterCount(category) <= kTitleCategoryLength) return category;
    return substringTo(category, kTitleCategoryLength) + "...";
}

}  // namespace

std::string listTitleText(const ZVWidgetStyleModel& style) {
    const auto& category = style.selTaskCategoryName;
    if (style.listType == "0") {
        auto today = Platform::Localization::localizedString("Home_Today");
        return category.empty() ? today : today + " " + shortenedCategory(category);
    }
    return category.empty() ? Platform::Localization::localizedString("WidgetAllTasksTitle")
                            : shortenedCategory(category);
}

std::string listTaskCountText(const ZVWidgetStyleModel& style, const ListRowSelection& selection) {
    if (style.listType == "0") return std::to_string(selection.openCount);
    // This stored number ignores the selected category, so it can differ from the open count of
    // the rows shown.
    return std::to_string(appGroupDefaults().integer("alltasknumber"));
}

UI::View listRowLink(const std::string& prefix, const ZVWidgetModel& task, const UI::View& row) {
    // A sample row's createTime is just the present second, so a link built from it would lead to
    // no task.
    if (task.isSampleRow) return row;
    return UI::Embed(ZVWidgetIntentSafeLink{prefix + std::to_string(task.createTime), row});
}

std::vector<UI::Color> listRowHighlightColors() {
    std::vector<UI::Color> colors;
    for (const char* hex : {"#FF5368", "#FFB92D", "#66BF3F", "#276CFF", "#8966F8", "#F944FF"}) {
        colors.push_back(UIColor(hex).withAlpha(0.3));
    }
    return colors;
}

double choiceRowFontSize(const ZVWidgetStyleModel& style, double base) {
    // Size class 3 replaces the base before the choice is added: with base 14, choice 1 gives 19
    // there and 18 elsewhere. An unknown choice returns the caller's base, 14, even in class 3.
    const double start = style.widgeSizeType == 3 ? 15 : base;
    switch (style.fontSizeType) {
        case 0:
            return start + 2;
        case 1:
            return start + 4;
        case 2:
            return start + 6;
        default:
            return base;
    }
}

double listRowFontSize(int64_t fontSizeType) {
    if (fontSizeType == 1) return 16;
    if (fontSizeType == 2) return 18;
    // Choice 0 and unknown values share this size, unlike in choiceRowFontSize, where 0 already
    // adds two points.
    return 14;
}

Platform::UI::Font listTitleFont(const ZVWidgetStyleModel&) {
    return Platform::UI::Font::system(14, Platform::UI::Weight::regular);
}

UI::Font largeListTitleFont() {
    return UI::Font::system(16, UI::Weight::semibold);
}

Platform::UI::Image listBackgroundImage(const ZVWidgetStyleModel& style) {
    // The service needs both the picture and the skin id; if either is missing, or it returns no
    // image, the result is an empty image.
    if (style.widgetThemeBgImage && style.skinId) {
        if (auto image = ZVThemeDownloaderWidget::ensureCoverImage(*style.widgetThemeBgImage, *style.skinId)) {
            return *image;
        }
    }
    return {};
}

std::optional<Platform::UI::Image> addTaskButtonImage(const ZVWidgetStyleModel&) {
    return Platform::UI::Assets::image("newjiahao");
}

UI::View backgroundPicture(const UI::Image& picture, UI::Size size, std::optional<double> offsetY,
                           std::optional<double> accentedOpacity) {
    // The image has to be resizable first, or the fill and frame below would leave it at its
    // natural size.
    auto view = UI::ImageView(picture).resizable({}, UI::ResizingMode::stretch);
    if (accentedOpacity) {
        view = view.modified(
            UI::Modifiers::WidgetAccentedRenderingMode{Platform::WidgetKit::AccentedRenderingMode::desaturated});
    }
    view = view.scaledToFill().frame({.width = size.width, .height = size.height});
    // Applied after the frame, so the picture moves without changing the space it takes in the
    // layout.
    if (offsetY) view = view.offset(0, *offsetY);
    return accentedOpacity ? view.widgetAccentable(false).opacity(*accentedOpacity) : view;
}

UI::View renderingModeBackground(const UI::Image& picture, UI::Size size, const UI::EnvironmentValues& environment) {
    // Returns before the rendering mode is read, so older systems get the picture without any
    // accent handling.
    if (!environment.systemVersion.isAtLeast(18)) return backgroundPicture(picture, size);
    const bool accented = environment.get<Platform::WidgetKit::WidgetRenderingModeKey>() ==
                          Platform::WidgetKit::WidgetRenderingMode::accented;
    return backgroundPicture(picture, size, std::nullopt, accented ? std::optional(0.3) : std::nullopt).erased();
}

UI::View decoratedListPanel(const ZVWidgetStyleModel& style, UI::Size size, const UI::EnvironmentValues& environment) {
    auto panel =
        UI::Rectangle()
            .fill(style.skinId == "NeonBorder" ? UI::Color(UIColor("#000000")) : UI::Color::clear())
            .frame({.width = size.width - 8, .height = size.height - 8})
            .clipShape(UI::Shape::roundedRectangle(deviceRelativeLength(18), UI::RoundedCornerStyle::continuous));
    // The newest version is tested first, because iOS 26 would also satisfy the check for 16.
    if (environment.systemVersion.isAtLeast(26)) return panel.widgetAccentable(true).opacity(0.6);
    if (environment.systemVersion.isAtLeast(16)) return panel.widgetAccentable(false);
    return panel;
}

UI::View centeredDateButtonStack(const UI::Color& fill, const UI::View& label) {
    return UI::ZStack(UI::Alignment::center,
                      {UI::RoundedRectangle(10, UI::RoundedCornerStyle::continuous).fill(fill).frame({20, 20}), label});
}

double deviceRelativeLength(double length) {
    const auto& env = Platform::Environment::current();
    if (env.idiom == Platform::DeviceIdiom::pad) return length;
    // On a 375 point wide screen a length stays as it is; at 414 points, 18 becomes 19.872.
    return env.screenWidth * length / 375;
}

double sharedNoTaskLabelX() {
    // Negative, so the text shifts left: by 10.4 points on a 390 point wide screen. A screen width
    // that changes later in the process has no effect.
    static const double value = -deviceRelativeLength(10);
    return value;
}

}  // namespace quillet
