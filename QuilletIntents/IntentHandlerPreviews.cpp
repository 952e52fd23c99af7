#include <algorithm>
#include <cctype>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "Platform/UI/Assets.h"
#include "Platform/UI/WebPCoder.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"
#include "QuilletIntents/IntentHandler.h"
#include "QuilletIntents/IntentsExtensionBundle.h"
#include "QuilletIntents/OptionPreviewNames.h"
#include "QuilletIntents/PreviewDrawing.h"
#include "QuilletIntents/PreviewMemoryCache.h"

namespace quillet {

namespace {

// Skin files are read whole; anything larger is not a skin image and is treated as unreadable.
constexpr uint64_t kMaxSkinFileBytes = 16 * 1024 * 1024;
// A cached preview is a PNG of a 30-point square; a larger file is not one of ours.
constexpr uint64_t kMaxCachedPreviewBytes = 2 * 1024 * 1024;
// Skin files are decoded straight to a thumbnail of this many pixels a side, never above the byte limit.
constexpr double kThumbnailPixels = 90;
constexpr uint64_t kThumbnailByteLimit = 262144;

bool isPNG(const std::string& bytes) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    return bytes.starts_with(std::string_view(kSignature, sizeof kSignature - 1));
}

// The memory cache entry of the key, else the disk cache file's PNG (then also kept in memory).
std::optional<std::string> cachedPreview(const std::string& key) {
    auto& memory = previewMemoryCache();
    if (auto cached = memory.object(key)) return cached;
    auto bytes = Platform::Files::readCapped(IntentHandler::previewCacheFileURL(key), kMaxCachedPreviewBytes);
    if (!bytes || !isPNG(*bytes)) return std::nullopt;
    memory.setObject(key, *bytes, bytes->size());
    return bytes;
}

// The image drawn as a preview and encoded, written to the disk cache (a failure is ignored) and kept in memory.
std::optional<std::string> storePreview(const std::string& key, const Platform::UI::Image& source) {
    auto artwork = squareArtwork(source);
    auto png = artwork ? artwork->bitmap()->toPNG() : std::nullopt;
    if (!png) return std::nullopt;
    Platform::Files::writeAtomically(IntentHandler::previewCacheFileURL(key), *png);
    previewMemoryCache().setObject(key, *png, png->size());
    return png;
}

std::string baseName(const std::string& named) {
    constexpr std::string_view kExtension = ".webp";
    if (named.size() < kExtension.size()) return named;
    auto tail = named.substr(named.size() - kExtension.size());
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == kExtension ? named.substr(0, named.size() - kExtension.size()) : named;
}

}  // namespace

std::optional<Platform::Intents::Image> IntentHandler::previewImage(const std::string& named,
                                                                    const std::string& skinID) {
    if (named.empty()) return std::nullopt;
    if (auto png = webpPreviewData(named, skinID)) return Platform::Intents::Image::fromData(std::move(*png));
    if (auto png = assetPreviewData(named)) return Platform::Intents::Image::fromData(std::move(*png));
    return Platform::Intents::Image::named(named);
}

std::optional<std::string> IntentHandler::webpPreviewData(const std::string& named, const std::string& skinID) {
    auto file = skinImageFileURL(named, skinID);
    if (!file) return std::nullopt;
    auto key = webpPreviewCacheKey(*file);
    if (auto cached = cachedPreview(key)) return cached;
    auto bytes = Platform::Files::readCapped(*file, kMaxSkinFileBytes);
    if (!bytes) return std::nullopt;
    auto thumbnail = Platform::UI::decodeWebP(*bytes, {.scale = 1,
                                                       .thumbnailPixelSize = {{kThumbnailPixels, kThumbnailPixels}},
                                                       .preserveAspectRatio = false,
                                                       .scaleDownLimitBytes = kThumbnailByteLimit});
    if (!thumbnail) return std::nullopt;
    return storePreview(key, *thumbnail);
}

std::optional<std::string> IntentHandler::assetPreviewData(const std::string& named) {
    auto key = assetPreviewCacheKey(named);
    if (auto cached = cachedPreview(key)) return cached;
    auto asset = Platform::UI::Assets::image(named);
    if (!asset) return std::nullopt;
    return storePreview(key, *asset);
}

std::vector<std::filesystem::path> IntentHandler::skinImageCandidatePaths(const std::string& named,
                                                                          const std::string& skinID) {
    std::string base = baseName(named);
    std::vector<std::filesystem::path> candidates;
    auto add = [&candidates](std::filesystem::path path) {
        if (std::find(candidates.begin(), candidates.end(), path) == candidates.end()) {
            candidates.push_back(std::move(path));
        }
    };
    if (auto resource = IntentsExtensionBundle::resourcePath(named)) add(*resource);
    if (auto resource = Platform::Bundle::mainResourcePath(base, "webp")) add(*resource);
    // Names from the documents and settings become container paths only as single path components.
    if (!Platform::Files::isSafePathComponent(skinID) || !Platform::Files::isSafePathComponent(base + ".webp")) {
        return candidates;
    }
    std::string file = base + ".webp";
    if (Platform::Environment::current().idiom == Platform::DeviceIdiom::pad) {
        add(ZVThemeDownloaderWidget::resourcePath("paidskin/" + skinID + "_ipad/" + file));
        add(ZVThemeDownloaderWidget::resourcePath("paidskin/" + skinID + "/" + file));
    }
    add(ZVThemeDownloaderWidget::resourcePath("skin/" + skinID + "/" + file));
    return candidates;
}

std::optional<std::filesystem::path> IntentHandler::skinImageFileURL(const std::string& named,
                                                                     const std::string& skinID) {
    for (auto& path : skinImageCandidatePaths(named, skinID)) {
        if (Platform::Files::attributes(path)) return std::move(path);
    }
    return std::nullopt;
}

std::filesystem::path IntentHandler::previewCacheFileURL(const std::string& key) {
    auto directory = appGroupContainerURL() / "Resource" / "IntentBackgroundPreviewCache";
    Platform::Files::createDirectories(directory);  // a failure shows in the read or write that follows
    return directory / (previewCacheFileName(key) + ".png");
}

}  // namespace quillet
