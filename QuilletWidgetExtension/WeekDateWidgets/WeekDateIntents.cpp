/*
 * Adds a factory to the intent registry that rebuilds the day-tap intent from its parameters, so a
 * tap known only by type name and values can be performed with its day text.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateIntents.h"

#include <memory>

#include "QuilletWidgetExtension/WeekDateWidgets/WeekMediumTodayIntent.h"

namespace quillet {

namespace AppIntents = Platform::AppIntents;

void registerWeekDateIntents(AppIntents::IntentRegistry& registry) {
    registry.add(WeekMediumTodayIntent::kTypeName, [](const AppIntents::Parameters& parameters) {
        auto intent = std::make_unique<WeekMediumTodayIntent>();
        intent->dateTimeString = AppIntents::parameter<std::string>(parameters, WeekMediumTodayIntent::kDateTimeString);
        return intent;
    });
}

}  // namespace quillet
