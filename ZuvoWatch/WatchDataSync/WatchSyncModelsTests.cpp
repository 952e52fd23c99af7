/*
 * Checks the document types by decoding and encoding small JSON texts: defaults for missing keys,
 * refusal of anything that is not one JSON object, and an unchanged round trip.
 */
#include "ZuvoWatch/WatchDataSync/WatchSyncModels.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(WatchSyncModels, MissingKeysKeepTheDefaults) {
    auto list = decodeWatchDocument<ZVWatchCacheModelArrModel>("{}");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->widgetModelArr.empty());
    auto response = decodeWatchDocument<SyncResponseModel>("{}");
    ASSERT_TRUE(response);
    // An empty object is a valid change set with both lists empty, not a decoding failure.
    EXPECT_EQ(*response, SyncResponseModel{});

    // The first task has a lowercase "url" and a repeat rule with a single key, so unknown keys
    // and nested defaults are tested together; the second has the exact "URL".
    auto tasks = decodeWatchDocument<ZVWatchCacheModelArrModel>(
        R"({"widgetModelArr":[{"title":"a","url":"lower","repeatCondition":{"repeatType":3}},{"URL":"upper"}]})");
    ASSERT_TRUE(tasks);
    ASSERT_EQ(tasks->widgetModelArr.size(), 2u);
    const auto& first = tasks->widgetModelArr[0];
    EXPECT_EQ(first.tasksymbol, "Flag_0");
    EXPECT_EQ(first.createTime, 0);
    EXPECT_EQ(first.URL, std::nullopt) << "only \"URL\" is the link";
    EXPECT_EQ(tasks->widgetModelArr[1].URL, "upper");
    ASSERT_TRUE(first.repeatCondition);
    EXPECT_EQ(first.repeatCondition->intervalCount, 1);
    EXPECT_EQ(first.repeatCondition->endCounts, 2);
    EXPECT_EQ(first.repeatCondition->skipStartMinuteOfDay, 1320);
    EXPECT_EQ(first.repeatCondition->skipEndMinuteOfDay, 480);
    // The missing text reads as empty and not as unset.
    EXPECT_EQ(first.repeatCondition->weekInMonth, "");
}

TEST(WatchSyncModels, DocumentsThatAreNotObjectsAreRefused) {
    // Covers no text at all, arrays, a bare string, an object cut off midway, and a complete
    // object followed by a second one.
    for (const char* text : {"", "[]", "[{}]", "\"text\"", "{\"widgetModelArr\":[", "{} {}"}) {
        EXPECT_FALSE(decodeWatchDocument<ZVWatchCacheModelArrModel>(text)) << text;
    }
}

TEST(WatchSyncModels, EncodingIsCompactAndRoundTrips) {
    ZVWatchCacheModel task;
    task.title = "Buy \"milk\"";
    task.createTime = 1773568800123;
    task.subTaskList =
        std::vector<ZVWatchCacheSubTaskModel>{{.subTaskText = "one", .isSubTaskFinish = true, .index = 2}};
    // An empty list that is set must come back as set; if it were dropped like an unset one, the
    // final comparison would fail.
    task.mediaList.emplace();
    SyncResponseModel response{.addedTasks = {task}, .updatedTasks = {}};
    auto json = Platform::JSON::encodeString(response);
    // Finds the first space in the whole text, which must directly follow the three letters of
    // "Buy".
    EXPECT_EQ(json.find(' '), json.find("Buy") + 3) << "no pretty printing: the only space is the title's";
    EXPECT_EQ(json.find("position"), std::string::npos) << "optional fields without a value are left out";
    EXPECT_EQ(decodeWatchDocument<SyncResponseModel>(json), response);
}

}  // namespace
}  // namespace quillet
