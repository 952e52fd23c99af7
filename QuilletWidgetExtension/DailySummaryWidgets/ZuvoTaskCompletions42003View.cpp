/*
 * Draws a stacked bar for each of the last seven days and a legend of the leading categories. On a
 * draw, the closure in body first builds the list of days, because the chart scale and the
 * categories are both computed from it. Bars and legend then use the same category list, and a
 * category's index in it decides its shade, which is what ties a bar segment to its legend row.
 * The projection is only read, and days it lacks are filled in with empty ones.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTaskCompletions42003View.h"

#include <algorithm>
#include <limits>
#include <map>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/CompletionCategoryGrouping.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Colors.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Dates.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394SampleProjection.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394ViewParts.h"

namespace quillet {

namespace UI = Platform::UI;
using Platform::Calendar;
using Platform::CalendarUnit;
using Platform::Date;

namespace {

constexpr double kDesignWidth = 330;
constexpr double kDesignHeight = 155;
constexpr double kTextScaleLimit = 1.15;
// A bar starts 36 points below the top of its column, so 36 + 76 gives the column height of 112
// used in body.
constexpr double kBarHeight = 76;
// Caps the legend rows and the segments alike, the row for the remaining categories included.
constexpr size_t kLegendLimit = 5;
// daySegments recognises the row of remaining categories by exactly this name in the last shown
// place, so it must not be localized here.
constexpr const char* kOthers = "Others";

int64_t saturatingSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Two numbers can overflow only when they have the same sign, so the sign of b tells which end
    // was passed: the maximum plus 1 stays the maximum.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

Date dateOf(int64_t timestamp) {
    return Date::fromSeconds(static_cast<double>(timestamp));
}

std::string dayKey(Date date, const Calendar& calendar) {
    // The fixed locale gives the same digits in every language, so keys made from stored
    // timestamps and from computed dates can be compared as text.
    return Platform::DateFormat::format(date, "yyyyMMdd", "en_US_POSIX", calendar.timeZone());
}

int64_t countOf(const ZVWidgetV394CompletionDay& day, const std::string& name) {
    auto it = day.categoryCounts.find(name);
    // Looks up without inserting; a category the day does not have counts as 0.
    return it == day.categoryCounts.end() ? 0 : it->second;
}

// A text of one line shrinking to the factor, in the primary colour.
UI::View label(const std::string& text, double size, UI::Weight weight, const UI::Color& color, double minimum) {
    return UI::Text(text)
        .font(UI::Font::system(size, weight))
        .foregroundColor(color)
        .lineLimit(1)
        .minimumScaleFactor(minimum);
}

}  // namespace

// Returns the days from oldest to today, taking a stored day where there is one. Stored days
// outside the window are dropped.
std::vector<ZVWidgetV394CompletionDay> ZuvoTaskCompletions42003View::lastSevenDays() const {
    const auto calendar = Calendar::current();
    const Date today = calendar.startOfDay(Platform::Environment::current().now());
    std::map<std::string, const ZVWidgetV394CompletionDay*> stored;
    // The key is computed again from the timestamp in the current calendar, and the stored dayKey
    // is not consulted. If two entries fall on one day the later one wins. The pointers refer into
    // the projection, which this view keeps alive.
    for (const auto& day : projection->recentCompletionDays) stored[dayKey(dateOf(day.timestamp), calendar)] = &day;

    std::vector<ZVWidgetV394CompletionDay> days;
    // On the 15th this runs from the 9th to the 15th, so the last column is today.
    for (int offset = -6; offset <= 0; ++offset) {
        // Adding calendar days instead of 86400 seconds stays right across a clock change, when a
        // day has 23 or 25 hours.
        auto date = calendar.dateByAdding(CalendarUnit::day, offset, today);
        if (!date) continue;
        const auto key = dayKey(*date, calendar);
        if (auto it = stored.find(key); it != stored.end()) {
            days.push_back(*it->second);
        } else {
            // A filled-in day sets no counts but has a real timestamp, because the labels under
            // the title are made from it.
            days.push_back({.dayKey = key, .timestamp = date->seconds(), .weekday = localizedDateText(*date, "EEE")});
        }
    }
    return days;
}

int64_t ZuvoTaskCompletions42003View::chartScale(const std::vector<ZVWidgetV394CompletionDay>& days) {
    // Starting at 1 keeps the scale positive when there are no days or all totals are 0. Totals of
    // 4 and 9 give 9.
    int64_t largest = 1;
    for (const auto& day : days) largest = std::max(largest, day.total);
    return largest;
}

// Adds up the categories over the week and lets groupCompletionCategories reduce them to the
// legend's list.
std::vector<ZVWidgetV394CompletionCategory> ZuvoTaskCompletions42003View::topCategories(
    const std::vector<ZVWidgetV394CompletionDay>& days) const {
    std::map<std::string, int64_t> sums;
    for (const auto& day : days) {
        for (const auto& [name, count] : day.categoryCounts) {
            // Zero and negative counts create no entry, so an empty map means that no category had
            // a completion. Counts of 3 and 2 on two days add up to 5.
            if (count >= 1) sums[name] = saturatingSum(sums[name], count);
        }
    }
    // Days may have totals without a breakdown by category; the projection's own category list
    // then supplies the legend.
    if (sums.empty()) return projection->recentCompletionCategories;
    std::vector<ZVWidgetV394CompletionCategoryValue> values;
    // The map is ordered by name, so the grouping receives the same input order for the same data.
    for (const auto& [name, count] : sums) values.push_back({name, count});
    std::vector<ZVWidgetV394CompletionCategory> top;
    for (auto& value : groupCompletionCategories(std::move(values), kLegendLimit)) {
        top.push_back({std::move(value.name), value.count});
    }
    return top;
}

// Splits one day into counts by category index. With top categories A, B, Others and a day of A 3,
// C 2, D 1 the result is index 0 with 3 and index 2 with 3; B has no count and gets no segment.
std::vector<ZuvoTaskCompletions42003View::Segment> ZuvoTaskCompletions42003View::daySegments(
    const ZVWidgetV394CompletionDay& day, const std::vector<ZVWidgetV394CompletionCategory>& topCategories) {
    const size_t shown = std::min(topCategories.size(), kLegendLimit);
    const bool foldsOthers = shown > 0 && topCategories[shown - 1].name == kOthers;
    // The last row is left out of the named ones when it is the collecting row, since its count
    // has to be computed from what the others leave over.
    const size_t named = foldsOthers ? shown - 1 : shown;
    std::vector<Segment> segments;
    for (size_t k = 0; k < named; ++k) {
        // The index k is kept with the count because skipped categories would otherwise shift the
        // shades away from the legend.
        if (int64_t count = countOf(day, topCategories[k].name); count >= 1) segments.push_back({k, count});
    }
    if (foldsOthers) {
        int64_t rest = 0;
        const auto end = topCategories.begin() + static_cast<std::ptrdiff_t>(named);
        for (const auto& entry : day.categoryCounts) {
            const auto& name = entry.first;
            // The comparison covers the named rows alone, so a category of the day that is itself
            // called Others is also added to the rest.
            if (std::none_of(topCategories.begin(), end, [&](const auto& c) { return c.name == name; })) {
                rest = saturatingSum(rest, entry.second);
            }
        }
        if (rest >= 1) segments.push_back({named, rest});
    }
    return segments;
}

std::vector<double> ZuvoTaskCompletions42003View::barSegmentHeights(const std::vector<Segment>& segments,
                                                                    int64_t chartScale, double barHeight) {
    std::vector<int64_t> counts;
    for (const auto& segment : segments) counts.push_back(segment.count);
    // The counts are passed in segment order, so a height belongs to the segment at the same
    // position.
    return segmentHeights(counts, chartScale, barHeight, 2);
}

std::string ZuvoTaskCompletions42003View::weekdayLabel(int64_t timestamp, size_t index) const {
    const auto language = Platform::Localization::currentLanguage();
    // A real day takes its letter from the timestamp; the gallery sample takes it from the column
    // index, so its columns run through the week in order whatever the date is.
    if (!showsGallerySample) {
        return Platform::DateFormat::format(dateOf(timestamp),
                                            Platform::DateFormat::patternFromTemplate("EEEEE", language), language,
                                            Platform::Environment::current().timeZone);
    }
    auto symbols = Platform::DateFormat::veryShortStandaloneWeekdaySymbols(language);
    // The fallback begins with Sunday. An index past the list gives an empty label instead of
    // reading beyond the end.
    if (symbols.empty()) symbols = {"S", "M", "T", "W", "T", "F", "S"};
    return index < symbols.size() ? symbols[index] : "";
}

std::string ZuvoTaskCompletions42003View::dayNumberLabel(int64_t timestamp, size_t index) const {
    // The sample's seven columns are numbered 2 to 8.
    if (showsGallerySample) return std::to_string(index + 2);
    return std::to_string(Calendar::current().components(dateOf(timestamp)).day.value_or(0));
}

UI::Color ZuvoTaskCompletions42003View::accentColor() const {
    return v394AccentColor(*style);
}

UI::Color ZuvoTaskCompletions42003View::primaryTextColor() const {
    return v394PrimaryTextColor(*style);
}

UI::Color ZuvoTaskCompletions42003View::categoryShade(size_t categoryIndex) const {
    // Indexes 0 to 4 give opacities 1.0, 0.8, 0.6, 0.4 and 0.2. The lower bound keeps any later
    // index visible instead of reaching zero or going negative.
    return accentColor().opacity(std::max(1.0 - 0.2 * static_cast<double>(categoryIndex), 0.2));
}

UI::View ZuvoTaskCompletions42003View::body(const UI::EnvironmentValues& environment) const {
    // The closure holds a shared view, so it does not rely on the object body was called on still
    // existing.
    auto view = UI::shared(*this);
    auto content = [view](double s, double t) {
        const auto days = view->lastSevenDays();
        const auto scale = chartScale(days);
        const auto top = view->topCategories(days);
        // Also true when the list of days is empty, so the no-data message appears in that case
        // too.
        const bool empty = std::all_of(days.begin(), days.end(), [](const auto& d) { return d.total == 0; });
        const auto primary = view->primaryTextColor();

        std::vector<UI::View> chart;
        for (size_t i = 0; i < days.size(); ++i) {
            const auto& day = days[i];
            UI::View bar = UI::EmptyView();
            // A week without completions shows seven pale columns of full height as a backdrop for
            // the message. In any other week a day with total 0 keeps the empty view and has no
            // bar.
            if (empty) {
                bar = UI::Rectangle().fill(UIColor("#F5F6F7")).frame({.width = 16 * s, .height = kBarHeight * s});
            } else if (day.total >= 1) {
                auto segments = daySegments(day, top);
                // A total without usable categories is drawn as one segment in the first shade, so
                // the day's completions remain visible.
                if (segments.empty()) segments = {{0, day.total}};
                auto heights = barSegmentHeights(segments, scale, kBarHeight * s);
                std::vector<UI::View> stacked;
                // A vertical stack fills from the top, so the segments are added in reverse and
                // the first category ends up at the bottom. The test and decrement in one step let
                // the unsigned index stop after 0.
                for (size_t k = segments.size(); k-- > 0;) {
                    const double height = k < heights.size() ? heights[k] : 0;
                    stacked.push_back(UI::Rectangle()
                                          .fill(view->categoryShade(segments[k].categoryIndex))
                                          .frame({.width = 16 * s, .height = height}));
                }
                bar = UI::VStack({.spacing = 0}, std::move(stacked)).clipShape(UI::Shape::rectangle());
            }
            // Inside a column the weekday covers 0 to 14, the day number 14 to 28 and the bar 36
            // to 112; the bar is aligned at the bottom so that all days share one baseline.
            auto column =
                UI::ZStack(UI::Alignment::topLeading,
                           {label(view->weekdayLabel(day.timestamp, i), 9 * s * t, UI::Weight::regular,
                                  primary.opacity(0.44), 0.62)
                                .frame({.width = 16 * s, .height = 14 * s}),
                            label(view->dayNumberLabel(day.timestamp, i), 9 * s * t, UI::Weight::medium, primary, 0.62)
                                .frame({.width = 16 * s, .height = 14 * s})
                                .offset(0, 14 * s),
                            UI::ZStack(UI::Alignment::bottom, {bar})
                                .frame({.width = 16 * s, .height = kBarHeight * s, .alignment = UI::Alignment::bottom})
                                .offset(0, 36 * s)});
            // The centres go from 30 to 30 + 29 x 6 = 204, so the last column ends at 212, inside
            // the chart's width of 220.
            chart.push_back(column.frame({.width = 16 * s, .height = 112 * s, .alignment = UI::Alignment::topLeading})
                                .position((30 + 29 * static_cast<double>(i)) * s, 88 * s));
        }
        if (empty) {
            // Added after the columns, so it is drawn on top of them.
            chart.push_back(label(Platform::Localization::localizedString("Widget_V394_NoTaskData"), 16 * s * t,
                                  UI::Weight::medium, primary, 0.65)
                                .frame({.width = 190 * s, .height = 24 * s})
                                .position(119 * s, 106 * s));
        }

        // The end is clamped because the fallback list from the projection was not cut by
        // topCategories.
        std::vector<ZVWidgetV394CompletionCategory> rows(top.begin(), top.begin() + std::min(top.size(), kLegendLimit));
        // In an empty week the legend must not list categories, even if the projection still has
        // some, so one placeholder row replaces them.
        if (empty || rows.empty()) rows = {{v394NoCategoryName(), 0}};
        std::vector<UI::View> legend;
        for (size_t k = 0; k < rows.size(); ++k) {
            // The row index goes through the same categoryShade as the segments, which makes the
            // dot match its part of the bar.
            auto dot = UI::Circle().fill(view->categoryShade(k)).frame({.width = 8 * s, .height = 8 * s});
            auto name = label(rows[k].name, 11 * s * t, UI::Weight::regular, primary, 0.62)
                            .flexibleFrame({.maxWidth = UI::infinity, .alignment = UI::Alignment::leading});
            legend.push_back(UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 4 * s}, {dot, name})
                                 .frame({.width = 103 * s, .height = 14 * s, .alignment = UI::Alignment::leading}));
        }
        // Takes the height left below the rows and keeps them at the top. Five rows of 14 with
        // four gaps of 4 need 86 of the 100 points.
        legend.push_back(UI::Spacer(0));

        auto title = label(Platform::Localization::localizedString("Widget_V394_TaskCompletions"), 16 * s * t,
                           UI::Weight::semibold, primary, 0.62)
                         .frame({.width = 128 * s, .height = 18 * s, .alignment = UI::Alignment::leading})
                         .position(80 * s, 16 * s);
        // The centre is half the frame's size, so the chart's origin is the canvas origin and the
        // column positions above are canvas coordinates.
        auto chartView = UI::ZStack(UI::Alignment::topLeading, std::move(chart))
                             .frame({.width = 220 * s, .height = 156 * s, .alignment = UI::Alignment::topLeading})
                             .position(110 * s, 78 * s);
        auto legendView =
            UI::VStack({.alignment = UI::HorizontalAlignment::leading, .spacing = 4 * s}, std::move(legend))
                .frame({.width = 103 * s, .height = 100 * s, .alignment = UI::Alignment::topLeading})
                .position(280.5 * s, 90 * s);
        return UI::ZStack(UI::Alignment::topLeading, {title, chartView, legendView})
            .frame({.width = kDesignWidth * s, .height = kDesignHeight * s, .alignment = UI::Alignment::center});
    };
    return v394ScaledCanvas(style, {kDesignWidth, kDesignHeight}, kTextScaleLimit, environment, content)
        .widgetURL("quillet://widgetmine/42003");
}

}  // namespace quillet
