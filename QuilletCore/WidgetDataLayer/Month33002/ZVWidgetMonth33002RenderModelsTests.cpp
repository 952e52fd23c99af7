/*
 * Pins down the JSON forms of the render documents by decoding literal text and comparing encoded
 * text exactly. The tolerant types (task, day and envelope) are shown falling back from key to key
 * and then to defaults, while the final manifest and month are refused as a whole for one bad
 * field. Round trips and a day of the compact projection check that what one side writes the other
 * can read.
 */
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002RenderModels.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002ProjectionModel.h"

namespace quillet {
namespace {

namespace JSON = Platform::JSON;

// Empty when the text is broken or its value is not an object; a bad field alone does not make it
// empty.
std::optional<ZVWidgetMonth33002RenderTask> task(const std::string& json) {
    return JSON::decode<ZVWidgetMonth33002RenderTask>(json, JSON::Coding::keyed);
}

std::optional<ZVWidgetMonth33002RenderDay> day(const std::string& json) {
    return JSON::decode<ZVWidgetMonth33002RenderDay>(json, JSON::Coding::keyed);
}

TEST(ZVWidgetMonth33002RenderTask, ShortKeysThenFullNamesThenDefaults) {
    auto shortOnly = task(R"({"t":"Run","tt":1773568800})");
    ASSERT_TRUE(shortOnly);
    EXPECT_EQ(*shortOnly, (ZVWidgetMonth33002RenderTask{.title = "Run", .triggerTime = 1773568800}));

    // A wrong type under the short key moves the read to the full-name key; a null counts as absent.
    auto fallback = task(R"({"tt":"soon","triggerTime":42,"t":null,"title":"Swim","f":1.5,"isFinish":true})");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->triggerTime, 42);
    EXPECT_EQ(fallback->title, "Swim");
    EXPECT_TRUE(fallback->isFinish);

    // The full name comes first in the text, so the short key wins by rank and not by position.
    auto both = task(R"({"title":"long name","t":"short"})");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->title, "short");

    // With both keys unusable the field keeps its default and the task still decodes: 2.5 is not
    // cut to 2, nor is "3" parsed as 3.
    auto wrongEverywhere = task(R"({"ct":"x","createTime":[1],"i":2.5,"taskIndex":"3"})");
    ASSERT_TRUE(wrongEverywhere);
    EXPECT_EQ(wrongEverywhere->createTime, 0);
    EXPECT_EQ(wrongEverywhere->taskIndex, 0);

    EXPECT_FALSE(task("[1]"));
    EXPECT_FALSE(task(R"({"t":"a",})"));  // broken JSON fails even where the value is not used
    // The malformed array sits under a key that no field reads, and the whole text is still
    // refused.
    EXPECT_FALSE(task(R"({"zz":[1,}]})"));
}

TEST(ZVWidgetMonth33002RenderTask, EncodesOnlyWhatReadersNeed) {
    EXPECT_EQ(JSON::encodeString(ZVWidgetMonth33002RenderTask{}), "{}");
    // The comparison is on text, so it also fixes the key order, which follows the order of the
    // statements in the encoder.
    EXPECT_EQ(JSON::encodeString(ZVWidgetMonth33002RenderTask{.title = "A", .isFinish = true}),
              R"({"t":"A","f":true})");

    // Every field except isFinish differs from its default, so a field lost on the way out or back
    // shows up in the final comparison.
    ZVWidgetMonth33002RenderTask full{.title = "Gym",
                                      .triggerTime = 100,
                                      .createTime = 200,
                                      .isOnlyDay = true,
                                      .categoryName = "Work",
                                      .categoryColor = "#FF0000",
                                      .taskIndex = 3,
                                      .eventID = "e1",
                                      .calendarColor = "#00FF00",
                                      .isLocalCalendarEvent = true,
                                      .dayTotalCount = 7};
    auto json = JSON::encode(full);
    // The first three keys are missing although their fields are set, because the encoder never
    // writes them; "f" is missing because isFinish is false.
    EXPECT_FALSE(json.contains("cn"));
    EXPECT_FALSE(json.contains("i"));
    EXPECT_FALSE(json.contains("dc"));
    EXPECT_FALSE(json.contains("f"));
    auto back = task(json.dump());
    ASSERT_TRUE(back);
    auto expected = full;
    // The three unwritten fields come back as defaults, so they are cleared in the expected value
    // before comparing.
    expected.categoryName.reset();
    expected.taskIndex = 0;
    expected.dayTotalCount = 0;
    EXPECT_EQ(*back, expected);
}

