/*
 * Builds the entries of the four summary widgets and delivers them as timelines. Each makeEntry
 * passes two callbacks to one shared builder: the first lays the widget's own option over the
 * style row, the second reads the finished row to say which tasks the projection must retain. The
 * week view then swaps the loaded days for the week at the stored offset. Delivery hands the entry
 * over first and records the usage event afterwards. The stored offset and the stored position are
 * read from the app group defaults during each build.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Providers.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Text.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerEventLog.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerV394Projection.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Colors.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394SampleProjection.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394StyleModel.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetState.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTodayNext11004View.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoWeekView22002View.h"

namespace quillet {

namespace WidgetKit = Platform::WidgetKit;

namespace {

std::optional<std::string> firstNonEmpty(std::initializer_list<std::optional<std::string>> names) {
    for (const auto& name : names) {
        if (name && !name->empty()) return name;
    }
    return std::nullopt;
}

// The blank test trims, but the assignment copies the value untouched; a blank value leaves the
// row's colour standing.
void takeWhenNonBlank(std::optional<std::string>& field, const std::optional<std::string>& value) {
    if (isNonBlank(value)) field = value;
}

// What a widget that draws no task of a list keeps of it: nothing (its tasks are still counted).
WidgetManager::V394TaskKeep noTasks() {
    return {.limit = 0};
}

// The steps every entry builder shares around the widget's own option: the app language, the style row with
// the option and the background laid over it, and the projection with the tasks the widget draws (keep gives
// them for the style).
template <typename Intent, typename ApplyOption, typename Keep>
ZVWidgetV394Entry makeV394Entry(const Intent& configuration, bool isPlaceholder, const std::string& widgetID,
                                ApplyOption applyOption, Keep keep) {
    // The language is synced before anything else because calendars built later in the same call
    // take their locale from it.
    syncAppLanguageFromAppGroup();
    auto style = v394StyleModel(widgetID);
    applyOption(*style);
    // The background is applied after the widget's option, and both come before keep, whose
    // filters read the row. Moving keep ahead would filter by the stored row instead of the
    // configured one.
    applyV394BackgroundOption(*style, configuration.dynamicBackground(), widgetID == "11004");
    // A placeholder uses the sample and calls neither keep nor the loader, so stored tasks cannot
    // reach it.
    auto projection = isPlaceholder ? sampleV394Projection() : WidgetManager::loadV394Projection(keep(*style));
    return {.date = Platform::Environment::current().now(),
            .projection = std::make_shared<const ZVWidgetV394Projection>(std::move(projection)),
            .style = std::move(style),
            .isPlaceholder = isPlaceholder};
}

}  // namespace

void applyV394BackgroundOption(ZVWidgetStyleModel& style, const std::optional<DynamicBackgroundType>& background,
                               bool isSmallWidget) {
    if (!background || !background->identifier()) return;
    std::string skinId(Platform::Text::trimmingWhitespaceAndNewlines(*background->identifier()));
    // Returning before the first assignment leaves the row as it was, even when the option carries
    // colours or lightness.
    if (skinId.empty()) return;
    style.skinId = skinId;
    if (WidgetManager::isSolidColorSkin(skinId)) {
        // The row may still hold the image of an earlier skin, which would otherwise stay beside
        // the plain colour.
        style.widgetThemeBgImage.reset();
    } else if (isSmallWidget) {
        // The assignment is unconditional: when all three names are missing or empty, the stored
        // image is cleared as well.
        style.widgetThemeBgImage =
            firstNonEmpty({background->widgetBgSmall(), background->widgetBgMedium(), background->widgetBgLagre()});
    } else {
        auto candidates = skinImageNameCandidates(skinId, background->widgetBgMedium(), background->widgetBgLagre(),
                                                  background->widgetBgSmall());
        style.widgetThemeBgImage =
            candidates.empty() ? std::nullopt : std::optional<std::string>(std::move(candidates.front()));
    }
    takeWhenNonBlank(style.chPrimary, background->chPrimary());
    takeWhenNonBlank(style.chText, background->chText());
    takeWhenNonBlank(style.widgetBgColor, background->widgetBgColor());
    // An option without a lightness value keeps the row's own; testing for the value separates
    // "not set" from "dark".
    if (background->isLight()) style.isLight = background->isLightSkin();
}

void deliverV394Timeline(ZVWidgetV394Entry entry, const std::string& widgetID,
                         const V394TimelineCompletion& completion) {
    // The skin id is copied here because the entry is moved into the timeline below, after which
    // its style pointer can no longer be used.
    const std::string skinId = entry.style->skinId.value_or("");
    auto reload = WidgetManager::nextMidnightDate(Platform::Environment::current().now());
    completion({.entries = {std::move(entry)}, .policy = WidgetKit::ReloadPolicy::after(reload)});
    WidgetBuriedEvent event;
    // The event takes its own id as its time, so the two values match.
    event.updateTime = event.eventId;
    event.eventName = widgetID;
    event.skinId = skinId;
    WidgetManager::appendWidgetBuriedEvent(event);
}

// --- 11004 ---

ZVWidgetV394Entry ZVWidgetV394TodayNextProvider::makeEntry(const Intent& configuration, bool isPlaceholder) {
    return makeV394Entry(
        configuration, isPlaceholder, kWidgetCode,
        [&](ZVWidgetStyleModel& style) {
            auto category = configuration.dynamicCategory();
            auto name = category ? category->categoryname() : std::nullopt;
            // Only a missing name becomes "ALL". A category whose name is an empty string passes
            // "" on as the filter.
            style.todayNextCategoryFilter = name.value_or("ALL");
        },
        [](const ZVWidgetStyleModel& style) {
            // The unfinished candidates up to the stored position: the view shows one of them.
            const int64_t stored = std::max<int64_t>(0, appGroupDefaults().integer(kTodayNextIndexKey));
            // The filter text is copied so that the predicate owns it and holds no reference to
            // the style row.
            const std::string filter = style.todayNextCategoryFilter;
            return WidgetManager::V394ProjectionKeep{
                .todayTasks = {.filter =
                                   [filter](const ZVWidgetV394Task& task) {
                                       return ZuvoTodayNext11004View::isCandidate(filter, task);
                                   },
                               .keepsFinished = false,
                               .limit = stored < INT64_MAX ? size_t(stored) + 1 : SIZE_MAX},
                .weekDayTasks = noTasks()};
        });
}

void ZVWidgetV394TodayNextProvider::getTimeline(const Intent& configuration, const WidgetKit::TimelineProviderContext&,
                                                const V394TimelineCompletion& completion) const {
    // The small widget replaces the shared getTimeline because its image is chosen in another
    // order, small name first. The image is requested before the entry is built and delivered.
    preloadV394SmallBackground(configuration.dynamicBackground());
    deliverV394Timeline(makeEntry(configuration, false), kWidgetCode, completion);
}

// --- 22002 ---

ZVWidgetV394Entry ZVWidgetV394WeekViewProvider::makeEntry(const Intent& configuration, bool isPlaceholder) {
    auto entry = makeV394Entry(
        configuration, isPlaceholder, kWidgetCode,
        [&](ZVWidgetStyleModel& style) {
            // Without this option the stored row's choice stays in force.
            if (auto shown = configuration.dynamicShowCompleted()) style.showCompletedTask = shown->boolValue();
        },
        [](const ZVWidgetStyleModel& style) {
            // A day's first chips.
            return WidgetManager::V394ProjectionKeep{
                .todayTasks = noTasks(),
                .weekDayTasks = {
                    .filter =
                        [style](const ZVWidgetV394Task& task) { return ZuvoWeekView22002View::showsTask(style, task); },
                    .limit = ZuvoWeekView22002View::kChipsPerDay}};
        });
    // The sample keeps its own days; only live entries move to the stored week. The projection is
    // shared as const, so the rebuilt week goes into a new object that replaces the pointer.
    if (!isPlaceholder) {
        auto offset = appGroupDefaults().integer(kWeekOffsetKey);
        entry.projection =
            std::make_shared<const ZVWidgetV394Projection>(rebuildWeekDays(*entry.projection, *entry.style, offset));
    }
    return entry;
}

// --- 42003 ---

ZVWidgetV394Entry ZVWidgetV394TaskCompletionsProvider::makeEntry(const Intent& configuration, bool isPlaceholder) {
    return makeV394Entry(
        configuration, isPlaceholder, kWidgetCode, [](ZVWidgetStyleModel&) {},
        [](const ZVWidgetStyleModel&) {
            // The limit of zero for both lists drops the tasks themselves but not their counts.
            return WidgetManager::V394ProjectionKeep{.todayTasks = noTasks(), .weekDayTasks = noTasks()};
        });
}

// --- 42004 ---

ZVWidgetV394Entry ZVWidgetV394DailyInspirationProvider::makeEntry(const Intent& configuration, bool isPlaceholder) {
    return makeV394Entry(
        configuration, isPlaceholder, kWidgetCode,
        [&](ZVWidgetStyleModel& style) {
            // An absent option leaves the stored choice, while a present one overrides it in
            // either direction.
            if (auto shows = configuration.dynamicShowDate()) style.dailyInspirationShowsDate = shows->boolValue();
        },
        [](const ZVWidgetStyleModel&) {
            return WidgetManager::V394ProjectionKeep{.todayTasks = noTasks(), .weekDayTasks = noTasks()};
        });
}

}  // namespace quillet
