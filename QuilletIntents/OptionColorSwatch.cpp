/*
 * Draws the small colour square shown for a skin and returns it as PNG data. The key is looked up
 * in the memory cache first; on a miss the picture is drawn, encoded, stored and returned. The ids
 * white and dark choose their own colours, and other ids use the record's.
 */
#include "QuilletIntents/OptionColorSwatch.h"

#include "Platform/UI/Assets.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ColorSwatchImage.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletIntents/OptionPreviewNames.h"
#include "QuilletIntents/PreviewDrawing.h"
#include "QuilletIntents/PreviewMemoryCache.h"

namespace quillet {

using Platform::UI::Image;

namespace {

std::optional<Image> roundedSquare(std::optional<std::string_view> hexColor) {
    return colorSwatchImage(UIColor(hexColor), {kPreviewSide, kPreviewSide}, kPreviewCornerRadius);
}

std::optional<Image> swatchImage(const ZVWidgetBackgroundModel& record, const std::string& skinID) {
    if (skinID == "white") {
        Image white = roundedSquare("#ffffff").value_or(Image());
        if (white.size().width == 0 || white.size().height == 0) return Platform::UI::Assets::image("emptyImage");
        return outlinedSwatch(white);
    }
    if (skinID == "dark") return roundedSquare("#000000");
    return roundedSquare(record.chPrimary);
}

}  // namespace

std::optional<Platform::Intents::Image> colorSwatchImage(const ZVWidgetBackgroundModel& record,
                                                         const std::string& skinID) {
    auto key = colorSwatchCacheKey(record, skinID);
    if (auto cached = previewMemoryCache().object(key)) return Platform::Intents::Image::fromData(std::move(*cached));
    auto image = swatchImage(record, skinID);
    // No picture, no bitmap and a failed encoding all end as an absent PNG. Nothing is stored
    // then, so the next call tries again.
    auto png = image && image->bitmap() ? image->bitmap()->toPNG() : std::nullopt;
    if (!png) return std::nullopt;
    // The cost is the PNG's size in bytes. Storing has to come before the move below, which gives
    // the bytes away.
    previewMemoryCache().setObject(key, *png, png->size());
    return Platform::Intents::Image::fromData(std::move(*png));
}

}  // namespace quillet
