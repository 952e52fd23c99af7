/*
 * Checks the clock text, the choice of countdown and the buttons by building real views and
 * looking inside the resolved tree. Countdown tests pull out the text view and compare either its
 * string or its timer range, while button tests collect the links and read modifiers. Expected
 * times are offsets from kNow, so they hold as long as the environment's clock returns that
 * instant. Expected labels are the localised English texts, which means the key lookup is
 * exercised as well.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/FocusActivityControls.h"

#include <gtest/gtest.h>

#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenTestSupport.h"
#include "testing/TestEnvironment.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

using namespace locktest;
using Platform::Date;
using Phase = ZVFocusLiveActivityPhase;
using State = testwidgetAttributes::ContentState;

// The cases sit on both sides of each change of form: 59 and 61 around a minute, 3599 and 3600
// around the hour. INT64_MAX leaves 1807 seconds after its whole hours, hence 30:07, and INT64_MIN
// shows that clamping does not overflow.
TEST(FormatFocusSeconds, MinutesAndSecondsBelowAnHourThenUnpaddedHours) {
    const std::pair<int64_t, const char*> cases[] = {
        {-1, "00:00"},        {0, "00:00"},
        {59, "00:59"},        {61, "01:01"},
        {3599, "59:59"},      {3600, "1:00:00"},
        {3661, "1:01:01"},    {36000, "10:00:00"},
        {INT64_MIN, "00:00"}, {INT64_MAX, "2562047788015215:30:07"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(formatFocusSeconds(seconds), text) << seconds;
}

class Countdown : public ::testing::Test {
protected:
    // The text the countdown shows: a plain string or a running timer.
    static UI::View shown(const ZVDynamicCountdownText& countdown) {
        // The countdown has to be embedded and resolved first, since its Text exists only once
        // body has run. If none is found, an empty view is returned instead of dereferencing
        // nothing.
        auto text = UI::findFirst(resolved(UI::Embed(countdown)), UI::byKind(UI::ViewKind::Text));
        return text ? *text : UI::View();
    }
    // Gives nullopt both for a view without text content and for a plain string, so a still text
    // can be told apart from a running one.
    static std::optional<UI::TimerText> timer(const UI::View& text) {
        const auto* content = text.as<UI::TextContent>();
        if (!content || !std::holds_alternative<UI::TimerText>(*content)) return std::nullopt;
        return std::get<UI::TimerText>(*content);
    }
    // GoogleTest creates a new fixture for every test, so this environment is built before the
    // test body runs and destroyed after it.
    testing::TestEnvironment test;
};

// Each case fills either still or running and leaves the other empty, so the two comparisons below
// also prove that the other form is absent.
TEST_F(Countdown, TheFirstRuleThatAppliesChoosesTheText) {
    const Date past{kNow - 1}, future{kNow + 600}, start{kNow - 300};
    struct Case {
        std::optional<Date> end, start;
        std::optional<std::string> still;
        std::optional<UI::TimerText> running;
    };
    // The fallback of 120 seconds would read "02:00", so a "00:00" proves that the end date
    // decided. The second case puts the end exactly at now, and the last puts the start one second
    // past the far future, where the fallback takes over.
    for (const auto& c : std::vector<Case>{
             {past, std::nullopt, "00:00", std::nullopt},
             {Date{kNow}, start, "00:00", std::nullopt},
             {future, start, std::nullopt, UI::TimerText{Date{kNow}, future, true, true}},
             {std::nullopt, start, std::nullopt, UI::TimerText{start, Date::distantFuture(), false, true}},
             {std::nullopt, std::nullopt, "02:00", std::nullopt},
             {std::nullopt, Date{Date::distantFuture().timeIntervalSince1970 + 1}, "02:00", std::nullopt},
         }) {
        auto text = shown({.endDate = c.end, .startDate = c.start, .fallbackSeconds = 120, .fontSize = 30});
        EXPECT_EQ(UI::textOf(text), c.still);
        EXPECT_EQ(timer(text), c.running);
    }
}

// One still and one running countdown are enough, because body applies the same modifiers after
// choosing the text.
TEST_F(Countdown, EveryFormIsOneShrinkingLineOfRoundedEvenDigits) {
    const auto orange = restAccentColor();
    for (const auto& countdown :
         {ZVDynamicCountdownText{.fallbackSeconds = 5, .fontSize = 32, .color = orange},
          ZVDynamicCountdownText{.endDate = Date{kNow + 60}, .fontSize = 32, .color = orange}}) {
        auto text = shown(countdown);
        EXPECT_EQ(fontOf(text), UI::Font::system(32, UI::Weight::medium, UI::FontDesign::rounded));
        EXPECT_TRUE(text.modifier<UI::Modifiers::MonospacedDigit>());
        EXPECT_EQ(foreground(text), orange);
        EXPECT_EQ(text.modifier<UI::Modifiers::LineLimit>()->lines, 1);
        EXPECT_EQ(text.modifier<UI::Modifiers::MinimumScaleFactor>()->factor, 0.7);
    }
}

// Focus and rest values are all set at once and all differ, so reading the wrong field would show
// up as a wrong time.
TEST_F(Countdown, EachPhaseFeedsItsOwnTimes) {
    State state;
    state.focusEndDate = Date{kNow + 600};
    state.activeFocusStartDate = Date{kNow - 300};
    state.restEndDate = Date{kNow + 120};
    state.remainingFocusSeconds = 900;
    state.remainingRestSeconds = 240;

    state.phase = Phase::focusing;
    EXPECT_EQ(timer(shown(focusCountdown(state, 34, focusAccentColor())))->end, Date{kNow + 600});
    state.timingMode = ZVFocusTimingMode::stopwatch;
    EXPECT_EQ(timer(shown(focusCountdown(state, 34, focusAccentColor())))->end, Date{kNow + 600})
        << "an end while focusing wins whatever the mode";
    state.phase = Phase::focusPaused;
    EXPECT_EQ(timer(shown(focusCountdown(state, 34, focusAccentColor())))->start, Date{kNow - 300})
        << "a paused stopwatch still counts up";
    // The end and start dates are still set, but a paused timer uses neither, so its 900 seconds
    // appear as "15:00".
    state.timingMode = ZVFocusTimingMode::timer;
    EXPECT_EQ(UI::textOf(shown(focusCountdown(state, 34, focusAccentColor()))), "15:00");

    state.phase = Phase::resting;
    EXPECT_EQ(timer(shown(restCountdown(state, 32, restAccentColor())))->end, Date{kNow + 120});
    state.restEndDate.reset();
    EXPECT_EQ(UI::textOf(shown(restCountdown(state, 32, restAccentColor()))), "04:00");
    // An end date two minutes ahead and 240 remaining seconds are both present, yet the completed
    // phase must ignore them.
    state.phase = Phase::restCompleted;
    state.restEndDate = Date{kNow + 120};
    EXPECT_EQ(UI::textOf(shown(restCountdown(state, 32, restAccentColor()))), "00:00");
}

class RoundActions : public ::testing::Test {
protected:
    testing::TestEnvironment test;
};

// Links are gathered in order, so this checks the position of the buttons as well as their
// presence.
TEST_F(RoundActions, ThePhaseChoosesTheButtons) {
    struct Case {
        Phase phase;
        std::vector<std::string> destinations;
    };
    for (const auto& c : std::vector<Case>{
             {Phase::focusing, {"quillet://pauseisland", "quillet://stopisland"}},
             {Phase::focusPaused, {"quillet://continueisland", "quillet://stopisland"}},
             {Phase::focusCompleted, {}},
             {Phase::resting, {}},
         }) {
        std::vector<std::string> found;
        for (const auto& action : focusRoundActions(c.phase)) {
            for (const auto& link : links(resolved(action))) found.push_back(link);
        }
        EXPECT_EQ(found, c.destinations) << rawValue(c.phase);
    }
}

// Index 0 is pause and index 1 is stop while focusing. Pause has the disc at 0.3 opacity behind a
// fully tinted image; stop must have no circle view at all, so its 44-point tap shape has to stay
// a modifier.
TEST_F(RoundActions, ACircleOfFortyFourPointsWithItsImageAndLabel) {
    auto pause = resolved(focusRoundActions(Phase::focusing).at(0));
    auto link = testing::findView(pause, UI::byKind(UI::ViewKind::Link));
    EXPECT_EQ(link.modifier<UI::Modifiers::AccessibilityLabel>()->label, "Pause focus");
    auto disc = UI::findFirst(pause, UI::byKind(UI::ViewKind::Circle));
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->modifier<UI::Modifiers::Fill>()->color, focusAccentColor().opacity(0.3));
    auto image = testing::findView(pause, UI::byKind(UI::ViewKind::Image));
    EXPECT_EQ(image.as<UI::Image>()->name(), "pause.circle.fill1");
    EXPECT_EQ(foreground(image), focusAccentColor());
    auto square = testing::findView(pause, UI::byKind(UI::ViewKind::ZStack));
    EXPECT_EQ(UI::frameOf(square), (UI::Size{44, 44}));
    EXPECT_EQ(square.modifier<UI::Modifiers::ContentShape>()->shape, UI::Shape::circle());

    auto stop = resolved(focusRoundActions(Phase::focusing).at(1));
    EXPECT_FALSE(UI::findFirst(stop, UI::byKind(UI::ViewKind::Circle))) << "no disc behind stop";
    EXPECT_EQ(foreground(testing::findView(stop, UI::byKind(UI::ViewKind::Image))), UI::Color::systemGray());
}

// The two capsules share their text but not their links, insets or accessibility modifier, so each
// is checked by itself.
TEST_F(RoundActions, TheEndRestButtonsOpenTheirOwnLinks) {
    auto lock = resolved(lockScreenEndRestButton());
    EXPECT_EQ(links(lock), (std::vector<std::string>{"quillet://continueislandrestscreen"}));
    EXPECT_EQ(lock.modifier<UI::Modifiers::AccessibilityLabel>()->label, "End rest");
    auto label = *textView(lock, "End rest");
    EXPECT_EQ(label.modifier<UI::Modifiers::FlexibleFrame>()->options.minWidth, 75);
    EXPECT_EQ(label.modifier<UI::Modifiers::FlexibleFrame>()->options.maxWidth, 104);
    EXPECT_EQ(UI::frameOf(label)->height, 32);
    EXPECT_EQ(label.modifier<UI::Modifiers::Padding>()->insets.leading, 11);

    auto island = resolved(islandEndRestButton());
    EXPECT_EQ(links(island), (std::vector<std::string>{"quillet://continueisland"}));
    EXPECT_FALSE(island.modifier<UI::Modifiers::AccessibilityLabel>());
    EXPECT_EQ(textView(island, "End rest")->modifier<UI::Modifiers::Padding>()->insets.leading, 10);
    // A completed rest still offers the end-rest button, whereas a completed focus leaves the
    // region without links.
    EXPECT_EQ(links(resolved(islandTrailingControls(Phase::restCompleted))),
              (std::vector<std::string>{"quillet://continueisland"}));
    EXPECT_EQ(links(resolved(islandTrailingControls(Phase::focusCompleted))), std::vector<std::string>{});
}

}  // namespace
}  // namespace quillet
