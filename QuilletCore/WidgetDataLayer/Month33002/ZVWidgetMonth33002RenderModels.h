#pragma once

// The keyed documents of the month widget with month switching: the phone app's final manifest and final
// months, the render days and render tasks they hold, and the builder's render-projection envelope. Final
// documents require every short key; render days, render tasks and the envelope are read with
// decodeWithFallback (short key, else full-name key, else default), so the builder's compact projection, whose
// keys are the full names, reads as an envelope too.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuilletCore/WidgetDataLayer/Month33002/FallbackFields.h"

namespace quillet {

// Rows a month grid lists per day, and the characters of a title a render day keeps.
inline constexpr size_t kMonth33002TasksPerDay = 3;
inline constexpr size_t kMonth33002RenderTitleCharacters = 32;

// One task row of a render day; the fields mean what the same fields of ZVWidgetModel mean. categoryName,
// taskIndex and dayTotalCount are never written: readers set the day total themselves.
struct ZVWidgetMonth33002RenderTask {
    std::optional<std::string> title;
    int64_t triggerTime = 0;
    int64_t createTime = 0;
    bool isFinish = false;
    bool isOnlyDay = false;
    std::optional<std::string> categoryName;
    std::optional<std::string> categoryColor;
    int64_t taskIndex = 0;
    std::optional<std::string> eventID;
    std::optional<std::string> calendarColor;
    bool isLocalCalendarEvent = false;
    int64_t dayTotalCount = 0;

    bool operator==(const ZVWidgetMonth33002RenderTask&) const = default;
};

// One day of the month grid: its "yyyyMMdd" key (empty: ignored), its task count (may exceed the tasks held)
// and its first tasks in display order.
struct ZVWidgetMonth33002RenderDay {
    std::string dayKey;
    int64_t totalCount = 0;
    std::vector<ZVWidgetMonth33002RenderTask> tasks;

    bool operator==(const ZVWidgetMonth33002RenderDay&) const = default;
};

// "widgetMonth33002FinalManifest.json": the generation of final months that is current, and the one before it.
struct ZVWidgetMonth33002FinalManifest {
    int64_t schemaVersion = 0;
    std::string activeGeneration;  // empty: nothing published
    std::string previousGeneration;
    std::vector<std::string> readyMonthKeys;
    std::vector<std::string> readyStyleKeys;
    int64_t updateTime = 0;  // the source version the generation was built from
    int64_t localCalendarUpdateTime = 0;

    bool operator==(const ZVWidgetMonth33002FinalManifest&) const = default;
};

// One final month document: the render days of one month, style and generation.
struct ZVWidgetMonth33002FinalMonth {
    int64_t schemaVersion = 0;
    std::string generation;
    std::string monthKey;
    std::string styleKey;
    std::vector<ZVWidgetMonth33002RenderDay> days;

    bool operator==(const ZVWidgetMonth33002FinalMonth&) const = default;
};

// The builder's render projection file: the render days of one grid and style with the versions they were built
// from.
struct Month33002RenderProjectionEnvelope {
    int64_t updateTime = 0;
    int64_t localCalendarUpdateTime = 0;
    std::string rangeCacheKey;
    std::string styleCacheKey;
    std::vector<ZVWidgetMonth33002RenderDay> days;

    bool operator==(const Month33002RenderProjectionEnvelope&) const = default;
};

}  // namespace quillet

namespace quillet::Platform::JSON {

template <>
inline constexpr auto fallbackFields<ZVWidgetMonth33002RenderTask> = [] {
    using T = ZVWidgetMonth33002RenderTask;
    return table(fallbackField("t", "title", &T::title), fallbackField("tt", "triggerTime", &T::triggerTime),
                 fallbackField("ct", "createTime", &T::createTime), fallbackField("f", "isFinish", &T::isFinish),
                 fallbackField("od", "isOnlyDay", &T::isOnlyDay), fallbackField("cn", "categoryName", &T::categoryName),
                 fallbackField("cc", "categoryColor", &T::categoryColor),
                 fallbackField("i", "taskIndex", &T::taskIndex), fallbackField("eid", "eventID", &T::eventID),
                 fallbackField("ec", "calendarColor", &T::calendarColor),
                 fallbackField("lc", "isLocalCalendarEvent", &T::isLocalCalendarEvent),
                 fallbackField("dc", "dayTotalCount", &T::dayTotalCount));
}();

template <>
inline constexpr auto fallbackFields<ZVWidgetMonth33002RenderDay> =
    table(fallbackField("d", "dayKey", &ZVWidgetMonth33002RenderDay::dayKey),
          fallbackField("c", "totalCount", &ZVWidgetMonth33002RenderDay::totalCount),
          fallbackField("t", "tasks", &ZVWidgetMonth33002RenderDay::tasks));

template <>
inline constexpr auto fallbackFields<Month33002RenderProjectionEnvelope> =
    table(fallbackField("u", "updateTime", &Month33002RenderProjectionEnvelope::updateTime),
          fallbackField("l", "localCalendarUpdateTime", &Month33002RenderProjectionEnvelope::localCalendarUpdateTime),
          fallbackField("r", "rangeCacheKey", &Month33002RenderProjectionEnvelope::rangeCacheKey),
          fallbackField("s", "styleCacheKey", &Month33002RenderProjectionEnvelope::styleCacheKey),
          fallbackField("d", "days", &Month33002RenderProjectionEnvelope::days));

template <>
struct Codec<ZVWidgetMonth33002RenderTask> {
    static Status decode(Input in, ZVWidgetMonth33002RenderTask& out, Coding);
    // Only what a reader needs: defaults are left out.
    static nlohmann::ordered_json encode(const ZVWidgetMonth33002RenderTask& task);
};

template <>
struct Codec<ZVWidgetMonth33002RenderDay> {
    static Status decode(Input in, ZVWidgetMonth33002RenderDay& out, Coding);
    static nlohmann::ordered_json encode(const ZVWidgetMonth33002RenderDay& day);
};

template <>
struct Codec<Month33002RenderProjectionEnvelope> {
    static Status decode(Input in, Month33002RenderProjectionEnvelope& out, Coding);
    static nlohmann::ordered_json encode(const Month33002RenderProjectionEnvelope& envelope);
};

template <>
inline constexpr auto fields<ZVWidgetMonth33002FinalManifest> = [] {
    using T = ZVWidgetMonth33002FinalManifest;
    return table(required("v", &T::schemaVersion), required("g", &T::activeGeneration),
                 required("p", &T::previousGeneration), required("m", &T::readyMonthKeys),
                 required("s", &T::readyStyleKeys), required("u", &T::updateTime),
                 required("l", &T::localCalendarUpdateTime));
}();

template <>
inline constexpr auto fields<ZVWidgetMonth33002FinalMonth> = [] {
    using T = ZVWidgetMonth33002FinalMonth;
    return table(required("v", &T::schemaVersion), required("g", &T::generation), required("m", &T::monthKey),
                 required("s", &T::styleKey), required("d", &T::days));
}();

}  // namespace quillet::Platform::JSON

// The documents, decoded and encoded by ZVWidgetMonth33002RenderModels.cpp.
QUILLET_JSON_EXTERN_CODING(quillet::ZVWidgetMonth33002FinalManifest);
QUILLET_JSON_EXTERN_CODING(quillet::ZVWidgetMonth33002FinalMonth);
QUILLET_JSON_EXTERN_CODING(quillet::Month33002RenderProjectionEnvelope);
