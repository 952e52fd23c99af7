#include "QuilletCore/WidgetDataLayer/Configuration/WidgetManagerOptionDocuments.h"

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ZVWidgetBackgroundModel.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ZVWidgetCategoryModel.h"

namespace quillet {

namespace {

// The option lists are a few kilobytes; a larger file is unreadable.
constexpr uint64_t kOptionDocumentByteLimit = 1024 * 1024;

// The document mapped from the container file, dumped to the console (cut as every long console text is); none
// when it cannot be read or mapped.
template <typename Document>
std::optional<Document> loadOptionDocument(const char* fileName) {
    auto bytes = Platform::Files::readCapped(appGroupContainerURL() / fileName, kOptionDocumentByteLimit);
    if (!bytes) return std::nullopt;
    auto document = Platform::JSON::decode<Document>(*bytes, Platform::JSON::Coding::mapper);
    if (!document) return std::nullopt;
    Platform::Console::log(std::string(fileName) + ": " +
                           Platform::Console::abbreviated(Platform::JSON::encodeString(*document)));
    return document;
}

}  // namespace

std::vector<ZVWidgetBackgroundModel> WidgetManager::loadWidgetBackgroundList() {
    auto document = loadOptionDocument<ZVWidgetBackgroundArrModel>("widgetBackgroundJson.json");
    return document ? std::move(document->widgetBackgroundModelArr) : std::vector<ZVWidgetBackgroundModel>{};
}

std::vector<ZVWidgetCategoryModel> WidgetManager::loadWidgetCategoryList() {
    auto document = loadOptionDocument<ZVWidgetCategoryArrModel>("widgetCategoryJson.json");
    return document ? std::move(document->widgetCategoryModelArr) : std::vector<ZVWidgetCategoryModel>{};
}

}  // namespace quillet
