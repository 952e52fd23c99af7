/*
 * Drives the habit check-in screen through a test environment and checks what it shows, stores,
 * sends and logs. The fixture stores a habit and opens a screen with no cards, so the cards under
 * test come from loading, either called directly on the main queue or set off by showing the
 * screen in a host. Taps find their targets by accessibility identifier, and the two counters tell
 * whether the completion and dismiss callbacks ran.
 */
#include "ZuvoWatch/WatchScreens/CompletionDetailView.h"

#include <gtest/gtest.h>

#include "Platform/UI/Resolve.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchScreens/WatchScreenTestSupport.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using Platform::WatchKit::HapticType;
using testing::SentTasks;
using testing::WatchScreensEnvironment;

class CompletionDetailViewTest : public ::testing::Test {
protected:
    WatchScreensEnvironment watch;
    int closed = 0;
    int completed = 0;

    CompletionDetailView screen(const std::optional<std::string>& times, const std::optional<std::string>& done) {
        auto habit = watch.addTask({.createTime = 1, .title = "water", .triggerTime = 1773565200, .taskType = 1,
                                    .tplIdentify = "water", .tplReminderTimeList = times,
                                    .tplReminderTimeListDone = done});
        return CompletionDetailView(habit, {}, [this] { ++completed; }, [this] { ++closed; });
    }
    // Pairs each card's label with its check. The ids are left out because every load makes new
    // ones, and the label is worked out at the call, so a changed clock setting shows without a
    // new load.
    static std::vector<std::pair<std::string, bool>> cards(const CompletionDetailView& view) {
        std::vector<std::pair<std::string, bool>> out;
        for (const auto& slot : view.timeSlots()) out.emplace_back(view.slotTimeText(slot), slot.isSelected);
        return out;
    }
    // The host gets a copy of the view, but copies share one state, so a test can tap in the host
    // and read the result from its own view. Showing it also loads the cards and logs the show
    // event.
    static UI::ScreenHost show(const CompletionDetailView& view) {
        auto host = WatchScreensEnvironment::host(UI::Embed(CompletionDetailView(view)));
        host.show();
        return host;
    }
};

// Flags pair by position with the times that parsed, not with the raw entries: in "abc,3600" the
// flag "1" goes to 01:00. A time without a flag is unchecked and surplus flags are ignored. In the
// long case " 60" is dropped for its space and the last entry for overflowing 64 bits, while
// "+90000" is 25 hours and wraps to 01:00.
TEST_F(CompletionDetailViewTest, CardsComeFromTheReminderTimesAndTheirFlags) {
    struct Case {
        std::optional<std::string> times, done;
        std::vector<std::pair<std::string, bool>> expected;
    } cases[] = {
        {"28800,43200,72000", "1,0", {{"08:00", true}, {"12:00", false}, {"20:00", false}}},
        {"abc,3600", "1", {{"01:00", true}}},
        {"30600, 60,+90000,-60,99999999999999999999", "1,1,1,1,1", {{"08:30", true}, {"01:00", true}, {"--:--", true}}},
        {"28800", "1,1,1", {{"08:00", true}}},
        {std::nullopt, "1", {}},
        {"", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        // Each case gets a new environment, since the event check below expects exactly one show
        // event. That event is due even when the habit yields no cards.
        WatchScreensEnvironment fresh;
        auto view = screen(c.times, c.done);
        WatchScreensEnvironment::onMain([&] { view.loadTimeSlots(); });
        EXPECT_EQ(cards(view), c.expected) << c.times.value_or("(none)");
        EXPECT_EQ(WatchScreensEnvironment::eventNames(), std::vector<std::string>{"watch_habitdone_show"});
    }
}

TEST_F(CompletionDetailViewTest, LabelsFollowTheClockSetting) {
    // The seconds stand for a time on the clock, not time elapsed since midnight: 30600 must still
    // read 08:30 on a day that lost an hour, where elapsed time would give 09:30.
    watch.environment.env().timeZone = "Europe/Berlin";
    watch.environment.setNow("2026-03-29 12:00:00");  // the clocks went forward at 02:00
    auto view = screen("8100,30600,64800", "");
    WatchScreensEnvironment::onMain([&] { view.loadTimeSlots(); });
    EXPECT_EQ(cards(view), (std::vector<std::pair<std::string, bool>>{
                               {"03:00", false}, {"08:30", false}, {"18:00", false}}))
        << "02:15 does not exist that day: the next time that does";
    watchStandardDefaults()->set("currentTimeFormat", int64_t(2));
    EXPECT_EQ(cards(view), (std::vector<std::pair<std::string, bool>>{
                               {"3:00 AM", false}, {"8:30 AM", false}, {"6:00 PM", false}}));
}

TEST_F(CompletionDetailViewTest, TappingACardFlipsItWithAClick) {
    auto view = screen("28800,43200,72000", "");
    auto host = show(view);
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("slot-1")));
    EXPECT_TRUE(view.timeSlots()[1].isSelected);
    EXPECT_TRUE(UI::findFirst(host.screen(), UI::byImageName("checkmark.circle.fill")));
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("slot-1")));
    EXPECT_FALSE(view.timeSlots()[1].isSelected);
    EXPECT_EQ(WatchScreensEnvironment::haptics(), std::vector<HapticType>(2, HapticType::click));
    // An id that matches no card must change nothing and give no haptic, so the count stays at the
    // two clicks from the taps.
    WatchScreensEnvironment::onMain([&] { view.toggleSlot("no such card"); });
    EXPECT_EQ(WatchScreensEnvironment::haptics().size(), 2u);
}

TEST_F(CompletionDetailViewTest, SaveStoresTheChecksAndSendsTheHabit) {
    auto view = screen("28800,43200,72000", "1,1,1");
    auto host = show(view);
    // Card 0 starts checked, so the tap clears it and "1,1,1" must be stored as "0,1,1". Saving
    // closes the screen but neither finishes the habit nor runs the completion callback.
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("slot-0")));
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("save")));
    auto stored = WatchScreensEnvironment::storedTask(1);
    EXPECT_EQ(stored->tplReminderTimeListDone, "0,1,1");
    EXPECT_FALSE(stored->isFinish);
    EXPECT_EQ(stored->updateTime, Platform::Environment::current().now().seconds());
    EXPECT_EQ(watch.sentTasks(), (std::vector<SentTasks>{{{}, {1}}}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(WatchScreensEnvironment::eventNames(),
              (std::vector<std::string>{"watch_habitdone_show", "watch_habitdone_save"}));
}

TEST_F(CompletionDetailViewTest, CompleteRunsTheOpenersCallbackClosesAndCompletes) {
    auto view = screen("28800,43200,72000", "");
    auto host = show(view);
    // One checked card out of three is enough to complete: the habit is finished, and the stored
    // flags keep the two unchecked cards as 0.
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("slot-2")));
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("complete")));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(closed, 1);
    auto stored = WatchScreensEnvironment::storedTask(1);
    EXPECT_TRUE(stored->isFinish);
    EXPECT_EQ(stored->tplReminderTimeListDone, "0,0,1");
    EXPECT_EQ(stored->tplTimes, 1);
    EXPECT_EQ(WatchScreensEnvironment::eventNames(),
              (std::vector<std::string>{"watch_habitdone_show", "watch_habitdone_complete"}));
}

}  // namespace
}  // namespace quillet
