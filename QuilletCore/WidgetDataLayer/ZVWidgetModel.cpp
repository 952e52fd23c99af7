/*
 * Reads task documents from the app group container, with a byte limit, and decodes them through
 * the mapper coding. Reading and parsing are separate steps, so text already in memory gets the
 * same checks.
 */
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"

#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"

namespace quillet {

std::optional<ZVWidgetArrModel> parseTaskDocument(const std::string& json) {
    auto document = Platform::JSON::decode<ZVWidgetArrModel>(json, Platform::JSON::Coding::mapper);
    // Another schema version is treated like undecodable text.
    if (!document || document->schemaVersion != kTaskDocumentSchemaVersion) return std::nullopt;
    return document;
}

std::optional<ZVWidgetArrModel> readTaskDocument(const std::string& fileName) {
    auto bytes = Platform::Files::readCapped(appGroupContainerURL() / fileName, kTaskDocumentByteLimit);
    if (!bytes) return std::nullopt;
    return parseTaskDocument(*bytes);
}

}  // namespace quillet

QUILLET_JSON_CODING(quillet::ZVWidgetArrModel);
