/*
 * Pins the JSON form of the live activity's content state and attributes by decoding literal
 * records, checking which fallbacks and clamps apply, and encoding states back. Two helpers carry
 * text through the keyed containers: decoded turns JSON into a state, encoded turns a state into
 * JSON, and the round-trip test chains them. The content-state tests share a fixture whose
 * environment lets them expect the current time to be kNow. Table cases print their JSON or extra
 * keys on failure.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/testwidgetAttributes.h"

#include <gtest/gtest.h>

#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using locktest::kNow;
using Platform::Date;
using Platform::ActivityKit::ClosedDateRange;
using Platform::ActivityKit::DecodingError;
using Platform::ActivityKit::KeyedDecodingContainer;
using Platform::ActivityKit::KeyedEncodingContainer;
using State = testwidgetAttributes::ContentState;
using Phase = ZVFocusLiveActivityPhase;

// Two instants 1500 seconds apart, the length of a 25-minute focus. The JSON literals below repeat
// them as plain numbers, so both places must change together.
constexpr double kA = 1773562800, kB = 1773564300;

State decoded(const std::string& json) {
    return State::decode(KeyedDecodingContainer(json));
}

std::string encoded(const State& state) {
    KeyedEncodingContainer container;
    state.encode(container);
    return container.text();
}

class FocusContentState : public ::testing::Test {
protected:
    // Constructed before each test body, so it is in place when decoding asks for the current
    // time, which happens when a record has no delivery range.
    testing::TestEnvironment test;
};

TEST_F(FocusContentState, AnEmptyRecordDecodesToTheDefaults) {
    auto state = decoded("{}");
    EXPECT_EQ(state.sessionID, std::nullopt);
    EXPECT_EQ(state.taskID, std::nullopt);
    EXPECT_EQ(state.categoryName, std::nullopt);
    EXPECT_EQ(state.activeFocusStartDate, std::nullopt);
    EXPECT_EQ(state.restEndDate, std::nullopt);
    EXPECT_EQ(state.taskTitle, "");
    EXPECT_EQ(state.titleString, "");
    EXPECT_EQ(state.iconName, "islandicon");
    EXPECT_EQ(state.isLandicon, "islandicon");
    EXPECT_EQ(state.phase, Phase::focusing);
    EXPECT_EQ(state.timingMode, ZVFocusTimingMode::timer);
    for (int64_t count : {state.targetFocusSeconds, state.remainingFocusSeconds, state.remainingRestSeconds,
                          state.tomatoType, state.zongTime, state.shengYuTime, state.restRemainingTime}) {
        EXPECT_EQ(count, 0);
    }
    // Without a delivery range both of its ends take the current time. The default phase is
    // focusing and the default mode is timer, so the range's end also fills focusEndDate; that is
    // why this optional has a value while restEndDate has none.
    EXPECT_EQ(state.deliveryTimer, (ClosedDateRange{Date{kNow}, Date{kNow}}));
    EXPECT_EQ(state.focusEndDate, Date{kNow});
}

TEST_F(FocusContentState, ThePhaseFallsBackToTomatoTypeOnlyWithoutAKnownPhaseText) {
    struct Case {
        const char* json;
        Phase phase;
    };
    // A known phase text beats tomatoType, as resting does beside 2. Matching is case-sensitive:
    // "Resting" is unknown, the absent tomatoType counts as 0, and the result is focusing.
    for (const auto& c : std::vector<Case>{
             {R"({"phase": "napping", "tomatoType": 2})", Phase::focusCompleted},
             {R"({"phase": "resting", "tomatoType": 2})", Phase::resting},
             {R"({"tomatoType": 1})", Phase::focusPaused},
             {R"({"tomatoType": 7})", Phase::focusing},
             {R"({"phase": null, "tomatoType": 2})", Phase::focusCompleted},
             {R"({"phase": "restCompleted"})", Phase::restCompleted},
             {R"({"phase": "Resting"})", Phase::focusing},
         }) {
        EXPECT_EQ(decoded(c.json).phase, c.phase) << c.json;
    }
}

TEST_F(FocusContentState, TheDeliveryRangeFillsTheEndOfTheRunningPhaseOnly) {
    const std::string range = R"("deliveryTimer": [1773562800, 1773564300])";
    struct Case {
        std::string extra;
        std::optional<Date> focusEnd;
        std::optional<Date> restEnd;
    };
    // The range's end, kB, goes to focusEndDate for a focusing timer and to restEndDate while
    // resting; a stopwatch or a paused focus gets neither. An explicit end is kept whatever the
    // phase or mode, so 42 and 43 win over kB.
    for (const auto& c : std::vector<Case>{
             {"", Date{kB}, std::nullopt},
             {R"(, "phase": "resting")", std::nullopt, Date{kB}},
             {R"(, "timingMode": "stopwatch")", std::nullopt, std::nullopt},
             {R"(, "phase": "focusPaused")", std::nullopt, std::nullopt},
             {R"(, "focusEndDate": 42, "timingMode": "stopwatch")", Date{42}, std::nullopt},
             {R"(, "focusEndDate": 42, "phase": "resting", "restEndDate": 43)", Date{42}, Date{43}},
         }) {
        SCOPED_TRACE(c.extra);
        auto state = decoded("{" + range + c.extra + "}");
        EXPECT_EQ(state.deliveryTimer, (ClosedDateRange{Date{kA}, Date{kB}}));
        EXPECT_EQ(state.focusEndDate, c.focusEnd);
        EXPECT_EQ(state.restEndDate, c.restEnd);
    }
}

TEST_F(FocusContentState, CountsFallBackToTheOlderFieldsAndAreClampedAtZero) {
    auto state = decoded(R"({"zongTime": 25, "shengYuTime": -5, "restRemainingTime": 90})");
    // The older total is in minutes, so 25 becomes 25 * 60 = 1500, while the two remaining times
    // are copied as seconds.
    EXPECT_EQ(state.targetFocusSeconds, 1500);
    EXPECT_EQ(state.remainingFocusSeconds, 0);
    EXPECT_EQ(state.shengYuTime, -5) << "the older field itself is kept";
    EXPECT_EQ(state.remainingRestSeconds, 90);
    // A present key wins before the clamp: -5 becomes 0, and the older 30 is not consulted.
    EXPECT_EQ(decoded(R"({"remainingFocusSeconds": -5, "shengYuTime": 30})").remainingFocusSeconds, 0);
    EXPECT_EQ(decoded(R"({"targetFocusSeconds": -1, "zongTime": 25})").targetFocusSeconds, 0);
}

TEST_F(FocusContentState, MinutesBeyondTheRangeSaturateInsteadOfOverflowing) {
    auto huge = decoded(R"({"zongTime": 9223372036854775807})");
    EXPECT_EQ(huge.targetFocusSeconds, INT64_MAX);
    EXPECT_EQ(huge.zongTime, INT64_MAX);
    // INT64_MAX is 153722867280912930 * 60 + 7, so that many minutes still fits as
    // 9223372036854775800 and one more saturates. Large negative minutes must end at 0 without
    // wrapping to a positive number.
    EXPECT_EQ(decoded(R"({"zongTime": 153722867280912931})").targetFocusSeconds, INT64_MAX);
    EXPECT_EQ(decoded(R"({"zongTime": 153722867280912930})").targetFocusSeconds, 9223372036854775800);
    EXPECT_EQ(decoded(R"({"zongTime": -9223372036854775807})").targetFocusSeconds, 0);
}

TEST_F(FocusContentState, TitlesAndIconsFallBackOnlyWhenTheirKeysAreMissing) {
    auto fromTask = decoded(R"({"taskTitle": "Read", "titleString": ""})");
    // An empty titleString takes the task title although its key is present, whereas two spaces
    // count as text and stay. An empty iconName also stays, since it selects the hourglass.
    EXPECT_EQ(fromTask.titleString, "Read");
    auto fromOlder = decoded(R"({"titleString": "Write", "isLandicon": "book"})");
    EXPECT_EQ(fromOlder.taskTitle, "Write");
    EXPECT_EQ(fromOlder.iconName, "book");
    auto emptyIcon = decoded(R"({"iconName": "", "isLandicon": "book"})");
    EXPECT_EQ(emptyIcon.iconName, "");
    auto spaces = decoded(R"({"taskTitle": "Read", "titleString": "  "})");
    EXPECT_EQ(spaces.titleString, "  ");
}

TEST_F(FocusContentState, WrongTypesAndUnknownTimingModesFailTheWholeDecoding) {
    // An unknown phase text falls back, but a phase given as a number throws, and so does an
    // unknown timing mode. The swapped delivery pair has the right types and fails on its order
    // alone.
    for (const char* json : {
             R"({"timingMode": "lap"})",
             R"({"timingMode": 1})",
             R"({"phase": 2})",
             R"({"taskTitle": 5})",
             R"({"zongTime": "25"})",
             R"({"remainingFocusSeconds": 1.5})",
             R"({"focusEndDate": "soon"})",
             R"({"deliveryTimer": [1773564300, 1773562800]})",
             R"({"deliveryTimer": 1773564300})",
             R"({"sessionID": {}})",
         }) {
        EXPECT_THROW(decoded(json), DecodingError) << json;
    }
}

TEST_F(FocusContentState, EveryValidStateComesBackFromItsEncoding) {
    State full;
    full.sessionID = "8C1F9B5E";
    full.taskID = "1773302400123";
    full.taskTitle = "Team stand-up";
    full.categoryName = "Work";
    full.phase = Phase::focusPaused;
    full.targetFocusSeconds = 1500;
    full.remainingFocusSeconds = 901;
    full.focusEndDate = Date{kB + 0.25};
    full.timingMode = ZVFocusTimingMode::stopwatch;
    full.activeFocusStartDate = Date{kA};
    full.remainingRestSeconds = 300;
    full.restEndDate = Date{kB};
    full.titleString = "Team stand-up";
    full.isLandicon = "book";
    full.tomatoType = -3;
    // The older fields deliberately disagree with the main ones, here beside a target of 1500
    // seconds. They must survive unclamped and must not leak into main fields whose keys are
    // written.
    full.zongTime = INT64_MIN;
    full.deliveryTimer = {Date{kA}, Date{kB}};
    full.shengYuTime = -5;
    full.restRemainingTime = INT64_MAX;

    for (auto phase :
         {Phase::focusing, Phase::focusPaused, Phase::resting, Phase::restCompleted, Phase::focusCompleted}) {
        // A state as the phone app writes it, and the sparest one, with every optional it can lack absent.
        State written = full;
        written.phase = phase;
        // Decoding still fills one end date for the focusing and resting phases, so those states
        // cannot lack it. The encoded delivery range then keeps the second decoding from asking
        // for the time again.
        State sparest = decoded(R"({"iconName": "", "phase": ")" + std::string(rawValue(phase)) + R"("})");
        for (const State& state : {written, sparest}) {
            SCOPED_TRACE(encoded(state));
            EXPECT_EQ(decoded(encoded(state)), state);
        }
        const auto text = encoded(sparest);
        EXPECT_EQ(text.find("sessionID"), std::string::npos);
        EXPECT_EQ(text.find("null"), std::string::npos);
    }
    // These 61 characters span the first two keys with their values and the third key, which pins
    // the key order and the lack of spaces.
    EXPECT_EQ(encoded(full).substr(0, 61), R"({"sessionID":"8C1F9B5E","taskID":"1773302400123","taskTitle":)");
}

TEST(FocusActivityAttributes, TheNameIsRequired) {
    EXPECT_EQ(testwidgetAttributes::decode(KeyedDecodingContainer(R"({"name": "Focus"})")).name, "Focus");
    EXPECT_THROW(testwidgetAttributes::decode(KeyedDecodingContainer("{}")), DecodingError);
    // Null counts as missing here too, but a missing name throws where the content state would use
    // a default.
    EXPECT_THROW(testwidgetAttributes::decode(KeyedDecodingContainer(R"({"name": null})")), DecodingError);
}

}  // namespace
}  // namespace quillet
