/*
 * Instantiates the JSON coding of the two cache documents once, matching the extern declarations
 * in the header.
 */
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002ProjectionModel.h"

#include "Platform/Foundation/JSONMapping.h"

QUILLET_JSON_CODING(quillet::ZVWidgetMonth33002ProjectionModel);
QUILLET_JSON_CODING(quillet::ZVWidgetMonth33002SummaryModel);
