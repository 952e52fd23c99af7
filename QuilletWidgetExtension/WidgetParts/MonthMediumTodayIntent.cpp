#include "QuilletWidgetExtension/WidgetParts/MonthMediumTodayIntent.h"

#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerReload.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"

namespace quillet {

namespace AppIntents = Platform::AppIntents;

void performWidgetDaySelection(const std::optional<std::string>& dateTimeString) {
    // The month and week views parse the stored text with the user's pattern; a text that names no day would
    // leave them without a selection they can show, so only a real day replaces the stored one.
    if (dateTimeString && parseUserDateString(*dateTimeString))
        WidgetManager::recordSelectedWidgetDate(*dateTimeString);
    WidgetManager::reloadAllWidgets();
}

AppIntents::Parameters MonthMediumTodayIntent::parameters() const {
    if (!dateTimeString) return {};
    return {{kDateTimeString, *dateTimeString}};
}

std::vector<AppIntents::ParameterDescription> MonthMediumTodayIntent::parameterDescriptions() const {
    return {{.name = kDateTimeString, .title = kDateTimeString, .type = AppIntents::ParameterType::string}};
}

AppIntents::IntentResult MonthMediumTodayIntent::perform() {
    performWidgetDaySelection(dateTimeString);
    return {};
}

}  // namespace quillet
