#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Date.h"
#include "Platform/WidgetKit/Timeline.h"
#include "Platform/WidgetKit/TimelineProvider.h"
#include "QuilletCore/WidgetDataLayer/ConfigurationIntents.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetV394Projection.h"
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

// The shared placeholder (a new intent, placeholder) and snapshot (placeholder in the gallery only, no preload,
// no event) of the four providers.
template <typename Intent>
ZVWidgetV394Entry makeV394Placeholder(ZVWidgetV394Entry (*makeEntry)(const Intent&, bool)) {
    return makeEntry(Intent(), true);
}
template <typename Intent>
void makeV394Snapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                      const std::function<void(ZVWidgetV394Entry)>& completion,
                      ZVWidgetV394Entry (*makeEntry)(const Intent&, bool)) {
    completion(makeEntry(configuration, context.isPreview));
}
// The timeline of the three medium widgets: the medium background preload, then deliverV394Timeline.
template <typename Intent>
void makeV394Timeline(const Intent& configuration, const std::string& widgetID,
                      ZVWidgetV394Entry (*makeEntry)(const Intent&, bool), const V394TimelineCompletion& completion) {
    preloadV394Background(configuration.dynamicBackground());
    deliverV394Timeline(makeEntry(configuration, false), widgetID, completion);
}

// 11004: the category filter from the configured category ("ALL" without one); the small image preload.
struct ZVWidgetV394TodayNextProvider {
    using Intent = Custom11004ConfigurationIntent;
    using Entry = ZVWidgetV394Entry;
    static Entry makeEntry(const Intent& configuration, bool isPlaceholder);
    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext& context) const;
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const;
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const V394TimelineCompletion& completion) const;
};

// 22002: completed tasks shown as configured; the week of the stored offset.
struct ZVWidgetV394WeekViewProvider {
    using Intent = Custom22002ConfigurationIntent;
    using Entry = ZVWidgetV394Entry;
    static Entry makeEntry(const Intent& configuration, bool isPlaceholder);
    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext& context) const;
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const;
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const V394TimelineCompletion& completion) const;

    // The projection with its week days replaced by the seven days of the week `offset` weeks from the current
    // one (in v394Calendar()), their tasks from the month render data of the month holding the week's fourth day
    // (by the style's completed-task and category choice), or, when that month has no render data at all, from
    // the projection's own week days of the same key. Unchanged when the week cannot be formed.
    static ZVWidgetV394Projection rebuildWeekDays(const ZVWidgetV394Projection& projection,
                                                  const ZVWidgetStyleModel& style, int64_t offset);
};

// 42003: no option of its own.
struct ZVWidgetV394TaskCompletionsProvider {
    using Intent = Custom42003ConfigurationIntent;
    using Entry = ZVWidgetV394Entry;
    static Entry makeEntry(const Intent& configuration, bool isPlaceholder);
    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext& context) const;
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const;
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const V394TimelineCompletion& completion) const;
};

// 42004: whether the date shows, as configured.
struct ZVWidgetV394DailyInspirationProvider {
    using Intent = Custom42004ConfigurationIntent;
    using Entry = ZVWidgetV394Entry;
    static Entry makeEntry(const Intent& configuration, bool isPlaceholder);
    Entry placeholder(const Platform::WidgetKit::TimelineProviderContext& context) const;
    void getSnapshot(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const std::function<void(Entry)>& completion) const;
    void getTimeline(const Intent& configuration, const Platform::WidgetKit::TimelineProviderContext& context,
                     const V394TimelineCompletion& completion) const;
};

}  // namespace quillet
