#pragma once

#include <memory>
#include <string>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

// The style row of a summary widget ("11004", "22002", "42003", "42004"): its stored row, or the default row
// when there is none to read (then "22002" shows completed tasks), with its size class and series set, a blank
// skin made "white", the solid-colour skins without a background image ("white" light, "dark" dark), and blank
// colours filled by the skin. A new row on every call; the caller may change it further.
std::shared_ptr<ZVWidgetStyleModel> v394StyleModel(const std::string& widgetID);

}  // namespace quillet
