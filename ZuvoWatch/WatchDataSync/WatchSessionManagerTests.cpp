/*
 * Feeds a session manager the dictionaries the phone app sends and checks what becomes of them:
 * records in the store, settings, console lines, refreshes and the replies that reach the phone.
 * On the fixture, a transfer goes through receive(), which settles before the test reads any
 * result. Stored tasks are compared as createTime:updateTime:title texts, so "1:2:x" is task 1 in
 * state 2. Refused input is recognised by its console line, and those Chinese texts are matched
 * literally. The phone's side starts out disconnected; a test that needs delivery calls connect()
 * and then waits for the user infos.
 */
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"

#include <gtest/gtest.h>

#include <atomic>

#include "Platform/Foundation/ByteOrderMark.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "ZuvoWatch/WatchDataSync/Base64.h"
#include "ZuvoWatch/WatchDataSync/PayloadMerge.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchDataSync/WatchTestSupport.h"

namespace quillet {
namespace {

using Platform::Connectivity::Dictionary;
using Platform::Connectivity::testing::Handoff;
using testing::storedSummary;
using testing::WatchEnvironment;
using testing::wireTask;
using namespace std::chrono_literals;

// Wraps the tasks in the full sync's document, so the text is what a "processed_data" entry or the
// joined chunks must hold.
std::string sessionPayloadOf(const std::vector<ZVWatchCacheModel>& tasks) {
    ZVWatchCacheModelArrModel document{tasks};
    return Platform::JSON::encodeString(document);
}

// The chunk transfers of a text cut into count slices.
std::vector<Dictionary> chunksOf(const std::string& text, int64_t count) {
    std::vector<Dictionary> out;
    // Rounded up, so count slices cover the whole text: 10 bytes in 3 chunks give a size of 4 and
    // slices of 4, 4 and 2.
    size_t size = (text.size() + count - 1) / count;
    for (int64_t i = 0; i < count; ++i) {
        // The start is capped at the text's end because substr throws beyond it. With 5 bytes in 4
        // chunks the size is 2 and the last start would be 6; capped to 5, it yields an empty
        // chunk and the count still holds.
        out.push_back({{"is_chunked", true},
                       {"chunk_data", Base64::encode(text.substr(std::min(text.size(), i * size), size))},
                       {"chunk_index", i},
                       {"total_chunks", count}});
    }
    return out;
}

// Member order matters here: the environment is built first so that make() finds its session, and
// it is destroyed last, after the manager. The counter precedes the observer token because the
// observer's lambda increments it.
class WatchSessionManagerTest : public ::testing::Test {
protected:
    WatchEnvironment watch;
    std::shared_ptr<WatchSessionManager> manager = WatchSessionManager::make();
    // Atomic, so a notification posted from another thread can be counted while the test thread
    // reads the value.
    std::atomic<int> refreshes = 0;
    Platform::NotificationCenter::Token token = Platform::NotificationCenter::defaultCenter().addObserver(
        kRefreshContentViewNotification, [this] { ++refreshes; });

    // Pending work is settled first and the observer removed next, both while the counter still
    // exists; a refresh arriving later would otherwise increment a destroyed member.
    ~WatchSessionManagerTest() override {
        WatchEnvironment::settle();
        Platform::NotificationCenter::defaultCenter().removeObserver(token);
    }

