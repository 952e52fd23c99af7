/*
 * Tests the list from the task document to the drawn rows. Most checks write a document, resolve
 * the entry view at a given size and compare the titles found in its cells, so reading, choosing
 * and layout are covered together. The document and the "lock001" flag persist between renders
 * within a test, so the order of writes and renders matters. The last test goes through the
 * widget's provider instead of embedding the view directly.
 */
#include "Platform/WidgetKit/WidgetEntry.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockTodayWidget.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "QuilletWidgetExtension/ExtensionStandardDefaults.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenTestSupport.h"
#include "QuilletWidgetExtension/TaskRowCells/LockNewTodayCell.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

using namespace locktest;

class LockToday : public ::testing::Test {
protected:
    // The widget's view over today's list as the data layer reads it from the container.
    UI::View render(UI::Size size = {157, 72}) const { return resolved(UI::Embed(LockTodayEntryView{}), size); }
    // Replaces the whole list; a later render reads the new one.
    void writeTasks(const std::vector<ZVWidgetModel>& rows) const {
        testing::writeTaskDocument(test, kWidgetTaskJsonFileName, testing::taskDocument(rows));
    }
    // Looks cells up by view type, so the text shown on an empty day isn't mistaken for a row.
    static std::vector<UI::View> cells(const UI::View& tree) {
        return UI::findAll(tree, UI::byViewType<LockNewTodayCell>());
    }
    // The title of each drawn row: its first text.
    static std::vector<std::string> titles(const UI::View& tree) {
        std::vector<std::string> found;
        for (const auto& cell : cells(tree)) found.push_back(texts(cell).at(0));
        return found;
    }
    testing::TestEnvironment test;
};

// Today is the local calendar day, whatever its length: 23 hours when the clocks go forward (in Santiago the day
// then begins at 01:00), 25 when they go back (in Santiago the last hour of the day comes twice).
TEST_F(LockToday, ListsTheTasksOfTheCalendarDayOnDaylightSavingDays) {
    // The rows of both groups go into one document; only the listed ones may be drawn.
    struct Case {
        const char* zone;
        const char* now;
        std::vector<std::pair<const char*, int64_t>> listed;  // local time, and seconds added to it
        std::vector<std::pair<const char*, int64_t>> dropped;
    };
    // A day taken as 24 hours from its start fails here. On 29 March in Berlin it would run to
    // 01:00 the next day and let in 00:30; on 25 October it would end at 23:00 and lose 23:30. In
    // Santiago on 4 April, 1800 seconds before midnight is the second 23:30 of that day, which the
    // local time alone couldn't tell from the first.
    for (const auto& c : std::vector<Case>{
             {"Europe/Berlin",
              "2026-03-29 12:00:00",
              {{"2026-03-29 00:00:00", 0}, {"2026-03-29 23:59:59", 0}},
              {{"2026-03-28 23:59:59", 0}, {"2026-03-30 00:30:00", 0}}},
             {"Europe/Berlin",
              "2026-10-25 12:00:00",
              {{"2026-10-25 00:00:00", 0}, {"2026-10-26 00:00:00", -1800}},
              {{"2026-10-24 23:59:59", 0}, {"2026-10-26 00:00:00", 0}}},
             {"America/Santiago",
              "2026-09-06 12:00:00",
              {{"2026-09-06 01:00:00", 0}, {"2026-09-06 23:59:59", 0}},
              {{"2026-09-05 23:59:59", 0}, {"2026-09-07 00:30:00", 0}}},
             {"America/Santiago",
              "2026-04-04 12:00:00",
              {{"2026-04-04 00:00:00", 0}, {"2026-04-05 00:00:00", -1800}},
              {{"2026-04-03 23:59:59", 0}, {"2026-04-05 00:00:00", 0}}},
         }) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.now);
        test.env().timeZone = c.zone;
        test.setNow(c.now);
        // The flag stored by the case before would otherwise carry over into this one.
        extensionStandardDefaults()->remove("lock001");
        std::vector<ZVWidgetModel> rows;
        std::vector<std::string> expected;
        int64_t id = 1;
        // Dropped rows come first in the document, so the expected titles can't result from simply
        // taking the leading rows.
        for (const auto* group : {&c.dropped, &c.listed}) {
            for (const auto& [local, shift] : *group) {
                // The shift becomes part of the title, so a failure shows which instant was meant.
                auto title = std::string(local) + (shift ? " " + std::to_string(shift) : "");
                rows.push_back(testing::taskRow(id++, localTime(local) + shift, title));
                if (group == &c.listed) expected.push_back(title);
            }
        }
        writeTasks(rows);
        EXPECT_EQ(titles(render()), expected);
    }
}

TEST_F(LockToday, OpenRowsFirstThenFinishedOnesAtMostThree) {
    // A was due the day before but finished today at 11:00, and C was finished at noon, so both
    // belong to today. They stand ahead of open rows in the document, yet B, D and E take all
    // three places.
    const int64_t noon = localTime("2026-03-15 12:00:00");
    writeTasks({testing::finishedRow(testing::taskRow(1, noon - 86400, "A"), noon - 3600),
                testing::taskRow(2, noon, "B"), testing::finishedRow(testing::taskRow(3, noon, "C"), noon),
                testing::taskRow(4, noon + 60, "D"), testing::taskRow(5, noon + 120, "E")});
    EXPECT_EQ(titles(render()), (std::vector<std::string>{"B", "D", "E"}));
}

