/*
 * Builds the widget's picture from one projection and one style, both only read. body hands the
 * scaled canvas a closure; the canvas calls it with a scale and a text scale, and these pass down
 * through inspirationCanvas and inspirationContent to the small builders. Positions and sizes are
 * written in design points and multiplied by the scale, while font sizes are multiplied by the
 * text scale as well. The column builders return groups rather than stacks, so the spacing between
 * their parts is set by the stacks in inspirationContent. Numbers come from progress, which
 * reconciles several counts that may disagree.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoDailyInspiration42004View.h"

#include <algorithm>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Colors.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Dates.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394ViewParts.h"

namespace quillet {

namespace UI = Platform::UI;
using Platform::Localization::localizedString;

namespace {

// The coordinates in this view are points of this canvas; a changed size needs the frames and
// centres in inspirationContent changed with it.
constexpr double kDesignWidth = 330;
constexpr double kDesignHeight = 155;
constexpr double kTextScaleLimit = 1.16;

struct Shortcut {
    const char* imageName;
    const char* link;
};
// The array order is the order in which the icons are drawn from the leading edge.
constexpr Shortcut kShortcuts[] = {{"V394DailyCalendar", "quillet://pushcalender/42004"},
                                   {"V394DailyAdd", "quillet://homeaddtask/42004"},
                                   {"V394DailySmart", "quillet://smartcreate/42004"},
                                   {"V394DailySearch", "quillet://widgetsearch/42004"}};

// The view framed to its design size and placed by its centre in the canvas.
UI::View placed(const UI::View& view, double width, double height, double x, double y, double scale) {
    // The position is the centre, not a corner: the left column, 80 wide at x 54, covers 14 to 94
    // at scale 1 and 28 to 188 at scale 2.
    return view.frame({.width = width * scale, .height = height * scale}).position(x * scale, y * scale);
}

}  // namespace

// Merges the task rows, the optional counts and the recent completion days. Where two sources
// describe the same thing the larger one mostly wins, so a source that lags behind does not hide
// tasks the other knows.
ZuvoDailyInspiration42004View::Progress ZuvoDailyInspiration42004View::progress() const {
    const auto& p = *projection;
    // A projection read for this widget keeps no task of today, only their counts.
    const auto taskCount = p.todayTaskCounts ? p.todayTaskCounts->all : static_cast<int64_t>(p.todayTasks.size());
    // Taken from the same source as taskCount, so the open count and the total describe the same
    // set of tasks.
    const auto unfinishedNow = p.todayTaskCounts
                                   ? p.todayTaskCounts->open
                                   : static_cast<int64_t>(std::count_if(p.todayTasks.begin(), p.todayTasks.end(),
                                                                        [](const auto& t) { return !t.isFinished; }));
    // Without a due count the task count stands in, which makes the maximum below simply that
    // count.
    const int64_t due = p.todayDueTaskCount.value_or(taskCount);
    int64_t todayTotal = 0;
    // A list without a row for today's key leaves todayTotal at 0, so the completions of other
    // days are not counted as today's.
    auto today = std::find_if(p.recentCompletionDays.begin(), p.recentCompletionDays.end(),
                              [&](const auto& day) { return day.dayKey == p.todayKey; });
    if (today != p.recentCompletionDays.end()) todayTotal = today->total;
    // One source is enough: a due count of 2 with no rows still means there are tasks, and so does
    // one row with a due count of 0.
    Progress progress{.hasTasks = std::max(due, taskCount) > 0};
    // With 1 unfinished due task but two open rows the result is 2; with 3 and one open row it is
    // 3.
    progress.unfinished =
        p.todayUnfinishedDueTaskCount ? std::max(*p.todayUnfinishedDueTaskCount, unfinishedNow) : unfinishedNow;
    // When both due counts are present the completed counter stands alone: a counter of 4 beside a
    // day total of 9 gives 4. If either is absent the larger wins, so a counter of 1 and a total
    // of 4 give 4.
    progress.done = (p.todayDueTaskCount && p.todayUnfinishedDueTaskCount)
                        ? p.todayCompletedCount
                        : std::max(p.todayCompletedCount, todayTotal);
    return progress;
}

ZVWidgetV394DailyInspirationQuote ZuvoDailyInspiration42004View::todayQuote() const {
    // The raw key goes in, not displayDate, so redraws with the same key and language pick the
    // same quote even when the key is no day.
    return quoteOfTheDay(dailyInspirationQuotes(Platform::Localization::currentLanguage()), projection->todayKey);
}

Platform::Date ZuvoDailyInspiration42004View::displayDate() const {
    const auto& env = Platform::Environment::current();
    // The fixed locale keeps parsing independent of the user's language. The zone is the one
    // monthAbbreviation formats with, so the parsed day does not slip to a neighbouring one.
    auto day = Platform::DateFormat::parse(projection->todayKey, "yyyyMMdd", "en_US_POSIX", env.timeZone);
    return day.value_or(env.now());
}

std::string ZuvoDailyInspiration42004View::monthAbbreviation(Platform::Date date) {
    const auto& env = Platform::Environment::current();
    // The template lets the locale choose the final pattern for a short month; in English a March
    // date gives "Mar".
    return Platform::DateFormat::format(date, Platform::DateFormat::patternFromTemplate("MMM", env.locale), env.locale,
                                        env.timeZone);
}

UI::Color ZuvoDailyInspiration42004View::inspirationDateTextColor() const {
    return v394StyleColor(*style, style->chText, "#172D48", "#172D48", "#FFFFFF");
}

UI::Color ZuvoDailyInspiration42004View::inspirationTertiaryTextColor() const {
    return v394StyleColor(*style, style->chText, "#9FA8B3", "#152033", "#FFFFFF");
}

UI::View ZuvoDailyInspiration42004View::body(const UI::EnvironmentValues& environment) const {
    // The closure owns a shared view instead of capturing this, so it does not depend on how long
    // the view object that body was called on lives.
    auto view = UI::shared(*this);
    return v394ScaledCanvas(
               style, {kDesignWidth, kDesignHeight}, kTextScaleLimit, environment,
               [view](double scale, double textScale) { return view->inspirationCanvas(scale, textScale); })
        .widgetURL("quillet://pushTaskHome");
}

UI::View ZuvoDailyInspiration42004View::inspirationCanvas(double scale, double textScale) const {
    // The foreground colour is a default for the whole canvas; the texts and icons below set their
    // own over it.
    return UI::ZStack(UI::Alignment::topLeading, {inspirationContent(scale, textScale)})
        .frame({.width = kDesignWidth * scale, .height = kDesignHeight * scale})
        .foregroundColor(v394PrimaryTextColor(*style));
}

UI::View ZuvoDailyInspiration42004View::inspirationContent(double scale, double textScale) const {
    // The white skin has a fixed grey line; other skins derive it from their text colour at 12
    // percent, so it stays visible on dark backgrounds too.
    const auto divider =
        isWhiteSkin(*style) ? UI::Color(UIColor("#E5E5E5")) : v394PrimaryTextColor(*style).opacity(0.12);
    auto left = UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 0},
                           {dateAndProgressColumn(scale, textScale)});
    // The spacing falls between quote and author because quoteColumn returns them as a group,
    // whose members count as direct children of this stack.
    auto quote = UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 5 * scale},
                            {quoteColumn(scale, textScale)});
    // Four icons of 36 and three gaps of 12 make 180, exactly the width given to this row below; a
    // fifth shortcut would need a new layout.
    auto icons =
        UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 12 * scale}, {shortcutIcons(scale)});
    // At scale 1 the quote covers y 18 to 90 and the icons 103 to 139, which leaves 13 points
    // between them. The divider at x 108 stands between the left column, ending at 94, and the
    // quote, starting at 127.
    return UI::ZStack(
        UI::Alignment::topLeading,
        {placed(left, 80, 112, 54, 77, scale), placed(UI::Rectangle().fill(divider), 1, 126, 108, 77.5, scale),
         placed(quote, 188, 72, 221, 54, scale), placed(icons, 180, 36, 214, 121, scale)});
}

UI::View ZuvoDailyInspiration42004View::dateAndProgressColumn(double scale, double textScale) const {
    if (!style->dailyInspirationShowsDate) {
        // Equal spacers above and below share the free height and keep the progress in the middle
        // of the column.
        return UI::Group({UI::Spacer(0), progressBlock(scale, textScale), UI::Spacer(0)});
    }
    const auto date = displayDate();
    const auto day = Platform::Calendar::current().components(date).day.value_or(0);
    auto dayNumber = UI::Text(std::to_string(day))
                         .font(UI::Font::system(31 * scale * textScale, UI::Weight::semibold))
                         .foregroundColor(inspirationDateTextColor())
                         .lineLimit(1)
                         .minimumScaleFactor(0.75);
    // The comma and the order weekday, month are fixed in every language; only the two parts are
    // localized.
    auto weekdayAndMonth = UI::Text(localizedDateText(date, "EEE") + ", " + monthAbbreviation(date))
                               .font(UI::Font::system(13 * scale * textScale, UI::Weight::semibold))
                               .foregroundColor(inspirationDateTextColor())
                               .lineLimit(1)
                               .minimumScaleFactor(0.68)
                               .padding(UI::Edges::top, 0.5 * scale);
    return UI::Group({dayNumber, weekdayAndMonth, UI::Spacer(10 * scale), progressBlock(scale, textScale)});
}

// Chooses one of four results: a done count without tasks, a no-task message, an all-done message,
// or two capsules with the open and done counts.
UI::View ZuvoDailyInspiration42004View::progressBlock(double scale, double textScale) const {
    const auto counts = progress();
    auto message = [&](const std::string& text, double minimumScale) {
        return UI::Text(text)
            .font(UI::Font::system(11 * scale * textScale, UI::Weight::regular))
            .foregroundColor(inspirationTertiaryTextColor())
            .multilineTextAlignment(UI::TextAlignment::center)
            .lineLimit(2)
            .minimumScaleFactor(minimumScale)
            .flexibleFrame({.maxWidth = UI::infinity});
    };
    const std::string done = std::to_string(counts.done) + " " + localizedString("Done");
    // This check has to come before the one for unfinished tasks: a day without tasks also has 0
    // unfinished and would otherwise read as all done.
    if (!counts.hasTasks) {
        return counts.done > 0 ? message(done, 0.72) : message(localizedString("Widget_NoTaskToday"), 0.72);
    }
    if (counts.unfinished == 0) return message(localizedString("Widget_V394_Daily_AllDone"), 0.68);

    const bool white = isWhiteSkin(*style);
    const auto textColor = white ? UI::Color(UIColor("#213651")) : v394PrimaryTextColor(*style).opacity(0.78);
    // The accent tint is twice as strong on dark styles, 16 percent against 8. It is used for both
    // capsules, while the white skin gives each its own fill.
    const auto skinFill = weekViewAccentColor(*style).opacity(style->isLight ? 0.08 : 0.16);
    auto capsule = [&](const std::string& text, const char* whiteFill) {
        return UI::Text(text)
            .font(UI::Font::system(9 * scale * textScale, UI::Weight::medium))
            .foregroundColor(textColor)
            .lineLimit(1)
            .minimumScaleFactor(0.64)
            .frame({.width = 80 * scale, .height = 20 * scale})
            .background(white ? UI::Color(UIColor(whiteFill)) : skinFill)
            .clipShape(UI::Shape::roundedRectangle(3 * scale, UI::RoundedCornerStyle::continuous));
    };
    // Two capsules of 20 and a gap of 3 take 43 points of the column's 112.
    return UI::VStack(
        {.alignment = UI::HorizontalAlignment::center, .spacing = 3 * scale},
        {capsule(std::to_string(counts.unfinished) + " " + localizedString("Widget_V394_Zuvo"), "#E8F0FB"),
         capsule(done, "#EDEBFC")});
}

UI::View ZuvoDailyInspiration42004View::quoteColumn(double scale, double textScale) const {
    const auto quote = todayQuote();
    // There is no minimum scale factor here, so a quote longer than three lines is cut with an
    // ellipsis rather than shrunk.
    auto text = UI::Text(quote.text)
                    .font(UI::Font::system(15 * scale * textScale, UI::Weight::semibold))
                    .foregroundColor(v394PrimaryTextColor(*style))
                    .multilineTextAlignment(UI::TextAlignment::center)
                    .lineLimit(3)
                    .truncationMode(UI::TruncationMode::tail)
                    .flexibleFrame({.maxWidth = UI::infinity});
    auto author = UI::Text("\u2014 " + quote.author)
                      .font(UI::Font::system(11 * scale * textScale, UI::Weight::regular))
                      .foregroundColor(inspirationTertiaryTextColor().opacity(0.78))
                      .lineLimit(1)
                      .truncationMode(UI::TruncationMode::tail)
                      .flexibleFrame({.maxWidth = UI::infinity});
    return UI::Group({text, author});
}

UI::View ZuvoDailyInspiration42004View::shortcutIcons(double scale) const {
    std::vector<UI::View> links;
    for (const auto& shortcut : kShortcuts) {
        // The link wraps the whole label, so the tap area is the full 36 point frame and not just
        // the glyph.
        links.push_back(UI::Link(shortcut.link, shortcutIconLabel(shortcut.imageName, scale)));
    }
    return UI::Group(std::move(links));
}

UI::View ZuvoDailyInspiration42004View::shortcutIconLabel(const std::string& imageName, double scale) const {
    // The circle has no size of its own and fills this frame; the 24 point glyph centred in it
    // leaves 6 points on each side.
    return shortcutIcon(imageName, scale).frame({.width = 36 * scale, .height = 36 * scale});
}

UI::View ZuvoDailyInspiration42004View::shortcutIcon(const std::string& imageName, double scale) const {
    const auto accent = weekViewAccentColor(*style);
    // Template rendering keeps just the image's shape and paints it in the foreground colour,
    // which lets one asset serve all skins.
    auto icon = UI::ImageView(v394AssetImage(imageName))
                    .renderingMode(UI::TemplateRenderingMode::template_)
                    .resizable()
                    .scaledToFit()
                    .frame({.width = 24 * scale, .height = 24 * scale})
                    .foregroundColor(accent);
    return UI::ZStack(UI::Alignment::center, {UI::Circle().fill(accent.opacity(0.25)), icon});
}

}  // namespace quillet
