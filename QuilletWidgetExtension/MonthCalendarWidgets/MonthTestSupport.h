#pragma once

// Test helpers of the month widgets: local times in the test's zone, titled tasks and month documents.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet::testing {

// Seconds since 1970 of a local date-time "yyyy-MM-dd HH:mm:ss" in the environment's zone (a wall time that the
// zone skips gives the first instant after it).
inline int64_t localTime(const std::string& dateTime) {
    auto date = Platform::DateFormat::parse(dateTime, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX",
                                            Platform::Environment::current().timeZone);
    if (!date) throw std::invalid_argument("bad test time: " + dateTime);
    return date->seconds();
}

inline ZVWidgetModel monthTask(const std::string& title, int64_t triggerTime, bool finished = false,
                               const std::string& category = "Work") {
    ZVWidgetModel task;
    task.title = title;
    task.triggerTime = triggerTime;
    task.createTime = triggerTime * 1000 + 7;
    task.isFinish = finished;
    task.categoryName = category;
    return task;
}

inline ZVWidgetArrModel monthDocument(std::vector<ZVWidgetModel> tasks) {
    return {.schemaVersion = kTaskDocumentSchemaVersion, .widgetModelArr = std::move(tasks)};
}

// Open tasks "task 0", "task 1", ... at 10:00 local time on 15 March 2026, a second apart.
inline std::vector<ZVWidgetModel> monthTasksOnTheFifteenth(int count) {
    std::vector<ZVWidgetModel> tasks;
    for (int i = 0; i < count; ++i) {
        tasks.push_back(monthTask("task " + std::to_string(i), localTime("2026-03-15 10:00:00") + i));
    }
    return tasks;
}

// The links of the tree that hold a row drawn by the cell type.
template <typename Cell>
std::vector<Platform::UI::View> linksWithRow(const Platform::UI::View& tree) {
    std::vector<Platform::UI::View> links;
    for (const auto& link : Platform::UI::findAll(tree, Platform::UI::byKind(Platform::UI::ViewKind::Link))) {
        if (Platform::UI::findFirst(link, Platform::UI::byViewType<Cell>())) links.push_back(link);
    }
    return links;
}

}  // namespace quillet::testing
