#pragma once

#include <optional>
#include <string>

#include "Platform/Intents/Object.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ZVWidgetBackgroundModel.h"

namespace quillet {

// The preview of a skin without an image: a 30-point rounded square of the record's `chPrimary` (white when
// absent), a white square with a faint outline for "white", a black square for "dark". Kept as PNG in the
// memory cache only, under the swatch key; none when no PNG can be made.
std::optional<Platform::Intents::Image> colorSwatchImage(const ZVWidgetBackgroundModel& record,
                                                         const std::string& skinID);

}  // namespace quillet
