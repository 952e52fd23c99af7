/*
 * Turns a widget's style model, and for today's list its rows, into the title, count, fonts,
 * images and lengths that list views draw. The functions here keep no state of their own between
 * calls, except one shift computed once per process.
 */
#include "QuilletWidgetExtension/CompactListWidgets/ListViewHelpers.h"

#include <algorithm>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Assets.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/StringUtilities.h"
#include "QuilletCore/WidgetDataLayer/ZVThemeDownloaderWidget.h"

namespace quillet {

namespace {

constexpr int64_t kTitleCategoryLength = 20;

std::string shortenedCategory(const std::string& category) {
    // Counts characters, not bytes. A name of exactly 20 stays whole; one of 21 becomes its first
    // 20 and three dots.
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

std::string listTaskCountText(const ZVWidgetStyleModel& style, const std::vector<ZVWidgetModel>& rows) {
    if (style.listType == "0") {
        // Counts the rows it is given, so a list already cut to fit the widget would lower the
        // number.
        return std::to_string(
            std::count_if(rows.begin(), rows.end(), [](const ZVWidgetModel& row) { return !row.isFinish; }));
    }
    return std::to_string(appGroupDefaults().integer("alltasknumber"));
}

double listRowFontSize(int64_t fontSizeType) {
    // A choice other than 1 or 2, 0 included, gives 14.
    if (fontSizeType == 1) return 16;
    if (fontSizeType == 2) return 18;
    return 14;
}

Platform::UI::Font listTitleFont(const ZVWidgetStyleModel&) {
    return Platform::UI::Font::system(14, Platform::UI::Weight::regular);
}

Platform::UI::Image listBackgroundImage(const ZVWidgetStyleModel& style) {
    // The image is requested only when the style has both values; otherwise, or when the request
    // returns nothing, the result is an empty image.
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

double deviceRelativeLength(double length) {
    const auto& env = Platform::Environment::current();
    if (env.idiom == Platform::DeviceIdiom::pad) return length;
    // On a phone 390 wide, 10 becomes 390 * 10 / 375 = 10.4.
    return env.screenWidth * length / 375;
}

double sharedNoTaskLabelX() {
    // Later changes of the screen width don't alter it.
    static const double value = -deviceRelativeLength(10);
    return value;
}

}  // namespace quillet
