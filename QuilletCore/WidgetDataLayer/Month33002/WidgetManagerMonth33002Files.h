#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Types.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002RenderModels.h"

// The month-33002 cache and final-month files of the app-group container.
namespace quillet::WidgetManager {

// Cache and final-month file names. Parts are joined with "_"; "/" becomes "_" in every part, ":" and " " in
// every part but the first. None when the name is not a single safe path component.
std::optional<std::string> month33002FinalMonthFileName(const std::string& monthKey, const std::string& styleKey,
                                                        const std::string& generation);
std::optional<std::string> month33002ProjectionFileName(const std::string& rangeKey, const std::string& styleKey);
std::optional<std::string> month33002RenderProjectionFileName(const std::string& rangeKey, const std::string& styleKey);
std::optional<std::string> month33002SummaryFileName(const std::string& rangeKey, const std::string& styleKey);

// The container file as UTF-8 text when it holds at most maxBytes; none when missing, larger or not UTF-8.
std::optional<std::string> readContainerText(const std::string& fileName, uint64_t maxBytes);
// Replaces the container file atomically; false when nothing was written (no text, or the write failed).
bool writeContainerText(const std::optional<std::string>& text, const std::string& fileName);

// The decoded manifest, or none.
std::optional<ZVWidgetMonth33002FinalManifest> readMonth33002FinalManifest();
// The final month, only when its generation, month key and style key are the ones asked for.
std::optional<ZVWidgetMonth33002FinalMonth> readMonth33002FinalMonth(const std::string& monthKey,
                                                                     const std::string& styleKey,
                                                                     const std::string& generation);
// A render projection (or a compact projection) of the given versions and keys: each day with a key, its total at
// least its number of tasks, its first 3 tasks with titles cut to 32 characters and the day's total set.
std::optional<Month33002RenderDayMap> readMonth33002RenderProjection(const std::string& fileName, uint64_t maxBytes,
                                                                     const std::string& rangeKey,
                                                                     const std::string& styleKey, int64_t updateTime,
                                                                     int64_t localCalendarUpdateTime);

}  // namespace quillet::WidgetManager
