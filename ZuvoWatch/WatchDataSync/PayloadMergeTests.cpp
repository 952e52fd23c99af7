/*
 * Tests of the merges on a store of their own. A test fills the store with stored tasks, runs a
 * merge on a context or on a payload text, then compares a summary of the store, one
 * "createTime:updateTime:title" per task, and where it matters the reply kept by the manager or
 * the console lines. The full sync answers from the main queue, so the helpers let the environment
 * settle before they read the reply. Batches, broken texts and refused saves are driven through
 * the text entry point, since the store must then hold the whole payload or be unchanged.
 */
#include "ZuvoWatch/WatchDataSync/PayloadMerge.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Foundation/Console.h"
#include "ZuvoWatch/WatchDataSync/WatchTestSupport.h"

namespace quillet {
namespace {

using testing::storedSummary;
using testing::WatchEnvironment;
using testing::wireTask;
using namespace std::chrono_literals;

// The reply of a full sync, as "added: createTimes | updated: createTimes".
std::string replySummary(const std::string& json) {
    // The createTimes keep the order they have in the reply, so a change of that order fails a
    // test too. An empty text, which the manager holds until a sync has answered, is expected to
    // give "not a reply".
    auto reply = decodeWatchDocument<SyncResponseModel>(json);
    if (!reply) return "not a reply";
    std::string out = "added:";
    for (const auto& t : reply->addedTasks) out += " " + std::to_string(t.createTime);
    out += " | updated:";
    for (const auto& t : reply->updatedTasks) out += " " + std::to_string(t.createTime);
    return out;
}

class PayloadMergeTest : public ::testing::Test {
protected:
    // Some tests put a newer environment in place while this one still lives, and the helpers go
    // on calling context() here. They rely on it opening the store that is current at the call.
    WatchEnvironment watch;
    std::shared_ptr<MessageManager> manager = MessageManager::make();

    // Inserts the tasks directly instead of merging them, so a test can store the same createTime
    // twice, which a full sync would sweep away.
    void store(const std::vector<ZVWatchCacheModel>& tasks) {
        auto context = watch.context();
        context->performAndWait([&] {
            for (const auto& wire : tasks) {
                auto task = context->insert<ZVWTaskModel>();
                // applyWireModel leaves createTime to its caller; without this line the stored
                // task could not be matched with its wire task.
                task->set(&ZVWTaskValues::createTime, wire.createTime);
                applyWireModel(wire, *task, *context);
            }
            // The merges under test run on other contexts, which see these tasks only once they
            // are saved.
            context->save();
        });
    }
    std::string fullSync(const std::vector<ZVWatchCacheModel>& tasks) {
        auto context = watch.context();
        // The merge must run on the queue of its context. The call returns when the merge is done,
        // but the reply is still to come from the main queue.
        context->performAndWait([&] { mergeFullSync(tasks, *context, *manager); });
        WatchEnvironment::settle();
        auto reply = manager->syncResponseJSON();
        if (auto decoded = decodeWatchDocument<SyncResponseModel>(reply)) {
            // Encoding the decoded reply must give the same text again, so a change of member
            // order or of how absent fields are written shows up here, even where the createTimes
            // are right.
            EXPECT_EQ(Platform::JSON::encodeString(*decoded), reply) << "the reply is written as the record encodes";
        }
        return replySummary(reply);
    }
    // The full sync of a "processed_data" text; the console lines it wrote.
    std::vector<std::string> fullSyncText(std::string text) {
        // Starts before the merge and is read after settling, so that lines written from the main
        // queue are caught as well.
        Platform::Console::Capture capture;
        decodeAndMergeFullSync(std::move(text), *manager);
        WatchEnvironment::settle();
        return capture.lines();
    }
};

// The list is wrapped in an object under widgetModelArr, which is the document the full sync
// reads; a bare array is refused.
std::string payloadOf(const std::vector<ZVWatchCacheModel>& tasks) {
    return Platform::JSON::encodeString(ZVWatchCacheModelArrModel{tasks});
}

// Only the beginning is compared because the rest of a line may vary, such as the error text after
// a failed save.
bool hasLineBeginning(const std::vector<std::string>& lines, const std::string& beginning) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.starts_with(beginning); });
}

