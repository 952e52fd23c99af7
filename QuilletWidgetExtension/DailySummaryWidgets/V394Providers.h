#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Date.h"
#include "Platform/WidgetKit/Timeline.h"
#include "Platform/WidgetKit/TimelineProvider.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394BackgroundPreload.h"

// The timeline providers of the four summary widgets. Each entry carries the widget's style row with the
// configuration laid over it and the summary projection (the sample for placeholders and gallery previews;
// for the week view the week of the stored offset, rebuilt from the month data). A timeline holds one entry,
// reloads at the next local midnight and then appends one usage event named by the widget code.
namespace quillet {

struct ZVWidgetV394Entry {
    Platform::Date date;
    std::shared_ptr<const ZVWidgetV394Projection> projection;  // shared by the entry's views, never copied
    std::shared_ptr<ZVWidgetStyleModel> style;                 // a row of its own for every entry
    bool isPlaceholder = false;
};

using V394TimelineCompletion = std::function<void(Platform::WidgetKit::Timeline<ZVWidgetV394Entry>)>;

// Lays the background option over the row: skin (the trimmed identifier), background image (none for the plain
// colour skins; the first non-empty size image for the small widget, else the skin's first candidate for the
// medium, large and small names), colours that are not blank (untrimmed) and lightness. A missing option or a
// blank identifier changes nothing.
void applyV394BackgroundOption(ZVWidgetStyleModel& style, const std::optional<DynamicBackgroundType>& background,
                               bool isSmallWidget);

// Hands over one entry that reloads at the next local midnight, then appends the usage event of the widget code
// with the entry style's skin id.
void deliverV394Timeline(ZVWidgetV394Entry entry, const std::string& widgetID,
                         const V394TimelineCompletion& completion);

// What the four providers share around their own makeEntry and kWidgetCode: the placeholder (a new intent,
// placeholder), the snapshot (placeholder in the gallery only, no preload, no event) and the timeline of the three
// medium widgets (the medium background preload, then deliverV394Timeline).
template <typename Provider, typename IntentType>
struct ZVWidgetV394ProviderSteps {
    using Intent = IntentType;
    using Entry = ZVWidgetV394Entry;

    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext&) const {
        return Provider::makeEntry(Intent(), true);
    }
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const {
        completion(Provider::makeEntry(configuration, context.isPreview));
    }
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext&,
                     const V394TimelineCompletion& completion) const {
        preloadV394Background(configuration.dynamicBackground());
        deliverV394Timeline(Provider::makeEntry(configuration, false), Provider::kWidgetCode, completion);
    }
};

// 11004: the category filter from the configured category ("ALL" without one); the small image preload.
struct ZVWidgetV394TodayNextProvider
    : ZVWidgetV394ProviderSteps<ZVWidgetV394TodayNextProvider, Custom11004ConfigurationIntent> {
    static constexpr const char* kWidgetCode = "11004";
    static Entry makeEntry(const Intent& configuration, bool isPlaceholder);
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const V394TimelineCompletion& completion) const;
};

// 22002: completed tasks shown as configured; the week of the stored offset.
struct ZVWidgetV394WeekViewProvider
    : ZVWidgetV394ProviderSteps<ZVWidgetV394WeekViewProvider, Custom22002ConfigurationIntent> {
    static constexpr const char* kWidgetCode = "22002";
    static Entry makeEntry(const Intent& configuration, bool isPlaceholder);

    // The projection with its week days replaced by the seven days of the week `offset` weeks from the current
    // one (in v394Calendar()), their tasks from the month render data of the month holding the week's fourth day
    // (by the style's completed-task and category choice), or, when that month has no render data at all, from
    // the projection's own week days of the same key. Unchanged when the week cannot be formed.
    static ZVWidgetV394Projection rebuildWeekDays(const ZVWidgetV394Projection& projection,
                                                  const ZVWidgetStyleModel& style, int64_t offset);
};

// 42003: no option of its own.
struct ZVWidgetV394TaskCompletionsProvider
    : ZVWidgetV394ProviderSteps<ZVWidgetV394TaskCompletionsProvider, Custom42003ConfigurationIntent> {
    static constexpr const char* kWidgetCode = "42003";
    static Entry makeEntry(const Intent& configuration, bool isPlaceholder);
};

// 42004: whether the date shows, as configured.
struct ZVWidgetV394DailyInspirationProvider
    : ZVWidgetV394ProviderSteps<ZVWidgetV394DailyInspirationProvider, Custom42004ConfigurationIntent> {
    static constexpr const char* kWidgetCode = "42004";
    static Entry makeEntry(const Intent& configuration, bool isPlaceholder);
};

}  // namespace quillet
