/*
 * Picks the data a widget request is answered from, trying the cheapest current source first. A
 * request reads the data versions, grid range and style key once, then hands that same set to each
 * source, so all candidates are judged by the same measure. Final months come first, then the
 * render projection. After that the path splits: an extension may fall back to outdated final
 * months or an empty result, while the app reads the compact projection or builds the month
 * itself.
 */
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Serving.h"

// Which published month-33002 data a widget request is served from.

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DarwinNotificationCenter.h"
#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/ZVMacWidgetSnapshotCoordinator.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Builder.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Files.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Keys.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Publishing.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Types.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

namespace {

constexpr const char* kWidgetTaskMutationNotification = "com.marrowick.quillet.widget-task-mutation";
constexpr uint64_t kRenderProjectionReadLimit = 80000;
constexpr uint64_t kCompactProjectionReadLimit = 220000;

// Tells the phone app, on a Mac, which month and style a widget wants, so that it prepares that month's files.
void registerMonthDemand(int64_t monthOffset, const std::shared_ptr<ZVWidgetStyleModel>& style) {
    bool changed = false;
    try {
        // The result tells whether this demand differs from what was registered before; repeating
        // the same request posts nothing, so a widget that refreshes often does not keep waking
        // the listener. A missing style registers an empty category without completed tasks.
        changed = ZVMacWidgetSnapshotCoordinator::shared().registerMonthDemand(
            style ? style->selTaskCategoryName : "", style && style->showCompletedTask, monthOffset,
            {"widgetMonth33002SourceJson.json", "widgetMonth33002FinalManifest.json"});
    } catch (const std::exception&) {
        // A failed registration must not stop the widget from showing what is already published,
        // so it only skips the notification.
        return;
    }
    if (changed) Platform::DarwinNotificationCenter::shared().post(kWidgetTaskMutationNotification);
}

std::string requestDescription(int64_t monthOffset, const std::string& styleKey, int64_t updateTime,
                               int64_t localCalendarUpdateTime) {
    return "offset=" + std::to_string(monthOffset) + ", style=" + styleKey + ", update=" + std::to_string(updateTime) +
           ", localCalendarUpdate=" + std::to_string(localCalendarUpdateTime);
}

}  // namespace

std::optional<WidgetManager::Month33002RenderDayMap> WidgetManager::finalMonth33002RenderDays(
    int64_t monthOffset, Platform::Date gridStart, Platform::Date gridEnd, const std::string& /*rangeKey*/,
    const std::string& styleKey, int64_t updateTime, int64_t localCalendarUpdateTime, bool requireCurrent) {
    auto manifest = readMonth33002FinalManifest();
    if (!manifest || manifest->activeGeneration.empty()) return std::nullopt;
    // Both versions must match: a change in the local calendar alone is enough to make the final
    // months outdated.
    if (requireCurrent &&
        (manifest->updateTime != updateTime || manifest->localCalendarUpdateTime != localCalendarUpdateTime)) {
        return std::nullopt;
    }
    // gridEnd is the day after the last cell but is taken as inclusive here, so the month holding
    // that day is read as well.
    auto monthKeys = month33002MonthKeys(gridStart, gridEnd);
    auto currentMonthKey = month33002MonthKey(monthOffset);
    for (const auto& generation : {manifest->activeGeneration, manifest->previousGeneration}) {
        if (generation.empty()) continue;
        // Starts empty for each generation, so days of a rejected active generation never mix with
        // those of the previous one.
        Month33002RenderDayMap days;
        bool currentFound = false;
        for (const auto& monthKey : monthKeys) {
            auto month = readMonth33002FinalMonth(monthKey, styleKey, generation);
            // A neighbouring month that cannot be read only leaves its cells without data; the
            // check after the loop rejects the generation if the requested month itself is absent.
            if (!month) continue;
            currentFound = currentFound || monthKey == currentMonthKey;
            for (auto& day : month->days) {
                // If two month files hold the same day, the later month's version replaces the
                // earlier one.
                if (!day.dayKey.empty()) days[day.dayKey] = std::move(day);
            }
        }
        // The requested month's file counts as found even when it holds no days, so a month
        // without tasks is a valid, empty answer.
        if (currentFound) return days;
    }
    return std::nullopt;
}

WidgetManager::Month33002RenderDayMap WidgetManager::month33002RenderDays(
    int64_t monthOffset, const std::shared_ptr<ZVWidgetStyleModel>& style) {
    const auto& env = Platform::Environment::current();
    // Runs before any source is tried, so the demand is registered even when the request can be
    // served at once.
    if (env.isiOSAppOnMac && env.isExtension) registerMonthDemand(monthOffset, style);

    int64_t updateTime = month33002SourceCacheVersion();
    int64_t localCalendarUpdateTime = month33002LocalCalendarCacheVersion();
    auto grid = month33002GridRange(monthOffset);
    auto styleKey = month33002StyleCacheKey(style);
    auto finalMonths = [&](bool requireCurrent) {
        return finalMonth33002RenderDays(monthOffset, grid.gridStart, grid.gridEnd, grid.rangeKey, styleKey, updateTime,
                                         localCalendarUpdateTime, requireCurrent);
    };
    auto projection = [&](const std::optional<std::string>& fileName, uint64_t maxBytes) {
        // Without a file name for this grid and style there is nothing to read, and the source
        // counts as a miss.
        if (!fileName) return std::optional<Month33002RenderDayMap>();
        return readMonth33002RenderProjection(*fileName, maxBytes, grid.rangeKey, styleKey, updateTime,
                                              localCalendarUpdateTime);
    };

    if (auto days = finalMonths(true)) return std::move(*days);
    if (auto days =
            projection(month33002RenderProjectionFileName(grid.rangeKey, styleKey), kRenderProjectionReadLimit)) {
        return std::move(*days);
    }
    if (env.isExtension) {
        // The extension never builds a month: an outdated generation is better than an empty grid.
        if (auto days = finalMonths(false)) {
            Platform::Console::log("[Widget33002] Serving last published generation while current data is preparing. " +
                                   requestDescription(monthOffset, styleKey, updateTime, localCalendarUpdateTime));
            return std::move(*days);
        }
        Platform::Console::log("[Widget33002] No readable final or compact projection. " +
                               requestDescription(monthOffset, styleKey, updateTime, localCalendarUpdateTime));
        // An empty map is returned as a normal result, so the caller cannot tell it from a month
        // without tasks; only the log line shows the difference.
        return {};
    }
    // The compact file goes through the same reader and version arguments as the render
    // projection, with the larger limit.
    if (auto days = projection(month33002ProjectionFileName(grid.rangeKey, styleKey), kCompactProjectionReadLimit)) {
        return std::move(*days);
    }
    // The last resort outside an extension: the built rows and counts pass through the same
    // grouping and cutting as published render days.
    auto document = month33002TaskDocument(monthOffset, style);
    return month33002RenderDays(document.widgetModelArr, document.dayTotalCounts);
}

}  // namespace quillet
