#include "QuilletWidgetExtension/WidgetParts/MonthMediumTodayIntent.h"

#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerReload.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"
#include "QuilletCore/WidgetDataLayer/WidgetDayText.h"

namespace quillet {

namespace AppIntents = Platform::AppIntents;

void performWidgetDaySelection(const std::optional<std::string>& dateTimeString) {
    // The day is stored as the day text of the day it names, whatever style it came in (a button drawn by an
    // earlier version in the app language's calendar and digits, a day without leading zeros): the stored text
    // then names the same day, in the widgets' texts and links, after the app language changes. A text that names
    // no day would leave the views without a selection they can show, so only a real day replaces the stored one.
    if (dateTimeString) {
        if (auto day = WidgetDayText::current().rewritten(*dateTimeString))
            WidgetManager::recordSelectedWidgetDate(*day);
    }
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
