#pragma once

#include <optional>
#include <string>

#include "Platform/AppIntents/AppIntent.h"

namespace quillet {

// What a tap on a day of a month grid or a week strip does: when the text names a day in the user's date pattern
// (in the day-text style or the app language's), that day's day text becomes the selected widget day (with
// today's day key beside it), and every widget reloads. A text that names no day (empty, missing or garbled) is
// not stored; the widgets still reload.
void performWidgetDaySelection(const std::optional<std::string>& dateTimeString);

// The day-tap intent of the month grids (and of the week strips, whose intent runs the same perform).
class MonthMediumTodayIntent : public Platform::AppIntents::AppIntent {
public:
    static constexpr const char* kTypeName = "MonthMediumTodayIntent";
    static constexpr const char* kDateTimeString = "dateTimeString";

    std::optional<std::string> dateTimeString;

    MonthMediumTodayIntent() = default;
    explicit MonthMediumTodayIntent(std::string dateTimeString) : dateTimeString(std::move(dateTimeString)) {}

    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return kTypeName; }
    Platform::AppIntents::Parameters parameters() const override;
    std::vector<Platform::AppIntents::ParameterDescription> parameterDescriptions() const override;
    Platform::AppIntents::IntentResult perform() override;
};

}  // namespace quillet
