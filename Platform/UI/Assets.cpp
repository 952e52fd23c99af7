#include "Platform/UI/Assets.h"

#include <cmath>
#include <vector>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"

namespace quillet::Platform::UI::Assets {

namespace {
// Asset files are the programs' own, small pictures.
constexpr uint64_t kMaxAssetBytes = 8 * 1024 * 1024;
}  // namespace

std::optional<Image> image(const std::string& name) {
    if (!Files::isSafePathComponent(name)) return std::nullopt;
    const auto& env = Environment::current();
    auto dir = env.resourceDirectory / "Assets";
    int screen = static_cast<int>(std::lround(env.screenScale));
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

}  // namespace quillet::Platform::UI::Assets
