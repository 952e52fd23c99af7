#pragma once

// Helpers for the tests of the task-document readers and writers (header only; used by *Tests.cpp files).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Files.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "testing/TestEnvironment.h"

namespace quillet::testing {

// The start of the test environment's day, 2026-03-15 00:00 UTC; its clock stands at 10:00.
inline constexpr int64_t kToday = 1773532800;

inline ZVWidgetModel taskRow(int64_t createTime, int64_t triggerTime, const std::string& title = "Task") {
    ZVWidgetModel row;
    row.title = title;
    row.createTime = createTime;
    row.triggerTime = triggerTime;
    row.categoryName = "Work";
    row.categoryColor = "#1479FF";
    return row;
}

inline ZVWidgetModel finishedRow(ZVWidgetModel row, int64_t finishTime) {
    row.isFinish = true;
    row.finishTime = finishTime;
    return row;
}

// The rows' titles in order ("" for a row without one).
inline std::vector<std::string> titles(const std::vector<ZVWidgetModel>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.title.value_or(""));
    return out;
}

inline ZVWidgetArrModel taskDocument(std::vector<ZVWidgetModel> rows, std::map<std::string, int64_t> totals = {},
                                     std::map<std::string, int64_t> completed = {}) {
    return {kTaskDocumentSchemaVersion, std::move(rows), std::move(totals), std::move(completed)};
}

inline void writeTaskDocument(const TestEnvironment& environment, const std::string& fileName,
                              const ZVWidgetArrModel& document) {
    environment.writeFile(fileName, Platform::JSON::encodeString(document));
}

// Every row a walk of the source gives (none when its document cannot be read).
inline std::vector<ZVWidgetModel> rowsOf(const TaskRowSource& source) {
    std::vector<ZVWidgetModel> rows;
    if (!source.forEach({}, [&](const ZVWidgetModel& row) { rows.push_back(row); }, [&] { rows.clear(); })) return {};
    return rows;
}

inline std::optional<ZVWidgetArrModel> readTaskDocument(const TestEnvironment& environment,
                                                        const std::string& fileName) {
    auto bytes = Platform::Files::read(environment.container() / fileName);
    return bytes ? parseTaskDocument(*bytes) : std::nullopt;
}

}  // namespace quillet::testing
