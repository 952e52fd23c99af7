#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"

namespace quillet {

// The skin image service: finds a skin image by image name and skin id (memory cache, the program's assets,
// the main bundle, the container's "Resource" folders), decodes and shrinks it, and keeps decoded images in a
// process-wide memory cache. Inside an app extension it never waits and never downloads; hosted elsewhere the
// preloads and the cover image also download missing images of the network skins into the container.
//
// Image names and skin ids are used as single path components: a name with "/", "\", ".." and the like is not
// found and never requested. Sizes are in pixels.
class ZVThemeDownloaderWidget {
public:
    using Image = Platform::UI::Image;
    using Size = Platform::UI::Size;

    ZVThemeDownloaderWidget() = delete;

    // The lookup every other operation uses.
    static std::optional<Image> image(const std::string& named, const std::string& skinID,
                                      std::optional<Size> size = std::nullopt);
    // Whether the image is available, downloading it first (waiting at most `timeout` seconds) when hosted
    // outside an extension. Call it from a background thread.
    static bool preloadImageSynchronously(const std::string& imageName, const std::string& skinID, double timeout);
    // Whether the image is available now; outside an extension a missing network-skin image starts a download.
    static bool preloadImage(const std::string& imageName, const std::string& skinID);
    // The cover image, or none (outside an extension a missing one starts a download).
    static std::optional<Image> ensureCoverImage(const std::string& imageName, const std::string& skinID);

    // --- The steps the operations are built from ---

    static bool isRunningInExtension();
    static bool isPadDevice();
    // The absolute path of a name relative to the container's "Resource" directory, which it creates on demand.
    static std::filesystem::path resourcePath(const std::string& relativeName);
    // None when the bytes do not decode (such an image is not found and never cached).
    static std::optional<Image> decodeSkinWebP(std::string_view bytes, std::optional<Size> size);
    static Image downscaledImage(const Image& image, std::optional<Size> toPixelSize);
    static Image processedSkinImage(const Image& image, const std::string& skinID);
    static uint64_t skinImageCost(const Image& image);
    // Asks for one reload of every widget timeline 1.5 seconds from now, unless one is already pending.
    static void scheduleTimelineReload();

    static const std::set<std::string>& networkSkinIDs();
    static std::string cacheKey(const std::string& imageName, const std::string& skinID,
                                std::optional<Size> size = std::nullopt);
    // What the memory cache holds under a key.
    static std::optional<Image> cachedImage(const std::string& key);
    // The download address of an image: the skin material server, then "/ios_material/skin/", the skin id,
    // "/resource/", the image name and ".webp", the skin id and the image name percent-encoded.
    static std::string downloadURL(const std::string& skinID, const std::string& imageName);
    // The skin material server (scheme and host, no trailing slash): the build's setting unless a host sets it.
    static std::string skinMaterialBaseURL();
    static void setSkinMaterialBaseURL(std::string baseURL);

    // Forgets the process-wide state (device test, cache, downloads under way, pending reload flag) so a test
    // can switch device or host kind.
    static void resetForTesting();
};

}  // namespace quillet
