#pragma once

#include <vector>

#include "QuilletCore/WidgetDataLayer/Configuration/ZVWidgetBackgroundModel.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ZVWidgetCategoryModel.h"

// The option documents of the configuration intents (no cache: every call reads the file).
namespace quillet::WidgetManager {

// The skins of "widgetBackgroundJson.json" in document order; empty when the document cannot be used.
std::vector<ZVWidgetBackgroundModel> loadWidgetBackgroundList();
// The categories of "widgetCategoryJson.json" in document order; empty when the document cannot be used.
std::vector<ZVWidgetCategoryModel> loadWidgetCategoryList();

// The same readers under the names the intents extension knows them by.
inline std::vector<ZVWidgetBackgroundModel> loadWidgetBackgroundModels() {
    return loadWidgetBackgroundList();
}
inline std::vector<ZVWidgetCategoryModel> loadWidgetCategoryModels() {
    return loadWidgetCategoryList();
}

}  // namespace quillet::WidgetManager
