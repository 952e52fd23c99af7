/*
 * Turns the position of an expanded region into its text name.
 */
#include "Platform/WidgetKit/ActivityConfiguration.h"

namespace quillet::Platform::WidgetKit {

std::string_view name(DynamicIslandExpandedRegion::Position position) {
    switch (position) {
        case DynamicIslandExpandedRegion::Position::leading:
            return "leading";
        case DynamicIslandExpandedRegion::Position::trailing:
            return "trailing";
        case DynamicIslandExpandedRegion::Position::center:
            return "center";
        case DynamicIslandExpandedRegion::Position::bottom:
            return "bottom";
    }
    // Reached only by a value outside the enumerators, which gets the name of a region's default
    // position.
    return "leading";
}

}  // namespace quillet::Platform::WidgetKit
