#pragma once

#include <optional>
#include <string>

#include "Platform/UI/Image.h"

namespace quillet::Platform::UI::Assets {

// The program's own image of that name from resources/Assets: "<name>@<scale>x.png" for the screen's scale,
// then the other scales, then "<name>.png" at scale 1. None when there is no such image, it does not decode,
// or the name is not a single path component.
std::optional<Image> image(const std::string& name);

}  // namespace quillet::Platform::UI::Assets
