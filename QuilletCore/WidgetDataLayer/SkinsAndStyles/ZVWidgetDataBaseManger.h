#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Database/Database.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

// The manager of the style database "widgetStyle.db" in the container, where the phone app keeps one style
// row per widget code in table "ZVWidgetStyleModel". The widget extension only reads it; creating and
// upgrading the table are the writer's steps. The handle never creates the file (see Database::Connection).
class ZVWidgetDataBaseManger {
public:
    // The process's manager, made on first use for the container's "widgetStyle.db" and kept until the end.
    static ZVWidgetDataBaseManger& shared();
    // Forgets the shared manager so that the next use makes one for the current container (tests switch
    // containers).
    static void resetSharedForTesting();

    explicit ZVWidgetDataBaseManger(std::filesystem::path widgetBasePath);

    const std::filesystem::path& widgetBasePath() const { return dataBase_.path(); }

    // The stored row of a widget code (the first whose widgetid IS the code), or a new default row when there
    // is no file, no table, a column missing, no row or any other failure. Every call gives a new row.
    std::shared_ptr<ZVWidgetStyleModel> styleRow(std::string_view forWidgetCode);
    // The stored row of a widget code, or null when there is none to read (the same failures as above), for
    // widgets whose fallback is a row of their own.
    std::shared_ptr<ZVWidgetStyleModel> storedStyleRow(std::string_view forWidgetCode);

    // Writer side: creates a table of style rows (or adds the columns it lacks), then upgrades the columns
    // when the table is "ZVWidgetStyleModel". Failures are console lines.
    void createTable(std::string_view named);
    // Writer side: adds the upgrade columns to "ZVWidgetStyleModel"; a column that is already there is no
    // failure, any other failure is a console line and the remaining columns are still tried.
    void migrateWidgetStyleColumns();

private:
    Platform::Database::Connection dataBase_;
};

}  // namespace quillet