// Each case gives the store before, the payload, the store after and the reply. For createTime 7
// the entries 5, 9 and 3 come in turn: 5 is inserted, 9 is newer and replaces it, 3 is older and
// is left out. The stored 9 is then newer than that last entry, so 7 goes back under updated.
TEST_F(PayloadMergeTest, FullSyncCases) {
    struct Case {
        const char* name;
        std::vector<ZVWatchCacheModel> stored;
        std::vector<ZVWatchCacheModel> payload;
        std::vector<std::string> after;
        std::string reply;
    } cases[] = {
        {"an empty payload changes nothing and offers every stored task back",
         {wireTask(1, 10, "a"), wireTask(2, 10, "b")},
         {},
         {"1:10:a", "2:10:b"},
         "added: 1 2 | updated:"},
        {"createTime 0 is neither stored nor counted",
         {},
         {wireTask(0, 10, "zero"), wireTask(5, 1)},
         {"5:1:task"},
         "added: | updated:"},
        {"the same new createTime twice gives one task, updated only by a newer entry",
         {},
         {wireTask(7, 5, "first"), wireTask(7, 9, "newer"), wireTask(7, 3, "older")},
         {"7:9:newer"},
         "added: | updated: 7"},
        {"an equal updateTime is neither updated nor sent back",
         {wireTask(3, 10, "watch")},
         {wireTask(3, 10, "phone")},
         {"3:10:watch"},
         "added: | updated:"},
        {"a newer stored task keeps its fields and is sent back",
         {wireTask(4, 20, "watch")},
         {wireTask(4, 10, "phone")},
         {"4:20:watch"},
         "added: | updated: 4"},
        {"an older stored task takes the payload",
         {wireTask(6, 1, "watch")},
         {wireTask(6, 2, "phone")},
         {"6:2:phone"},
         "added: | updated:"},
        {"a task the phone no longer lists stays and is offered back",
         {wireTask(8, 1, "kept"), wireTask(9, 1, "listed")},
         {wireTask(9, 1, "listed")},
         {"8:1:kept", "9:1:listed"},
         "added: 8 | updated:"},
    };
    for (const auto& c : cases) {
        WatchEnvironment fresh;  // each case on an empty store
        store(c.stored);
        // The sync runs inside this expectation, so it has to stand before the one that reads the
        // store.
        EXPECT_EQ(fullSync(c.payload), c.reply) << c.name;
        EXPECT_EQ(storedSummary(), c.after) << c.name;
    }
}

TEST_F(PayloadMergeTest, APayloadOfSeveralBatchesMergesAsOneList) {
    // More tasks than one batch merges: a createTime new to the store comes in the first and the last batch, the
    // store holds one task twice, one newer than the payload and one the phone does not list.
    std::vector<ZVWatchCacheModel> stored, payload{wireTask(5000, 2, "first")};
    for (int64_t i = 1; i <= 2500; ++i) {
        // Task 3 is stored with updateTime 9 against 2 in the payload, so it must win; the others
        // hold 1 and take the payload.
        stored.push_back(wireTask(i, i == 3 ? 9 : 1, "old"));
        payload.push_back(wireTask(i, 2, "new"));
    }
    stored.push_back(wireTask(1, 1, "old copy"));
    stored.push_back(wireTask(2600, 1, "watch only"));
    payload.push_back(wireTask(5000, 3, "second"));
    store(stored);

    // 2600 is missing from the payload and 3 is stored newer. 5000 is not sent back: its last
    // entry, 3, equals what is stored, although its first entry was older.
    EXPECT_EQ(fullSync(payload), "added: 2600 | updated: 3");
    auto after = storedSummary();
    // 2,500 listed tasks, 2600 and 5000 make 2,502; the second copy of task 1 is gone. The check
    // stops the test here, since the lines below index into the list. The summary is in createTime
    // order, so up to 2500 a task stands at createTime minus one.
    ASSERT_EQ(after.size(), 2502u) << "one task per createTime";
    EXPECT_EQ(after.front(), "1:2:new");
    EXPECT_EQ(after[2], "3:9:old") << "the newer stored task keeps its fields";
    EXPECT_EQ(after[2499], "2500:2:new");
    EXPECT_EQ(after[2500], "2600:1:watch only");
    EXPECT_EQ(after.back(), "5000:3:second") << "inserted by the first batch, updated by the last";
}

