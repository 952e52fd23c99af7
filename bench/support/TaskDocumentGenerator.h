#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002SourceModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet::bench {

// A general task document of count rows as the phone app writes it: titles of mixed lengths and scripts,
// categories, timed, date-only, repeating, finished (today) and calendar rows. The same count gives the same
// document.
ZVWidgetArrModel generatedTaskDocument(int count, int64_t today);

// The heap and inline bytes the document's records take.
size_t recordBytes(const ZVWidgetArrModel& document);

// The month-33002 documents of count tasks as the phone app writes them: a tenth repeat (daily, weekly, monthly,
// yearly, hourly with a skip window, and monthly Chinese-calendar rules; some with an end) and sit in the source,
// the rest are spread over the buckets of the thirteen months around today, with the buckets' day counts. Day and
// month keys are those of the environment's zone. The same count gives the same documents.
struct Month33002Documents {
    ZVWidgetMonth33002SourceModel source;
    std::map<std::string, ZVWidgetMonth33002BucketModel> buckets;  // month key to bucket
};
Month33002Documents generatedMonth33002Documents(int count, int64_t today);

}  // namespace quillet::bench
