#pragma once

#include <map>
#include <string>

#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002RenderModels.h"

// The month widget with month switching and the week view get a month grid's days from the phone app's final
// months, from the builder's cache files, or (outside an extension) from a build of the phone app's source and
// bucket documents. A style is optional (null: none); of it only showCompletedTask and selTaskCategoryName
// matter. All files live directly in the app-group container.
namespace quillet::WidgetManager {

// Day key ("yyyyMMdd") to render day.
using Month33002RenderDayMap = std::map<std::string, ZVWidgetMonth33002RenderDay>;

}  // namespace quillet::WidgetManager
