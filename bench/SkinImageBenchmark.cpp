// Decoding and shrinking a skin image at the sizes of the three widget families, and lookups that hit and
// miss the skin image cache.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <stdlib.h>
#include <webp/encode.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"
#include "bench/support/PeakMemory.h"

namespace {

using quillet::ZVThemeDownloaderWidget;
using quillet::Platform::UI::Size;

// A lossy WebP scene of the large widget's size at 3x, as the phone app stores them.
std::string sceneWebP() {
    const int w = 1014, h = 1062;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.44, 0.72, 0.95);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.84, 0.93, 1.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.37, 0.62, 0.23);
    for (int i = 0; i < 40; ++i) {
        cairo_arc(cr, (i * 97) % w, h * 0.8 + (i * 31) % 120, 40 + i % 30, 0, 6.283);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    uint8_t* out = nullptr;
    size_t size = WebPEncodeBGRA(cairo_image_surface_get_data(s), w, h, cairo_image_surface_get_stride(s), 82, &out);
    std::string bytes(reinterpret_cast<char*>(out), size);
    WebPFree(out);
    cairo_pattern_destroy(sky);
    cairo_surface_destroy(s);
    return bytes;
}

const std::string& scene() {
    static const std::string bytes = sceneWebP();
    return bytes;
}

// A container holding the scene as the "sky" skin's large image; the host is the phone app (cache of 100).
void useSceneContainer() {
    static const std::filesystem::path container = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillet-bench-XXXXXX").string();
        std::filesystem::path root = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "Resource/skin/sky");
        std::ofstream(root / "Resource/skin/sky/skin_widget_large_sky.webp", std::ios::binary) << scene();
        return root;
    }();
    auto& env = quillet::Platform::Environment::current();
    env.sharedContainer = container;
    env.isExtension = false;
    env.screenScale = 3;
}

// Pixel sizes of the small, medium and large widget on the 393-point phone at 3x.
const Size kFamilies[] = {{474, 474}, {1014, 474}, {1014, 1062}};

void BM_DecodeAtFamilySize(benchmark::State& state) {
    Size target = kFamilies[state.range(0)];
    quillet::bench::resetPeakResident();
    for (auto _ : state) {
        auto image = ZVThemeDownloaderWidget::decodeSkinWebP(scene(), target);
        benchmark::DoNotOptimize(image);
    }
    state.counters["peakMiB"] = quillet::bench::peakResidentBytes() / 1048576.0;
    state.counters["fileKiB"] = scene().size() / 1024.0;
}
BENCHMARK(BM_DecodeAtFamilySize)->ArgName("family")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_DecodeUnsized(benchmark::State& state) {
    for (auto _ : state) {
        auto image = ZVThemeDownloaderWidget::decodeSkinWebP(scene(), std::nullopt);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_DecodeUnsized)->Unit(benchmark::kMillisecond);

void BM_LookupCacheHit(benchmark::State& state) {
    useSceneContainer();
    quillet::resetAppGroupForTesting();
    ZVThemeDownloaderWidget::resetForTesting();
    ZVThemeDownloaderWidget::image("skin_widget_large_sky", "sky", Size{1014, 474});
    for (auto _ : state) {
        auto image = ZVThemeDownloaderWidget::image("skin_widget_large_sky", "sky", Size{1014, 474});
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_LookupCacheHit);

void BM_LookupCacheMiss(benchmark::State& state) {
    useSceneContainer();
    quillet::resetAppGroupForTesting();
    ZVThemeDownloaderWidget::resetForTesting();
    // Cycling through more target sizes than the cache keeps makes every lookup read and decode the file.
    int i = 0;
    for (auto _ : state) {
        auto image = ZVThemeDownloaderWidget::image("skin_widget_large_sky", "sky", Size{1014.0 - (i++ % 200), 474});
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_LookupCacheMiss)->Unit(benchmark::kMillisecond);

}  // namespace