    // Settling after each transfer keeps the effects of two consecutive calls apart, so the order
    // of console lines and refreshes follows the order of the calls.
    void receive(const Dictionary& userInfo) {
        manager->handleUserInfo(userInfo);
        WatchEnvironment::settle();
    }
};

TEST(WatchSessionManagerDescription, APayloadIsDescribedInAFewHundredBytesAtMost) {
    EXPECT_EQ(describeDictionary({}), "{}");
    // A true is described as 1, the same as the integer 1, and texts appear without quotes.
    EXPECT_EQ(describeDictionary({{"a", int64_t{1}}, {"b", Platform::PropertyValue::Array{true, std::string("x")}}}),
              "{ a = 1; b = (1, x); }");
    // A million values: the description stops at 300 bytes, marked, without walking the rest.
    auto cut = describeDictionary({{"flags", Platform::PropertyValue::Array(1000000, true)}});
    // rfind with position 0 can match only at the start, so this is a prefix check that does not
    // search the whole text.
    EXPECT_EQ(cut.rfind("{ flags = (1, 1, 1", 0), 0u);
    // The mark comes on top of the limit: 300 bytes of ASCII and the 3 bytes of the ellipsis in
    // UTF-8 make 303.
    EXPECT_EQ(cut.size(), 300 + std::string("…").size());
    EXPECT_TRUE(cut.ends_with("…"));
    // Cut at a character's start: the 300th byte falls inside the 37th "任务" (3 bytes a character).
    std::string expected = "{ t = (任务";
    // The opening takes 7 bytes and the first word 6, making 13; 35 more words at 8 bytes each
    // bring it to 293. The separator and one more character reach 298, and the next character
    // would end at 301, so the cut falls before it.
    for (int i = 1; i < 36; ++i) expected += ", 任务";
    expected += ", 任…";
    EXPECT_EQ(describeDictionary({{"t", Platform::PropertyValue::Array(200, std::string("任务"))}}), expected);
}

TEST_F(WatchSessionManagerTest, ChunksOfOneTransferAreJoinedInOrder) {
    auto text = sessionPayloadOf({wireTask(1, 1, "one"), wireTask(2, 1, "two"), wireTask(3, 1, "three")});
    auto chunks = chunksOf(text, 3);
    receive(chunks[0]);
    receive(chunks[1]);
    // Two of three chunks store nothing: a payload is merged only once its last chunk is in.
    EXPECT_TRUE(storedSummary().empty());
    receive(chunks[2]);
    EXPECT_EQ(storedSummary(), (std::vector<std::string>{"1:1:one", "2:1:two", "3:1:three"}));
    EXPECT_EQ(refreshes, 3) << "a refresh after every well-formed chunk, none of the full sync's own";
}

// Transfers of one task with titles of one length, cut into chunks: a payload joined from the chunks of two of
// them would store a title the phone never sent.
TEST(WatchSessionManagerChunks, OnlyTheChunksOfOneTransferInOrderMakeAPayload) {
    // Equal title lengths and one-digit times make both texts equally long, so they are cut at the
    // same offset. The head of one followed by the tail of the other would be valid JSON, and only
    // the sequence check can keep it out.
    auto older = chunksOf(sessionPayloadOf({wireTask(1, 1, std::string(40, 'o'))}), 2);
    auto newer = chunksOf(sessionPayloadOf({wireTask(1, 2, std::string(40, 'n'))}), 2);
    auto three = chunksOf(sessionPayloadOf({wireTask(1, 3, std::string(40, 't'))}), 3);
    // Index 5 of a total of 2, with the data and total of a chunk that would otherwise fit.
    Dictionary beyond = newer[1];
    beyond["chunk_index"] = int64_t{5};
    // The middle chunk with its index and total intact, so nothing but the data is at fault.
    Dictionary notBase64 = three[1];
    notBase64["chunk_data"] = std::string("not base64!");
    const std::string restart = "⚠️ 新的分片传输开始", outOfSequence = "❌ 分片顺序错误";
    const std::string sent = "1:2:" + std::string(40, 'n');
    // A refused chunk also discards what was gathered so far. In "a chunk before its turn", chunk
    // 2 arrives when 1 is due; chunk 1 then follows and is refused as well, although it would have
    // fitted had chunk 0 been kept. Chunk 0 alone can start again, and it logs the restart line
    // only when it replaces an unfinished payload, which is why the first case expects none.
    struct Case {
        const char* name;
        std::vector<Dictionary> chunks;
        std::vector<std::string> stored;
        std::vector<std::string> lines;  // the beginnings of the chunk lines, in order
    } cases[] = {
        {"the tail of a lost transfer, then a whole one of the same size",
         {older[1], newer[0], newer[1]},
         {sent},
         {outOfSequence}},
        {"chunk 0 drops the unfinished payload", {older[0], newer[0], newer[1]}, {sent}, {restart}},
        {"a chunk before its turn", {three[0], three[2], three[1]}, {}, {outOfSequence, outOfSequence}},
        {"a chunk twice", {three[0], three[1], three[1], three[2]}, {}, {outOfSequence, outOfSequence}},
        {"a chunk of another total",
         {three[0], newer[1], three[1], three[2]},
         {},
         {outOfSequence, outOfSequence, outOfSequence}},
        {"an index beyond the total", {newer[0], beyond, newer[1]}, {}, {outOfSequence, outOfSequence}},
        {"data that is not Base64 leaves a gap", {three[0], notBase64, three[2]}, {}, {outOfSequence}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own environment and manager, so a task stored by one case cannot
        // satisfy the next.
        WatchEnvironment watch;
        auto manager = WatchSessionManager::make();
        Platform::Console::Capture capture;
        // Chunks are handed over back to back and settled once at the end, so sequencing has to
        // hold without a pause between them.
        for (const auto& chunk : c.chunks) manager->handleUserInfo(chunk);
        WatchEnvironment::settle();
        EXPECT_EQ(storedSummary(), c.stored);
        std::vector<std::string> lines;
        for (const auto& line : capture.lines()) {
            // Other console output is skipped, and each match is reduced to its known beginning,
            // so details later in the line do not affect the comparison.
            for (const auto& beginning : {restart, outOfSequence}) {
                if (line.starts_with(beginning)) lines.push_back(beginning);
            }
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(WatchSessionManagerTest, AnUndecodableFirstChunkCompletesNothing) {
    Platform::Console::Capture capture;
    // Index 0 of a total of 1 is both first and last. If the failed chunk were counted as
    // received, the transfer would be complete with an empty text, and decoding that would log the
    // failure line.
    receive({{"is_chunked", true},
             {"chunk_data", std::string("@@@")},
             {"chunk_index", int64_t{0}},
             {"total_chunks", int64_t{1}}});
    for (const auto& line : capture.lines()) EXPECT_FALSE(line.starts_with("反序列化失败")) << "no empty payload";
    // The chunk has all its fields in the right types, so it still brings its refresh although its
    // data is unusable.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(WatchSessionManagerTest, ChunksThatReachTheAppsTwoManagersAreJoinedWhole) {
    // At launch the app's own manager and then the shared one are the session's delegate.
    auto chunks = chunksOf(sessionPayloadOf({wireTask(1, 1, "one"), wireTask(2, 1, "two")}), 2);
    // The second manager receives only the tail. That the tasks are stored shows that the gathered
    // chunks are shared between managers and not held by one of them.
    auto other = WatchSessionManager::make();
    receive(chunks[0]);
    other->handleUserInfo(chunks[1]);
    WatchEnvironment::settle();
    EXPECT_EQ(storedSummary(), (std::vector<std::string>{"1:1:one", "2:1:two"}));
}

TEST_F(WatchSessionManagerTest, DispatchActsOnTheFirstRecognisedKeyOnly) {
    auto defaults = watchStandardDefaults();
    Platform::Console::Capture capture;
    // Nine transfers follow. The second and fourth succeed; the other seven account for the seven
    // expected lines, in this order. This first one lacks its data and total.
    receive({{"is_chunked", true}, {"chunk_index", int64_t{0}}});
    receive({{"processed_data", sessionPayloadOf({wireTask(1, 1)})}, {"currentTimeFormat", int64_t{1}}});
    receive({{"currentDateFormat", std::string("1")}});
    // Both entries are valid settings, so the date format staying unset below shows that dispatch
    // ended at the time format.
    receive({{"currentTimeFormat", int64_t{2}}, {"currentDateFormat", int64_t{1}}});
    // A boolean does not pass for an integer, so a recognised key with this value is reported as
    // unknown data.
    receive({{"CurrentSortType", true}});
    receive({{"message", std::string("hello")}});
    receive({{"PHONE_UPDATETASK", std::string("{}")}, {"extra", int64_t{1}}});
    // The document itself is well formed, but createTime 0 means no identity, which leaves nothing
    // to merge.
    receive({{"PHONE_UPDATETASK", Platform::JSON::encodeString(SyncResponseModel{.addedTasks = {wireTask(0, 1)}})}});
    // Valid JSON, but an array and not an object, so decoding refuses it.
    receive({{"processed_data_category", std::string("[1]")}});

    EXPECT_EQ(storedSummary(), (std::vector<std::string>{"1:1:task"}));
    EXPECT_EQ(defaults->integer("currentTimeFormat"), 2);
    EXPECT_EQ(defaults->object("currentDateFormat"), std::nullopt) << "a text is not a setting";
    EXPECT_EQ(manager->currentTimeFormat(), 2);
    std::vector<std::string> expected = {
        "❌ 分片数据格式错误",
        "⚠️ 收到未知类型数据: currentDateFormat",
        "⚠️ 收到未知类型数据: CurrentSortType",
        "⚠️ 收到未知类型数据: message",
        "❌ 数据格式错误",
        "⚠️ 无有效同步数据",
        "反序列化失败",
    };
    auto lines = capture.lines();
    std::vector<std::string> outcomes;
    // Whole lines are compared and repeats are kept, so an outcome logged twice or out of turn
    // fails the test.
    for (const auto& line : lines) {
        for (const auto& e : expected) {
            if (line == e) outcomes.push_back(line);
        }
    }
    EXPECT_EQ(outcomes, expected);
    EXPECT_EQ(refreshes, 8) << "every transfer but the malformed chunk refreshes";
}

TEST_F(WatchSessionManagerTest, IncrementalUpdatesAndCategoriesReachTheStore) {
    // The store starts empty, so task 2 is an update to a task the watch does not have; it is
    // expected to be inserted and not dropped.
    receive({{"PHONE_UPDATETASK",
              Platform::JSON::encodeString(SyncResponseModel{.addedTasks = {wireTask(1, 1, "added")},
                                                             .updatedTasks = {wireTask(2, 1, "updated")}})}});
    EXPECT_EQ(storedSummary(), (std::vector<std::string>{"1:1:added", "2:1:updated"}));
    receive({{"processed_data_category", std::string(R"({"widgetModelArr":[{"categoryName":"Work"}]})")}});
    EXPECT_EQ(watch.context()->fetch(ZVWCategoryModel::fetchRequest()).size(), 1u);
}

// The phone may put a byte-order mark before a payload's text: a chunked full sync, an update and a category list
// each land as without it.
TEST_F(WatchSessionManagerTest, PayloadsWithAByteOrderMarkLandAsWithoutIt) {
    const std::string mark(Platform::kByteOrderMark);
    // The mark is added before cutting, so it travels inside the first chunk's Base64 data and
    // shows up only at the start of the joined text.
    for (const auto& chunk : chunksOf(mark + sessionPayloadOf({wireTask(1, 1, "synced")}), 2)) receive(chunk);
    receive({{"PHONE_UPDATETASK",
              mark + Platform::JSON::encodeString(SyncResponseModel{.addedTasks = {wireTask(2, 1, "added")}})}});
    receive({{"processed_data_category", mark + R"({"widgetModelArr":[{"categoryName":"Work"}]})"}});
    EXPECT_EQ(storedSummary(), (std::vector<std::string>{"1:1:synced", "2:1:added"}));
    auto categories = watch.context()->fetch(ZVWCategoryModel::fetchRequest());
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0]->values().categoryName, "Work");
}

TEST_F(WatchSessionManagerTest, ARecordWithANumberItsFieldCannotHoldIsRefusedAndTheRestMerged) {
    Platform::Console::Capture capture;
    // 1e300 is far beyond a 64-bit integer. One such number costs the whole record but not its
    // neighbours: the first and third tasks are refused, the third for a field nested in its
    // repeat rule, and "kept" is stored.
    receive({{"processed_data", std::string(R"({"widgetModelArr":[{"createTime":1e300,"title":"huge"},
        {"createTime":1,"updateTime":1,"title":"kept"},{"createTime":2,"repeatCondition":{"endDate":-1e300}}]})")}});
    // The refused update concerns a task already stored, which must stay as it was, at updateTime
    // 1. The added task in the same document still lands.
    receive({{"PHONE_UPDATETASK", std::string(R"({"addedTasks":[{"createTime":3,"updateTime":1,"title":"added"}],
        "updatedTasks":[{"createTime":1,"updateTime":1e300,"title":"forever"}]})")}});
    receive(
        {{"processed_data_category",
          std::string(R"({"widgetModelArr":[{"categoryName":"Work","updateTime":1e300},{"categoryName":"Home"}]})")}});

    EXPECT_EQ(storedSummary(), (std::vector<std::string>{"1:1:kept", "3:1:added"}));
    auto categories = watch.context()->fetch(ZVWCategoryModel::fetchRequest());
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0]->values().categoryName, "Home");
    std::vector<std::string> refusals;
    for (const auto& line : capture.lines()) {
        // Each refusal names the field and then the record, by createTime or category name. The
        // first has no record part because createTime itself is the unusable number.
        if (line.starts_with("❌") && line.find("超出字段范围") != std::string::npos) refusals.push_back(line);
    }
    EXPECT_EQ(refusals, (std::vector<std::string>{
                            "❌ 任务数值超出字段范围，已拒收: createTime",
                            "❌ 任务数值超出字段范围，已拒收: repeatCondition.endDate（createTime 2）",
                            "❌ 任务数值超出字段范围，已拒收: updateTime（createTime 1）",
                            "❌ 分类数值超出字段范围，已拒收: updateTime（Work）",
                        }));
}

TEST_F(WatchSessionManagerTest, FullSyncReplyReachesThePhone) {
    // The sync runs before the phone is connected, so the reply has to be kept until connect().
    receive({{"processed_data", sessionPayloadOf({wireTask(1, 1)})}});
    watch.connect();
    auto received = watch.phone->waitForUserInfos(1);
    ASSERT_EQ(received.size(), 1u);
    // After the sync both sides hold the same task, so the reply has nothing to report; both lists
    // are still written, as empty arrays.
    EXPECT_EQ(*received[0].at("WATCH_UPDATETASK").get<std::string>(), R"({"addedTasks":[],"updatedTasks":[]})");
    EXPECT_EQ(manager->messageManager()->syncResponseJSON(), R"({"addedTasks":[],"updatedTasks":[]})");
}

TEST_F(WatchSessionManagerTest, EditsMadeWhileThePhoneIsAwayArriveInOrderOnceItConnects) {
    receive({{"processed_data", sessionPayloadOf({wireTask(1, 1, "a"), wireTask(2, 1, "b"), wireTask(3, 1, "c")})}});
    auto context = watch.context();
    context->performAndWait([&] {
        // Neither ascending nor descending, so delivery sorted by createTime would not pass for
        // delivery in order of editing.
        for (int64_t createTime : {3, 1, 2}) {
            auto task = fetchTask(createTime, *context);
            task->set(&ZVWTaskValues::isFinish, true);
            // Each change is saved before it is announced to the phone.
            context->save();
            syncUpdatedTaskToPhone(*task);
        }
        auto added = context->insert<ZVWTaskModel>();
        // The new task needs a createTime before it is sent, since a task without one is ignored
        // by a merge.
        added->set(&ZVWTaskValues::createTime, int64_t{4});
        context->save();
        syncAddedTaskToPhone(*added);
    });
    WatchEnvironment::settle();
    // Confirms that the edits above were made with the phone out of reach, so all of them had to
    // be queued.
    EXPECT_FALSE(watch.watchSession->isReachable());

    watch.connect();
    // Five transfers are awaited: the full sync's reply, three updates and one addition.
    auto received = watch.phone->waitForUserInfos(5);
    std::vector<std::string> pushed;
    for (const auto& userInfo : received) {
        auto response = decodeWatchDocument<SyncResponseModel>(*userInfo.at("WATCH_UPDATETASK").get<std::string>());
        ASSERT_TRUE(response);
        // The empty reply adds nothing to the list, so five transfers leave four entries.
        for (const auto& t : response->updatedTasks) pushed.push_back("updated " + std::to_string(t.createTime));
        for (const auto& t : response->addedTasks) pushed.push_back("added " + std::to_string(t.createTime));
    }
    // The full sync's reply first (nothing to tell), then each edit in the order it was made.
    EXPECT_EQ(pushed, (std::vector<std::string>{"updated 3", "updated 1", "updated 2", "added 4"}));
}

TEST_F(WatchSessionManagerTest, WakeUpMessageToAnUnreachablePhoneIsTriedFourTimes) {
    // Shortened so that the three waits between the tries do not slow the test down.
    manager->retryDelaySeconds = 0.01;
    Platform::Console::Capture capture;
    // The first try and three retries make the four; the final failure is then logged with the
    // error's domain, code and user info.
    manager->sendMessageWithRetry({{"111111", std::string("111111")}});
    WatchEnvironment::settle();
    auto lines = capture.lines();
    std::vector<std::string> retries;
    for (const auto& line : lines) {
        if (line.find("次重试") != std::string::npos || line.starts_with("最终发送失败") ||
            line.starts_with("错误域") || line.starts_with("错误代码") || line.starts_with("用户信息")) {
            // Keeps the part before the colon, dropping the error's details; without a colon find
            // gives npos and the line stays whole.
            retries.push_back(line.substr(0, line.find(':')));
        }
    }
    EXPECT_EQ(retries, (std::vector<std::string>{"第1次重试...", "第2次重试...", "第3次重试...", "最终发送失败",
                                                 "错误域", "错误代码", "用户信息"}));

    // After the failed tries the same session must still work: once connected, a message gets its
    // reply.
    watch.connect();
    // Set by either the reply or the error handler, and wait() keeps the variables they capture by
    // reference alive until one has run.
    Handoff<bool> answered;
    manager->session()->sendMessage(
        {{"text", std::string("ping")}}, [&](Dictionary) { answered.set(true); },
        [&](const Platform::Error&) { answered.set(false); });
    EXPECT_EQ(answered.wait(), true);
}

TEST_F(WatchSessionManagerTest, MessagesWithoutAnActivatedSessionAreRefused) {
    // Must come before make(), which takes the default session; the fixture's own manager already
    // has one.
    Platform::Connectivity::Session::setDefaultSession(nullptr);
    auto unlinked = WatchSessionManager::make();
    EXPECT_EQ(unlinked->session(), nullptr) << "no session on this device";
    Platform::Console::Capture capture;
    unlinked->sendMessageWithRetry({{"111111", std::string("111111")}});
    // A session of an earlier test may still report its activation on its own queue meanwhile.
    auto lines = capture.lines();
    std::erase_if(lines, [](const std::string& line) { return line.ends_with("已成功激活"); });
    EXPECT_EQ(lines, (std::vector<std::string>{"错误：WCSession未激活"}));
}

}  // namespace
}  // namespace quillet
