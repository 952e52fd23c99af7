#pragma once

#include <cstdint>
#include <string>

#include "Platform/Foundation/Calendar.h"

namespace quillet {

class ZVWTaskModel;

// Decides whether a time lies in the current year (and day). The shared checker keeps the calendar of its first
// use; later changes of the device's zone do not reach it.
class DateChecker {
public:
    explicit DateChecker(Platform::Calendar calendar) : calendar(std::move(calendar)) {}
    static const DateChecker& shared();

    bool isSameYear(int64_t seconds) const;
    bool isToday(int64_t seconds) const;

    const Platform::Calendar calendar;
};

// The date-and-time line under a task's title on the home list: the date in the user's date order ("yyyy/MM/dd",
// "dd/MM/yyyy" or "MM/dd/yyyy"; without the year in the current year), the time on the 24-hour clock for the
// settings 0 and 1 and on the 12-hour clock otherwise; a single space keeps the line for a task with notes,
// subtasks, reminders, attachments or a repeat and no text.
std::string taskDateText(const ZVWTaskModel& task, const DateChecker& checker = DateChecker::shared());
// A habit's check-ins: done "/" total followed by the localised "Tmpleat_Alert_Times"; empty for other tasks and
// for habits with fewer than two check-in times.
std::string habitProgressText(const ZVWTaskModel& task);

}  // namespace quillet
