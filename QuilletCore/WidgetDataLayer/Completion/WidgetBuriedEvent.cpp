/*
 * Generates the JSON coding for one event and for the list.
 */
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"

#include "Platform/Foundation/JSONMapping.h"

QUILLET_JSON_CODING(quillet::WidgetBuriedEvent);
QUILLET_JSON_CODING(std::vector<quillet::WidgetBuriedEvent>);
