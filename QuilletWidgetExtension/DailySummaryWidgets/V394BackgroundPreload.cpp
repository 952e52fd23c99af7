/*
 * Picks one image for the configured background and has it loaded before the caller goes on. Both
 * entry points first reduce the option to a usable skin id, then settle on a single name and pass
 * the two to a synchronous preload bounded by kSkinPreloadTimeout.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394BackgroundPreload.h"

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetShell.h"

namespace quillet {

namespace {

// The configured skin id; none when absent or empty.
std::optional<std::string> skinOf(const std::optional<DynamicBackgroundType>& background) {
    if (!background) return std::nullopt;
    auto skinId = background->skinId();
    if (!skinId || skinId->empty()) return std::nullopt;
    return skinId;
}

}  // namespace

void preloadV394SmallBackground(const std::optional<DynamicBackgroundType>& dynamicBackground) {
    auto skinId = skinOf(dynamicBackground);
    // skinOf yields an id only for a present option, so the dereferences below need no check of
    // their own.
    if (!skinId) return;
    for (const auto& name : {dynamicBackground->widgetBgSmall(), dynamicBackground->widgetBgMedium(),
                             dynamicBackground->widgetBgLagre()}) {
        if (name && !name->empty()) {
            ZVThemeDownloaderWidget::preloadImageSynchronously(*name, *skinId, kSkinPreloadTimeout);
            // One image is enough: with small "" and medium "m", "m" is loaded and the large name
            // is not tried.
            return;
        }
    }
}

void preloadV394Background(const std::optional<DynamicBackgroundType>& dynamicBackground) {
    auto skinId = skinOf(dynamicBackground);
    if (!skinId) return;
    auto candidates = skinImageNameCandidates(*skinId, dynamicBackground->widgetBgMedium(),
                                              dynamicBackground->widgetBgLagre(), dynamicBackground->widgetBgSmall());
    // front() on an empty list is undefined, so a skin without candidates ends here.
    if (candidates.empty()) return;
    ZVThemeDownloaderWidget::preloadImageSynchronously(candidates.front(), *skinId, kSkinPreloadTimeout);
}

}  // namespace quillet
