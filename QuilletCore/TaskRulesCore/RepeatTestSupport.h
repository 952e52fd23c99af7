#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetMonth33002TaskModel.h"

// Test helpers of the repeat engine: local date-times in the environment's zone as whole seconds and back.
namespace quillet::testing {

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
