#pragma once

namespace quillet {

// Two helper classes the code base carries with no members of their own; nothing creates them.
class ZVTongYongManger {};
class ZVWidgetHelpNewIPad {};

}  // namespace quillet
