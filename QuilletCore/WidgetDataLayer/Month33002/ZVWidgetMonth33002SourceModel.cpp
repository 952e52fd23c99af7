/*
 * Instantiates the JSON coding of the source and bucket documents once, matching the header's
 * extern declarations.
 */
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002SourceModel.h"

#include "Platform/Foundation/JSONMapping.h"

QUILLET_JSON_CODING(quillet::ZVWidgetMonth33002SourceModel);
QUILLET_JSON_CODING(quillet::ZVWidgetMonth33002BucketModel);
