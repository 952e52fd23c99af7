#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"

namespace quillet {

// The trailing time texts of the task rows. Every call reads "currentDateFormat" (1: day before month) and
// "currentTimeFormat" (0 or 1: 24-hour clock) from the app group's settings anew. Style ids are compared as
// whole, case-sensitive texts; an absent widgetid matches none.
//
// A row's day counts as today only when its trigger time falls on today's local date, year included, and its
// day text reads back as today's month and day: a task of the same day in another year is not "today".

// --- List rows (medium and large list, date medium and decorated rows) ---

// "dd/MM" or "MM/dd"; the empty pattern for the date-less ids "32001_App", "33001_App", "22001_App", "23001_App".
std::string rowDatePattern(const ZVWidgetStyleModel& style);
// "HH:mm" for a task due today ("hh:mm aa" on the 12-hour clock for the clock-following ids: the date-less
// ones, "12001_App" and "12002_App"); otherwise the time followed by the day.
std::string rowTimePattern(const ZVWidgetModel& task, const ZVWidgetStyleModel& style);
// A date-only task: its day text, or the localised "Home_Today" on today; any other task: its trigger time in
// rowTimePattern. Times 0 and -1 give the empty text.
std::string rowTimeText(const ZVWidgetModel& task, const ZVWidgetStyleModel& style);

// --- Today rows (medium and large today rows) ---

// The time alone for the month and week widgets' ids ("12001", "12002", "13001", "22001", "23001", "32001",
// "33001" and each with "_App"), else the time followed by the day.
std::string todayRowTimePattern(const ZVWidgetStyleModel& style);
// The task's day ("dd/MM" or "MM/dd"), or the localised "Home_Today" on today.
std::string todayRowDateText(const ZVWidgetModel& task);
// todayRowDateText for a date-only task, else the trigger time in todayRowTimePattern.
std::string todayRowTimeText(const ZVWidgetModel& task, const ZVWidgetStyleModel& style);

// --- Decorated today rows ---

// The day ("dd/MM" or "MM/dd") of a date-only task, else "HH:mm " and the day; always the 24-hour clock.
std::string decoratedTodayRowTimeText(const ZVWidgetModel& task);

}  // namespace quillet
