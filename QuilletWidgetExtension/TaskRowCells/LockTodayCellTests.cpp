/*
 * Checks the single-line lock row through resolved view trees: its colours and scaled metrics when
 * open and finished, the texts it shows at different widths, and the parameters of its completion
 * button. Tests copy the fixture's task and change one or two fields, so each expectation can be
 * traced to those fields. Unlike the lock-screen today row, the title here must lie outside the
 * button.
 */
#include "QuilletWidgetExtension/TaskRowCells/LockTodayCell.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

using namespace rowtest;

class LockCell : public ::testing::Test {
protected:
    UI::View row(ZVWidgetModel task, double width, int systemMajor = 17) const {
        // The same width goes into temSize, where it decides whether the day is shown, and into
        // the size the tree is resolved at.
        return UI::resolve(
            UI::Embed(LockTodayCell{.data = std::move(task), .scaleW = 2, .iconWH = 15, .temSize = {width, 76}}),
            {width, 15}, system(systemMajor));
    }
    // The plain strings of the row's texts, in order.
    static std::vector<std::string> texts(const UI::View& tree) {
        std::vector<std::string> shown;
        for (const auto& text : UI::findAll(tree, UI::byKind(UI::ViewKind::Text))) {
            // Views without a plain string are skipped, but empty strings are kept; the undated
            // case below relies on that.
            if (auto plain = UI::textOf(text)) shown.push_back(*plain);
        }
        return shown;
    }
    testing::TestEnvironment test;
    ZVWidgetModel task = testing::taskRow(1773500000123, localTime("2026-03-16 18:30:00"), "Buy milk");
};

TEST_F(LockCell, OpenAndFinishedRowsInFixedColours) {
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "open");
        auto t = task;
        t.isFinish = finished;
        auto tree = row(t, 250);
        // 8 times the fixture's scale of 2; the title's leading padding below is likewise -5 times
        // 2.
        EXPECT_EQ(testing::findView(tree, UI::byKind(UI::ViewKind::HStack)).as<UI::HStackOptions>()->spacing, 16);
        auto box = testing::findView(tree, UI::byKind(UI::ViewKind::Image));
        EXPECT_EQ(box.as<UI::Image>()->name(), finished ? "widgetdone" : "widgetundone");
        EXPECT_EQ(foreground(box), finished ? UI::Color::black().withAlpha(0.38) : UIColor("#0091FF"));
        EXPECT_EQ(UI::frameOf(box), (UI::Size{15, 15}));
        auto title = textView(tree, "Buy milk");
        EXPECT_EQ(fontOf(title), UI::Font::system(14, UI::Weight::medium));
        EXPECT_EQ(title.modifier<UI::Modifiers::Padding>()->insets.leading, -10);
        const auto dimmed = UIColor("#000000").withAlpha(0.38);
        // A finished title turns from white to dimmed black, where the lock-screen today row keeps
        // it white at 0.38.
        EXPECT_EQ(foreground(title), finished ? dimmed : UIColor("#FFFFFF"));
        // Strike and line limit come and go together: an open title has neither modifier, so it
        // may wrap.
        EXPECT_EQ(title.modifier<UI::Modifiers::Strikethrough>().has_value(), finished);
        EXPECT_EQ(title.modifier<UI::Modifiers::LineLimit>().has_value(), finished);
        auto day = textView(tree, "18:30 16/03");
        EXPECT_EQ(fontOf(day), UI::Font::system(11, UI::Weight::regular));
        EXPECT_EQ(foreground(day), dimmed);
    }
}

TEST_F(LockCell, TheDateOnlyOnWidgetsWiderThan200Points) {
    auto allDay = task;
    allDay.isOnlyDay = true;
    auto undated = task;
    undated.triggerTime = 0;
    struct Case {
        ZVWidgetModel row;
        double width;
        std::vector<std::string> shown;
    };
    // The first two cases differ only in width and pin the limit between 200 and 201. The all-day
    // task drops the clock, and the undated one keeps an empty day text after its title.
    for (const auto& c : std::vector<Case>{
             {task, 200, {"Buy milk"}},
             {task, 201, {"Buy milk", "18:30 16/03"}},
             {allDay, 201, {"Buy milk", "16/03"}},
             {undated, 201, {"Buy milk", ""}},
         }) {
        EXPECT_EQ(texts(row(c.row, c.width)), c.shown) << c.width;
    }
}

TEST_F(LockCell, FromSeventeenTheCheckBoxCompletesTheTaskAtItsDueTime) {
    EXPECT_FALSE(tapIntent(row(task, 250, 16)));
    auto invocation = tapIntent(row(task, 250));
    ASSERT_TRUE(invocation);
    EXPECT_EQ(std::get<int64_t>(invocation->parameters.at("taskCreateTime")), 1773500000123);
    // With no separate occurrence time set on the task, the due time is passed.
    EXPECT_EQ(std::get<int64_t>(invocation->parameters.at("occurrenceTriggerTime")), task.triggerTime);
    EXPECT_EQ(std::get<bool>(invocation->parameters.at("targetIsFinish")), true);

    auto moved = task;
    // Once set, this value takes precedence over the due time. The task is also marked finished,
    // so the intent must now ask to reopen it.
    moved.tmptriggerTime = 42;
    moved.isFinish = true;
    invocation = tapIntent(row(moved, 250));
    EXPECT_EQ(std::get<int64_t>(invocation->parameters.at("occurrenceTriggerTime")), 42);
    EXPECT_EQ(std::get<bool>(invocation->parameters.at("targetIsFinish")), false);
    auto button = testing::findView(row(task, 250), UI::byKind(UI::ViewKind::Button));
    EXPECT_FALSE(UI::findFirst(button, UI::byText("Buy milk"))) << "only the check box is the button";
}

}  // namespace
}  // namespace quillet
