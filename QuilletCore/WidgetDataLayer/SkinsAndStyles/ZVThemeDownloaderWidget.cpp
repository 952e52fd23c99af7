/*
 * Finds the picture for an image name and a skin id, shrinks and adjusts it, and keeps the result
 * in a memory cache held by ThemeDownloaderState. A lookup tries the cache, the program's assets,
 * bundled webp files and then the container's webp files, except that a sized lookup in an
 * extension leaves the assets for last. A hit outside the cache passes through storeInCache, which
 * applies the per-skin change before caching. Outside an extension, the preloads ask checkPresence
 * whether an image exists without decoding webp files, and hand a missing one to the download
 * functions; the cover lookup decodes what it finds. Stored downloads end in
 * scheduleTimelineReload, which merges bursts into one reload.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <vector>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/MemoryCache.h"
#include "Platform/Foundation/URL.h"
#include "Platform/UI/Assets.h"
#include "Platform/UI/WebPCoder.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidgetDownload.h"

#ifndef QUILLET_SKIN_MATERIAL_BASE_URL
// Only the starting value for builds that do not define the macro; setSkinMaterialBaseURL can
// replace it at run time.
#define QUILLET_SKIN_MATERIAL_BASE_URL ""
#endif

namespace quillet {

using Platform::Console::log;
using Platform::UI::Image;

namespace {

// At 4 bytes a pixel this leaves room for 393216 pixels, about 627 by 627.
constexpr uint64_t kScaleDownLimitBytes = 1572864;  // 1.5 MiB of decoded pixels
// Skin files are read whole; anything larger than this is not a skin image and is treated as unreadable.
constexpr uint64_t kMaxSkinFileBytes = 16 * 1024 * 1024;
constexpr double kReloadDelaySeconds = 1.5;

}  // namespace

// The reference stays valid after resetForTesting, because a replaced state is retired and not
// deleted. The completion in preloadImage relies on that.
ThemeDownloaderState& ThemeDownloaderState::shared() {
    return *current();
}

// Hands out the pointer itself by reference so that resetForTesting can swap the state. The object
// is created on the first call.
ThemeDownloaderState*& ThemeDownloaderState::current() {
    static ThemeDownloaderState* state = new ThemeDownloaderState();
    return state;
}

Platform::MemoryCache<Image>& ThemeDownloaderState::cache() {
    // The once flag lets several threads ask for the cache while one of them builds it. The host
    // kind is read at that moment, so a different kind takes effect only with a new state. An
    // extension gets 6 and 6 MiB, other hosts 100 and 50 MiB; the byte figures are on the scale of
    // the costs from skinImageCost.
    std::call_once(cacheOnce, [this] {
        bool extension = ZVThemeDownloaderWidget::isRunningInExtension();
        skinImageCache =
            std::make_unique<Platform::MemoryCache<Image>>(extension ? 6 : 100, extension ? 6291456 : 52428800);
    });
    return *skinImageCache;
}

bool ZVThemeDownloaderWidget::isRunningInExtension() {
    return Platform::Environment::current().isExtension;
}

bool ZVThemeDownloaderWidget::isPadDevice() {
    auto& state = ThemeDownloaderState::shared();
    // Read once per state, so a test that switches the device must call resetForTesting first.
    std::call_once(state.padOnce,
                   [&state] { state.pad = Platform::Environment::current().idiom == Platform::DeviceIdiom::pad; });
    return state.pad;
}

// Matched exactly, case included: "sky" can be downloaded, "Sky" cannot. Other skins are served
// from local places only.
const std::set<std::string>& ZVThemeDownloaderWidget::networkSkinIDs() {
    static const std::set<std::string> ids = {
        "celebrate",     "astronaut",   "springouting", "campingnight", "tennis",     "bear",
        "afternoon_tea", "wintercabin", "christmaseve", "sky",          "grasspuppy", "mountfuji",
        "cuteotter",     "tower",       "santa_claus",  "goldengate",   "lighthouse",
    };
    return ids;
}

// A failure to create the directory is only logged and the path is still returned, so the caller's
// own read or write meets the error. The name is joined as given; names built from an image name
// and a skin id need both parts accepted by skinFiles first.
std::filesystem::path ZVThemeDownloaderWidget::resourcePath(const std::string& relativeName) {
    auto resource = appGroupContainerURL() / "Resource";
    if (auto found = Platform::Files::attributes(resource); !found || !found->isDirectory) {
        if (auto error = Platform::Files::createDirectories(resource)) log("Error creating directory: " + *error);
    }
    return resource / relativeName;
}

// The skin id is part of the key because processedSkinImage can give one picture a different look
// per skin. Sizes lose their fraction: "bear" in skin "sky" at 100.7 by 50 gives
// "sky_bear_100x50", so 100.2 by 50 shares that entry. Without a size the key is "sky_bear", a
// separate entry for the full picture.
std::string ZVThemeDownloaderWidget::cacheKey(const std::string& imageName, const std::string& skinID,
                                              std::optional<Size> size) {
    std::string key = skinID + "_" + imageName;
    if (size) {
        key += "_" + std::to_string(static_cast<int64_t>(size->width)) + "x" +
               std::to_string(static_cast<int64_t>(size->height));
    }
    return key;
}

std::optional<Image> ZVThemeDownloaderWidget::cachedImage(const std::string& key) {
    return ThemeDownloaderState::shared().cache().object(key);
}

// The size goes to the decoder as a thumbnail limit, so files need no downscaledImage pass
// afterwards; only assets take that route.
std::optional<Image> ZVThemeDownloaderWidget::decodeSkinWebP(std::string_view bytes, std::optional<Size> size) {
    return Platform::UI::decodeWebP(bytes, {.scale = Platform::Environment::current().screenScale,
                                            .thumbnailPixelSize = size,
                                            .preserveAspectRatio = true,
                                            .scaleDownLimitBytes = kScaleDownLimitBytes});
}

// Fits the image inside the given pixel box, keeping its proportions and never enlarging it. The
// original comes back when there is no usable size, no bitmap, or the redraw fails.
Image ZVThemeDownloaderWidget::downscaledImage(const Image& image, std::optional<Size> toPixelSize) {
    if (!toPixelSize || toPixelSize->width <= 0 || toPixelSize->height <= 0 || !image.bitmap()) return image;
    // The size is multiplied by the scale to get pixels, the unit of the limit: 400 by 200 at
    // scale 2 is 800 by 400.
    double pw = image.size().width * image.scale(), ph = image.size().height * image.scale();
    if (!(toPixelSize->width < pw || toPixelSize->height < ph)) return image;
    // The tighter side decides. For 800 by 400 in a 400 by 400 box the ratios are 1 for the height
    // and 0.5 for the width, so 0.5 wins and the result is 400 by 200.
    double ratio = std::min(toPixelSize->height / ph, toPixelSize->width / pw);
    // Rounding down keeps the result inside the box, and the floor of 1 keeps a very thin image
    // from ending up with a zero side.
    int w = static_cast<int>(std::max(std::floor(pw * ratio), 1.0));
    int h = static_cast<int>(std::max(std::floor(ph * ratio), 1.0));
    auto redrawn = image.bitmap()->redrawn(w, h);
    // The scale becomes 1, so the new image's size equals its pixel count.
    return redrawn ? Image::fromBitmap(std::move(*redrawn), 1, image.name()) : image;
}

// Gives the two springout skins a faded picture and returns the image of other skins unchanged.
// The id is trimmed and lowercased for this test alone, so " SpringOut " matches here although
// cache keys and paths use the id as given.
Image ZVThemeDownloaderWidget::processedSkinImage(const Image& image, const std::string& skinID) {
    auto first = skinID.find_first_not_of(" \t\n\r\v\f");
    std::string id =
        first == std::string::npos ? "" : skinID.substr(first, skinID.find_last_not_of(" \t\n\r\v\f") - first + 1);
    // Taking the character as unsigned char matters: tolower is undefined for negative values,
    // which bytes of non-ASCII text can be.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    if ((id != "springout" && id != "springouting") || !image.bitmap()) return image;
    auto faded = image.bitmap()->redrawn(image.pixelWidth(), image.pixelHeight(), 0.8);
    return faded ? Image::fromBitmap(std::move(*faded), image.scale(), image.name()) : image;
}

// The cache cost in bytes. Without a bitmap it is estimated at 4 bytes a pixel: 100 by 50 at scale
// 2 counts as 200 * 100 * 4 = 80000, and an empty image still counts as 1.
uint64_t ZVThemeDownloaderWidget::skinImageCost(const Image& image) {
    if (const auto& bitmap = image.bitmap()) {
        return static_cast<uint64_t>(bitmap->bytesPerRow()) * static_cast<uint64_t>(bitmap->height());
    }
    // Clamped before the cast, since converting a negative double to an unsigned type is
    // undefined.
    auto w = static_cast<uint64_t>(std::max(0.0, image.size().width * image.scale()));
    auto h = static_cast<uint64_t>(std::max(0.0, image.size().height * image.scale()));
    return std::max<uint64_t>(4 * w * h, 1);
}

namespace {

using Size = ZVThemeDownloaderWidget::Size;

struct SkinFiles {
    std::string primary;                  // relative to "Resource"
    std::optional<std::string> padExtra;  // tablets only
};

// The container files of an image, or none when the skin id or the image name is not one path component.
std::optional<SkinFiles> skinFiles(const std::string& imageName, const std::string& skinID) {
    if (!Platform::Files::isSafePathComponent(imageName) || !Platform::Files::isSafePathComponent(skinID)) {
        return std::nullopt;
    }
    std::string file = imageName + ".webp";
    // Tablets look in their own folder first: "bear" in skin "sky" gives
    // "paidskin/sky_ipad/bear.webp", then "paidskin/sky/bear.webp". Other devices have the single
    // path "skin/sky/bear.webp".
    if (ZVThemeDownloaderWidget::isPadDevice()) {
        return SkinFiles{"paidskin/" + skinID + "_ipad/" + file, "paidskin/" + skinID + "/" + file};
    }
    return SkinFiles{"skin/" + skinID + "/" + file, std::nullopt};
}

// An unreadable file and one that does not decode both give none, so callers simply move on to the
// next place.
std::optional<Image> decodeFile(const std::filesystem::path& path, std::optional<Size> size) {
    auto bytes = Platform::Files::readCapped(path, kMaxSkinFileBytes);
    if (!bytes) return std::nullopt;
    return ZVThemeDownloaderWidget::decodeSkinWebP(*bytes, size);
}

std::optional<Image> decodeBundleResource(const std::string& imageName, std::optional<Size> size) {
    auto path = Platform::Bundle::mainResourcePath(imageName, "webp");
    return path ? decodeFile(*path, size) : std::nullopt;
}

// Processing happens before caching and the cost is taken from the processed image, so a cache hit
// can be returned as it is. Running a cached image through here again would fade it twice.
Image storeInCache(const Image& found, const std::string& skinID, const std::string& key) {
    auto image = ZVThemeDownloaderWidget::processedSkinImage(found, skinID);
    ThemeDownloaderState::shared().cache().setObject(key, image, ZVThemeDownloaderWidget::skinImageCost(image));
    return image;
}

// "bg" counts as no name: lookups answer it with the "emptyImage" asset and checkPresence treats
// it as present.
bool isEmptyName(const std::string& imageName) {
    return imageName.empty() || imageName == "bg";
}

}  // namespace

// An unsafe image name is refused at once, while an unsafe skin id only rules out the container
// files: assets and bundle are found by image name alone. A miss is not cached, so a file that
// arrives later is found by the next call.
std::optional<Image> ZVThemeDownloaderWidget::image(const std::string& named, const std::string& skinID,
                                                    std::optional<Size> size) {
    if (isEmptyName(named)) return Platform::UI::Assets::image("emptyImage");
    if (!Platform::Files::isSafePathComponent(named)) return std::nullopt;
    auto key = cacheKey(named, skinID, size);
    if (auto cached = cachedImage(key)) return cached;

    // In an extension with a size, webp files come first because they are decoded straight to the
    // thumbnail limit, while an asset is loaded whole and then shrunk. The asset is tried again at
    // the end as the last resort.
    bool extensionWithSize = isRunningInExtension() && size.has_value();
    std::optional<Image> found;
    if (!extensionWithSize) {
        if (auto asset = Platform::UI::Assets::image(named)) found = downscaledImage(*asset, size);
    }
    if (!found) found = decodeBundleResource(named, size);
    if (auto files = skinFiles(named, skinID); files && !found) {
        found = decodeFile(resourcePath(files->primary), size);
        if (!found && files->padExtra) found = decodeFile(resourcePath(*files->padExtra), size);
    }
    if (!found && extensionWithSize) {
        if (auto asset = Platform::UI::Assets::image(named)) found = downscaledImage(*asset, size);
    }
    if (!found) return std::nullopt;
    return storeInCache(*found, skinID, key);
}

namespace {

// The presence checks shared by the two preloads; each prints its line with the preload's tag.
struct PresenceLines {
    const char* start;
    const char* emptyName;
    const char* inCache;
    const char* inAssets;
    const char* inBundle;
    const char* checkPath;
    const char* inContainer;
    const char* inPadExtra;
    const char* missing;
    const char* notNetwork;
};

// Filled by position, and the fields share one type, so the order must follow PresenceLines; the
// compiler would not notice a swap.
const PresenceLines kSynchronousLines = {
    "【同步预加载】开始: imageName: ",
    "【同步预加载】图片名为空或为bg，跳过",
    "【同步预加载】在缓存中找到，跳过下载",
    "【同步预加载】UIImage(named:)找到，跳过下载",
    "【同步预加载】Bundle中找到webp，跳过下载",
    "【同步预加载】检查路径: ",
    "【同步预加载】Document目录找到，跳过下载",
    "【同步预加载】iPad额外路径找到，跳过下载",
    "【同步预加载】本地图片不存在，准备同步下载",
    "【同步预加载】不是网络主题，不下载",
};

const PresenceLines kAsynchronousLines = {
    "【预加载检查】imageName: ",
    "【预加载检查】图片名为空或为bg，跳过",
    "【预加载检查】在缓存中找到，跳过下载",
    "【预加载检查】UIImage(named:)找到，跳过下载",
    "【预加载检查】Bundle中找到webp，跳过下载",
    "【预加载检查】检查路径: ",
    "【预加载检查】Document目录找到，跳过下载",
    "【预加载检查】iPad额外路径找到，跳过下载",
    "【预加载检查】本地图片不存在，准备下载",
    "【预加载检查】不是网络主题，不下载",
};

// Only downloadable lets a preload go on to the network; the other two settle its answer as true
// or false.
enum class Presence { present, downloadable, notDownloadable };

Presence checkPresence(const PresenceLines& lines, const std::string& imageName, const std::string& skinID) {
    log(std::string(lines.start) + imageName + ", skinID: " + skinID);
    if (isEmptyName(imageName)) {
        log(lines.emptyName);
        return Presence::present;
    }
    // Uses the key without a size, so an entry cached for a particular size does not count as
    // present.
    if (ZVThemeDownloaderWidget::cachedImage(ZVThemeDownloaderWidget::cacheKey(imageName, skinID))) {
        log(lines.inCache);
        return Presence::present;
    }
    if (Platform::UI::Assets::image(imageName)) {
        log(lines.inAssets);
        return Presence::present;
    }
    if (Platform::Bundle::mainResourcePath(imageName, "webp")) {
        log(lines.inBundle);
        return Presence::present;
    }
    auto files = skinFiles(imageName, skinID);
    if (files) {
        auto primary = ZVThemeDownloaderWidget::resourcePath(files->primary);
        log(std::string(lines.checkPath) + primary.string());
        // For container files existence is enough; nothing is decoded here.
        if (Platform::Files::attributes(primary)) {
            log(lines.inContainer);
            return Presence::present;
        }
        if (files->padExtra && Platform::Files::attributes(ZVThemeDownloaderWidget::resourcePath(*files->padExtra))) {
            log(lines.inPadExtra);
            return Presence::present;
        }
    }
    log(lines.missing);
    // The network skins are all plain names; an unsafe image name is never requested.
    if (!ZVThemeDownloaderWidget::networkSkinIDs().contains(skinID) || !files) {
        log(lines.notNetwork);
        return Presence::notDownloadable;
    }
    return Presence::downloadable;
}

}  // namespace

// Blocks until the download reports back or the timeout passes. The completion is delivered on the
// main queue, so a wait on the main thread would hold up the very result it waits for.
bool ZVThemeDownloaderWidget::preloadImageSynchronously(const std::string& imageName, const std::string& skinID,
                                                        double timeout) {
    if (isRunningInExtension()) return image(imageName, skinID).has_value();
    switch (checkPresence(kSynchronousLines, imageName, skinID)) {
        case Presence::present:
            return true;
        case Presence::notDownloadable:
            return false;
        case Presence::downloadable:
            break;
    }
    if (!Platform::HTTP::isNetworkReachable()) {
        log("【同步预加载】网络不可用");
        return false;
    }
    // Shared with the download's completion, so a result that arrives after the timeout still has
    // a live object to write to.
    auto waiter = std::make_shared<SynchronousDownload>();
    log("【同步预加载】开始同步下载: " + imageName);
    startSynchronousDownload(skinID, imageName, waiter);
    auto result = waiter->wait(timeout);
    // None means the time ran out, not that the download failed. The download is not cancelled and
    // can still store the image for a later call.
    if (!result) {
        log("【同步预加载】下载超时");
        return false;
    }
    log(std::string("【同步预加载】完成: ") + (*result ? "true" : "false"));
    return *result;
}

bool ZVThemeDownloaderWidget::preloadImage(const std::string& imageName, const std::string& skinID) {
    if (isRunningInExtension()) return image(imageName, skinID).has_value();
    switch (checkPresence(kAsynchronousLines, imageName, skinID)) {
        case Presence::present:
            return true;
        case Presence::notDownloadable:
            return false;
        case Presence::downloadable:
            break;
    }
    auto& state = ThemeDownloaderState::shared();
    std::string key = skinID + "_" + imageName;
    {
        std::lock_guard lock(state.downloadingLock);
        // Claims the key in one locked step, so of several callers asking for the same image only
        // the first starts a download.
        if (!state.downloadingImageKeys.insert(key).second) return false;
    }
    if (!Platform::HTTP::isNetworkReachable()) {
        // The key is already claimed, so it must be released here; otherwise later calls would
        // take the download for one still under way.
        std::lock_guard lock(state.downloadingLock);
        state.downloadingImageKeys.erase(key);
        return false;
    }
    log("预加载Widget图片: " + imageName + ", skinID: " + skinID);
    // Runs for success and failure alike, which frees the key so that a failed image can be
    // requested again. The key and name are captured as copies because this outlives the call.
    startDownload(skinID, imageName, [&state, key, imageName](bool stored) {
        {
            std::lock_guard lock(state.downloadingLock);
            state.downloadingImageKeys.erase(key);
        }
        if (stored) log("预加载Widget图片成功: " + imageName);
    });
    // The answer is whether the image is available now, so a download just started still gives
    // false.
    return false;
}

// Unlike the preloads, it decodes what it finds, so a container file that does not decode falls
// through to the next place and finally to the download. Starting a download still returns none;
// the caller has to ask again once it is stored.
std::optional<Image> ZVThemeDownloaderWidget::ensureCoverImage(const std::string& imageName,
                                                               const std::string& skinID) {
    if (isRunningInExtension()) return image(imageName, skinID);
    if (isEmptyName(imageName)) return Platform::UI::Assets::image("emptyImage");
    if (!Platform::Files::isSafePathComponent(imageName)) return std::nullopt;
    auto key = cacheKey(imageName, skinID);
    if (auto cached = cachedImage(key)) return cached;

    auto files = skinFiles(imageName, skinID);
    std::optional<Image> found = Platform::UI::Assets::image(imageName);
    if (!found) found = decodeBundleResource(imageName, std::nullopt);
    if (!found && files) found = decodeFile(resourcePath(files->primary), std::nullopt);
    if (found) return storeInCache(*found, skinID, key);

    log("本地没有封面，需要网络下载");
    if (files && files->padExtra) {
        if (auto extra = decodeFile(resourcePath(*files->padExtra), std::nullopt)) {
            log("有封面，无需下载");
            return storeInCache(*extra, skinID, key);
        }
    }
    Platform::Files::createDirectories(resourcePath(isPadDevice() ? "paidskin" : "skin"));
    if (files && networkSkinIDs().contains(skinID) && Platform::HTTP::isNetworkReachable()) {
        downloadCoverImage(skinID, imageName);
    }
    return std::nullopt;
}

// Merges requests: images stored at 0, 0.5 and 1.2 seconds give one reload at 1.5, and one stored
// at 1.6 starts a new wait that ends at 3.1.
void ZVThemeDownloaderWidget::scheduleTimelineReload() {
    auto& state = ThemeDownloaderState::shared();
    {
        std::lock_guard lock(state.reloadLock);
        if (state.reloadPending) return;
        state.reloadPending = true;
    }
    Platform::DispatchQueue::main().asyncAfter(kReloadDelaySeconds, [&state] {
        {
            std::lock_guard lock(state.reloadLock);
            // Cleared before the reload, so a request that arrives while it runs schedules another
            // one and is not lost.
            state.reloadPending = false;
        }
        Platform::WidgetKit::WidgetCenter::shared().reloadAllTimelines();
    });
}

namespace {
std::mutex& baseURLMutex() {
    static std::mutex m;
    return m;
}
std::string& baseURL() {
    static std::string url = QUILLET_SKIN_MATERIAL_BASE_URL;
    return url;
}
}  // namespace

// Returns a copy made under the lock, so a concurrent setSkinMaterialBaseURL cannot change the
// text while it is used.
std::string ZVThemeDownloaderWidget::skinMaterialBaseURL() {
    std::lock_guard lock(baseURLMutex());
    return baseURL();
}

void ZVThemeDownloaderWidget::setSkinMaterialBaseURL(std::string url) {
    std::lock_guard lock(baseURLMutex());
    baseURL() = std::move(url);
}

// The server is read on each call, so a new setting applies from the next download. Tablets use
// the same address as phones.
std::string ZVThemeDownloaderWidget::downloadURL(const std::string& skinID, const std::string& imageName) {
    return skinMaterialBaseURL() + "/ios_material/skin/" + Platform::URL::percentEncodePathSegment(skinID) +
           "/resource/" + Platform::URL::percentEncodePathSegment(imageName) + ".webp";
}

// The pointer is swapped without a lock, so no other thread should be asking for the state at that
// moment. The material server setting is kept outside the state and survives the reset.
void ZVThemeDownloaderWidget::resetForTesting() {
    // Downloads still under way keep using the state they started with, so it stays alive.
    static auto* retired = new std::vector<ThemeDownloaderState*>();
    retired->push_back(ThemeDownloaderState::current());
    ThemeDownloaderState::current() = new ThemeDownloaderState();
}

}  // namespace quillet
