#pragma once

#include "QuilletWidgetExtension/WidgetParts/MonthMediumTodayIntent.h"

namespace quillet {

// The day-tap intent of the week strips: the same parameter and the same perform as the month grids' intent,
// under its own type name.
class WeekMediumTodayIntent : public MonthMediumTodayIntent {
public:
    static constexpr const char* kTypeName = "WeekMediumTodayIntent";

    using MonthMediumTodayIntent::MonthMediumTodayIntent;

    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return kTypeName; }
};

}  // namespace quillet
