/*
 * Builds file names, reads and writes files in the app-group container, and turns stored JSON back
 * into final-month and render data. The name builders share one helper that cleans the parts and
 * refuses a result that is not a single path component. Reads pass the same path check and a byte
 * cap before anything is decoded. The month and projection readers then compare the keys and
 * versions stored inside the file with the ones the caller passed. A refused name, a failed read
 * or decode, or a mismatch comes back as an empty optional, so callers see one kind of miss.
 */
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Files.h"

// The month-33002 files in the container: their names, size-capped reads and atomic writes, and the readers of
// the final and render documents.

#include <simdjson.h>

#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/Text.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Types.h"

namespace quillet {

namespace {

namespace JSON = Platform::JSON;

constexpr const char* kFinalManifestFileName = "widgetMonth33002FinalManifest.json";
// The files the widget extension reads on every timeline.
constexpr uint64_t kRenderFileReadLimit = 80000;

// Works byte by byte on its own copy. The characters passed in are ASCII, so the bytes of a
// multi-byte UTF-8 character are left alone.
std::string replacing(std::string part, std::string_view characters) {
    for (char& c : part) {
        if (characters.find(c) != std::string_view::npos) c = '_';
    }
    return part;
}

// The phone app names its files this way; a name that would still not be one path component (a category with
// "\" or control characters, a lone "..") names no file.
std::optional<std::string> fileName(std::string_view prefix, std::initializer_list<std::string_view> parts) {
    std::string name(prefix);
    bool first = true;
    for (auto part : parts) {
        if (!first) name += "_";
        // Parts "2026/03 01:x_y" and "1_Home/Work: A" give "2026_03 01:x_y_1_Home_Work__A".
        // Replacement is not reversible: "a/b" and "a_b" end up in the same name, so a name alone
        // does not prove which keys a file was written for.
        name += replacing(std::string(part), first ? "/" : "/: ");
        first = false;
    }
    name += ".json";
    if (!Platform::Files::isSafePathComponent(name)) return std::nullopt;
    return name;
}

std::optional<std::string> readContainerBytes(const std::string& fileName, uint64_t maxBytes) {
    // Callers may pass any name, so it is checked before being joined to the container path;
    // "../escape.json" yields none.
    if (!Platform::Files::isSafePathComponent(fileName)) return std::nullopt;
    return Platform::Files::readCapped(appGroupContainerURL() / fileName, maxBytes);
}

}  // namespace

std::optional<std::string> WidgetManager::month33002FinalMonthFileName(const std::string& monthKey,
                                                                       const std::string& styleKey,
                                                                       const std::string& generation) {
    return fileName("widgetMonth33002FinalMonth_", {monthKey, styleKey, generation});
}

std::optional<std::string> WidgetManager::month33002ProjectionFileName(const std::string& rangeKey,
                                                                       const std::string& styleKey) {
    return fileName("widgetMonth33002Projection_", {rangeKey, styleKey});
}

std::optional<std::string> WidgetManager::month33002RenderProjectionFileName(const std::string& rangeKey,
                                                                             const std::string& styleKey) {
    return fileName("widgetMonth33002RenderProjection_", {rangeKey, styleKey});
}

std::optional<std::string> WidgetManager::month33002SummaryFileName(const std::string& rangeKey,
                                                                    const std::string& styleKey) {
    return fileName("widgetMonth33002Summary_", {rangeKey, styleKey});
}

std::optional<std::string> WidgetManager::readContainerText(const std::string& fileName, uint64_t maxBytes) {
    auto bytes = readContainerBytes(fileName, maxBytes);
    // The text is returned undecoded, so its encoding is checked here; a Latin-1 file with a lone
    // E9 byte yields none.
    if (!bytes || !simdjson::validate_utf8(bytes->data(), bytes->size())) return std::nullopt;
    return bytes;
}

bool WidgetManager::writeContainerText(const std::optional<std::string>& text, const std::string& fileName) {
    // Only an absent text is refused; an empty string still goes on to the write.
    if (!text || !Platform::Files::isSafePathComponent(fileName)) return false;
    return Platform::Files::writeAtomically(appGroupContainerURL() / fileName, *text);
}

std::optional<ZVWidgetMonth33002FinalManifest> WidgetManager::readMonth33002FinalManifest() {
    auto bytes = readContainerBytes(kFinalManifestFileName, kRenderFileReadLimit);
    if (!bytes) return std::nullopt;
    return JSON::decode<ZVWidgetMonth33002FinalManifest>(*bytes, JSON::Coding::keyed);
}

std::optional<ZVWidgetMonth33002FinalMonth> WidgetManager::readMonth33002FinalMonth(const std::string& monthKey,
                                                                                    const std::string& styleKey,
                                                                                    const std::string& generation) {
    auto name = month33002FinalMonthFileName(monthKey, styleKey, generation);
    if (!name) return std::nullopt;
    auto bytes = readContainerBytes(*name, kRenderFileReadLimit);
    if (!bytes) return std::nullopt;
    auto month = JSON::decode<ZVWidgetMonth33002FinalMonth>(*bytes, JSON::Coding::keyed);
    // The file name was built from these same three values, but different keys can share one name,
    // so the content has to confirm them.
    if (!month || month->generation != generation || month->monthKey != monthKey || month->styleKey != styleKey) {
        return std::nullopt;
    }
    return month;
}

std::optional<WidgetManager::Month33002RenderDayMap> WidgetManager::readMonth33002RenderProjection(
    const std::string& fileName, uint64_t maxBytes, const std::string& rangeKey, const std::string& styleKey,
    int64_t updateTime, int64_t localCalendarUpdateTime) {
    auto bytes = readContainerBytes(fileName, maxBytes);
    if (!bytes) return std::nullopt;
    auto envelope = JSON::decode<Month33002RenderProjectionEnvelope>(*bytes, JSON::Coding::keyed);
    // Versions are compared for equality, not order, so a file with a higher updateTime than the
    // one asked for is refused too.
    if (!envelope || envelope->updateTime != updateTime ||
        envelope->localCalendarUpdateTime != localCalendarUpdateTime || envelope->rangeCacheKey != rangeKey ||
        envelope->styleCacheKey != styleKey) {
        return std::nullopt;
    }
    Month33002RenderDayMap days;
    for (auto& day : envelope->days) {
        if (day.dayKey.empty()) continue;
        // Taken before the list is cut, or a busy day would lose its real count. A day stored with
        // total 2 and five tasks gets max(2, 5) = 5, then keeps three tasks.
        int64_t total = std::max<int64_t>(day.totalCount, static_cast<int64_t>(day.tasks.size()));
        if (day.tasks.size() > kMonth33002TasksPerDay) day.tasks.resize(kMonth33002TasksPerDay);
        for (auto& task : day.tasks) {
            if (task.title)
                task.title = Platform::Text::prefixCharacters(*task.title, kMonth33002RenderTitleCharacters);
            task.dayTotalCount = total;
        }
        day.totalCount = total;
        // std::move is only a cast, so dayKey is still intact when the subscript copies it; the
        // day is moved by the assignment after that. If a key occurs twice, the later day replaces
        // the earlier one.
        days[day.dayKey] = std::move(day);
    }
    return days;
}

}  // namespace quillet
