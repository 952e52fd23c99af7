/*
 * Holds one process-wide map from row count to generated document, shared by the benchmarks. The
 * environment's day must be set before the fill, and the fill must come before any lookup, because
 * at throws for a count that was not filled.
 */
#include "bench/support/DocumentsBySize.h"

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "bench/support/TaskDocumentGenerator.h"

namespace quillet::bench {

std::map<int, ZVWidgetArrModel>& documentsBySize() {
    static std::map<int, ZVWidgetArrModel> all;
    return all;
}

void fillDocumentsBySize(std::span<const int> counts) {
    int64_t today = WidgetManager::dayRange(Platform::Environment::current().now()).first;
    for (int count : counts) documentsBySize()[count] = generatedTaskDocument(count, today);
}

void copyOneDocument(benchmark::State& state) {
    const auto& document = documentsBySize().at(int(state.range(0)));
    for (auto _ : state) {
        ZVWidgetArrModel copy = document;
        benchmark::DoNotOptimize(copy);
    }
}

}  // namespace quillet::bench
