/*
 * Checks which field is reported when a decoded record holds a number outside the 64-bit range.
 * The first test decodes each text, parses the same text again and compares the reported name; the
 * second covers JSON that is absent, broken or reached through a list position.
 */
#include "ZuvoWatch/WatchDataSync/WireNumbers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ZuvoWatch/WatchDataSync/WatchSyncModels.h"

namespace quillet {
namespace {

TEST(WireNumbers, ANumberItsFieldCannotHoldIsFoundWhereverItStands) {
    struct Case {
        const char* json;
        std::optional<std::string> field;
    } cases[] = {
        {R"({"createTime": 1e300})", "createTime"},
        {R"({"createTime": 5, "updateTime": -1e300})", "updateTime"},
        {R"({"createTime": 5, "updateTime": 9223372036854775808})", "updateTime"},
        {R"({"createTime": 5, "updateTime": "1e300"})", "updateTime"},
        {R"({"createTime": 5, "repeatCondition": {"endDate": 1e19}})", "repeatCondition.endDate"},
        // Elements that are no records are left out of a decoded list, so positions count the objects alone.
        {R"({"createTime": 5, "subTaskList": [7, {"index": 1}, {"index": -9.3e18}]})", "subTaskList.index"},
        {R"({"createTime": 5, "mediaList": [{"size": 1e300}]})", "mediaList.size"},
        {R"({"createTime": 5, "createTime": 1e300})", "createTime"},
        {R"({"createTime": 1e300, "createTime": 5})", std::nullopt},
        {R"({"createTime": 9223372036854775807, "updateTime": -9223372036854775808})", std::nullopt},
        {R"({"createTime": 5, "triggerTime": 1.5e3, "title": 1e300, "isFinish": 1e300})", std::nullopt},
    };
    for (const auto& c : cases) {
        auto task = decodeWatchDocument<ZVWatchCacheModel>(c.json);
        ASSERT_TRUE(task) << c.json;
        auto json = nlohmann::json::parse(c.json);
        bool asked = false;
        auto field = fieldBeyondRange(*task, [&] {
            asked = true;
            return &json;
        });
        EXPECT_EQ(field, c.field) << c.json;
        // The row with both limits written out exactly has no field to report, yet its createTime
        // is not 5, so the JSON must have been asked for. In the row with 1e300 followed by 5 the
        // last key wins, and nothing is asked.
        EXPECT_EQ(asked, c.field || task->createTime != 5) << "the JSON is looked at only for an end of a range";
    }
}

TEST(WireNumbers, ARecordWhoseJSONCannotBeFoundIsRefused) {
    ZVWatchCacheModel task;
    // The maximum marks createTime as an extreme; without it the JSON would not be asked for.
    task.createTime = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(fieldBeyondRange(task, [] { return nullptr; }), "createTime");
    PayloadJSON broken("{\"widgetModelArr\": [");
    EXPECT_EQ(broken.at({"widgetModelArr", size_t{0}}), nullptr);
    PayloadJSON payload(R"({"widgetModelArr": [null, {"createTime": 1e300}]})");
    // Position 0 skips the null and finds the object, whose 1e300 is a floating-point number and
    // so no integer.
    ASSERT_NE(payload.at({"widgetModelArr", size_t{0}}), nullptr);
    EXPECT_EQ(fieldBeyondRange(task, [&] { return payload.at({"widgetModelArr", size_t{0}}); }), "createTime");
}

}  // namespace
}  // namespace quillet
