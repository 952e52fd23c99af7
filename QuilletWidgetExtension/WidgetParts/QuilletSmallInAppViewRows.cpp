// The small list view's rows, title and count.
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/Text.h"
#include "QuilletCore/WidgetDataLayer/StringUtilities.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"
#include "QuilletWidgetExtension/WidgetParts/QuilletSmallInAppView.h"

namespace quillet {

// A view without a style reads one shared default row. It is static, so the returned reference
// outlives the call.
const ZVWidgetStyleModel& QuilletSmallInAppView::style() const {
    static const ZVWidgetStyleModel defaultRow;
    return widgetStyleModel ? *widgetStyleModel : defaultRow;
}

std::string QuilletSmallInAppView::skin() const {
    return style().skinId.value_or("");
}

std::string QuilletSmallInAppView::widgetId() const {
    return style().widgetid.value_or("");
}

// The app-intent id shares the plain id's keys: "11002_App" gives "isAllTasksCompete11002" and
// "11002", so both forms use the same flags.
std::optional<ListRowFlagKeys> QuilletSmallInAppView::flagKeys() const {
    const auto id = widgetId();
    for (const char* plain : {"11001", "11002", "11003"}) {
        if (id == plain || id == std::string(plain) + "_App") {
            return ListRowFlagKeys{std::string("isAllTasksCompete") + plain, plain};
        }
    }
    return std::nullopt;
}

// Hands over the limit that the row grids also use, so selection and drawing agree on it.
ListRowSelection QuilletSmallInAppView::makeDisplayTasks() const {
    return selectListRows(style(), widgetModelArrModel, flagKeys(), rowLimit());
}

size_t QuilletSmallInAppView::rowLimit() const {
    return in11001Group() ? 4 : 5;
}

std::string QuilletSmallInAppView::taskCountText(const ListRowSelection& selection) const {
    return listTaskCountText(style(), selection);
}

std::string QuilletSmallInAppView::titleText() const {
    const auto& category = style().selTaskCategoryName;
    const auto length = Platform::Text::characterCount(category);
    // A list of this type puts the localized word for today before the category. Six characters
    // are shown whole; seven or more are cut, here without dots.
    if (style().listType == "0") {
        auto today = Platform::Localization::localizedString("Home_Today");
        if (category.empty()) return today;
        return today + " " + (length < 7 ? category : substringTo(category, 5));
    }
    if (category.empty()) return Platform::Localization::localizedString("WidgetAllTasksTitle");
    // Twelve characters are still shown whole; from thirteen the name is cut and gets dots.
    return length < 13 ? category : substringTo(category, 11) + "...";
}

}  // namespace quillet
