/*
 * Pins down how parseTaskDocument turns JSON text into task documents and how an encoded document
 * reads back. Bad input has two levels: a wrong version or broken JSON makes the whole document
 * unreadable, while a bad value inside a readable one costs only that field, row or count. The
 * tests also fix which of a row's two trigger times places its occurrence. Each test builds its
 * own input and shares no state with the others.
 */
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(ZVWidgetModel, MissingKeysGiveTheRecordDefaults) {
    auto document = parseTaskDocument(R"({"schemaVersion":3,"widgetModelArr":[{},{"title":"A","createTime":7}]})");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->widgetModelArr.size(), 2u);
    // An empty object still counts as a row and equals a default-constructed one, so the defaults
    // live in the struct's initialisers.
    EXPECT_EQ(document->widgetModelArr[0], ZVWidgetModel{});
    const auto& row = document->widgetModelArr[1];
    EXPECT_EQ(row.title, "A");
    EXPECT_EQ(row.createTime, 7);
    EXPECT_EQ(row.tasksymbol, "Flag_0");
    // An absent repeatType stays unset rather than becoming 0, which the round-trip test below
    // treats as a value of its own.
    EXPECT_FALSE(row.repeatType);
    EXPECT_FALSE(row.categoryName);
    EXPECT_TRUE(document->dayTotalCounts.empty());
}

// The numbers 1 to 8 run through triggerTime, createTime, finishTime, updateTime, taskIndex,
// taskType, tmptriggerTime and dayTotalCount, so two swapped keys among them fail the comparison.
TEST(ZVWidgetModel, EveryFieldReadsFromItsOwnKey) {
    auto document = parseTaskDocument(R"({"schemaVersion":3,"widgetModelArr":[{
        "title":"T","triggerTime":1,"createTime":2,"finishTime":3,"updateTime":4,"isFinish":true,"isOnlyDay":true,
        "categoryName":"Work","categoryColor":"#1479FF","taskIndex":5,"taskType":6,"tplIdentify":"tpl",
        "tmptriggerTime":7,"tasksymbol":"Flag_2","eventID":"E","calendarColor":"#FF0000","isPriority":true,
        "isLocalCalendarEvent":true,"dayTotalCount":8,"repeatType":2}],
        "dayTotalCounts":{"20260315":4},"dayCompletedCounts":{"20260315":1}})");
    ASSERT_TRUE(document);
    ZVWidgetModel expected{.title = "T",
                           .triggerTime = 1,
                           .createTime = 2,
                           .finishTime = 3,
                           .updateTime = 4,
                           .isFinish = true,
                           .isOnlyDay = true,
                           .categoryName = "Work",
                           .categoryColor = "#1479FF",
                           .taskIndex = 5,
                           .taskType = 6,
                           .tplIdentify = "tpl",
                           .tmptriggerTime = 7,
                           .tasksymbol = "Flag_2",
                           .eventID = "E",
                           .calendarColor = "#FF0000",
                           .isPriority = true,
                           .isLocalCalendarEvent = true,
                           .dayTotalCount = 8,
                           .repeatType = 2};
    ASSERT_EQ(document->widgetModelArr.size(), 1u);
    EXPECT_EQ(document->widgetModelArr[0], expected);
    // The two maps hold different counts for the same day, 4 and 1, so reading one key into both
    // would show.
    EXPECT_EQ(document->dayTotalCounts, (std::map<std::string, int64_t>{{"20260315", 4}}));
    EXPECT_EQ(document->dayCompletedCounts, (std::map<std::string, int64_t>{{"20260315", 1}}));
}