TEST_F(PayloadMergeTest, AFullSyncIsStoredWholeOrNotAtAll) {
    // The store holds 2,000 tasks; the phone sends them newer and 100 more: three batches.
    std::vector<ZVWatchCacheModel> stored, payload;
    for (int64_t i = 1; i <= 2100; ++i) {
        // 1 to 2000 become updates and 2001 to 2100 insertions. The refused createTime has to be
        // among the latter, as the trigger fires on inserts.
        if (i <= 2000) stored.push_back(wireTask(i, 1, "old"));
        payload.push_back(wireTask(i, 2, "new"));
    }
    const std::string text = payloadOf(payload);
    std::vector<std::string> before, after;
    for (const auto& t : stored) before.push_back(std::to_string(t.createTime) + ":1:old");
    for (const auto& t : payload) after.push_back(std::to_string(t.createTime) + ":2:new");
    struct Case {
        const char* name;
        std::optional<int64_t> refused;  // a createTime the store refuses to insert
        std::string text;
        std::vector<std::string> stored;
        std::string line;  // the beginning of a console line that tells
    } cases[] = {
        {"nothing wrong", std::nullopt, text, after, "📥 手机数据同步完成"},
        {"a task the store refuses in the last batch", 2050, text, before, "❌ 数据库保存失败: "},
        {"a document that breaks off after two batches", std::nullopt,
         text.substr(0, text.find("\"createTime\":2050,")), before, "反序列化失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatchEnvironment fresh;
        // The manager keeps the last reply. With one manager for all cases, the answer of the
        // first would still be there when the failing ones are checked for none.
        manager = MessageManager::make();
        store(stored);
        if (c.refused) {
            // The trigger needs the table, so it is added once the store is filled. It aborts the
            // insert of the one createTime and so makes the save fail. The connection closes with
            // this block, before the sync starts.
            SQLite::Database db(persistentContainer()->storeURL().string(), SQLite::OPEN_READWRITE);
            db.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"ZVWTaskModel\" WHEN NEW.\"createTime\" = " +
                    std::to_string(*c.refused) + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        auto lines = fullSyncText(c.text);
        EXPECT_EQ(storedSummary(), c.stored);
        EXPECT_TRUE(hasLineBeginning(lines, c.line));
        // A case whose expected store equals the old one is a failed sync, and only there must the
        // reply be empty.
        EXPECT_EQ(manager->syncResponseJSON().empty(), c.stored == before) << "a failed sync does not answer";
    }
}

// Tasks are merged while the text is still being read, so the hard texts are those whose later
// part changes what the earlier part meant.
TEST_F(PayloadMergeTest, TheTaskListIsReadAsADecodeOfTheWholeTextReadsIt) {
    const std::string one = Platform::JSON::encodeString(wireTask(1, 1, "one"));
    std::string first;  // more tasks than a batch, which a second list replaces after they were merged
    // 1,500 tasks, 100 to 1599, so at least one batch is merged before the second list arrives.
    // None of them may remain in the store afterwards.
    for (int64_t i = 100; i < 1600; ++i)
        first += (first.empty() ? "" : ",") + Platform::JSON::encodeString(wireTask(i, 1));
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> stored;
    } cases[] = {
        {"a byte-order mark first", "\xEF\xBB\xBF" + payloadOf({wireTask(1, 1, "one")}), {"1:1:one"}},
        {"a later list replaces the first",
         "{\"widgetModelArr\":[" + first + "],\"other\":{},\"widgetModelArr\":[" + one + "]}",
         {"1:1:one"}},
        {"a later member that is no list keeps the list",
         "{\"widgetModelArr\":[" + one + "],\"widgetModelArr\":null}",
         {"1:1:one"}},
        {"elements that are no tasks are left out", "{\"widgetModelArr\":[1,\"x\",null," + one + ",[2]]}", {"1:1:one"}},
        {"no list", "{\"count\":1}", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatchEnvironment fresh;
        fullSyncText(c.text);
        EXPECT_EQ(storedSummary(), c.stored);
        // The text with the byte-order mark is left out of this comparison, as it does not begin
        // with the brace.
        if (c.text.starts_with("{")) {
            auto decoded = decodeWatchDocument<ZVWatchCacheModelArrModel>(c.text);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->widgetModelArr.size(), c.stored.size()) << "the whole text decodes to the same tasks";
        }
    }
    // Nothing at all, a document that is not an object, one cut off after a complete task, and two
    // documents in a row. The third has a task ready to merge, yet the store must stay empty.
    for (const auto& text : std::vector<std::string>{"", "[]", "{\"widgetModelArr\":[" + one + ",", "{} {}"}) {
        WatchEnvironment fresh;
        EXPECT_TRUE(hasLineBeginning(fullSyncText(text), "反序列化失败")) << text;
        EXPECT_TRUE(storedSummary().empty()) << text;
    }
}

// Of the three tasks with createTime 1, "five" is older and "second nine" ties with "first nine"
// but comes later in store order. Those two go, which is the 2 in the console line.
TEST_F(PayloadMergeTest, DuplicateSweepKeepsTheFirstNewest) {
    store({wireTask(1, 5, "five"), wireTask(1, 9, "first nine"), wireTask(1, 9, "second nine"), wireTask(2, 1, "b")});
    // Begins after the store is filled, because the lines are compared as a whole.
    Platform::Console::Capture capture;
    auto context = watch.context();
    context->performAndWait([&] { removeDuplicateTasks(*context); });
    EXPECT_EQ(storedSummary(), (std::vector<std::string>{"1:9:first nine", "2:1:b"}));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"🧹 去重完成，已删除 2 个重复任务"}));
}

