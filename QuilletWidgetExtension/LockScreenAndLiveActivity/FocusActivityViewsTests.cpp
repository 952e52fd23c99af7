/*
 * Checks what the live activity shows on the lock screen and in the Dynamic Island for a focus
 * that is running, paused or completed and for a rest that is running or completed. A test takes a
 * sample content state from the fixture, changes the fields it is about and hands it to the two
 * view builders. The results are resolved at a fixed size into plain trees, which are then
 * searched for texts, links, icons and modifiers. The island's parts (expanded regions, compact
 * leading, compact trailing and minimal) are separate views, so each has to be resolved on its
 * own.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/FocusActivityViews.h"

#include <gtest/gtest.h>

#include "Platform/UI/Assets.h"
#include "Platform/WidgetKit/ActivityModifiers.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/FocusActivityControls.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenTestSupport.h"
#include "testing/TestEnvironment.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

using namespace locktest;
using Platform::Date;
using Phase = ZVFocusLiveActivityPhase;
using State = testwidgetAttributes::ContentState;
using Region = Platform::WidgetKit::DynamicIslandExpandedRegion;

class FocusPresentations : public ::testing::Test {
protected:
    // A running focus of "Team stand-up" in "Work" as the phone app publishes it.
    static State state(Phase phase) {
        // The two remainders differ on purpose, so a view that reads the wrong one is caught: 600
        // seconds reads "10:00", while 240 would read "4:00" or similar. The 25 in zongTime is the
        // number that the completed-focus sentence shows as minutes.
        State s;
        s.taskTitle = "Team stand-up";
        s.titleString = s.taskTitle;
        s.categoryName = "Work";
        s.phase = phase;
        s.remainingFocusSeconds = 600;
        s.remainingRestSeconds = 240;
        s.zongTime = 25;
        // The end dates lie exactly the remaining seconds after the test clock, so a timer running
        // to the end date and a still text made from the remainder describe the same moment.
        // Change them together.
        s.focusEndDate = Date{kNow + 600};
        s.restEndDate = Date{kNow + 240};
        return s;
    }
    static UI::View lockScreen(const State& s) { return resolved(focusActivityLockScreen(s), {369, 160}); }
    // Finds an expanded region by its position and resolves its content. A position that the
    // island does not declare gives a default view, which holds no links or texts, so comparisons
    // with empty lists would also pass for a missing region; the check for three regions guards
    // against that.
    static UI::View region(const Platform::WidgetKit::DynamicIsland& island, Region::Position position) {
        for (const auto& r : island.expanded) {
            if (r.position == position) return resolved(r.content, {369, 160});
        }
        return UI::View();
    }
    // The still text a countdown shows, or "running" for a timer text.
    static std::vector<std::string> countdowns(const UI::View& tree) {
        // A timer text has no plain string, so textOf gives nothing for it and the fallback
        // "running" stands in. A paused focus with 600 seconds left gives "10:00" instead. The
        // list stays empty when the tree has no countdown, which is what a completed focus
        // expects.
        std::vector<std::string> found;
        for (const auto& countdown : UI::findAll(tree, UI::byViewType<ZVDynamicCountdownText>())) {
            auto text = testing::findView(countdown, UI::byKind(UI::ViewKind::Text));
            found.push_back(UI::textOf(text).value_or("running"));
        }
        return found;
    }
    testing::TestEnvironment test;
};

TEST_F(FocusPresentations, EachPhaseShowsItsButtonsLinksAndTint) {
    struct Case {
        Phase phase;
        std::vector<std::string> lockLinks;    // buttons on the lock screen
        std::vector<std::string> islandLinks;  // buttons of the expanded trailing region
        std::vector<std::string> lockTimes;
        UI::Color keyline;
    };
    const std::string pause = "quillet://pauseisland", resume = "quillet://continueisland",
                      stop = "quillet://stopisland", restEnd = "quillet://continueislandrestscreen";
    // The lock screen and the island differ during a rest: the lock screen's one button opens the
    // rest-screen link, the island's opens the same link that resumes a paused focus. A finished
    // rest keeps these buttons and only its countdown turns from running to a still "00:00"; a
    // finished focus has neither buttons nor countdown.
    for (const auto& c : std::vector<Case>{
             {Phase::focusing, {pause, stop}, {pause, stop}, {"running"}, focusAccentColor()},
             {Phase::focusPaused, {resume, stop}, {resume, stop}, {"10:00"}, focusAccentColor()},
             {Phase::focusCompleted, {}, {}, {}, focusAccentColor()},
             {Phase::resting, {restEnd}, {resume}, {"running"}, restAccentColor()},
             {Phase::restCompleted, {restEnd}, {resume}, {"00:00"}, restAccentColor()},
         }) {
        SCOPED_TRACE(rawValue(c.phase));
        auto s = state(c.phase);
        auto lock = lockScreen(s);
        EXPECT_EQ(links(lock), c.lockLinks);
        EXPECT_EQ(widgetURL(lock), "quillet://pushTomatoZong");
        EXPECT_EQ(countdowns(lock), c.lockTimes);
        EXPECT_EQ(lock.modifier<UI::Modifiers::ActivityBackgroundTint>()->color, activityBackgroundColor());

        auto island = focusActivityDynamicIsland(s);
        EXPECT_EQ(links(region(island, Region::Position::trailing)), c.islandLinks);
        // The keyline follows the kind of phase: the focus accent for the three focus phases, the
        // rest accent for the two rest phases. The lock screen's background tint above is the same
        // in all five.
        EXPECT_EQ(island.keylineTint, c.keyline);
        EXPECT_EQ(island.widgetURL, "quillet://pushTomatoZongIsLand");
        EXPECT_EQ(island.expanded.size(), 3u) << "leading, trailing and bottom, no centre";
    }
}

TEST_F(FocusPresentations, AFinishedRestShowsItsTitleAndAStillZeroEverywhere) {
    auto s = state(Phase::restCompleted);
    auto lock = lockScreen(s);
    EXPECT_TRUE(UI::findFirst(lock, UI::byViewType<ZVRestCoffeeIcon>()));
    EXPECT_TRUE(textView(lock, "Rest complete"));
    // The subtitle counts the focus that is left, not the rest: 600 seconds become "10:00",
    // although the rest end date of the sample state is still 240 seconds ahead.
    EXPECT_TRUE(textView(lock, "Work · 10:00 of focus left"));
    auto zero = *textView(lock, "00:00");
    EXPECT_EQ(foreground(zero), restAccentColor());
    EXPECT_EQ(fontOf(zero)->size, 32);

    auto island = focusActivityDynamicIsland(s);
    // The zero has to be still in the bottom region and in the compact trailing view as well,
    // since a timer text there would be reported as "running".
    EXPECT_EQ(countdowns(region(island, Region::Position::bottom)), std::vector<std::string>{"00:00"});
    EXPECT_EQ(countdowns(resolved(island.compactTrailing, {62, 36})), std::vector<std::string>{"00:00"});
    EXPECT_TRUE(UI::findFirst(resolved(island.compactLeading, {62, 36}), UI::byViewType<ZVRestCoffeeIcon>()));
    EXPECT_TRUE(UI::findFirst(resolved(island.minimal, {36, 36}), UI::byViewType<ZVRestCoffeeIcon>()));
}

TEST_F(FocusPresentations, RestTextsTrimTheTitleAndTheCategory) {
    struct Case {
        std::string title;
        std::optional<std::string> category;
        const char* shownTitle;
        const char* subtitle;
    };
    // Blanks and line breaks at both ends are cut before the test for emptiness, so a title of
    // three spaces falls back to "Take a break" just like an empty one. A blank category and an
    // absent one both drop the " · " separator along with the name.
    for (const auto& c : std::vector<Case>{
             {"  Read \n", " Study ", "Read", "Study · 10:00 of focus left"},
             {"   ", "  ", "Take a break", "10:00 of focus left"},
             {"", std::nullopt, "Take a break", "10:00 of focus left"},
         }) {
        auto s = state(Phase::resting);
        s.taskTitle = c.title;
        s.categoryName = c.category;
        auto lock = lockScreen(s);
        // Texts are collected depth first, so index 0 is the title only as long as the title is
        // the first text in the lock-screen tree.
        EXPECT_EQ(texts(lock).at(0), c.shownTitle) << c.title;
        EXPECT_TRUE(textView(lock, c.subtitle)) << c.subtitle;
    }
}

TEST_F(FocusPresentations, ACompletedFocusShowsItsTitleAndMinutesWithoutButtons) {
    auto s = state(Phase::focusCompleted);
    auto lock = lockScreen(s);
    auto title = *textView(lock, "Focus complete");
    EXPECT_EQ(fontOf(title), UI::Font::system(24, UI::Weight::medium));
    EXPECT_EQ(foreground(title), focusAccentColor());
    // The minutes come from zongTime, which is 25 in the sample state, and not from the 600
    // seconds that the state still carries as its remainder.
    EXPECT_TRUE(textView(lock, "You focused for 25 minutes. Well done!"));
    EXPECT_TRUE(links(lock).empty());

    auto island = focusActivityDynamicIsland(s);
    // Once the focus is complete the compact sides change roles: the leading side, which otherwise
    // holds the time, says "Done", and the icon stays on the trailing side.
    EXPECT_EQ(texts(resolved(island.compactLeading, {62, 36})), std::vector<std::string>{"Done"});
    EXPECT_TRUE(UI::findFirst(resolved(island.compactTrailing, {62, 36}), UI::byViewType<ZVFocusActivityIcon>()));
    EXPECT_EQ(region(island, Region::Position::trailing).kind(), UI::ViewKind::Empty);
    EXPECT_TRUE(textView(region(island, Region::Position::bottom), "Focus complete"));
}

TEST_F(FocusPresentations, TheTaskIconOrAnInsetHourglassInEveryPlace) {
    EXPECT_TRUE(Platform::UI::Assets::image("islandicon")) << "the default icon is one of the extension's images";
    for (const std::string name : {"islandicon", ""}) {
        SCOPED_TRACE(name);
        auto s = state(Phase::focusing);
        s.iconName = name;
        auto island = focusActivityDynamicIsland(s);
        // The four trees cover the places that carry the icon while a focus runs. With
        // "islandicon" the image has that name and no padding; with an empty name it is the
        // hourglass with padding, and the accent colour applies to both.
        for (const auto& tree : {lockScreen(s), region(island, Region::Position::leading),
                                 resolved(island.compactTrailing, {62, 36}), resolved(island.minimal, {36, 36})}) {
            auto icon = testing::findView(tree, UI::byViewType<ZVFocusActivityIcon>());
            auto image = testing::findView(icon, UI::byKind(UI::ViewKind::Image));
            EXPECT_EQ(image.as<UI::Image>()->name(), name.empty() ? "hourglass" : name);
            EXPECT_EQ(image.modifier<UI::Modifiers::Padding>().has_value(), name.empty());
            EXPECT_EQ(foreground(image), focusAccentColor());
        }
    }
    // Built directly at size 50 because the inset has to be checked against a known size: 9 points
    // on each of the four sides.
    auto icon = resolved(UI::Embed(ZVFocusActivityIcon{"", 50}));
    auto hourglass = testing::findView(icon, UI::byImageName("hourglass"));
    EXPECT_EQ(hourglass.modifier<UI::Modifiers::Padding>()->insets,
              (UI::EdgeInsets{.top = 9, .leading = 9, .bottom = 9, .trailing = 9}));
}

TEST_F(FocusPresentations, TheCompactFocusTimeIsWhiteAndAtMost54PointsWide) {
    // A paused focus is used because its time is a still "10:00" that can be found by its text; a
    // running timer has no plain string to look up. The 54 is an upper limit on the width, not a
    // fixed width, so a shorter time may take less room.
    auto s = state(Phase::focusPaused);
    auto leading = resolved(focusActivityDynamicIsland(s).compactLeading, {62, 36});
    EXPECT_EQ(leading.modifier<UI::Modifiers::FlexibleFrame>()->options.maxWidth, 54);
    auto time = *textView(leading, "10:00");
    EXPECT_EQ(foreground(time), UI::Color::white());
    EXPECT_EQ(fontOf(time)->size, 14);
}

}  // namespace
}  // namespace quillet
