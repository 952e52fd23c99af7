#pragma once

#include <cstdint>
#include <string>

#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"

namespace quillet::bench {

// A general task document of count rows as the phone app writes it: titles of mixed lengths and scripts,
// categories, timed, date-only, repeating, finished (today) and calendar rows. The same count gives the same
// document.
ZVWidgetArrModel generatedTaskDocument(int count, int64_t today);

// The heap and inline bytes the document's records take.
size_t recordBytes(const ZVWidgetArrModel& document);

}  // namespace quillet::bench