TEST(ZVWidgetMonth33002RenderDay, ListsAreReadWhole) {
    // One task that is not an object makes "t" wrong: "tasks" is read instead, else no tasks.
    auto withFallback = day(R"({"d":"20260315","c":2,"t":[{"t":"a"},7],"tasks":[{"title":"b"}]})");
    ASSERT_TRUE(withFallback);
    ASSERT_EQ(withFallback->tasks.size(), 1u);
    EXPECT_EQ(withFallback->tasks[0].title, "b");

    auto without = day(R"({"d":"20260315","t":[{"t":"a"},7,{"t":"c"}]})");
    ASSERT_TRUE(without);
    // There is no "tasks" to turn to, so the two good tasks are dropped along with the 7; a list
    // is never kept in part.
    EXPECT_TRUE(without->tasks.empty());
    EXPECT_FALSE(day(R"({"d":"20260315","t":[7,{"t":"c"]]})"));  // broken after the wrong element still fails

    // A day of the compact projection reads as a render day.
    ZVWidgetMonth33002DayProjectionModel projected{
        .dayKey = "20260316",
        .totalCount = 5,
        .tasks = {ZVWidgetModel{.title = "Read", .triggerTime = 9, .taskIndex = 4, .tmptriggerTime = 9}}};
    // The projection writes full names, so the day's fields are found through their fallback keys.
    // Its tasks are ZVWidgetModel values; tmptriggerTime has no field in a render task and is left
    // behind.
    auto fromProjection = day(JSON::encodeString(projected));
    ASSERT_TRUE(fromProjection);
    EXPECT_EQ(fromProjection->dayKey, "20260316");
    EXPECT_EQ(fromProjection->totalCount, 5);
    ASSERT_EQ(fromProjection->tasks.size(), 1u);
    EXPECT_EQ(fromProjection->tasks[0],
              (ZVWidgetMonth33002RenderTask{.title = "Read", .triggerTime = 9, .taskIndex = 4}));

    EXPECT_EQ(JSON::encodeString(ZVWidgetMonth33002RenderDay{.dayKey = "20260301"}),
              R"({"d":"20260301","c":0,"t":[]})");
}

TEST(ZVWidgetMonth33002FinalDocuments, EveryShortKeyIsRequired) {
    const std::string manifest = R"({"v":1,"g":"g2","p":"g1","m":["202603"],"s":["all"],"u":10,"l":20})";
    auto decoded = JSON::decode<ZVWidgetMonth33002FinalManifest>(manifest, JSON::Coding::keyed);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->activeGeneration, "g2");
    EXPECT_EQ(decoded->previousGeneration, "g1");
    EXPECT_EQ(decoded->localCalendarUpdateTime, 20);
    EXPECT_EQ(JSON::decode<ZVWidgetMonth33002FinalManifest>(JSON::encodeString(*decoded), JSON::Coding::keyed),
              decoded);

    // In order: "p" missing, "p" null, a fractional "u", a string for the "m" list, and a string
    // for the number "v". Each one alone refuses the whole manifest.
    for (const std::string bad :
         {R"({"v":1,"g":"g2","m":[],"s":[],"u":10,"l":20})", R"({"v":1,"g":"g2","p":null,"m":[],"s":[],"u":10,"l":20})",
          R"({"v":1,"g":"g2","p":"","m":[],"s":[],"u":10.5,"l":20})",
          R"({"v":1,"g":"g2","p":"","m":"202603","s":[],"u":10,"l":20})",
          R"({"v":"1","g":"g2","p":"","m":[],"s":[],"u":10,"l":20})"}) {
        EXPECT_FALSE(JSON::decode<ZVWidgetMonth33002FinalManifest>(bad, JSON::Coding::keyed)) << bad;
    }

    auto month = JSON::decode<ZVWidgetMonth33002FinalMonth>(
        R"({"v":1,"g":"g2","m":"202603","s":"all","d":[{"d":"20260301","c":1,"t":[{"t":"x"}]}]})", JSON::Coding::keyed);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->days.at(0).tasks.at(0).title, "x");
    // The 3 is not an object, and a final month has no second key to try, so the document fails
    // instead of giving an empty list.
    EXPECT_FALSE(JSON::decode<ZVWidgetMonth33002FinalMonth>(R"({"v":1,"g":"g2","m":"202603","s":"all","d":[{},3]})",
                                                            JSON::Coding::keyed));
}

TEST(Month33002RenderProjectionEnvelope, ReadsShortOrFullNameKeys) {
    // Keys of both kinds mix in one document, since each field is looked up on its own: "u" holds
    // text, so updateTime supplies the 7, and the style is present only under its full name.
    auto envelope = JSON::decode<Month33002RenderProjectionEnvelope>(
        R"({"u":"7","updateTime":7,"l":3,"r":"20260301_20260405","styleCacheKey":"all","d":[{"d":"20260301"}]})",
        JSON::Coding::keyed);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->updateTime, 7);
    EXPECT_EQ(envelope->localCalendarUpdateTime, 3);
    EXPECT_EQ(envelope->rangeCacheKey, "20260301_20260405");
    EXPECT_EQ(envelope->styleCacheKey, "all");
    ASSERT_EQ(envelope->days.size(), 1u);

    Month33002RenderProjectionEnvelope written{.updateTime = 1, .rangeCacheKey = "r", .days = {{.dayKey = "d"}}};
    // The envelope and its day leave nothing out: the unset version is written as 0 and the unset
    // style as an empty string.
    EXPECT_EQ(JSON::encodeString(written), R"({"u":1,"l":0,"r":"r","s":"","d":[{"d":"d","c":0,"t":[]}]})");
    EXPECT_FALSE(JSON::decode<Month33002RenderProjectionEnvelope>("[]", JSON::Coding::keyed));
}

}  // namespace
}  // namespace quillet
