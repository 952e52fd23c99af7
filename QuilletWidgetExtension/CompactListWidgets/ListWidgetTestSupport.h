#pragma once

// Test helpers of the list widgets: a container with a style database, task documents and settings.
#include <SQLiteCpp/SQLiteCpp.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Platform/Database/Database.h"
#include "Platform/Foundation/JSONMapping.h"
#include "Platform/UI/Resolve.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetDataBaseManger.h"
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
    WidgetManager::emptyTaskDocumentReaderCaches();
}

// A resolved tree at a size with the test's environment.
inline Platform::UI::View resolveAt(const Platform::UI::View& view, Platform::UI::Size size) {
    return Platform::UI::resolve(view, size, Platform::UI::EnvironmentValues::fromEnvironment());
}

}  // namespace quillet::testing
