/*
 * Pins down the JSON forms of the completion records: which members are required, which may be
 * absent or null, and how unknown enum texts are read. Most tests build JSON text by hand, decode
 * it with keyed coding and expect either a value or nullopt for the whole record. Encoded output
 * is parsed again with nlohmann::json where the presence of a key matters. The equality of
 * feedback kinds is tested directly, without JSON.
 */
#include "QuilletCore/TaskRulesCore/ZVTaskCompletionRecords.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Platform/Foundation/JSONMapping.h"

namespace quillet {
namespace {

using Platform::JSON::Coding;

// Returns nullopt when the text cannot be read as T, so tests can compare failures and values
// alike.
template <typename T>
std::optional<T> decode(const std::string& json) {
    return Platform::JSON::decode<T>(json, Coding::keyed);
}

// Carries seven of the eight required members and leaves out source. extraMembers is pasted in
// before the closing brace, so it must be empty or start with a comma.
std::string candidateJSON(const std::string& extraMembers) {
    return R"({"candidateIdentifier":"C1","createTime":1700000000123,"parentTaskIdentifier":0,)"
           R"("originalTriggerTime":1700003600,"completionTimestamp":1700001000,"targetIsFinished":true,)"
           R"("localDayIdentifier":"2023-11-14")" +
           extraMembers + "}";
}

TEST(ZVTaskCompletionPendingCandidate, RoundTripsAndLeavesAbsentOptionalsOut) {
    ZVTaskCompletionPendingCandidate candidate{.candidateIdentifier = "C1",
                                               .createTime = 1700000000123,
                                               .originalTriggerTime = 1700003600,
                                               .completionTimestamp = 1700001000,
                                               .targetIsFinished = true,
                                               .localDayIdentifier = "2023-11-14",
                                               .source = ZVTaskCompletionSource::widget};
    auto json = nlohmann::json::parse(Platform::JSON::encodeString(candidate));
    // Eight is the number of required members. parentTaskIdentifier counts although it was not set
    // above, since its default 0 is written; the three empty optionals are not.
    EXPECT_EQ(json.size(), 8u);
    EXPECT_EQ(json["source"], "widget");
    EXPECT_FALSE(json.contains("taskID"));
    EXPECT_FALSE(json.contains("widgetReconciliationState"));

    candidate.taskID = "T-9";
    candidate.widgetReconciliationState = ZVWidgetCompletionReconciliationState::alreadyFinished;
    // false is not the same as absent here: operator== compares the optional itself, so the value
    // has to be written and read back.
    candidate.suppressesPerfectDayFeedback = false;
    EXPECT_EQ(decode<ZVTaskCompletionPendingCandidate>(Platform::JSON::encodeString(candidate)), candidate);
}

// The source is the one enum in a candidate with a fallback, so a text this code does not know
// costs only the source and not the whole completion.
TEST(ZVTaskCompletionPendingCandidate, ReadsAnUnknownSourceAsUnknown) {
    auto candidate = decode<ZVTaskCompletionPendingCandidate>(candidateJSON(R"(,"source":"smartwatchFace")"));
    ASSERT_TRUE(candidate);
    EXPECT_EQ(candidate->source, ZVTaskCompletionSource::unknown);
    // Outside JSON reading an unrecognised text is no source at all.
    EXPECT_EQ(fromRawValue<ZVTaskCompletionSource>("smartwatchFace"), std::nullopt);
    EXPECT_EQ(fromRawValue<ZVTaskCompletionSource>("inAppNotification"), ZVTaskCompletionSource::inAppNotification);
}

TEST(ZVTaskCompletionPendingCandidate, NullTaskIdentifierReadsAsAbsentAndIsNotWrittenBack) {
    auto candidate = decode<ZVTaskCompletionPendingCandidate>(candidateJSON(R"(,"source":"widget","taskID":null)"));
    ASSERT_TRUE(candidate);
    EXPECT_EQ(candidate->taskID, std::nullopt);
    // Null is not preserved: it becomes an empty optional, and an empty optional is left out on
    // writing.
    EXPECT_FALSE(nlohmann::json::parse(Platform::JSON::encodeString(*candidate)).contains("taskID"));
}

// Each entry completes the base object differently. The fallback to unknown covers unrecognised
// text only; a number as source, or no source, still fails the candidate.
TEST(ZVTaskCompletionPendingCandidate, UnreadableCases) {
    const char* cases[] = {
        R"(,"source":"widget","widgetReconciliationState":"reconciled")",  // strict state
        R"(,"source":7)",                                                  // a source that is no text
        R"(,"source":"widget","taskID":12)",                               // wrong type
        "",                                                                // source missing
    };
    for (const char* extra : cases) {
        // The streamed text shows which case failed, since the loop reports them from the same
        // line.
        EXPECT_EQ(decode<ZVTaskCompletionPendingCandidate>(candidateJSON(extra)), std::nullopt) << extra;
    }
    // One unreadable candidate makes the whole list unreadable.
    auto list = "[" + candidateJSON(R"(,"source":"widget")") + "," +
                candidateJSON(R"(,"source":"widget","widgetReconciliationState":"reconciled")") + "]";
    // The first element is valid and would decode alone. The result is still nullopt and not a
    // shortened list, so a caller cannot mistake a damaged list for a complete one.
    EXPECT_EQ(decode<std::vector<ZVTaskCompletionPendingCandidate>>(list), std::nullopt);
}

TEST(ZVTaskCompletionSnapshot, MissingCompletedTodayCountTakesTheCompletedCount) {
    const std::string base =
        R"({"dayStartTimestamp":1,"nextDayStartTimestamp":2,"dayIdentifier":"2024-03-05","eligibleTaskCount":6,)"
        R"("completedTaskCount":4)";
    // The base ends without its closing brace, which the tails supply. An absent key and an
    // explicit null must both fall back to the completed count, 4.
    for (const std::string& tail : {std::string("}"), std::string(R"(,"completedTodayTaskCount":null})")}) {
        auto snapshot = decode<ZVTaskCompletionSnapshot>(base + tail);
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->completedTodayTaskCount, 4);
    }
    auto snapshot = decode<ZVTaskCompletionSnapshot>(base + R"(,"completedTodayTaskCount":2})");
    ASSERT_TRUE(snapshot);
    // A stored value wins over the fallback even when it differs from completedTaskCount: 2 stays
    // 2 beside 4.
    EXPECT_EQ(snapshot->completedTodayTaskCount, 2);
    EXPECT_EQ(nlohmann::json::parse(Platform::JSON::encodeString(*snapshot))["completedTodayTaskCount"], 2);
    // The fallback is for the today count alone; the other missing members make the snapshot
    // unreadable.
    EXPECT_EQ(decode<ZVTaskCompletionSnapshot>(R"({"dayStartTimestamp":1})"), std::nullopt);
}

TEST(ZVTaskCompletionContext, RequiredAndOptionalMembers) {
    const std::string base =
        R"({"taskIdentifier":1,"parentTaskIdentifier":0,"originalTriggerTime":0,"completionTimestamp":5,)"
        R"("targetIsFinished":true,"localDayIdentifier":"2024-03-05","source":"home")";
    // The base has the other required members, so the missing flag alone causes this failure.
    EXPECT_EQ(decode<ZVTaskCompletionContext>(base + "}"), std::nullopt);  // no wasFinishedBefore
    auto context = decode<ZVTaskCompletionContext>(base + R"(,"wasFinishedBefore":false})");
    ASSERT_TRUE(context);
    // An optional count stays empty when absent, which keeps "not known" apart from a count of 0.
    EXPECT_EQ(context->completedTaskCountAfter, std::nullopt);
    EXPECT_EQ(context->source, ZVTaskCompletionSource::home);
}

TEST(ZVAchievementFeedbackKind, Equality) {
    using K = ZVAchievementFeedbackKind;
    EXPECT_NE(K::perfectDay(3, false), K::perfectDay(3, true));
    EXPECT_NE(K::perfectDay(3, false), K::perfectDay(4, false));
    EXPECT_EQ(K::perfectDay(3, true), K::perfectDay(3, true));
    EXPECT_EQ(K::none(), K::none());
    EXPECT_NE(K::none(), K::firstTask());
    // perfectDay(0, false) holds the same count and flag as the defaults in none(), so only the
    // kind tells them apart.
    EXPECT_NE(K::none(), K::perfectDay(0, false));
}

TEST(ZVAchievementFeedbackPresentation, ReadsStrictly) {
    using Presentations = std::vector<ZVAchievementFeedbackPresentation>;
    EXPECT_EQ(
        decode<Presentations>(R"(["deferredUntilHome","none"])"),
        (Presentations{ZVAchievementFeedbackPresentation::deferredUntilHome, ZVAchievementFeedbackPresentation::none}));
    // Unlike the source, a presentation has no fallback value, so one unknown text makes the array
    // unreadable.
    EXPECT_EQ(decode<Presentations>(R"(["later"])"), std::nullopt);
    // A lone enum encodes as a JSON string, quotes included.
    EXPECT_EQ(Platform::JSON::encodeString(ZVAchievementFeedbackPresentation::handledByTodayReview),
              R"("handledByTodayReview")");
}

}  // namespace
}  // namespace quillet
