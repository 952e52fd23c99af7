// The month-33002 documents: the phone app's source and bucket documents, the builder's projections and summary,
// the final manifest and month, and the render projection the widget reads. Every repeating task of a source is
// expanded over the March 2026 grid as the builder does, and its rows become render days.
#include <map>
#include <string>
#include <vector>

#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002ProjectionModel.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002RenderModels.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002SourceModel.h"
#include "QuilletCore/WidgetDataLayer/WidgetManager.h"
#include "fuzz/support/FuzzEnvironment.h"

using namespace quillet;
namespace JSON = Platform::JSON;

namespace {

// The March 2026 grid in Berlin: Monday 23 February to Monday 6 April.
constexpr int64_t kGridStart = 1771801200;
constexpr int64_t kGridEnd = 1775426400;
// The builder expands every task of the source; a few keep each input quick.
constexpr size_t kMaxExpandedTasks = 4;

template <typename T>
void decodeBoth(const std::string& bytes) {
    JSON::decode<T>(bytes, JSON::Coding::mapper);
    JSON::decode<T>(bytes, JSON::Coding::keyed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::setUp();
    const std::string bytes = fuzzing::text(data, size);

    decodeBoth<ZVWidgetMonth33002ProjectionModel>(bytes);
    decodeBoth<ZVWidgetMonth33002SummaryModel>(bytes);
    decodeBoth<ZVWidgetMonth33002FinalManifest>(bytes);
    decodeBoth<ZVWidgetMonth33002FinalMonth>(bytes);

    std::vector<ZVWidgetModel> rows;
    std::map<std::string, int64_t> counts;
    if (auto bucket = JSON::decode<ZVWidgetMonth33002BucketModel>(bytes, JSON::Coding::mapper)) {
        for (const auto& task : bucket->tasks) rows.push_back(WidgetManager::taskRow(task, task.triggerTime));
        counts = bucket->dayTotalCounts;
    }
    if (auto source = JSON::decode<ZVWidgetMonth33002SourceModel>(bytes, JSON::Coding::mapper)) {
        size_t expanded = 0;
        for (const auto& task : source->repeatTasks) {
            if (++expanded > kMaxExpandedTasks) break;
            WidgetManager::expandMonth33002RepeatTask(task, kGridStart, kGridEnd + 1,
                                                      [&](ZVWidgetModel&& row) { rows.push_back(std::move(row)); });
        }
    }
    WidgetManager::month33002RenderDays(rows, counts);

    const std::string rangeKey = "20260223_20260406";
    fuzzing::writeContainerFile("render.json", bytes);
    WidgetManager::readMonth33002RenderProjection("render.json", 80000, rangeKey, "all", 0, 0);
    return 0;
}