// Unlike in a full sync, a later entry is ignored even when it is newer: createTime 1 goes from 5
// to 6 and not on to 7, and createTime 2 stays at the 1 it was inserted with.
TEST_F(PayloadMergeTest, IncrementalMergeHandlesTheFirstEntryOfACreateTime) {
    store({wireTask(1, 5, "stored")});
    auto context = watch.context();
    context->performAndWait([&] {
        mergeIncrementalTasks(
            {wireTask(1, 6, "first"), wireTask(1, 7, "second"), wireTask(2, 1, "new"), wireTask(2, 2, "new again")},
            *context);
    });
    EXPECT_EQ(storedSummary(), (std::vector<std::string>{"1:6:first", "2:1:new"}));
}

// An absent field means no change, while a present but empty list means none. The updateTime rises
// from 1 to 2 to 3, since a payload that is not newer would not be applied at all.
TEST_F(PayloadMergeTest, SubtasksAndRepeatConditionsFollowThePresenceOfTheirFields) {
    auto withParts = wireTask(1, 1);
    withParts.subTaskList = {{.subTaskText = "one", .index = 0}, {.subTaskText = std::nullopt, .index = 1}};
    withParts.repeatCondition = ZVWatchCacheRepatModel{.repeatType = 2, .repeatWeeklyString = "2,4"};
    withParts.mediaList = std::vector<ZVWatchCacheMediaBeanModel>(3);
    store({withParts});

    auto read = [&] {
        // A new context for each reading, so the values come from the store. The task is turned
        // into a plain wire model on the queue, and only that copy leaves the block.
        auto context = watch.context();
        std::optional<ZVWatchCacheModel> wire;
        context->performAndWait([&] { wire = makeWireModel(*fetchTask(1, *context)); });
        return *wire;
    };
    auto stored = read();
    ASSERT_EQ(stored.subTaskList->size(), 2u);
    EXPECT_EQ((*stored.subTaskList)[1].subTaskText, "") << "an absent text becomes the empty text";
    EXPECT_EQ(stored.repeatCondition->repeatWeeklyString, "2,4");
    EXPECT_EQ(stored.mediaList->size(), 0u) << "the attachments stay on the phone";

    auto bare = wireTask(1, 2);  // no subtask list, no repeat condition
    fullSync({bare});
    stored = read();
    EXPECT_EQ(stored.subTaskList->size(), 2u) << "an absent list leaves the subtasks";
    ASSERT_TRUE(stored.repeatCondition) << "an absent condition leaves the condition";

    auto emptied = wireTask(1, 3);
    // Makes the list present and empty, which is different from leaving it absent as above.
    emptied.subTaskList.emplace();
    fullSync({emptied});
    EXPECT_TRUE(read().subTaskList->empty()) << "an empty list replaces the set";
    auto context = watch.context();
    // The replaced subtasks only lose their place in the task; their two records can still be
    // fetched.
    EXPECT_EQ(context->fetch(ZVWSubTaskModel::fetchRequest()).size(), 2u) << "replaced subtasks are not deleted";
}

