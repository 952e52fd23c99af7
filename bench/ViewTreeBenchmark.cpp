// A list view value holding a whole task document (100, 2,000 and 10,000 rows) and drawing its first four rows,
// as the list widgets do: once embedded, through three modifiers and a resolve at the medium widget's size. Beside it
// the cost of one copy of the rows: the view shares its value, so the whole way costs far less than one copy.
// The table printed at the end gives view / one copy per size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Resolve.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/DocumentsBySize.h"
#include "bench/support/RatioReporter.h"

namespace {

using namespace quillet;
namespace UI = Platform::UI;

const int kSizes[] = {100, 2000, 10000};

struct TaskListView {
    static constexpr std::string_view viewName = "TaskListView";
    ZVWidgetArrModel document;

    UI::View body(const UI::EnvironmentValues&) const {
        return UI::GeometryReader([view = UI::shared(*this)](const UI::GeometryProxy& geometry) {
            std::vector<UI::View> rows;
            for (size_t i = 0; i < view->document.widgetModelArr.size() && i < 4; ++i) {
                rows.push_back(UI::Text(view->document.widgetModelArr[i].title.value_or(""))
                                   .lineLimit(1)
                                   .frame({.width = geometry.size.width - 20, .height = 17}));
            }
            return UI::LazyVGrid({.columns = {UI::GridItem::fixed(geometry.size.width - 20)}, .spacing = 10},
                                 std::move(rows));
        });
    }
};

void BM_ViewThroughModifiersAndResolve(benchmark::State& state) {
    const auto& document = bench::documentsBySize().at(int(state.range(0)));
    const auto environment = UI::EnvironmentValues::fromEnvironment();
    const auto embedded = UI::Embed(TaskListView{document});
    for (auto _ : state) {
        auto view = embedded.widgetURL("quillet://12001").padding(4).frame({.width = 338});
        benchmark::DoNotOptimize(UI::resolve(view, {338, 158}, environment));
    }
}

BENCHMARK(BM_ViewThroughModifiersAndResolve)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(bench::copyOneDocument)
    ->Name("BM_OneCopyOfTheRows")
    ->Arg(100)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::useBenchmarkContainer();
    bench::fillDocumentsBySize(kSizes);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%8s | %12s %12s | %14s\n", "tasks", "view us", "copy us", "view/copy");
    for (int count : kSizes) {
        auto time = [&](const char* name) { return reporter.times[std::string(name) + "/" + std::to_string(count)]; };
        double view = time("BM_ViewThroughModifiersAndResolve"), copy = time("BM_OneCopyOfTheRows");
        std::printf("%8d | %12.2f %12.2f | %14.3f\n", count, view, copy, copy > 0 ? view / copy : 0.0);
    }
    std::filesystem::remove_all(*Platform::Environment::current().sharedContainer);
    return 0;
}
