#pragma once

// Test helpers of the list widgets: a container with a style database, task documents and settings.
#include <SQLiteCpp/SQLiteCpp.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Platform/Database/Database.h"
#include "Platform/Foundation/JSONMapping.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetDataBaseManger.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "testing/TestEnvironment.h"

namespace quillet::testing {

// Stores the style rows in the container's style database as the phone app does.
inline void writeStyleRows(const TestEnvironment& test, const std::vector<ZVWidgetStyleModel>& rows) {
    auto path = test.container() / "widgetStyle.db";
    SQLite::Database(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);  // the handle never creates it
    ZVWidgetDataBaseManger(path).createTable("ZVWidgetStyleModel");
    Platform::Database::Connection connection(path);
    for (const auto& row : rows) connection.insertOrReplace("ZVWidgetStyleModel", row);
    ZVWidgetDataBaseManger::resetSharedForTesting();
}

// Writes a task document (schema version 3) under the file name and forgets the readers' copies.
inline void writeTaskDocument(const TestEnvironment& test, const std::string& fileName,
                              const std::vector<ZVWidgetModel>& tasks) {
    ZVWidgetArrModel document{.schemaVersion = kTaskDocumentSchemaVersion, .widgetModelArr = tasks};
    test.writeFile(fileName, Platform::JSON::encodeString(document));
}

// A resolved tree at a size with the test's environment.
inline Platform::UI::View resolveAt(const Platform::UI::View& view, Platform::UI::Size size) {
    return Platform::UI::resolve(view, size, Platform::UI::EnvironmentValues::fromEnvironment());
}

// Open tasks "task 0" ... at the time (none by default), with creation times 40, 41, ...
inline std::vector<ZVWidgetModel> tasksAt(int count, int64_t triggerTime = 0) {
    std::vector<ZVWidgetModel> tasks;
    for (int i = 0; i < count; ++i) {
        tasks.push_back({.title = "task " + std::to_string(i), .triggerTime = triggerTime, .createTime = 40 + i});
    }
    return tasks;
}

// Whether two lengths agree to a thousandth of a point.
inline bool near(double a, double b) {
    return std::abs(a - b) < 0.001;
}

// Whether the tree holds a link whose destination starts with the prefix.
inline bool hasLinkStartingWith(const Platform::UI::View& tree, const std::string& prefix) {
    return Platform::UI::findFirst(tree,
                                   [&prefix](const Platform::UI::View& v) {
                                       const auto* link = v.as<Platform::UI::LinkOptions>();
                                       return link && link->destination.starts_with(prefix);
                                   })
        .has_value();
}

}  // namespace quillet::testing
