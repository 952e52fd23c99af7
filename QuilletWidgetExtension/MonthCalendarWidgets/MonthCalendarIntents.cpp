/*
 * Connects intent type names to factories that turn a bag of named parameters into typed intent
 * objects. Each factory creates the intent, copies its one parameter by the key the intent type
 * declares, and hands ownership to the caller.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthCalendarIntents.h"

#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002SwitchIntent.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoMediumMonth32001View.h"
#include "QuilletWidgetExtension/WidgetParts/MonthMediumTodayIntent.h"

namespace quillet {

namespace AppIntents = Platform::AppIntents;

void registerMonthCalendarIntents(AppIntents::IntentRegistry& registry) {
    // The factory captures nothing, so the registry can keep it and call it after this function
    // has returned.
    registry.add(MonthMediumTodayIntent::kTypeName, [](const AppIntents::Parameters& parameters) {
        auto intent = std::make_unique<MonthMediumTodayIntent>();
        intent->dateTimeString =
            AppIntents::parameter<std::string>(parameters, MonthMediumTodayIntent::kDateTimeString);
        return intent;
    });
    using MediumMonthIntent = ZuvoMediumMonth32001View::MediumMonthIntent;
    registry.add(MediumMonthIntent::kTypeName, [](const AppIntents::Parameters& parameters) {
        auto intent = std::make_unique<MediumMonthIntent>();
        intent->monthDateString = AppIntents::parameter<std::string>(parameters, MediumMonthIntent::kMonthDateString);
        return intent;
    });
    // The step is read as int64_t, so a sender must supply an integer; the same digits sent as
    // text would leave delta unset.
    registry.add(ZuvoLargeMonth33002SwitchIntent::kTypeName, [](const AppIntents::Parameters& parameters) {
        auto intent = std::make_unique<ZuvoLargeMonth33002SwitchIntent>();
        intent->delta = AppIntents::parameter<int64_t>(parameters, ZuvoLargeMonth33002SwitchIntent::kDelta);
        return intent;
    });
}

}  // namespace quillet
