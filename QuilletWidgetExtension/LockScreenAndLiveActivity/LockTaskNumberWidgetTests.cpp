/*
 * Tests the count first on single rows and then through the drawn widget. The first test hands
 * rows straight to the number view and moves the clock across ordinary and daylight-saving days.
 * The second writes a task document, lets the entry view read it back, and checks the text, link
 * and geometry of the resolved tree.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockTaskNumberWidget.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

using namespace locktest;

class LockTaskNumber : public ::testing::Test {
protected:
    static size_t counted(std::vector<ZVWidgetModel> rows) {
        // Bypasses the task document, so a case depends on the row, the clock and the time zone
        // alone.
        return size_t(LockTaskNumberView{TaskRowSource(std::move(rows))}.todayOpenTaskCount());
    }
    testing::TestEnvironment test;
};

// Today is [start of the local day, start of the next one): its last second counts, also on days of 23 or 25
// hours.
TEST_F(LockTaskNumber, CountsTitledOpenTasksDueInTheLocalCalendarDay) {
    test.env().timeZone = "Europe/Berlin";
    struct Case {
        const char* now;
        const char* name;
        ZVWidgetModel row;
        size_t count;
    };
    // The shift in seconds is added after the conversion from local time, which lets a case be
    // placed relative to the end of a day.
    auto at = [](const char* local, int64_t shift = 0) { return testing::taskRow(1, localTime(local) + shift); };
    auto untitled = [&](std::optional<std::string> title) {
        auto row = at("2026-03-15 12:00:00");
        row.title = std::move(title);
        return row;
    };
    // Its triggerTime is yesterday and only tmptriggerTime is today, so a count that looked at the
    // latter would give 1.
    auto listedByItsTemporaryTime = [&] {
        auto row = at("2026-03-14 12:00:00");
        row.tmptriggerTime = localTime("2026-03-15 12:00:00");
        return row;
    };
    // One row per case, so the count is 0 or 1. The last two cases tell a calendar day from 24
    // hours: counted from midnight, 24 hours would reach 01:00 on 30 March and wrongly take in
    // 00:30, but would stop at 23:00 on 25 October and miss 23:30.
    for (const auto& c : std::vector<Case>{
             {"2026-03-15 10:00:00", "at the start of today", at("2026-03-15 00:00:00"), 1},
             {"2026-03-15 10:00:00", "at 23:59:59", at("2026-03-15 23:59:59"), 1},
             {"2026-03-15 10:00:00", "at 23:59:58", at("2026-03-15 23:59:58"), 1},
             {"2026-03-15 10:00:00", "at the start of tomorrow", at("2026-03-16 00:00:00"), 0},
             {"2026-03-15 10:00:00", "yesterday's last second", at("2026-03-14 23:59:59"), 0},
             {"2026-03-15 10:00:00", "finished", testing::finishedRow(at("2026-03-15 12:00:00"), 1), 0},
             {"2026-03-15 10:00:00", "without a title", untitled(std::nullopt), 0},
             {"2026-03-15 10:00:00", "with an empty title", untitled(""), 0},
             {"2026-03-15 10:00:00", "today only by its temporary time", listedByItsTemporaryTime(), 0},
             {"2026-03-29 10:00:00", "23 hours: the next day's 00:30", at("2026-03-30 00:30:00"), 0},
             {"2026-10-25 10:00:00", "25 hours: the last half hour", at("2026-10-26 00:00:00", -1800), 1},
         }) {
        SCOPED_TRACE(c.name);
        test.setNow(c.now);
        EXPECT_EQ(counted({c.row}), c.count);
    }
}

TEST_F(LockTaskNumber, TheCountOfTodaysListOnTheBlueBadge) {
    // 2026-03-15 12:00:00 UTC. The test sets no clock or zone itself, so it needs the
    // environment's initial ones to place today on that date.
    const int64_t noon = 1773576000;
    // Two open rows and a finished one give the expected "2".
    testing::writeTaskDocument(test, kWidgetTaskJsonFileName,
                               testing::taskDocument({testing::taskRow(1, noon), testing::taskRow(2, noon + 60),
                                                      testing::finishedRow(testing::taskRow(3, noon), noon)}));
    const double w = 76, h = 76;
    auto tree = resolved(UI::Embed(LockTaskNumberEntryView{}), {w, h});
    EXPECT_EQ(widgetURL(tree), "quillet://lockNumber");
    auto number = *textView(tree, "2");
    EXPECT_EQ(fontOf(number), UI::Font::system(24, UI::Weight::regular, UI::FontDesign::standard));
    EXPECT_EQ(number.modifier<UI::Modifiers::FontWeight>()->weight, UI::Weight::medium);
    EXPECT_EQ(foreground(number), UIColor("#FFFFFF"));
    auto badge = testing::findView(tree, UI::byImageName("quan"));
    EXPECT_EQ(UI::frameOf(badge), (UI::Size{w, w}));
    EXPECT_EQ(foreground(badge), UIColor("#0091FF"));
    auto stack = testing::findView(tree, UI::byKind(UI::ViewKind::ZStack));
    // 76 - 40 = 36 on each side, and the offset of 20 centres it: (76 - 36) / 2.
    EXPECT_EQ(UI::frameOf(stack), (UI::Size{w - 40, h - 40}));
    EXPECT_EQ(UI::offsetOf(stack), (UI::Point{20, 20}));

    // The second render reads the document again; an empty list shows "0", not a blank badge.
    testing::writeTaskDocument(test, kWidgetTaskJsonFileName, testing::taskDocument({}));
    EXPECT_TRUE(textView(resolved(UI::Embed(LockTaskNumberEntryView{}), {w, h}), "0"));
}

}  // namespace
}  // namespace quillet
