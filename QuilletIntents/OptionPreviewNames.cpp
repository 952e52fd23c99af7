/*
 * Chooses the name of the picture that stands for a skin, and builds the keys under which previews
 * are cached. Keys are fields joined by bars, so a change in any field, such as a file's size or
 * the bundle version, leads to a new entry. A key can then be turned into a file name for the disk
 * cache.
 */
#include "QuilletIntents/OptionPreviewNames.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdio>

#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/StableHash.h"
#include "QuilletIntents/IntentsExtensionBundle.h"

namespace quillet {

const std::set<std::string, std::less<>>& sharedCoverSkinIDs() {
    static const std::set<std::string, std::less<>> ids = {
        "caisehuaxian", "jianyuebiji", "plainnotes", "NeonBorder", "BlackButtons",
        "Galaxy",       "ChillTime",   "FluffyList", "Blush",      "RainyGlow",
    };
    return ids;
}

std::optional<std::string> previewImageName(const ZVWidgetBackgroundModel& record, const std::string& skinID,
                                            const BackgroundOptionsRequest& request) {
    using Kind = ThemeType4Mode::Kind;
    if (record.themeType == 4) {
        switch (request.themeType4Mode.kind) {
            case Kind::excluded:
                return std::nullopt;
            case Kind::galaxyOnly:
                return record.coverImg;
            case Kind::bgImageCode:
                // With code 11002, Blush still gives widget_Blush_11001_coverimage, as skins in
                // the shared set ignore the code, while sky gives widget_sky_11002_bgimage.
                if (sharedCoverSkinIDs().contains(skinID)) return "widget_" + skinID + "_11001_coverimage";
                return "widget_" + skinID + "_" + request.themeType4Mode.code + "_bgimage";
        }
    }
    if (record.themeType == 3) {
        if (record.coverImg && !record.coverImg->empty() && !record.coverImg->starts_with("shape_")) {
            return record.coverImg;
        }
        // The first image that is present wins, medium before the other two, when the cover is
        // absent, empty or starts with shape_.
        for (const auto* sizeImage : {&record.widgetBgMedium, &record.widgetBgLagre, &record.widgetBgSmall}) {
            if (*sizeImage) return *sizeImage;
        }
    }
    return std::nullopt;
}

std::string previewSizeText() {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fx%.1f", kPreviewSide, kPreviewSide);
    return text;
}

std::string webpPreviewCacheKey(const std::filesystem::path& fileURL) {
    uint64_t size = 0;
    int64_t seconds = 0;
    // When the attributes cannot be read, size and time stay 0 and a key is still made.
    if (auto attributes = Platform::Files::attributes(fileURL)) {
        size = attributes->size;
        seconds = attributes->modificationNanoseconds / 1000000000;  // toward zero
    }
    return "webp-square-artwork-v4|" + fileURL.string() + "|" + std::to_string(size) + "|" + std::to_string(seconds) +
           "|" + previewSizeText();
}

std::string assetPreviewCacheKey(const std::string& named) {
    return "asset-square-artwork-v1|" + IntentsExtensionBundle::bundleVersion() + "|" + named + "|" + previewSizeText();
}

std::string colorSwatchCacheKey(const ZVWidgetBackgroundModel& record, const std::string& skinID) {
    return "color|" + skinID + "|" + record.chPrimary.value_or("") + "|" + record.widgetBgColor.value_or("");
}

std::string previewCacheFileName(std::string_view key) {
    // Letters, marks and digits of any script are kept, along with - and _. Other characters
    // become one underscore each, and so does malformed UTF-8, for which U8_NEXT gives a negative
    // value.
    constexpr uint32_t kKept = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;
    std::string name;
    name.reserve(key.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(key.data());
    int32_t length = static_cast<int32_t>(std::min<size_t>(key.size(), INT32_MAX));
    for (int32_t i = 0; i < length;) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c == '-' || c == '_' || (c >= 0 && (U_GET_GC_MASK(c) & kKept))) {
            name.append(key.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
        } else {
            name += '_';
        }
    }
    if (name.size() <= kMaxPreviewCacheFileNameBytes) return name;
    // Too long for the file system: a prefix (cut between characters) and the whole key's hash.
    std::string hash = "-" + Platform::stableHashText(key);
    // The byte at the cut is the first one dropped. If it continues a character, the cut moves
    // back to that character's lead byte, so the character is dropped whole and the name stays
    // valid UTF-8.
    size_t kept = kMaxPreviewCacheFileNameBytes - hash.size();
    while (kept > 0 && (static_cast<uint8_t>(name[kept]) & 0xC0) == 0x80) --kept;
    name.resize(kept);
    return name + hash;
}

}  // namespace quillet
