#pragma once

#include <optional>

#include "QuilletCore/WidgetDataLayer/Configuration/DynamicBackgroundType.h"

// Before a summary widget hands over its timeline it makes the configured background's image present (inside an
// extension a lookup that fills the image cache; elsewhere a download of at most 15 seconds). Nothing happens
// without a background, a skin id or an image name.
namespace quillet {

// The small widget 11004: the first non-empty of the small, medium and large image names.
void preloadV394SmallBackground(const std::optional<DynamicBackgroundType>& dynamicBackground);
// The medium widgets 22002, 42003 and 42004: the first candidate of the skin for the medium, large and small names.
void preloadV394Background(const std::optional<DynamicBackgroundType>& dynamicBackground);

}  // namespace quillet