TEST(ZVWidgetModel, OnlySchemaVersionThreeIsRead) {
    // The version must be present and come to 3; the string "3" converts and passes, while null,
    // "three", 2 and 4 do not. A missing widgetModelArr is allowed. The unreadable rest covers a
    // root that is no object, truncated text, an invalid UTF-8 sequence (\xc3 needs a continuation
    // byte, and \x28 is none), a second value after the first, and empty text.
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"({"schemaVersion":3,"widgetModelArr":[]})", true},
        {R"({"schemaVersion":3})", true},
        {R"({"schemaVersion":"3","widgetModelArr":[]})", true},
        {R"({"widgetModelArr":[{"title":"A"}]})", false},
        {R"({"schemaVersion":2,"widgetModelArr":[{"title":"A"}]})", false},
        {R"({"schemaVersion":4,"widgetModelArr":[{"title":"A"}]})", false},
        {R"({"schemaVersion":null,"widgetModelArr":[]})", false},
        {R"({"schemaVersion":"three","widgetModelArr":[]})", false},
        {R"([{"schemaVersion":3}])", false},
        {R"("schemaVersion")", false},
        {R"({"schemaVersion":3,"widgetModelArr":[)", false},
        {"{\"schemaVersion\":3,\"widgetModelArr\":[{\"title\":\"\xc3\x28\"}]}", false},
        {R"({"schemaVersion":3}{"schemaVersion":3})", false},
        {"", false},
    };
    for (const auto& [json, readable] : cases) {
        EXPECT_EQ(parseTaskDocument(json).has_value(), readable) << json;
    }
    // A document without rows is a result with an empty list, which callers can tell from an
    // unreadable one, where there is no result at all.
    auto empty = parseTaskDocument(R"({"schemaVersion":3,"widgetModelArr":[]})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->widgetModelArr.empty());
}

TEST(ZVWidgetModel, WrongTypedValuesConvertOrKeepTheirDefaults) {
    // Convertible values are converted: 42 becomes "42", a string of digits becomes a number and 1
    // becomes true. Null, "x" and {} leave their fields at the defaults.
    auto document = parseTaskDocument(R"({"schemaVersion":3,"widgetModelArr":[
        {"title":42,"triggerTime":"1773568800","isFinish":1,"tasksymbol":null,"repeatType":"x","taskIndex":{}},
        "not a row"],
        "dayTotalCounts":{"20260315":"4","20260316":"many"}})");
    ASSERT_TRUE(document);
    // The string element is dropped without taking the row before it along, so the list has one
    // entry, not two.
    ASSERT_EQ(document->widgetModelArr.size(), 1u);
    const auto& row = document->widgetModelArr[0];
    EXPECT_EQ(row.title, "42");
    EXPECT_EQ(row.triggerTime, 1773568800);
    EXPECT_TRUE(row.isFinish);
    EXPECT_EQ(row.tasksymbol, "Flag_0");
    EXPECT_FALSE(row.repeatType);
    EXPECT_EQ(row.taskIndex, 0);
    // The same holds in the count maps: "4" converts, while the "many" entry disappears instead of
    // counting as 0.
    EXPECT_EQ(document->dayTotalCounts, (std::map<std::string, int64_t>{{"20260315", 4}}));
}

TEST(ZVWidgetModel, OccurrenceIsAtTmptriggerTimeWhenSet) {
    EXPECT_EQ((ZVWidgetModel{.triggerTime = 100}).effectiveTime(), 100);
    // A positive tmptriggerTime wins whether it lies before or after triggerTime; it is not a
    // minimum or maximum of the two.
    EXPECT_EQ((ZVWidgetModel{.triggerTime = 100, .tmptriggerTime = 50}).effectiveTime(), 50);
    EXPECT_EQ((ZVWidgetModel{.triggerTime = 100, .tmptriggerTime = 500}).effectiveTime(), 500);
    // A negative value counts as unset, like 0, so triggerTime applies.
    EXPECT_EQ((ZVWidgetModel{.triggerTime = 100, .tmptriggerTime = -5}).effectiveTime(), 100);
}

// The values are chosen for what a round trip could lose: quotes and an emoji, a createTime beyond
// 32 bits, and a day count of 0. An empty categoryName and a repeatType of 0 must come back set,
// and an empty tasksymbol must not turn into "Flag_0".
TEST(ZVWidgetModel, WrittenDocumentParsesBackToTheSameValues) {
    ZVWidgetArrModel document{
        .schemaVersion = 3,
        .widgetModelArr = {ZVWidgetModel{.title = "Tea \"oolong\" 🍵",
                                         .triggerTime = 1773568800,
                                         .createTime = 1773000000123,
                                         .categoryName = "",
                                         .repeatType = 0},
                           ZVWidgetModel{}, ZVWidgetModel{.isFinish = true, .tasksymbol = "", .eventID = "E1"}},
        .dayTotalCounts = {{"20260315", 3}, {"20260316", 0}},
        .dayCompletedCounts = {{"20260315", 1}}};
    std::string text = Platform::JSON::encodeString(document);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // No row sets tplIdentify, so its key has to be left out of the text.
    EXPECT_EQ(text.find("\"tplIdentify\""), std::string::npos);
    EXPECT_EQ(parseTaskDocument(text), document);
}

}  // namespace
}  // namespace quillet
