#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Date.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Types.h"

namespace quillet {
struct ZVWidgetStyleModel;
}

// The month grid's render days for the two month-33002 widgets.
namespace quillet::WidgetManager {

// The render days of the grid from the phone app's final months: the active generation, else the previous one,
// whichever holds the current month's file; with requireCurrent only while the manifest's versions are current.
std::optional<Month33002RenderDayMap> finalMonth33002RenderDays(int64_t monthOffset, Platform::Date gridStart,
                                                                Platform::Date gridEnd, const std::string& rangeKey,
                                                                const std::string& styleKey, int64_t updateTime,
                                                                int64_t localCalendarUpdateTime, bool requireCurrent);
// The single entry point of the two widgets: current final months, else the render projection, else (outside an
// extension) the compact projection, else (inside) the last published final months, else (inside) nothing, else
// (outside) a build. On a Mac inside an extension it first registers the month demand.
Month33002RenderDayMap month33002RenderDays(int64_t monthOffset, const std::shared_ptr<ZVWidgetStyleModel>& style);

}  // namespace quillet::WidgetManager
