#pragma once

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarDate.h"
#include "QuilletCore/TaskRulesCore/ZVWidgetMonth33002TaskModel.h"

// Test helpers of the repeat engine: a fixed environment, and local date-times in its zone as whole seconds.
namespace quillet::testing {

// Sets a fixed environment (2026-03-15 10:00 UTC, zone UTC, locale en_US, system 17.0) and restores the previous
// one when it goes away. The engine needs no container.
class RepeatEnvironment {
public:
    RepeatEnvironment() : saved_(Platform::Environment::current()) {
        auto& e = env();
        e.fixedNow = Platform::Date{1773568800};
        e.timeZone = "UTC";
        e.locale = "en_US";
        e.systemVersion = {17, 0};
    }
    ~RepeatEnvironment() { Platform::Environment::current() = saved_; }
    RepeatEnvironment(const RepeatEnvironment&) = delete;
    RepeatEnvironment& operator=(const RepeatEnvironment&) = delete;

    Platform::Environment& env() { return Platform::Environment::current(); }

private:
    Platform::Environment saved_;
};

inline int64_t at(const std::string& localDateTime) {
    auto date = Platform::DateFormat::parse(localDateTime, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX",
                                            Platform::Environment::current().timeZone);
    if (!date) throw std::invalid_argument("bad test date: " + localDateTime);
    return date->seconds();
}

inline std::string text(int64_t seconds) {
    if (seconds == 0) return "none";
    return Platform::DateFormat::format(Platform::Date{double(seconds)}, "yyyy-MM-dd HH:mm:ss EEE", "en_US_POSIX",
                                        Platform::Environment::current().timeZone);
}

inline ZVWidgetMonth33002TaskModel repeatingTask(int64_t repeatType, int64_t triggerTime, int64_t interval = 1) {
    ZVWidgetMonth33002TaskModel task;
    task.title = "Task";
    task.repeatType = repeatType;
    task.triggerTime = triggerTime;
    task.repeatIntervalCount = interval;
    return task;
}

}  // namespace quillet::testing

namespace quillet {
inline void PrintTo(const ZVLocalCalendarDate& d, std::ostream* os) {
    *os << d.year << "/" << d.month << "/" << d.day << (d.isLeapMonth ? " leap" : "");
}
}  // namespace quillet
