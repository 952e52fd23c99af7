/*
 * Defines the projection's JSON coding once for the header's includers.
 */
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"

#include "Platform/Foundation/JSONMapping.h"

QUILLET_JSON_CODING(quillet::ZVWidgetV394Projection);