TEST_F(LockToday, ExampleRowsUntilARealRowWasFoundThenTheEmptyText) {
    const auto none = Platform::Localization::localizedString("WidgetLockTaskNone");
    // No document has been written and no flag stored. The three stages of this test build on each
    // other and can't be reordered.
    auto first = render();
    EXPECT_EQ(titles(first),
              (std::vector<std::string>{Platform::Localization::localizedString("Widget_NoTaskTitle0"),
                                        Platform::Localization::localizedString("Widget_NoTaskTitle1"),
                                        Platform::Localization::localizedString("Widget_NoTaskTitle2")}));
    EXPECT_FALSE(UI::findFirst(first, UI::byKind(UI::ViewKind::Button))) << "example rows complete nothing";
    // Drawing example rows must not count as finding a real one.
    EXPECT_FALSE(extensionStandardDefaults()->boolean("lock001"));

    writeTasks({testing::taskRow(1, localTime("2026-03-15 18:00:00"), "Real")});
    // One real row replaces all the examples; the free places stay empty.
    EXPECT_EQ(titles(render()), std::vector<std::string>{"Real"});
    EXPECT_TRUE(extensionStandardDefaults()->boolean("lock001"));

    // The list is as empty as at the start, and only the stored flag turns the examples into the
    // text.
    writeTasks({});
    auto empty = render();
    EXPECT_TRUE(cells(empty).empty());
    auto text = textView(empty, none);
    // Stops the test here if the text is absent, since the optional is dereferenced below.
    ASSERT_TRUE(text);
    EXPECT_EQ(fontOf(*text), UI::Font::system(15, UI::Weight::medium));
    EXPECT_EQ(foreground(*text), UI::Color::white());
}

TEST_F(LockToday, LaidOutInUnitsOfTheOfferedSize) {
    writeTasks({testing::taskRow(1, localTime("2026-03-15 18:00:00"), "Real")});
    // Twice the base size, so u = v = 2: spacing 4, padding 10, and a column and cell width of 314
    // - 20 = 294.
    const double w = 314, h = 144, u = w / 157, v = h / 72;
    auto tree = render({w, h});
    auto grid = testing::findView(tree, UI::byKind(UI::ViewKind::LazyVGrid));
    const auto& options = *grid.as<UI::LazyVGridOptions>();
    EXPECT_EQ(options.spacing, 2 * u);
    ASSERT_EQ(options.columns.size(), 1u);
    EXPECT_EQ(options.columns[0], UI::GridItem::fixed(w - 10 * u));
    EXPECT_EQ(grid.modifier<UI::Modifiers::Padding>()->insets,
              (UI::EdgeInsets{.top = 5 * v, .leading = 5 * u, .bottom = 5 * v, .trailing = 5 * u}));
    auto cell = testing::findView(tree, UI::byViewType<LockNewTodayCell>());
    EXPECT_EQ(UI::frameOf(cell), (UI::Size{w - 10 * u, 20 * u}));
    EXPECT_EQ(testing::findView(cell, UI::byKind(UI::ViewKind::HStack)).as<UI::HStackOptions>()->spacing, 8 * u);
    EXPECT_EQ(UI::frameOf(testing::findView(cell, UI::byImageName("widgetundone"))), (UI::Size{18 * u, 18 * u}));
    EXPECT_TRUE(textView(cell, "18:00 15/03")) << "the widget is wider than 200 points";
    auto view = testing::findView(tree, UI::byViewType<LockTodayView>());
    // Searched from LockTodayView because the entry view wraps it in another VStack, which has
    // different options.
    auto stack = testing::findView(view, UI::byKind(UI::ViewKind::VStack));
    EXPECT_EQ(stack.as<UI::VStackOptions>()->spacing, 5 * v);
    EXPECT_EQ(UI::frameOf(stack), (UI::Size{w, h}));
}

TEST_F(LockToday, ARowShowsItsDateOnlyOnAWidgetWiderThan200Points) {
    writeTasks({testing::taskRow(1, localTime("2026-03-15 18:30:00"), "Real")});
    // The limit is strict: exactly 200 shows no date, 201 does.
    EXPECT_FALSE(textView(render({200, 72}), "18:30 15/03"));
    EXPECT_TRUE(textView(render({201, 72}), "18:30 15/03"));
}

TEST_F(LockToday, PlaceholderSnapshotAndTimelineDrawTheLiveListAndReloadAtMidnight) {
    writeTasks({testing::taskRow(1, localTime("2026-03-15 18:00:00"), "Real")});
    auto provider = LockTodayWidget{}.body().provider;
    const QuilletViewSmallIntent intent;
    // Collects the view from all three provider calls, to hold them to the same result below.
    std::vector<UI::View> views{provider->placeholder({}).view};
    provider->getSnapshot(intent, {}, [&](auto entry) { views.push_back(entry.view); });
    Platform::WidgetKit::Timeline<Platform::WidgetKit::WidgetEntry> timeline;
    provider->getTimeline(intent, {}, [&](auto t) { timeline = std::move(t); });
    // Must hold before entries[0] is used.
    ASSERT_EQ(timeline.entries.size(), 1u);
    views.push_back(timeline.entries[0].view);
    // 1773619200 is 2026-03-16 00:00:00 UTC, the midnight that ends the task's day in the
    // environment's initial zone.
    EXPECT_EQ(timeline.policy, Platform::WidgetKit::ReloadPolicy::after(Platform::Date{1773619200}));
    for (const auto& view : views) {
        EXPECT_EQ(titles(resolved(view, {157, 72})), std::vector<std::string>{"Real"});
    }
}

}  // namespace
}  // namespace quillet
