/*
 * Checks how a month task is read with mapper coding, which is more forgiving than a strict
 * reading by type. Absent keys keep the defaults of the struct, and numbers or flags given in
 * another JSON type are converted. The second test also encodes a decoded task and reads it again
 * to show that the written form is stable.
 */
#include "QuilletCore/TaskRulesCore/ZVWidgetMonth33002TaskModel.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/JSONMapping.h"

namespace quillet {
namespace {

using Platform::JSON::Coding;

TEST(ZVWidgetMonth33002TaskModel, MissingKeysGiveTheRecordsDefaults) {
    auto task = Platform::JSON::decode<ZVWidgetMonth33002TaskModel>(std::string(R"({"title": "Run"})"), Coding::mapper);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->title, "Run");
    EXPECT_EQ(task->tasksymbol, "Flag_0");
    EXPECT_EQ(task->repeatType, 0);
    EXPECT_EQ(task->repeatIntervalCount, 1);
    // Minutes counted from midnight: 1320 is 22:00 and 480 is 08:00, so the default range runs
    // overnight. It stays switched off until repeatSkipTimeRangeEnabled is set.
    EXPECT_EQ(task->repeatSkipStartMinuteOfDay, 1320);
    EXPECT_EQ(task->repeatSkipEndMinuteOfDay, 480);
    EXPECT_FALSE(task->repeatSkipTimeRangeEnabled);
    EXPECT_EQ(task->repeatWeekInMonth, std::nullopt);
    EXPECT_EQ(task->taskParentId, 0);
}

// The input mixes types on purpose: repeatType is the text "5" and repeatOnlyWorkDay the number 1.
// It also has a null tasksymbol and a key the model does not know, and none of these may fail the
// decode.
TEST(ZVWidgetMonth33002TaskModel, ReadsTheRepeatRuleByFieldName) {
    auto json = std::string(R"({
        "title": "Water plants", "triggerTime": 1717225200, "createTime": 1717225200123, "taskParentId": 17,
        "repeatType": "5", "repeatIntervalCount": 2, "repeatOnlyWorkDay": 1, "repeatWeeklyString": "2,4",
        "repeatEndType": 2, "repeatEndCounts": 5, "repeatEndDate": 1720000000, "repeatMonthType": 3,
        "repeatLastDay": true, "repeatDayIndex": 31, "repeatWeekInMonth": "local:v1:chinese:4661:8:15:0",
        "repeatSkipTimeRangeEnabled": true, "repeatSkipStartMinuteOfDay": 600, "repeatSkipEndMinuteOfDay": 720,
        "isLocalCalendarEvent": false, "tasksymbol": null, "unknown": {"a": [1]}
    })");
    auto task = Platform::JSON::decode<ZVWidgetMonth33002TaskModel>(json, Coding::mapper);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->triggerTime, 1717225200);
    // Milliseconds do not fit in 32 bits, so this also shows that the full 64-bit value survives.
    EXPECT_EQ(task->createTime, 1717225200123);
    EXPECT_EQ(task->taskParentId, 17);
    EXPECT_EQ(task->repeatType, 5);
    EXPECT_EQ(task->repeatIntervalCount, 2);
    EXPECT_TRUE(task->repeatOnlyWorkDay);
    EXPECT_EQ(task->repeatWeeklyString, "2,4");
    EXPECT_EQ(task->repeatEndType, 2);
    EXPECT_EQ(task->repeatEndCounts, 5);
    EXPECT_EQ(task->repeatEndDate, 1720000000);
    EXPECT_EQ(task->repeatMonthType, 3);
    EXPECT_TRUE(task->repeatLastDay);
    EXPECT_EQ(task->repeatDayIndex, 31);
    EXPECT_EQ(task->repeatWeekInMonth, "local:v1:chinese:4661:8:15:0");
    EXPECT_TRUE(task->repeatSkipTimeRangeEnabled);
    EXPECT_EQ(task->repeatSkipStartMinuteOfDay, 600);
    EXPECT_EQ(task->repeatSkipEndMinuteOfDay, 720);
    // Null acts like a missing key for a member that is not optional, so the default stays.
    EXPECT_EQ(task->tasksymbol, "Flag_0");

    // What the system writes maps back to the same values.
    auto again =
        Platform::JSON::decode<ZVWidgetMonth33002TaskModel>(Platform::JSON::encodeString(*task), Coding::mapper);
    ASSERT_TRUE(again);
    // The model has no operator==, so the two tasks are compared by their encoded text.
    EXPECT_EQ(Platform::JSON::encodeString(*again), Platform::JSON::encodeString(*task));
}

}  // namespace
}  // namespace quillet
