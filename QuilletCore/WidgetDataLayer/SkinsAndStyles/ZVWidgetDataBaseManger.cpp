/*
 * Reads style rows from the widget database and does the writer's table upkeep. Reads turn any
 * failure into a missing row, while the writer's steps log failures and carry on. The shared
 * manager lives in a replaceable holder, so tests can start over with another container.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetDataBaseManger.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Error.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"

namespace quillet {

namespace {

constexpr std::string_view kStyleTable = "ZVWidgetStyleModel";

// The flag and the manager belong together: a once_flag cannot be rearmed, so a reset has to
// replace the whole holder.
struct SharedManager {
    std::once_flag once;
    std::unique_ptr<ZVWidgetDataBaseManger> manager;
};

// Allocated and not destroyed, so references stay usable while the process exits. It returns a
// reference to the pointer so that the reset can swap it.
SharedManager*& sharedManager() {
    static SharedManager* shared = new SharedManager();
    return shared;
}

// Changes ASCII letters alone, so the result does not depend on the locale.
std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

}  // namespace

ZVWidgetDataBaseManger& ZVWidgetDataBaseManger::shared() {
    auto* shared = sharedManager();
    std::call_once(shared->once, [shared] {
        shared->manager = std::make_unique<ZVWidgetDataBaseManger>(appGroupContainerURL() / "widgetStyle.db");
    });
    return *shared->manager;
}

// The pointer is swapped without a lock, so no other thread may be in shared() meanwhile.
void ZVWidgetDataBaseManger::resetSharedForTesting() {
    // Callers of a test may still hold the old manager; keep it alive (and reachable).
    static auto* retired = new std::vector<SharedManager*>();
    retired->push_back(sharedManager());
    sharedManager() = new SharedManager();
}

ZVWidgetDataBaseManger::ZVWidgetDataBaseManger(std::filesystem::path widgetBasePath)
    : dataBase_(std::move(widgetBasePath)) {}

std::shared_ptr<ZVWidgetStyleModel> ZVWidgetDataBaseManger::styleRow(std::string_view forWidgetCode) {
    auto row = storedStyleRow(forWidgetCode);
    return row ? row : std::make_shared<ZVWidgetStyleModel>();
}

std::shared_ptr<ZVWidgetStyleModel> ZVWidgetDataBaseManger::storedStyleRow(std::string_view forWidgetCode) {
    try {
        auto rows = dataBase_.rows<ZVWidgetStyleModel>(kStyleTable, "widgetid",
                                                       Platform::Database::Value::ofText(std::string(forWidgetCode)));
        if (!rows.empty()) return std::make_shared<ZVWidgetStyleModel>(std::move(rows.front()));
    } catch (const std::exception&) {
        // Whatever failed, there is no row to draw with.
    }
    return nullptr;
}

void ZVWidgetDataBaseManger::createTable(std::string_view named) {
    try {
        dataBase_.createTable<ZVWidgetStyleModel>(named);
    } catch (const Platform::Error& e) {
        Platform::Console::log("create table error " + e.description);
    }
    // Runs even when the creation failed.
    if (named == kStyleTable) migrateWidgetStyleColumns();
}

void ZVWidgetDataBaseManger::migrateWidgetStyleColumns() {
    const auto& definitions = Platform::Database::columnDefinitions<ZVWidgetStyleModel>();
    for (std::string_view name : ZVWidgetStyleModel::upgradeFields) {
        // Each upgrade field must also be a column of the model, because the result is
        // dereferenced directly.
        auto definition =
            std::find_if(definitions.begin(), definitions.end(), [&](const auto& d) { return d.name == name; });
        try {
            dataBase_.addColumn(kStyleTable, *definition);
        } catch (const Platform::Error& e) {
            auto description = lowercased(e.description);
            // SQLite reports an existing column as "duplicate column name", which is the normal
            // case for an upgraded table.
            if (description.find("duplicate") != std::string::npos) continue;
            if (description.find("already exists") != std::string::npos) continue;
            Platform::Console::log("Widget 3.9.4 column migration error " + e.description);
        }
    }
}

}  // namespace quillet
