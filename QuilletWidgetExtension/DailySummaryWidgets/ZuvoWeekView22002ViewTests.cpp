/*
 * Checks how the week view picks its days, filters tasks, words its titles and lays out its
 * canvas. Most tests build a small projection, set the stored week offset or the style, and then
 * call a method directly or search the rendered tree. Days are compared by their keys, which show
 * whether a week came from the projection ("d0", "d1" and so on) or was computed from the calendar
 * (real dates). Expected dates rely on the test clock standing on Sunday 15 March 2026.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoWeekView22002View.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394SampleProjection.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394TestSupport.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetState.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using testing::v394Task;

// n days "d0" ... keyed by position, the one at `today` marked today.
ZVWidgetV394Projection numberedDays(size_t n, std::optional<size_t> today) {
    ZVWidgetV394Projection p;
    for (size_t i = 0; i < n; ++i) {
        // Comparing the optional with the index is false for every day when no today is given. All
        // days share one timestamp, so only their keys tell them apart.
        p.weekDays.push_back({.dayKey = "d" + std::to_string(i), .timestamp = 1773532800, .isToday = today == i});
    }
    return p;
}

ZuvoWeekView22002View weekView(ZVWidgetV394Projection p,
                               std::shared_ptr<ZVWidgetStyleModel> style = testing::v394Style("white")) {
    return {testing::shared(std::move(p)), style};
}

std::vector<std::string> keys(const std::vector<ZVWidgetV394WeekDay>& days) {
    std::vector<std::string> out;
    for (const auto& day : days) out.push_back(day.dayKey);
    return out;
}

std::vector<std::string> numbered(size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < from + 7; ++i) out.push_back("d" + std::to_string(i));
    return out;
}

// The day keys of the week `weeks` weeks from the current one (Sunday 15 March 2026, weeks from Sunday).
std::vector<std::string> weekFrom(int weeks) {
    // Today's start is used directly as the start of the week, which holds only while the clock's
    // day is also the first weekday. A test clock on another day would make these expectations
    // wrong.
    auto calendar = Platform::Calendar::current();
    auto start = *calendar.dateByAdding(Platform::CalendarUnit::day, 7 * weeks,
                                        calendar.startOfDay(Platform::Environment::current().now()));
    std::vector<std::string> out;
    for (int i = 0; i < 7; ++i) {
        out.push_back(Platform::DateFormat::format(*calendar.dateByAdding(Platform::CalendarUnit::day, i, start),
                                                   "yyyyMMdd", "en_US_POSIX", "UTC"));
    }
    return out;
}

// The default size equals the design size, so the scale is 1 unless a test passes another. The
// system version decides between buttons and links.
UI::View renderWeek(const ZuvoWeekView22002View& v, int systemMajor = 17, UI::Size size = {330, 155}) {
    auto environment = UI::EnvironmentValues::fromEnvironment();
    environment.systemVersion = {systemMajor, 0};
    return testing::resolved(UI::Embed(v), size, environment);
}

TEST(ZuvoWeekView22002View, DisplayedWeekDays) {
    struct Case {
        ZVWidgetV394Projection projection;
        int64_t offset;
        std::vector<std::string> expected;
    };
    // The table below calls weekFrom, which reads the environment's clock, so an environment has
    // to exist before the cases are built.
    testing::TestEnvironment outer;
    const auto sample = sampleV394Projection();
    // The sample holds 35 days with today's block starting at 14. Offsets -2 to 2 therefore stay
    // inside it, from index 0 to 28, while 3 would start at 35 and gives computed days. Lists
    // without a today ignore the offset, which is why 4 still leads to the first seven days or to
    // the current week.
    const Case cases[] = {
        {numberedDays(7, std::nullopt), 5, numbered(0)},  // seven days stand as they are
        {numberedDays(0, std::nullopt), 3, weekFrom(0)},
        {sample, 0, keys({sample.weekDays.begin() + 14, sample.weekDays.begin() + 21})},
        {sample, -2, keys({sample.weekDays.begin(), sample.weekDays.begin() + 7})},
        {sample, 2, keys({sample.weekDays.begin() + 28, sample.weekDays.end()})},
        {sample, 3, weekFrom(3)},
        {numberedDays(14, 9), 0, numbered(7)},
        {numberedDays(14, 9), -1, numbered(0)},
        {numberedDays(14, 9), 1, weekFrom(1)},
        {numberedDays(10, std::nullopt), 4, numbered(0)},
        {numberedDays(5, std::nullopt), 4, weekFrom(0)},
        // A stored offset no writer makes: the week cannot be formed, and nothing breaks.
        {numberedDays(14, 9), std::numeric_limits<int64_t>::max(), {}},
        {numberedDays(14, 9), std::numeric_limits<int64_t>::min(), {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        testing::TestEnvironment test;
        // The offset is stored before the view is asked for its days, because it is read at that
        // moment and not when the view is made.
        appGroupDefaults().set(kWeekOffsetKey, cases[i].offset);
        auto v = weekView(cases[i].projection);
        EXPECT_EQ(keys(v.displayedWeekDays()), cases[i].expected) << "case " << i;
        // Rendering is tried for each case because the two extreme offsets leave no days at all,
        // and the header and columns must cope with an empty list.
        EXPECT_NO_THROW(renderWeek(v));
    }
}

// An empty projection still gives a full week. Today is its first column because the clock stands
// on a Sunday and weeks start on Sunday.
TEST(ZuvoWeekView22002View, TheCurrentWeekWithoutWeekDays) {
    testing::TestEnvironment test;
    auto tree = renderWeek(weekView({}));
    EXPECT_TRUE(testing::hasText(tree, "MAR, 2026"));
    auto days = weekView({}).displayedWeekDays();
    ASSERT_EQ(days.size(), 7u);
    EXPECT_TRUE(days[0].isToday);
    EXPECT_EQ(days[0].day, "15");
    EXPECT_EQ(days[0].timestamp, 1773532800);
    // On iOS 17 the arrows and the title are buttons, so the add link is the only link left when
    // no chip is drawn.
    EXPECT_TRUE(testing::linksOf(tree) == std::vector<std::string>{"quillet://widgetcalendaradd/22002"}) << "no chips";
}

// Both filters apply together and the order of the tasks is kept. The category is trimmed, so "
// Work\n" finds the "Work" tasks, but its case matters: "work" finds only the task "lower". A
// category that no task has gives an empty list, not all tasks.
TEST(ZuvoWeekView22002View, VisibleTasks) {
    auto day = ZVWidgetV394WeekDay{
        .dayKey = "20260316",
        .tasks = {v394Task("w1", 1, false, "Work"), v394Task("done", 2, true, "Work"), v394Task("h", 3, false, "Home"),
                  v394Task("w2", 4, false, "Work"), v394Task("lower", 5, false, "work")}};
    struct Case {
        std::string category;
        bool showCompleted;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"", true, {"w1", "done", "h", "w2", "lower"}},
        {"ALL", false, {"w1", "h", "w2", "lower"}},
        {"All", true, {"w1", "done", "h", "w2", "lower"}},
        {"All Tasks", true, {"w1", "done", "h", "w2", "lower"}},  // the localised "HomeCategory_All1"
        {" Work\n", true, {"w1", "done", "w2"}},
        {"Work", false, {"w1", "w2"}},
        {"work", true, {"lower"}},
        {"Gym", true, {}},
    };
    for (const auto& c : cases) {
        testing::TestEnvironment test;
        auto style = testing::v394Style("white");
        style->selTaskCategoryName = c.category;
        style->showCompletedTask = c.showCompleted;
        std::vector<std::string> titles;
        for (const auto& task : weekView({}, style).visibleTasks(day)) titles.push_back(task.title);
        EXPECT_EQ(titles, c.titles) << "'" << c.category << "'";
    }
}

TEST(ZuvoWeekView22002View, AColumnShowsItsFirstThreeTasksAsLinksToItsDay) {
    testing::TestEnvironment test;
    auto p = numberedDays(7, 0);
    // The chips' links are built from this key, so a date replaces the "d2" the helper gave it.
    p.weekDays[2].dayKey = "20260317";
    // Five tasks exceed the limit of three by two, so "t3" is the last title shown and "t4" the
    // first one dropped.
    for (int i = 1; i <= 5; ++i) p.weekDays[2].tasks.push_back(v394Task("t" + std::to_string(i), i));
    auto style = testing::v394Style("white");
    style->showCompletedTask = true;
    auto tree = renderWeek(weekView(p, style));
    EXPECT_TRUE(testing::hasText(tree, "t3"));
    EXPECT_FALSE(testing::hasText(tree, "t4"));
    // The add link comes first because the add button precedes the columns in the canvas. The
    // three chip links are equal since they lead to the day.
    EXPECT_EQ(testing::linksOf(tree),
              (std::vector<std::string>{"quillet://widgetcalendaradd/22002", "quillet://godetail22002O20260317",
                                        "quillet://godetail22002O20260317", "quillet://godetail22002O20260317"}));
}

TEST(ZuvoWeekView22002View, ArrowsStopAtTheLimitsAndUseLinksBeforeIOS17) {
    struct Case {
        int64_t offset;
        bool left, right;
    };
    // A seven-day projection shows the same days for any offset, so only the arrows differ between
    // these cases. At 2600 the right arrow is gone and at -2600 the left one.
    for (const auto& c : {Case{0, true, true}, Case{2600, true, false}, Case{-2600, false, true}}) {
        testing::TestEnvironment test;
        appGroupDefaults().set(kWeekOffsetKey, c.offset);
        auto tree = renderWeek(weekView(numberedDays(7, 0)));
        EXPECT_EQ(UI::findFirst(tree, UI::byImageName("V394WeekArrowLeft")).has_value(), c.left) << c.offset;
        EXPECT_EQ(UI::findFirst(tree, UI::byImageName("V394WeekArrowRight")).has_value(), c.right) << c.offset;
        std::vector<std::string> intents;
        for (const auto& button : testing::buttonsOf(tree)) intents.push_back(button.typeName);
        std::vector<std::string> expected;
        if (c.left) expected.push_back("ZVWidgetV394WeekSwitchIntent");
        // The reset stands between the arrows and is expected in each case, the current week
        // included.
        expected.push_back("ZVWidgetV394WeekResetIntent");
        if (c.right) expected.push_back("ZVWidgetV394WeekSwitchIntent");
        EXPECT_EQ(intents, expected);
    }
    testing::TestEnvironment test;
    // No offset is stored here, and both arrows are expected. On system version 16 each header
    // action becomes a link in the same left-to-right order.
    auto old = renderWeek(weekView(numberedDays(7, 0)), 16);
    EXPECT_TRUE(testing::buttonsOf(old).empty());
    EXPECT_EQ(testing::linksOf(old),
              (std::vector<std::string>{"quillet://widgetweekswitch/-1", "quillet://widgetweekreset",
                                        "quillet://widgetweekswitch/1", "quillet://widgetcalendaradd/22002"}));
}

// The language set last stays in force for the checks after it, so their order matters. Only
// English gets the comma form; German keeps the full stop of its abbreviation, and the Chinese
// year and month signs have no upper case.
TEST(ZuvoWeekView22002View, MonthTitles) {
    testing::TestEnvironment test;
    const auto december = Platform::Date::fromSeconds(1797336000);  // Tuesday 2026-12-15 12:00 UTC
    EXPECT_EQ(weekView({}).monthTitle(december), "DEC, 2026");
    Platform::Localization::setCurrentLanguage("de");
    EXPECT_EQ(weekView({}).monthTitle(december), "DEZ. 2026");
    Platform::Localization::setCurrentLanguage("tr");
    // This is noon UTC on 15 April 2026. The dotted i of the Turkish month must become U+0130; a
    // plain upper-casing would give an undotted I.
    EXPECT_EQ(weekView({}).monthTitle(Platform::Date::fromSeconds(1776254400)), "N\u0130S 2026")
        << "Turkish case mapping";
    Platform::Localization::setCurrentLanguage("zh-Hans");
    EXPECT_EQ(weekView({}).monthTitle(december), "2026\u5E7412\u6708");
    EXPECT_EQ(weekView({}).weekdayText(december), "\u5468\u4E8C");
}

TEST(ZuvoWeekView22002View, Colours) {
    testing::TestEnvironment test;
    // Red and green are passed in so that a leak of the style's own colours would show; the white
    // skin must keep its fixed ones.
    auto white = weekView({}, testing::v394Style("white", false, "#FF0000", "#00FF00"));
    EXPECT_EQ(white.primaryTextColor(), UI::Color(UIColor("#243952")));
    EXPECT_EQ(white.secondaryTextColor(), UI::Color(UIColor("#687688")));
    EXPECT_EQ(white.accentColor(), UI::Color(UIColor("#0091FF")));
    EXPECT_EQ(white.inkColor(), UI::Color(UIColor("#243952")));

    // The style is flagged light, yet the chip alpha is 0.58 and the ink is white, so the skin's
    // own rules come before the light flag and the custom colours.
    auto galaxy = weekView({}, testing::v394Style("Galaxy", true, "#FF0000", "#00FF00"));
    EXPECT_EQ(galaxy.inkColor(), UI::Color::white());
    EXPECT_EQ(galaxy.taskColor(v394Task("x", 1)), UI::Color(UIColor("#FFF0A4")));
    EXPECT_EQ(galaxy.chipAlpha(), 0.58);
    auto categorised = v394Task("x", 1);
    // The spaces test the trimming, and the result shows that a category colour wins over the
    // fixed "Galaxy" colour.
    categorised.categoryColor = " #123456 ";
    EXPECT_EQ(galaxy.taskColor(categorised), UI::Color(UIColor("#123456")));

    // Colours made of a single space count as not set, so the task colour falls through to the
    // light default.
    auto light = weekView({}, testing::v394Style("sunflower", true, " ", " "));
    EXPECT_EQ(light.taskColor(v394Task("x", 1)), UI::Color(UIColor("#1479FF")));
    EXPECT_EQ(light.chipAlpha(), 0.38);
    EXPECT_EQ(light.secondaryTextColor(), UI::Color(UIColor("#687688")));
    auto dark = weekView({}, testing::v394Style("night_travel", false));
    EXPECT_EQ(dark.chipAlpha(), 0.58);
    EXPECT_EQ(dark.accentColor(), UI::Color::white());
}

TEST(ZuvoWeekView22002View, TodaysColumnAndScales) {
    testing::TestEnvironment test;
    auto p = numberedDays(7, 3);
    // Numbers 20 to 26 give each column a distinct text, so "23" finds today's column at index 3
    // and "24" the one after it.
    for (size_t i = 0; i < 7; ++i) p.weekDays[i].day = std::to_string(20 + i);
    p.weekDays[3].tasks = {v394Task("chip", 1)};
    auto environment = UI::EnvironmentValues::fromEnvironment();
    // A text scale of 2 lies above the limit, so the day number is expected at 12 * s * 1.14.
    environment.dynamicTypeScale = 2;
    auto tree = testing::resolved(UI::Embed(weekView(p, testing::v394Style("sunflower", true, "#111111", "#222222"))),
                                  {360, 169}, environment);
    // The height decides here: 360 / 330 is about 1.0909 and 169 / 155 about 1.0903, so the
    // smaller one is used for both directions.
    const double s = std::min(360.0 / 330, 169.0 / 155);

    auto today = testing::findView(tree, UI::byText("23"));
    EXPECT_EQ(today.modifier<UI::Modifiers::ForegroundColor>()->color, UI::Color::white());
    EXPECT_EQ(*today.modifier<UI::Modifiers::Background>()->content.as<UI::Color>(), UI::Color(UIColor("#222222")));
    EXPECT_DOUBLE_EQ(today.modifier<UI::Modifiers::FontModifier>()->font.size, 12 * s * 1.14);
    auto other = testing::findView(tree, UI::byText("24"));
    EXPECT_EQ(other.modifier<UI::Modifiers::ForegroundColor>()->color, UI::Color(UIColor("#111111")));

    auto chip = testing::findView(tree, UI::byText("chip"));
    EXPECT_DOUBLE_EQ(chip.modifier<UI::Modifiers::FontModifier>()->font.size, 11 * s) << "titles do not grow";
    EXPECT_EQ(UI::frameOf(chip), (UI::Size{(330.0 / 7 - 4) * s, 16 * s}));
    // The task has no category colour, so its chip takes the style's primary colour, with the
    // light alpha of 0.38.
    EXPECT_EQ(*chip.modifier<UI::Modifiers::Background>()->content.as<UI::Color>(),
              UI::Color(UIColor("#222222")).opacity(0.38));

    // The canvas is recognised as the stack with exactly the scaled design size, since other
    // stacks may surround it.
    auto canvas = testing::findView(tree, [&](const UI::View& v) {
        return v.kind() == UI::ViewKind::ZStack && UI::frameOf(v) == UI::Size{330 * s, 155 * s};
    });
    // The six layers are the header, the add button, the weekday labels, the divider, the columns
    // and the rules; adding or merging a layer changes this count.
    EXPECT_EQ(canvas.children().size(), 6u);
}

}  // namespace
}  // namespace quillet
