#include "Platform/UI/Assets.h"

#include <cmath>
#include <vector>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/MemoryCache.h"

namespace quillet::Platform::UI::Assets {

namespace {
// Asset files are the programs' own, small pictures.
constexpr uint64_t kMaxAssetBytes = 8 * 1024 * 1024;

// The bundle never changes while the program runs, so each picture is decoded once. All of them together decode
// to about 1.5 MB; the bounds keep a request's few icons and leave the extension's memory ceiling alone.
constexpr size_t kKeptImages = 64;
constexpr uint64_t kKeptBytes = 2 * 1024 * 1024;

MemoryCache<Image>& decodedImages() {
    static MemoryCache<Image> cache(kKeptImages, kKeptBytes);
    return cache;
}

std::optional<Image> decode(const std::filesystem::path& dir, const std::string& name, int screen) {
    std::vector<int> scales = {screen};
    for (int s : {3, 2}) {
        if (s != screen) scales.push_back(s);
    }
    for (int s : scales) {
        if (s < 2) continue;
        auto bytes = Files::readCapped(dir / (name + "@" + std::to_string(s) + "x.png"), kMaxAssetBytes);
        if (!bytes) continue;
        if (auto bitmap = Bitmap::fromPNG(*bytes)) return Image::fromBitmap(std::move(*bitmap), s, name);
    }
    if (auto bytes = Files::readCapped(dir / (name + ".png"), kMaxAssetBytes)) {
        if (auto bitmap = Bitmap::fromPNG(*bytes)) return Image::fromBitmap(std::move(*bitmap), 1, name);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Image> image(const std::string& name) {
    if (!Files::isSafePathComponent(name)) return std::nullopt;
    const auto& env = Environment::current();
    auto dir = env.resourceDirectory / "Assets";
    int screen = static_cast<int>(std::lround(env.screenScale));
    // What is missing or does not decode is looked for again next time, as before.
    auto key = dir.string() + '\0' + name + '\0' + std::to_string(screen);
    if (auto kept = decodedImages().object(key)) return kept;
    auto found = decode(dir, name, screen);
    if (found) {
        decodedImages().setObject(key, *found,
                                  uint64_t(found->pixelHeight()) * uint64_t(found->bitmap()->bytesPerRow()));
    }
    return found;
}

}  // namespace quillet::Platform::UI::Assets
