/*
 * Provides the JSON coding for the month projection and its summary.
 */
#include "QuilletCore/WidgetDataLayer/ZVWidgetMonth33002ProjectionModel.h"

#include "Platform/Foundation/JSONMapping.h"

QUILLET_JSON_CODING(quillet::ZVWidgetMonth33002ProjectionModel);
QUILLET_JSON_CODING(quillet::ZVWidgetMonth33002SummaryModel);
