/*
 * Lays out one week of tasks on a 330 by 155 design canvas that is scaled to the widget. The week
 * offset in the app group defaults is the shared state: it selects which seven days are taken from
 * the projection and which arrows are active. When the projection cannot supply the requested
 * week, days without tasks are computed from the calendar instead. The chosen days then feed the
 * header title, the weekday labels and the columns of chips. Nothing here writes the offset; the
 * arrows and the title only carry intents or links that ask for a change.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoWeekView22002View.h"

#include <algorithm>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/IntentButton.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/WidgetLinks.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Colors.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Dates.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394SwitchIntents.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394ViewParts.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WeekDays.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetState.h"

namespace quillet {

namespace UI = Platform::UI;
using Platform::CalendarUnit;
using Platform::Date;

namespace {

constexpr double kDesignWidth = 330;
constexpr double kDesignHeight = 155;
constexpr double kColumnWidth = kDesignWidth / 7;
// Caps how far the user's text size may enlarge the weekday labels and day numbers. The header
// title and the chip titles do not use the text scale at all.
constexpr double kTextScaleLimit = 1.14;

bool isGalaxySkin(const ZVWidgetStyleModel& style) {
    return style.skinId == "Galaxy";
}

// Requires from + 7 to be at most days.size(); beyond that the iterators would leave the vector.
// Callers check this first.
std::vector<ZVWidgetV394WeekDay> slice(const std::vector<ZVWidgetV394WeekDay>& days, size_t from) {
    return {days.begin() + static_cast<std::ptrdiff_t>(from), days.begin() + static_cast<std::ptrdiff_t>(from + 7)};
}

// The view framed to its design size and placed by its centre in the canvas.
UI::View placed(const UI::View& view, double width, double height, double x, double y, double scale) {
    return view.frame({.width = width * scale, .height = height * scale}).position(x * scale, y * scale);
}

}  // namespace

Platform::Calendar ZuvoWeekView22002View::widgetCalendar() const {
    return v394Calendar();
}

std::vector<ZVWidgetV394WeekDay> ZuvoWeekView22002View::displayedWeekDays() const {
    const auto& days = projection->weekDays;
    const size_t n = days.size();
    // Exactly seven days are taken as the week to show, so the stored offset and the today flag
    // have no say here.
    if (n == 7) return days;
    if (n == 0) return fallbackWeekDays(0);
    auto today = std::find_if(days.begin(), days.end(), [](const auto& day) { return day.isToday; });
    // Without a today there is nothing to measure the offset from, so it is ignored: a longer list
    // shows its first seven days and a list of one to six gives way to the current week.
    if (today == days.end()) return n > 7 ? slice(days, 0) : fallbackWeekDays(0);

    const int64_t offset = appGroupDefaults().integer(kWeekOffsetKey);
    // Integer division finds today's block, which assumes that the days form whole weeks from
    // index 0. With 14 days and today at index 9, the block starts at 7 * (9 / 7) = 7. Offset -1
    // gives 0, which fits; offset 1 gives 14, past the last possible start of 7.
    const auto k = static_cast<int64_t>(today - days.begin());
    int64_t shift = 0, first = 0;
    // The block of seven holding today, moved by the offset; an offset whose block lies outside the days (or
    // outside the integer range) shows the task-less week of that offset.
    if (__builtin_mul_overflow(offset, int64_t{7}, &shift) || __builtin_add_overflow(shift, 7 * (k / 7), &first) ||
        first < 0 || first > static_cast<int64_t>(n) - 7) {
        // Lists shorter than seven also end here. The size is made signed before 7 is subtracted,
        // so five days give a limit of -2, which no non-negative start can meet, instead of
        // wrapping to a huge number.
        return fallbackWeekDays(offset);
    }
    return slice(days, static_cast<size_t>(first));
}

std::vector<ZVWidgetV394WeekDay> ZuvoWeekView22002View::fallbackWeekDays(int64_t offset) const {
    const auto calendar = widgetCalendar();
    const Date todayStart = calendar.startOfDay(Platform::Environment::current().now());
    auto weekStart = v394WeekStart(calendar, todayStart, offset);
    // An offset too far away for the calendar yields no days. Callers cope with that: the header
    // title falls back to now and the canvas draws no columns.
    if (!weekStart) return {};
    const auto dayKeyFormatter = makeV394DayKeyFormatter(calendar);
    std::vector<ZVWidgetV394WeekDay> days;
    for (int i = 0; i < 7; ++i) {
        // Stepping by calendar days rather than by 86400 seconds keeps each result on its own date
        // when a clock change makes a day shorter or longer.
        auto date = calendar.dateByAdding(CalendarUnit::day, i, *weekStart);
        if (!date) continue;
        auto components = calendar.components(*date);
        // The weekday name stays empty because the canvas derives its labels from the timestamp.
        // The today flag can be set only when the requested week contains the current date.
        days.push_back({.dayKey = dayKeyFormatter.string(*date),
                        .timestamp = date->seconds(),
                        .weekday = "",
                        .day = std::to_string(components.day.value_or(0)),
                        .weekOfYear = components.weekOfYear.value_or(0),
                        .isToday = calendar.isDate(*date, todayStart)});
    }
    return days;
}

// An empty result from the category filter means that all categories pass. Otherwise the name must
// match exactly, case included, so a task without a category appears only when no filter is set.
bool ZuvoWeekView22002View::showsTask(const ZVWidgetStyleModel& style, const ZVWidgetV394Task& task) {
    if (!style.showCompletedTask && task.isFinished) return false;
    const auto category = v394CategoryFilter(style.selTaskCategoryName);
    return category.empty() || task.categoryName == category;
}

// Keeps the projection's order and sets no limit. The canvas cuts the list afterwards, so hidden
// tasks do not use up chip places.
std::vector<ZVWidgetV394Task> ZuvoWeekView22002View::visibleTasks(const ZVWidgetV394WeekDay& day) const {
    std::vector<ZVWidgetV394Task> tasks;
    for (const auto& task : day.tasks) {
        if (showsTask(*style, task)) tasks.push_back(task);
    }
    return tasks;
}

// In a week that spans two months, today decides: for 29 March to 4 April with today on 1 April
// the title is April, while any other week is named after its first column.
std::string ZuvoWeekView22002View::headerTitle(const std::vector<ZVWidgetV394WeekDay>& shownDays) const {
    auto today = std::find_if(shownDays.begin(), shownDays.end(), [](const auto& day) { return day.isToday; });
    if (today != shownDays.end()) return monthTitle(Date::fromSeconds(static_cast<double>(today->timestamp)));
    if (!shownDays.empty()) return monthTitle(Date::fromSeconds(static_cast<double>(shownDays.front().timestamp)));
    return monthTitle(Platform::Environment::current().now());
}

std::string ZuvoWeekView22002View::monthTitle(Date date) const {
    const auto locale = v394AppLanguageLocale();
    // The template names only the fields; the locale decides their order and punctuation, so the
    // text cannot be assumed to start with the month except in the English branch below.
    const auto text = Platform::DateFormat::format(date, Platform::DateFormat::patternFromTemplate("MMM yyyy", locale),
                                                   locale, Platform::Environment::current().timeZone);
    // Cuts a locale such as "en_US" or "en-GB" to "en". Without a separator the search returns
    // npos and substr keeps the whole string.
    const auto language = locale.substr(0, locale.find_first_of("-_"));
    if (language == "en") {
        // English reads "DEC, 2026": the month upper-cased and the year after a comma.
        const size_t start = text.find_first_not_of(' ');
        const size_t space = start == std::string::npos ? std::string::npos : text.find(' ', start);
        // "Dec 2026" splits at index 3 into "Dec" and "2026". Text with no space, or with nothing
        // after it, skips this branch and is only upper-cased.
        if (space != std::string::npos && space + 1 < text.size()) {
            std::string month = text.substr(start, space - start);
            const size_t first = month.find_first_not_of(',');
            // Commas around the month are removed because one is added below; "Dec, 2026" would
            // otherwise become "DEC,, 2026". A month made of commas alone becomes empty.
            month = first == std::string::npos ? "" : month.substr(first, month.find_last_not_of(',') - first + 1);
            // Upper-casing follows the locale, since languages such as Turkish map letters
            // differently.
            return Platform::Text::uppercased(month, locale) + ", " + text.substr(space + 1);
        }
    }
    return Platform::Text::uppercased(text, locale);
}

std::string ZuvoWeekView22002View::weekdayText(Date date) const {
    const auto locale = v394AppLanguageLocale();
    return Platform::DateFormat::format(date, Platform::DateFormat::patternFromTemplate("EEE", locale), locale,
                                        Platform::Environment::current().timeZone);
}

UI::Color ZuvoWeekView22002View::primaryTextColor() const {
    return v394PrimaryTextColor(*style);
}

// Colours the chip titles, the divider and the column rules. "Galaxy" gets plain white here
// whatever text colour its style carries.
UI::Color ZuvoWeekView22002View::inkColor() const {
    if (!isWhiteSkin(*style) && isGalaxySkin(*style)) return UIColor("#FFFFFF");
    return v394PrimaryTextColor(*style);
}

UI::Color ZuvoWeekView22002View::secondaryTextColor() const {
    return v394StyleColor(*style, style->chText, "#687688", "#687688", "#FFFFFF");
}

UI::Color ZuvoWeekView22002View::accentColor() const {
    return weekViewAccentColor(*style);
}

// The first colour found wins: the task's own category colour, then the fixed "Galaxy" colour,
// then the style's primary, then a default for light or dark. A category colour therefore shows
// even on "Galaxy", and blank strings count as absent.
UI::Color ZuvoWeekView22002View::taskColor(const ZVWidgetV394Task& task) const {
    auto own = Platform::Text::trimmingWhitespaceAndNewlines(task.categoryColor);
    if (!own.empty()) return UIColor(own);
    if (isGalaxySkin(*style)) return UIColor("#FFF0A4");
    if (isNonBlank(style->chPrimary)) return UIColor(*style->chPrimary);
    return UIColor(style->isLight ? "#1479FF" : "#FFFFFF");
}

// The "Galaxy" test comes first, so that skin gets 0.58 even when its style is flagged light.
double ZuvoWeekView22002View::chipAlpha() const {
    return !isGalaxySkin(*style) && style->isLight ? 0.38 : 0.58;
}

UI::View ZuvoWeekView22002View::body(const UI::EnvironmentValues& environment) const {
    // The closure holds the view through a shared pointer and the environment by value, so it does
    // not depend on this object or on the reference passed in.
    auto view = UI::shared(*this);
    return v394ScaledCanvas(
        style, {kDesignWidth, kDesignHeight}, kTextScaleLimit, environment,
        [view, environment](double scale, double textScale) { return view->canvas(environment, scale, textScale); });
}

UI::View ZuvoWeekView22002View::canvas(const UI::EnvironmentValues& environment, double s, double t) const {
    const auto days = displayedWeekDays();
    const int64_t offset = appGroupDefaults().integer(kWeekOffsetKey);
    const bool intents = environment.systemVersion.isAtLeast(17);
    // Lines scale with the canvas but never become thinner than half a point: a scale of 0.4 still
    // gives 0.5.
    const double hairline = std::max(s, 0.5);
    const auto ink = inkColor(), secondary = secondaryTextColor(), accent = accentColor(), primary = primaryTextColor();

    // An inactive arrow leaves a clear square of the same size. The header is 24 + 76 + 24 = 124
    // wide, and without the square the title would shift as an arrow disappears.
    auto arrow = [&](bool active, int64_t step, const char* imageName) {
        if (!active) return UI::ColorView(UI::Color::clear()).frame({.width = 24 * s, .height = 24 * s});
        auto icon = UI::ImageView(v394AssetImage(imageName))
                        .renderingMode(UI::TemplateRenderingMode::template_)
                        .resizable()
                        .scaledToFit()
                        .frame({.width = 16 * s, .height = 16 * s})
                        .foregroundColor(secondary)
                        .frame({.width = 24 * s, .height = 24 * s});
        // Buttons that run an intent inside a widget need iOS 17; earlier systems get a link that
        // opens the app with the same step.
        if (intents)
            return UI::Button(ZVWidgetV394WeekSwitchIntent(step).invocation(), icon)
                .buttonStyle(UI::ButtonStyle::plain);
        return UI::Link("quillet://widgetweekswitch/" + std::to_string(step), icon);
    };
    auto title = UI::Text(headerTitle(days))
                     .font(UI::Font::system(14 * s, UI::Weight::medium))
                     .foregroundColor(primary)
                     .lineLimit(1)
                     .truncationMode(UI::TruncationMode::tail)
                     .frame({.width = 76 * s, .height = 24 * s});
    auto reset = intents
                     ? UI::Button(ZVWidgetV394WeekResetIntent().invocation(), title).buttonStyle(UI::ButtonStyle::plain)
                     : UI::Link("quillet://widgetweekreset", title);
    // The comparisons are strict, so an arrow vanishes once the offset reaches its limit and
    // cannot request a step beyond it.
    auto header = UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 0},
                             {arrow(offset > -kV394WeekOffsetLimit, -1, "V394WeekArrowLeft"), reset,
                              arrow(offset < kV394WeekOffsetLimit, 1, "V394WeekArrowRight")});

    auto addIcon = UI::ImageView(v394AssetImage("xinwidgetaddtask"))
                       .renderingMode(UI::TemplateRenderingMode::template_)
                       .resizable()
                       .scaledToFit()
                       .frame({.width = 24 * s, .height = 24 * s})
                       .foregroundColor(accent);
    auto add = UI::Link("quillet://widgetcalendaradd/22002", addIcon);

    std::vector<UI::View> labels, columns;
    for (const auto& day : days) {
        const auto date = Date::fromSeconds(static_cast<double>(day.timestamp));
        labels.push_back(UI::Text(weekdayText(date))
                             .font(UI::Font::system(10.5 * s * t, UI::Weight::regular))
                             .foregroundColor(day.isToday ? accent : secondary)
                             .lineLimit(1)
                             .minimumScaleFactor(0.62)
                             .frame({.width = kColumnWidth * s, .height = 18 * s}));

        auto number = UI::Text(day.day).font(UI::Font::system(12 * s * t, UI::Weight::medium));
        // Today's number needs a fixed square before the clip so that the accent background
        // becomes a circle; other days fix only the height.
        number = day.isToday ? number.foregroundColor(UI::Color::white())
                                   .frame({.width = 18 * s, .height = 18 * s})
                                   .background(accent)
                                   .clipShape(UI::Shape::circle())
                             : number.foregroundColor(primary).frame({.height = 18 * s});
        std::vector<UI::View> chips;
        auto tasks = visibleTasks(day);
        // The min lets resize only shorten the list; a bare resize to three would pad quieter days
        // with empty tasks.
        tasks.resize(std::min(tasks.size(), kChipsPerDay));
        for (const auto& task : tasks) {
            // The font leaves out the text scale because the chip's height is fixed at 16 * s. The
            // width is 4 less than the column's, which keeps neighbouring chips apart.
            auto chip =
                UI::Text(task.title)
                    .font(UI::Font::system(11 * s, UI::Weight::regular))
                    .foregroundColor(ink.opacity(0.86))
                    .lineLimit(1)
                    .truncationMode(UI::TruncationMode::tail)
                    .padding(UI::Edges::horizontal, 3 * s)
                    .frame({.width = (kColumnWidth - 4) * s, .height = 16 * s, .alignment = UI::Alignment::leading})
                    .background(taskColor(task).opacity(chipAlpha()));
            // The link names the day and not the task, so the chips of one column share a
            // destination.
            chips.push_back(UI::Link(widgetDetailURL(day.dayKey, "22002"), chip));
        }
        // Filling the rest of the column with top alignment keeps a few chips right under the
        // number. Three chips need 3 * 16 + 2 * 1 = 50 of the 89 points left below it.
        auto chipStack = fillingFrame(UI::VStack({.spacing = 1 * s}, std::move(chips)), UI::Alignment::top);
        columns.push_back(UI::VStack({.spacing = 0}, {number.frame({.height = 19 * s}), chipStack})
                              .frame({.width = kColumnWidth * s, .height = 108 * s, .alignment = UI::Alignment::top}));
    }

    UI::Path rules;
    // Seven columns have six inner borders, at multiples of 330 / 7, about 47.14; the outer edges
    // get no line.
    for (int k = 1; k <= 6; ++k) {
        rules.move({k * kColumnWidth * s, 0}).addLine({k * kColumnWidth * s, 108 * s});
    }
    auto divider = UI::Rectangle().fill(ink.opacity(0.05)).frame({.width = kDesignWidth * s, .height = hairline});

    // Positions are centres, so the numbers must agree: labels 18 high at y 38 end at 47, columns
    // 108 high at y 101 run from 47 to 155, and the divider lies on that border. The rules are
    // stacked last, above the columns, and give up hit testing so that they do not take taps meant
    // for chips.
    return UI::ZStack(UI::Alignment::topLeading,
                      {placed(header, 124, 24, 74, 15, s), placed(add, 36, 36, 302, 15, s),
                       placed(UI::HStack({.spacing = 0}, std::move(labels)), kDesignWidth, 18, 165, 38, s),
                       divider.position(165 * s, 47 * s),
                       placed(UI::HStack({.alignment = UI::VerticalAlignment::top, .spacing = 0}, std::move(columns)),
                              kDesignWidth, 108, 165, 101, s),
                       placed(UI::PathView(rules).stroke(ink.opacity(0.05), hairline).allowsHitTesting(false),
                              kDesignWidth, 108, 165, 101, s)})
        .frame({.width = kDesignWidth * s, .height = kDesignHeight * s});
}

}  // namespace quillet
