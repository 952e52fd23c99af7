/*
 * Exercises the providers from outside: placeholders, snapshots, timelines, the background option
 * and the week rebuild. Each test writes style rows, projections or month files into a temporary
 * environment, calls a provider and inspects the entry, the timeline or the recorded events. The
 * week tests share a fixture that writes month render data, and they call rebuildWeekDays directly
 * so that they can choose the offset and the style. Several dates sit on edges, such as a clock
 * change or a week across two months, so changing one can remove the case it covers.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Providers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Platform/Foundation/Console.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Files.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002RenderModels.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394TestSupport.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetState.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"

namespace quillet {
namespace {

namespace WidgetKit = Platform::WidgetKit;
using Platform::Intents::Number;

// Both ids are filled because they serve different steps: the preload reads the skin id, while the
// row takes its skin from the identifier.
DynamicBackgroundType background(std::optional<std::string> identifier) {
    DynamicBackgroundType option(identifier, "Skin");
    option.setSkinId(identifier);
    return option;
}

// The two days with key 20260316 show which duplicate wins, and the April day lies outside the
// current week, so a rebuild must drop it.
ZVWidgetV394Projection storedProjection() {
    ZVWidgetV394Projection p;
    p.todayKey = "20260315";
    p.todayTasks = {testing::v394Task("Stored task", 7)};
    p.weekDays = {{.dayKey = "20260316", .timestamp = 1773619200, .day = "16", .tasks = {testing::v394Task("Mon", 8)}},
                  {.dayKey = "20260316", .timestamp = 1773619200, .day = "16", .tasks = {testing::v394Task("Dup", 9)}},
                  {.dayKey = "20260401", .timestamp = 1775001600, .day = "1", .tasks = {testing::v394Task("Apr", 10)}}};
    return p;
}

TEST(V394Providers, PlaceholderOfTheTodayNextWidget) {
    testing::TestEnvironment test;
    ZVWidgetStyleModel stored;
    stored.widgetid = "11004";
    stored.skinId = "blue";
    stored.todayNextCategoryFilter = "Work";
    testing::writeStyleRows(test, {stored});
    testing::writeV394Projection(test, storedProjection());

    auto entry = ZVWidgetV394TodayNextProvider().placeholder({});
    EXPECT_TRUE(entry.isPlaceholder);
    // A placeholder is built from a new intent without a category, which overrides the stored
    // "Work". The skin below stays "blue" because no background is configured.
    EXPECT_EQ(entry.style->todayNextCategoryFilter, "ALL");
    EXPECT_EQ(entry.style->skinId, "blue");
    // The title comes from the sample, although a projection with "Stored task" has been written.
    EXPECT_EQ(entry.projection->todayTasks.at(0).title, "Plan the week");
    EXPECT_TRUE(loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey).empty());
}

TEST(V394Providers, GallerySnapshotsShowTheSampleOthersTheRealWeek) {
    testing::TestEnvironment test;
    testing::writeV394Projection(test, storedProjection());
    ZVWidgetV394WeekViewProvider provider;
    std::optional<ZVWidgetV394Entry> gallery, live;
    provider.getSnapshot({}, {.isPreview = true}, [&](ZVWidgetV394Entry e) { gallery = e; });
    provider.getSnapshot({}, {.isPreview = false}, [&](ZVWidgetV394Entry e) { live = e; });
    ASSERT_TRUE(gallery && live);
    EXPECT_TRUE(gallery->isPlaceholder);
    // 35 days instead of seven shows that the rebuild step was skipped.
    EXPECT_EQ(gallery->projection->weekDays.size(), 35u) << "the sample is never rebuilt";
    EXPECT_FALSE(live->isPlaceholder);
    // The week view draws no task of today: it keeps none and counts the stored one.
    EXPECT_TRUE(live->projection->todayTasks.empty());
    // The count is taken although the task itself was dropped by the limit of zero.
    EXPECT_EQ(live->projection->todayTaskCounts->all, 1);
    // Three stored days become seven: the rebuild makes the whole week and looks stored days up by
    // key, as no month file exists here.
    ASSERT_EQ(live->projection->weekDays.size(), 7u);
    EXPECT_EQ(live->projection->weekDays[0].dayKey, "20260315");
    EXPECT_EQ(live->projection->weekDays[1].tasks.at(0).title, "Mon") << "the first day of a key wins";
    EXPECT_TRUE(loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey).empty())
        << "snapshots record nothing";
}

TEST(V394Providers, BackgroundOption) {
    // Every field the option can change starts with a value of its own, so a kept field can be
    // told from an overwritten one. A fresh row is made for each case.
    auto storedRow = [] {
        ZVWidgetStyleModel row;
        row.skinId = "sunflower";
        row.widgetThemeBgImage = "old";
        row.chText = "#111111";
        row.chPrimary = "#222222";
        row.widgetBgColor = "#333333";
        row.isLight = true;
        return row;
    };
    testing::TestEnvironment test;

    // A blank identifier changes nothing, even with colours filled.
    auto blank = background(" \n");
    blank.setChText("#ABCDEF");
    // Lightness 0 would turn the row dark, so the unchanged true below proves the early return.
    blank.setIsLight(Number(0));
    auto row = storedRow();
    applyV394BackgroundOption(row, blank, false);
    EXPECT_EQ(row.skinId, "sunflower");
    EXPECT_EQ(row.chText, "#111111");
    EXPECT_TRUE(row.isLight);

    // A plain colour skin drops the image the option carries.
    auto white = background(" white ");
    // With the small widget, either name would be chosen if the skin were not a plain colour. The
    // blanks in " white " also check that the identifier is trimmed before the skin is looked up.
    white.setWidgetBgSmall("small");
    white.setWidgetBgLagre("large");
    row = storedRow();
    applyV394BackgroundOption(row, white, true);
    EXPECT_EQ(row.skinId, "white");
    EXPECT_FALSE(row.widgetThemeBgImage);

    // The small widget takes the first non-empty size image, untrimmed.
    auto scene = background("autumn");
    // The empty medium name must be passed over, and the small name is not set at all, so the
    // search ends at the large one.
    scene.setWidgetBgMedium("");
    scene.setWidgetBgLagre(" skin_widget_lagre_autumn");
    scene.setChText("   ");
    scene.setChPrimary(" #445566 ");
    scene.setIsLight(Number(0));
    row = storedRow();
    applyV394BackgroundOption(row, scene, true);
    EXPECT_EQ(row.widgetThemeBgImage, " skin_widget_lagre_autumn");
    EXPECT_EQ(row.chText, "#111111") << "a blank colour keeps the stored one";
    EXPECT_EQ(row.chPrimary, " #445566 ") << "a colour is taken with its blanks";
    EXPECT_FALSE(row.isLight);

    // The medium widgets take the skin's first candidate.
    row = storedRow();
    applyV394BackgroundOption(row, scene, false);
    // The same option gives a name without its leading blank here, because the candidate list
    // cleans names and the small widget's search does not.
    EXPECT_EQ(row.widgetThemeBgImage, "skin_widget_lagre_autumn");
    scene.setIsLight(Number(1));
    // The option is applied a second time to the same row, which the previous call left dark, so
    // true can come only from the new value.
    applyV394BackgroundOption(row, scene, false);
    EXPECT_TRUE(row.isLight);
}

TEST(V394Providers, OptionsOfEachWidget) {
    testing::TestEnvironment test;
    Custom11004ConfigurationIntent todayNext;
    EXPECT_EQ(ZVWidgetV394TodayNextProvider::makeEntry(todayNext, false).style->todayNextCategoryFilter, "ALL");
    DynamicCategory all("0", "All");
    // An empty name is a present value, so it must come through as "" and not fall back to "ALL".
    all.setCategoryname("");
    todayNext.setDynamicCategory(all);
    EXPECT_EQ(ZVWidgetV394TodayNextProvider::makeEntry(todayNext, false).style->todayNextCategoryFilter, "");

    Custom22002ConfigurationIntent week;
    // Without an option the row's own value shows through; the configured false then overrides it.
    EXPECT_TRUE(ZVWidgetV394WeekViewProvider::makeEntry(week, false).style->showCompletedTask);
    week.setDynamicShowCompleted(Number(false));
    EXPECT_FALSE(ZVWidgetV394WeekViewProvider::makeEntry(week, false).style->showCompletedTask);

    Custom42004ConfigurationIntent daily;
    daily.setDynamicShowDate(Number(0));
    EXPECT_FALSE(ZVWidgetV394DailyInspirationProvider::makeEntry(daily, false).style->dailyInspirationShowsDate);
}

TEST(V394Providers, EveryTimelineAppendsOneEventAndReloadsAtMidnight) {
    testing::TestEnvironment test;
    test.env().timeZone = "Europe/Berlin";
    test.setNow("2026-03-28 21:00:00");  // the night before the clocks go forward
    Custom42003ConfigurationIntent configuration;
    configuration.setDynamicBackground(background("dark"));
    // The second pass shows that events are appended and not replaced: pass i expects i stored
    // events.
    for (int i = 1; i <= 2; ++i) {
        std::optional<WidgetKit::Timeline<ZVWidgetV394Entry>> timeline;
        // The completion runs before getTimeline returns, so the captured timeline can be read on
        // the next line.
        ZVWidgetV394TaskCompletionsProvider().getTimeline(configuration, {}, [&](auto t) { timeline = t; });
        ASSERT_TRUE(timeline);
        ASSERT_EQ(timeline->entries.size(), 1u);
        EXPECT_FALSE(timeline->entries[0].isPlaceholder);
        // In UTC this is 23:00 on 28 March. The clocks change later that night, so midnight still
        // has the winter offset.
        EXPECT_EQ(timeline->policy.date->timeIntervalSince1970, 1774738800);  // 29 March 00:00 +01:00
        auto events = loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey);
        ASSERT_EQ(events.size(), static_cast<size_t>(i));
        EXPECT_EQ(events.back().eventName, "42003");
        EXPECT_EQ(events.back().skinId, "dark");
        // Delivery fills the time, name and skin of an event but sets no value.
        EXPECT_FALSE(events.back().eventValue);
    }
    // This provider has a getTimeline of its own, so its event is checked separately from the
    // shared one.
    ZVWidgetV394TodayNextProvider().getTimeline({}, {}, [](auto) {});
    auto events = loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey);
    EXPECT_EQ(events.back().eventName, "11004");
    EXPECT_EQ(events.back().skinId, "white") << "the style's skin when nothing is configured";
}

// --- The week rebuild ---

class V394WeekRebuild : public ::testing::Test {
protected:
    // Render data of the month for the widget's filter (completed tasks hidden, every category), as the phone app
    // writes it: days {"d": key, "t": tasks}, tasks with the short keys.
    void writeMonth(const std::string& monthKey, nlohmann::ordered_json days, const std::string& styleKey = "0_") {
        // The manifest names the active generation. The month file below repeats "g1" both in its
        // name and in its "g" field, so all three must change together.
        test.writeFile("widgetMonth33002FinalManifest.json",
                       Platform::JSON::encodeString(
                           ZVWidgetMonth33002FinalManifest{.schemaVersion = 1, .activeGeneration = "g1"}));
        nlohmann::ordered_json month = {
            {"v", 1}, {"g", "g1"}, {"m", monthKey}, {"s", styleKey}, {"d", std::move(days)}};
        test.writeFile(*WidgetManager::month33002FinalMonthFileName(monthKey, styleKey, "g1"), month.dump());
    }
    static std::vector<std::string> keys(const ZVWidgetV394Projection& p) {
        std::vector<std::string> out;
        for (const auto& day : p.weekDays) out.push_back(day.dayKey);
        return out;
    }
    static std::vector<std::string> titles(const ZVWidgetV394WeekDay& day) {
        std::vector<std::string> out;
        for (const auto& task : day.tasks) out.push_back(task.title);
        return out;
    }

    // The framework creates a new fixture for each test, so month files, settings and the clock do
    // not carry over.
    testing::TestEnvironment test;
    Platform::Console::Capture console;
};

TEST_F(V394WeekRebuild, WeekStartFollowsTheFirstWeekday) {
    ZVWidgetStyleModel style;
    // An empty projection and no month file still give a full week, since the days come from the
    // calendar and not from stored data.
    auto sundayFirst = ZVWidgetV394WeekViewProvider::rebuildWeekDays({}, style, 0);
    EXPECT_EQ(keys(sundayFirst).front(), "20260315") << "today is the first weekday";
    EXPECT_TRUE(sundayFirst.weekDays[0].isToday);
    EXPECT_EQ(sundayFirst.weekDays[0].day, "15");
    EXPECT_EQ(sundayFirst.weekDays[0].weekday, "");
    // The week holding 1 January 2026 starts on Sunday 28 December. 15 March is 77 days later,
    // eleven full weeks on, and so opens week 12.
    EXPECT_EQ(sundayFirst.weekDays[0].weekOfYear, 12);

    appGroupDefaults().set("currentFristWeekType", 2);
    auto mondayFirst = ZVWidgetV394WeekViewProvider::rebuildWeekDays({}, style, 0);
    // 15 March 2026 is a Sunday: with Monday first it moves from the first place to the last, and
    // the week starts on 9 March.
    EXPECT_EQ(keys(mondayFirst), (std::vector<std::string>{"20260309", "20260310", "20260311", "20260312", "20260313",
                                                           "20260314", "20260315"}));
    EXPECT_TRUE(mondayFirst.weekDays[6].isToday);
}

TEST_F(V394WeekRebuild, APastWeekTakesItsMonthsRenderData) {
    test.setNow("2023-03-15 10:00:00");  // a Wednesday
    appGroupDefaults().set("currentFristWeekType", 2);
    // Inside a day "t" is the task list, inside a task it is the title. The assertions below show
    // "tt" read as the trigger time, "f" as finished, "i" as the sort index and "eid" as the event
    // id. The entry for 13 March belongs to the following week and must not appear.
    writeMonth("202303", nlohmann::ordered_json::parse(R"([
        {"d": "20230306", "t": [{"t": "Mon", "ct": 1, "cc": "#123456"}]},
        {"d": "20230312", "t": [{"t": "", "ct": 2},
                                {"t": "Sun", "tt": 1678600000, "ct": 3, "f": true, "i": 4, "eid": "E1", "ec": "#654321"}]},
        {"d": "20230313", "t": [{"t": "Next week", "ct": 5}]}])"));
    ZVWidgetV394Projection projection;
    projection.todayKey = "20230315";
    // The current week runs from 13 to 19 March, so offset -1 gives 6 to 12 March. Its fourth day,
    // 9 March, selects the file 202303.
    auto week = ZVWidgetV394WeekViewProvider::rebuildWeekDays(projection, ZVWidgetStyleModel{}, -1);
    EXPECT_EQ(keys(week).front(), "20230306");
    EXPECT_EQ(keys(week).back(), "20230312");
    for (const auto& day : week.weekDays) EXPECT_FALSE(day.isToday);
    EXPECT_EQ(titles(week.weekDays[0]), (std::vector<std::string>{"Mon"}));
    EXPECT_EQ(titles(week.weekDays[6]), (std::vector<std::string>{"Sun"})) << "a task without a title is left out";
    const auto& sunday = week.weekDays[6].tasks[0];
    EXPECT_EQ(sunday.occurrenceTriggerTime, 1678600000);
    EXPECT_TRUE(sunday.isFinished);
    EXPECT_EQ(sunday.categoryColor, "#654321") << "the calendar colour when the task has none";
    EXPECT_EQ(sunday.categoryName, "") << "no category: the filter's, which means every category";
    EXPECT_EQ(sunday.sortIndex, 4);
    EXPECT_EQ(sunday.eventID, "E1");
    // This task has a colour of its own under "cc", which is used directly; Sunday's task has only
    // "ec".
    EXPECT_EQ(week.weekDays[0].tasks[0].categoryColor, "#123456");
    EXPECT_EQ(week.weekDays[0].tasks[0].eventID, "");
    EXPECT_EQ(week.todayKey, "20230315") << "everything but the week stays";
}

TEST_F(V394WeekRebuild, AWeekAcrossTwoMonthsTakesTheMonthOfItsFourthDay) {
    test.setNow("2024-04-29 10:00:00");  // a Monday; the week's fourth day is 2 May
    appGroupDefaults().set("currentFristWeekType", 2);
    // Only May's file is written, and it also lists 29 April. A lookup by the month of the first
    // day would find no render data.
    writeMonth("202405", nlohmann::ordered_json::parse(R"([{"d": "20240429", "t": [{"t": "from May's data"}]},
                                                          {"d": "20240502", "t": [{"t": "Thursday"}]}])"));
    auto week = ZVWidgetV394WeekViewProvider::rebuildWeekDays({}, ZVWidgetStyleModel{}, 0);
    ASSERT_EQ(week.weekDays.size(), 7u);
    EXPECT_EQ(titles(week.weekDays[0]), (std::vector<std::string>{"from May's data"}));
    EXPECT_TRUE(week.weekDays[1].tasks.empty()) << "a day missing from the render data has no tasks";
    // Index 3 is the fourth day, 2 May, the one that chose the month.
    EXPECT_EQ(titles(week.weekDays[3]), (std::vector<std::string>{"Thursday"}));
}

TEST_F(V394WeekRebuild, TheCategoryOfTheFilterNamesTasksWithoutOne) {
    writeMonth(
        "202603",
        nlohmann::ordered_json::parse(R"([{"d": "20260317", "t": [{"t": "Filed", "cn": "Home"}, {"t": "Loose"}]}])"),
        "0_Work");
    ZVWidgetStyleModel style;
    // The blanks around the name must be trimmed for the file written under "0_Work" to be found.
    style.selTaskCategoryName = "  Work ";
    auto week = ZVWidgetV394WeekViewProvider::rebuildWeekDays({}, style, 0);
    // The week starts on Sunday 15 March by default, so index 2 is 17 March, the one day in the
    // file.
    ASSERT_EQ(week.weekDays[2].tasks.size(), 2u);
    EXPECT_EQ(week.weekDays[2].tasks[0].categoryName, "Home");
    EXPECT_EQ(week.weekDays[2].tasks[1].categoryName, "Work");
}

TEST_F(V394WeekRebuild, OffsetsBeyondTheCalendarLeaveTheProjectionAsItIs) {
    auto stored = storedProjection();
    // Seven times either int64 limit overflows when weeks are turned into days. The third offset
    // fits, but lies about 21 billion years ahead, so the calendar has to refuse it.
    for (int64_t offset :
         {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(), int64_t{1} << 40}) {
        // The whole projection is compared, including its duplicate day, so even a harmless
        // tidying of the stored days would fail here.
        EXPECT_EQ(ZVWidgetV394WeekViewProvider::rebuildWeekDays(stored, ZVWidgetStyleModel{}, offset), stored);
    }
}

}  // namespace
}  // namespace quillet
