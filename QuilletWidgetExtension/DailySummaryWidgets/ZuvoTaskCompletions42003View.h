#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/Color.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"

namespace quillet {

// The task-completions widget's view: the completed tasks of the last seven days as stacked bars, one shade of
// the accent colour per leading category, and a legend of those categories; the whole widget opens the
// phone app's statistics.
struct ZuvoTaskCompletions42003View {
    static constexpr std::string_view viewName = "ZuvoTaskCompletions42003View";

    // A part of a day's bar: the position of its category in the top categories, and the day's count there.
    struct Segment {
        size_t categoryIndex = 0;
        int64_t count = 0;
        bool operator==(const Segment&) const = default;
    };

    std::shared_ptr<const ZVWidgetV394Projection> projection;  // never null
    std::shared_ptr<ZVWidgetStyleModel> style;                 // never null
    bool showsGallerySample = false;

    // Today - 6 ... today, oldest first: the stored day whose timestamp falls on that day (the later of two), or
    // an empty day.
    std::vector<ZVWidgetV394CompletionDay> lastSevenDays() const;
    // The largest day total, at least 1.
    static int64_t chartScale(const std::vector<ZVWidgetV394CompletionDay>& days);
    // The days' category sums grouped into at most five entries (the last "Others"); the stored categories when
    // the days have none.
    std::vector<ZVWidgetV394CompletionCategory> topCategories(const std::vector<ZVWidgetV394CompletionDay>& days) const;
    // A day's segments in the order of the first five top categories; with "Others" last, every other name of
    // the day counts there.
    static std::vector<Segment> daySegments(const ZVWidgetV394CompletionDay& day,
                                            const std::vector<ZVWidgetV394CompletionCategory>& topCategories);
    static std::vector<double> barSegmentHeights(const std::vector<Segment>& segments, int64_t chartScale,
                                                 double barHeight);
    // The one-letter weekday of a column (the very short names from Sunday in the gallery).
    std::string weekdayLabel(int64_t timestamp, size_t index) const;
    // The day of the month of a column (2 to 8 in the gallery).
    std::string dayNumberLabel(int64_t timestamp, size_t index) const;

    Platform::UI::Color accentColor() const;
    Platform::UI::Color primaryTextColor() const;
    // The accent colour at 1, 0.8, 0.6, 0.4 and (from index 4 on) 0.2.
    Platform::UI::Color categoryShade(size_t categoryIndex) const;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
