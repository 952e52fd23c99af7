/*
 * Checks the today-next view from its task choice to its rendered tree. Helpers build a projection
 * for 15 March 2026, wrap it with a style that carries the category filter, and resolve the view
 * at 155 by 155 for a chosen system version. The position of the shown task, the day and filter it
 * belongs to, and the focus session live in the app group defaults, so tests write those keys
 * before rendering. Assertions then read texts, images, buttons, links and the widget URL out of
 * the tree.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTodayNext11004View.h"

#include <gtest/gtest.h>

#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394TestSupport.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetState.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using testing::v394Task;

constexpr int64_t kNineThirty = 1773567000;  // 2026-03-15 09:30 UTC

ZVWidgetV394Projection todayProjection(std::vector<ZVWidgetV394Task> tasks) {
    ZVWidgetV394Projection p;
    p.todayKey = "20260315";
    p.todayTasks = std::move(tasks);
    return p;
}

// The filter argument overwrites the one in the style passed in, and the view shares that same
// style object. The default style expression is evaluated anew on each call.
ZuvoTodayNext11004View todayNextView(ZVWidgetV394Projection projection, const std::string& filter = "ALL",
                                     std::shared_ptr<ZVWidgetStyleModel> style = testing::v394Style("white")) {
    style->todayNextCategoryFilter = filter;
    return {testing::shared(std::move(projection)), style};
}

UI::View renderTodayNext(const ZuvoTodayNext11004View& v, int systemMajor = 17) {
    auto environment = UI::EnvironmentValues::fromEnvironment();
    environment.systemVersion = {systemMajor, 0};
    return testing::resolved(UI::Embed(v), {155, 155}, environment);
}

// An arrow is recognised by its image name alone, so this works whether the arrow is wrapped in a
// button or in a link.
bool hasArrow(const UI::View& tree, const char* name) {
    return UI::findFirst(tree, UI::byImageName(name)).has_value();
}

// Candidates still include finished tasks; only the unfinished list drops them. The filter is
// matched exactly: "ALL", "All" and the empty string let everything through, while "all" counts as
// a category name and " Work" is not trimmed, so both match nothing.
TEST(ZuvoTodayNext11004View, CandidatesFollowTheCategoryFilter) {
    testing::TestEnvironment test;
    auto tasks = std::vector<ZVWidgetV394Task>{v394Task("a", 1, false, "Work"), v394Task("b", 2, false, "work"),
                                               v394Task("c", 3, true, "Work"), v394Task("d", 4, false, "")};
    struct Case {
        std::string filter;
        std::vector<int64_t> candidates;
    };
    const Case cases[] = {{"ALL", {1, 2, 3, 4}}, {"All", {1, 2, 3, 4}}, {"", {1, 2, 3, 4}},
                          {"Work", {1, 3}},      {"all", {}},           {" Work", {}}};
    for (const auto& c : cases) {
        std::vector<int64_t> ids;
        for (const auto& task : todayNextView(todayProjection(tasks), c.filter).todayNextCandidates())
            ids.push_back(task.createTime);
        EXPECT_EQ(ids, c.candidates) << "'" << c.filter << "'";
    }
    // "Work" leaves tasks 1 and 3, and 3 is finished, so one remains.
    EXPECT_EQ(todayNextView(todayProjection(tasks), "Work").todayNextUnfinishedTasks().size(), 1u);
}

// The stored position is clamped to the unfinished tasks; the arrows show where there is a task to step to.
TEST(ZuvoTodayNext11004View, ShownTaskAndArrows) {
    // The finished task sits between "one" and "two" to prove that positions count unfinished
    // tasks only: 0 is "one", 1 is "two", 2 is "three".
    auto three =
        todayProjection({v394Task("one", 1), v394Task("done", 9, true), v394Task("two", 2), v394Task("three", 3)});
    struct Case {
        ZVWidgetV394Projection projection;
        int64_t stored;
        std::string shown;
        bool previous, next;
    };
    // With three open tasks the valid positions are 0 to 2, so a stored 7 shows position 2 and a
    // stored -3 shows position 0. With a single task a stored 4 becomes 0, and neither arrow has
    // anywhere to go.
    const Case cases[] = {
        {three, 0, "one", false, true},
        {three, 1, "two", true, true},
        {three, 7, "three", true, false},
        {three, -3, "one", false, true},
        {todayProjection({v394Task("only", 1)}), 4, "only", false, false},
    };
    for (const auto& c : cases) {
        testing::TestEnvironment test;
        // The day and filter are recorded before the position is stored. Otherwise rendering would
        // see a new context and go back to the first task, whatever position was written.
        syncTodayNextContext("20260315", "ALL");
        appGroupDefaults().set(kTodayNextIndexKey, c.stored);
        auto tree = renderTodayNext(todayNextView(c.projection));
        EXPECT_TRUE(testing::hasText(tree, c.shown)) << c.stored;
        EXPECT_EQ(hasArrow(tree, "TodayNextArrowLeft"), c.previous) << c.stored;
        EXPECT_EQ(hasArrow(tree, "TodayNextArrowRight"), c.next) << c.stored;
        // A missing arrow is replaced by a clear colour view, so counting those views gives the
        // number of absent arrows: one at either end of the list, two for a lone task.
        auto placeholders = UI::findAll(tree, [](const UI::View& v) {
            const auto* color = v.as<UI::Color>();
            return color && *color == UI::Color::clear();
        });
        EXPECT_EQ(placeholders.size(), size_t(!c.previous) + size_t(!c.next)) << "a missing arrow keeps its place";
        for (const auto& placeholder : placeholders) EXPECT_EQ(UI::frameOf(placeholder), (UI::Size{24, 28}));
    }
}

// Position 1 of three open tasks is the middle one, so both arrows are present along with the
// complete action.
TEST(ZuvoTodayNext11004View, ArrowsAndCompleteRunIntentsFromIOS17AndOpenLinksBefore) {
    testing::TestEnvironment test;
    syncTodayNextContext("20260315", "ALL");
    appGroupDefaults().set(kTodayNextIndexKey, int64_t{1});
    auto v = todayNextView(todayProjection({v394Task("one", 11, false, "", kNineThirty),
                                            v394Task("two", 22, false, "", kNineThirty + 60), v394Task("three", 33)}));

    // The buttons come in tree order: previous, next, complete. The two arrows share one intent
    // type and differ only in the sign of delta.
    auto buttons = testing::buttonsOf(renderTodayNext(v, 17));
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].typeName, "ZVWidgetV394TodayNextSwitchIntent");
    EXPECT_EQ(buttons[0].parameters.at("delta"), Platform::AppIntents::ParameterValue(int64_t{-1}));
    EXPECT_EQ(buttons[1].parameters.at("delta"), Platform::AppIntents::ParameterValue(int64_t{1}));
    // Completion names the task by its creation time and passes the occurrence's own time,
    // 1773567000 + 60 = 1773567060, so that one occurrence of a repeating task can be told from
    // another.
    EXPECT_EQ(
        buttons[2],
        (Platform::AppIntents::IntentInvocation{
            "ZVWidgetTaskCompletionIntent",
            {{"taskCreateTime", int64_t{22}}, {"targetIsFinish", true}, {"occurrenceTriggerTime", kNineThirty + 60}}}));

    // Before iOS 17 a widget cannot run intents from buttons, so the same actions must appear as
    // links. The list also fixes their order: previous arrow, task title, next arrow, focus,
    // complete. The complete link has no slash before its numbers and ends with the occurrence
    // time.
    auto old = renderTodayNext(v, 16);
    EXPECT_TRUE(testing::buttonsOf(old).empty());
    EXPECT_EQ(testing::linksOf(old),
              (std::vector<std::string>{"quillet://widgettodaynextswitch/-1", "quillet://widgettodaynexttask/11004O22",
                                        "quillet://widgettodaynextswitch/1", "quillet://widgetfocus/11004O22",
                                        "quillet://widgetcomplete11004O22O1773567060"}));
}

// The time line appears only for a task that has a time and is not all-day, and the title stack
// takes its spacing of 5 only then, so a title on its own gets no extra gap. A blank title is
// shown as "Untitled".
TEST(ZuvoTodayNext11004View, TimeLineAndTitle) {
    testing::TestEnvironment test;
    struct Case {
        ZVWidgetV394Task task;
        std::vector<std::string> texts;
        double spacing;
    };
    auto allDay = v394Task("All day", 1, false, "", kNineThirty);
    // This task keeps a time of 9:30, which shows that the all-day flag alone hides the line.
    allDay.isOnlyDay = true;
    auto occurrence = v394Task("Repeating", 2, false, "", kNineThirty);
    // The trigger time is set to a different moment, 22:13 UTC on another day. The expected 9:30
    // proves that the line shows the occurrence's time and not this field.
    occurrence.triggerTime = 1700000000;
    // The character between the time and AM is U+202F, a narrow no-break space; an ordinary space
    // would fail the comparison.
    const Case cases[] = {
        {occurrence, {"Next Up Today", "Repeating", "9:30\u202FAM"}, 5},
        {allDay, {"Next Up Today", "All day"}, 0},
        {v394Task("No time", 3), {"Next Up Today", "No time"}, 0},
        {v394Task("", 4, false, "", kNineThirty), {"Next Up Today", "Untitled", "9:30\u202FAM"}, 5},
    };
    for (const auto& c : cases) {
        auto tree = renderTodayNext(todayNextView(todayProjection({c.task})));
        EXPECT_EQ(testing::textsOf(tree), c.texts);
        // The title's link ends in the task's creation time, which singles out the label whose
        // inner stack is measured.
        auto label =
            UI::findFirst(tree, UI::byLink("quillet://widgettodaynexttask/11004O" + std::to_string(c.task.createTime)));
        ASSERT_TRUE(label);
        auto stack = testing::findView(*label, UI::byKind(UI::ViewKind::VStack));
        EXPECT_EQ(stack.as<UI::VStackOptions>()->spacing, c.spacing);
    }
}

// Two empty states are told apart: no candidates after filtering, and candidates that are all
// finished. A "Home" task under the filter "Work" belongs to the first, because the filter is
// applied before the finished tasks are counted.
TEST(ZuvoTodayNext11004View, MessagesWithoutAnOpenTask) {
    struct Case {
        ZVWidgetV394Projection projection;
        std::string filter;
        std::string message;
    };
    const Case cases[] = {
        {todayProjection({}), "ALL", "No tasks for today"},
        {todayProjection({v394Task("x", 1, false, "Home")}), "Work", "No tasks for today"},
        {todayProjection({v394Task("x", 1, true), v394Task("y", 2, true)}), "ALL", "All of today's tasks are done"},
    };
    for (const auto& c : cases) {
        testing::TestEnvironment test;
        auto tree = renderTodayNext(todayNextView(c.projection, c.filter));
        EXPECT_EQ(testing::textsOf(tree), (std::vector<std::string>{"Next Up Today", c.message}));
        EXPECT_FALSE(hasArrow(tree, "TodayNextArrowLeft") || hasArrow(tree, "TodayNextArrowRight"));
        EXPECT_TRUE(testing::buttonsOf(tree).empty()) << "the circles have no action";
        EXPECT_TRUE(testing::linksOf(tree).empty());
        // Both action circles are still drawn in the message state, although nothing is attached
        // to them.
        EXPECT_EQ(UI::findAll(tree, UI::byKind(UI::ViewKind::Circle)).size(), 2u);
        EXPECT_EQ(testing::widgetURLOf(tree), "quillet://homeaddtask/11004");
    }
}

// The view is built once, before the session keys are written, and its URL changes with them, so
// the session is read whenever the URL is asked for. A "resting" phase still counts as a running
// session; "stopped" does not.
TEST(ZuvoTodayNext11004View, WholeWidgetOpensTheRunningFocusSession) {
    testing::TestEnvironment test;
    auto v = todayNextView(todayProjection({v394Task("Focus on me", 77)}));
    EXPECT_EQ(testing::widgetURLOf(renderTodayNext(v)), "quillet://homeaddtask/11004");
    appGroupDefaults().set(kFocusSessionTaskIDKey, "77");
    appGroupDefaults().set(kFocusSessionPhaseKey, "resting");
    EXPECT_EQ(testing::widgetURLOf(renderTodayNext(v)), "quillet://widgetfocus/11004O77");
    appGroupDefaults().set(kFocusSessionPhaseKey, "stopped");
    EXPECT_EQ(v.todayNextWidgetURL(), "quillet://homeaddtask/11004");
}

// These renders depend on their order, because each one leaves its day and filter behind as the
// stored context for the next. Both tasks are in "Work", so the filter change alters the context
// but not the list.
TEST(ZuvoTodayNext11004View, ANewDayOrFilterStartsAtTheFirstTask) {
    testing::TestEnvironment test;
    auto tasks = std::vector<ZVWidgetV394Task>{v394Task("a", 1, false, "Work"), v394Task("b", 2, false, "Work")};
    syncTodayNextContext("20260314", "ALL");
    appGroupDefaults().set(kTodayNextIndexKey, int64_t{1});
    // The stored day is the 14th and the projection's is the 15th, so position 1 is dropped and
    // "a" is shown.
    EXPECT_TRUE(testing::hasText(renderTodayNext(todayNextView(todayProjection(tasks)), 17), "a"));
    appGroupDefaults().set(kTodayNextIndexKey, int64_t{1});
    // The previous render recorded the 15th with "ALL", so this time position 1 survives and "b"
    // is shown.
    EXPECT_TRUE(testing::hasText(renderTodayNext(todayNextView(todayProjection(tasks))), "b"));
    EXPECT_TRUE(testing::hasText(renderTodayNext(todayNextView(todayProjection(tasks), "Work")), "a"));
}

// Type size grows only up to a limit: the environment asks for 1.5, but the title is expected at
// 14 * 1.18 = 16.52. A custom skin takes its text and circle colours from the style.
TEST(ZuvoTodayNext11004View, ScalesAndColours) {
    testing::TestEnvironment test;
    auto style = testing::v394Style("sunflower", false, "#FF0000", "#00FF00");
    auto environment = UI::EnvironmentValues::fromEnvironment();
    environment.dynamicTypeScale = 1.5;
    auto tree = testing::resolved(UI::Embed(todayNextView(todayProjection({v394Task("Big", 1)}), "ALL", style)),
                                  {170, 155}, environment);
    // The smaller side decides the scale, so the extra 15 points of width change nothing.
    const double s = 1.0;  // min(170, 155) / 155
    auto title = testing::findView(tree, UI::byText("Big"));
    EXPECT_DOUBLE_EQ(title.modifier<UI::Modifiers::FontModifier>()->font.size, 14 * s * 1.18);
    EXPECT_EQ(title.modifier<UI::Modifiers::ForegroundColor>()->color, UI::Color(UIColor("#FF0000")));
    auto circle = testing::findView(tree, UI::byKind(UI::ViewKind::Circle));
    EXPECT_EQ(circle.modifier<UI::Modifiers::Fill>()->color, UI::Color(UIColor("#00FF00")).opacity(0.2));

    // The white skin keeps its fixed text colour even though the style supplies a red one.
    auto white = testing::resolved(UI::Embed(todayNextView(todayProjection({v394Task("Big", 1)}), "ALL",
                                                           testing::v394Style("white", true, "#FF0000"))),
                                   {155, 155});
    EXPECT_EQ(testing::findView(white, UI::byText("Big")).modifier<UI::Modifiers::ForegroundColor>()->color,
              UI::Color(UIColor("#243952")));
}

}  // namespace
}  // namespace quillet
