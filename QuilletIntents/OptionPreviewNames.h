#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Platform/Foundation/Files.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ZVWidgetBackgroundModel.h"
#include "QuilletIntents/BackgroundOptionsRequest.h"

// The names of option previews: which image a skin's preview shows, and the keys and file names under which
// previews are cached.
namespace quillet {

// Previews are squares of this side in points, with this corner radius.
inline constexpr double kPreviewSide = 30;
inline constexpr double kPreviewCornerRadius = 6;

// The skins whose theme type 4 preview is the common cover image named with the code 11001.
const std::set<std::string, std::less<>>& sharedCoverSkinIDs();

// The image a skin's preview shows; none when the option gets a colour swatch instead. Theme type 4 follows
// the request's mode, theme type 3 takes the cover (unless it is a "shape_" image) or the first size image.
std::optional<std::string> previewImageName(const ZVWidgetBackgroundModel& record, const std::string& skinID,
                                            const BackgroundOptionsRequest& request);

// "30.0x30.0": the preview size as the cache keys write it.
std::string previewSizeText();

// "webp-square-artwork-v4|<path>|<size>|<modification seconds>|30.0x30.0"; size and time are 0 when the
// file's attributes cannot be read.
std::string webpPreviewCacheKey(const std::filesystem::path& fileURL);
// "asset-square-artwork-v1|<bundle version>|<name>|30.0x30.0".
std::string assetPreviewCacheKey(const std::string& named);
// "color|<skin id>|<chPrimary>|<widgetBgColor>" (absent colours empty).
std::string colorSwatchCacheKey(const ZVWidgetBackgroundModel& record, const std::string& skinID);

// The longest cache file name without its extension ".png" that can be written.
inline constexpr size_t kMaxPreviewCacheFileNameBytes = Platform::Files::kMaxAtomicallyWrittenNameBytes - 4;

// The key as a file name without extension: letters, marks and digits of any script, "-" and "_" stay, every
// other character (and each ill-formed UTF-8 sequence) becomes one "_". A name longer than
// kMaxPreviewCacheFileNameBytes (a skin file deep in a long container path) is cut and ends in "-" and the key's
// hash, so that its file can be written and found again.
std::string previewCacheFileName(std::string_view key);

}  // namespace quillet
