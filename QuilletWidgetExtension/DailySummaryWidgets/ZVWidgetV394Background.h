#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

// The background every summary view draws under its content: the style's tinted background (from iOS 16) or its
// background colour (earlier), with the skin image stretched over it and aligned at the bottom, and the content
// above, both filling the size offered to the widget.
struct ZVWidgetV394Background {
    static constexpr std::string_view viewName = "ZVWidgetV394Background";

    std::shared_ptr<ZVWidgetStyleModel> style;  // never null
    Platform::UI::View content;

    // The first image the skin image service finds for the skin: for the medium widgets of image skins the skin's
    // own size-prefixed names, then the row's background image name (trimmed). None without a skin id.
    std::optional<Platform::UI::Image> backgroundImage() const;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