TEST_F(PayloadMergeTest, StoredTaskBecomesTheWireTaskThePhoneExpects) {
    auto wire = wireTask(1, 1, "title");
    wire.URL = "https://example.com";
    wire.position = "ignored";
    // Set to 4 so that the 0 read back shows the merge did not write it.
    wire.taskIndex = 4;
    wire.tplReminderTimeListDone = "1,0";
    store({wire});
    auto context = watch.context();
    context->performAndWait([&] {
        auto task = fetchTask(1, *context);
        // Clears the symbol on the stored task itself, as the default is filled in when the wire
        // task is made. The change is not saved; makeWireModel reads the same object.
        task->set(&ZVWTaskValues::tasksymbol, std::optional<std::string>());
        auto back = makeWireModel(*task);
        EXPECT_EQ(back.URL, "https://example.com");
        EXPECT_EQ(back.taskIndex, 0) << "taskIndex is never written by a merge";
        EXPECT_EQ(back.tasksymbol, "Flag_0") << "a stored task without a symbol is sent with Flag_0";
        EXPECT_EQ(back.position, std::nullopt);
        EXPECT_EQ(back.tplReminderTimeListDone, "1,0");
        auto json = Platform::JSON::encodeString(SyncResponseModel{.addedTasks = {back}, .updatedTasks = {}});
        // An empty list is written as [], whereas an absent field such as position has no key at
        // all.
        EXPECT_NE(json.find("\"mediaList\":[]"), std::string::npos);
        EXPECT_EQ(json.find("position"), std::string::npos);
        EXPECT_NE(json.find("\"URL\":"), std::string::npos);
    });
}

// Work is stored with updateTime 1, meets an equal 1 in the second merge, which does not replace
// it, and takes the colour of the third, whose 5 is newer. Home is inserted by the second merge.
TEST_F(PayloadMergeTest, CategoriesAreKnownByNameAndNamelessOnesSkipped) {
    auto category = [](std::optional<std::string> name, int64_t updateTime, std::string color) {
        return ZVWatchCategoryCacheModel{.categoryName = std::move(name), .color = color, .updateTime = updateTime};
    };
    auto view = persistentContainer()->viewContext();
    view->performAndWait([&] {
        mergeCategories({category("Work", 1, "#111111"), category("", 1, "#222222"), category(std::nullopt, 1, "#3")},
                        *view);
        mergeCategories({category("Work", 1, "#444444"), category("Home", 2, "#555555"), category(std::nullopt, 1, "")},
                        *view);
        mergeCategories({category("Work", 5, "#666666")}, *view);
    });
    // Read through another context than the one merged on, so unsaved changes there would not be
    // found.
    auto stored = watch.context()->fetch(ZVWCategoryModel::fetchRequest());
    ASSERT_EQ(stored.size(), 2u) << "categories without a name are never stored";
    EXPECT_EQ(stored[0]->values().categoryName, "Work");
    EXPECT_EQ(stored[0]->values().color, "#666666") << "replaced only by a newer category";
    EXPECT_EQ(stored[1]->values().categoryName, "Home");
}

}  // namespace
}  // namespace quillet
