/*
 * Decodes a task document's text and accepts it at one schema version.
 */
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

#include "Platform/Foundation/JSONMapping.h"

namespace quillet {

std::optional<ZVWidgetArrModel> parseTaskDocument(const std::string& json) {
    auto document = Platform::JSON::decode<ZVWidgetArrModel>(json, Platform::JSON::Coding::mapper);
    // An empty optional compares unequal to 3, so a missing version is refused too.
    if (!document || document->schemaVersion != kTaskDocumentSchemaVersion) return std::nullopt;
    return document;
}

}  // namespace quillet

QUILLET_JSON_CODING(quillet::ZVWidgetArrModel);
