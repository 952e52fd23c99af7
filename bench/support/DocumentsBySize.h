#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <span>

#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet::bench {

// The view benchmarks' generated task documents by row count, as fillDocumentsBySize made them.
std::map<int, ZVWidgetArrModel>& documentsBySize();

// Generates a task document of each row count for today in the environment's zone.
void fillDocumentsBySize(std::span<const int> counts);

// One copy of the document of the benchmark's row count (its argument): what a view would pay each time if it
// copied its document instead of sharing it.
void copyOneDocument(benchmark::State& state);

}  // namespace quillet::bench
