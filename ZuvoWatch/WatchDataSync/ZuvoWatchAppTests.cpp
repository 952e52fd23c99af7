/*
 * Checks the message size limit at its exact edge and then plays a launch followed by a round of
 * phase changes against a test phone. The launch test runs the app's calls on the main queue and
 * reads the results from what the phone received, what the store holds and what the console
 * printed. Its second half builds on the first, so the later counts include the launch.
 */
#include "ZuvoWatch/WatchDataSync/ZuvoWatchApp.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Console.h"
#include "ZuvoWatch/WatchDataSync/WatchTestSupport.h"

namespace quillet {
namespace {

using testing::WatchEnvironment;

TEST(ZuvoWatchApp, MessagesPassTheSizeCheckUpTo256KiBOfJSON) {
    WatchEnvironment watch;
    // {"k":"..."} is 8 bytes around the text.
    EXPECT_TRUE(isValidWatchMessage({{"k", std::string(262144 - 8, 'x')}}));
    // One byte over the limit is enough to fail.
    EXPECT_FALSE(isValidWatchMessage({{"k", std::string(262145 - 8, 'x')}}));
    EXPECT_TRUE(isValidWatchMessage({{"111111", std::string("111111")}}));

    Platform::Console::Capture capture;
    // A date has no JSON form, so toJSON throws and the check turns that into false and one
    // console line.
    EXPECT_FALSE(isValidWatchMessage({{"when", Platform::Date{0}}}));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.lines()[0].starts_with("无效数据格式: "));
}

TEST(ZuvoWatchApp, LaunchAndActivationWakeThePhone) {
    WatchEnvironment watch;
    watch.connect();
    ZuvoWatch_Watch_AppApp app;
    Platform::Console::Capture capture;
    // Runs the work on the main queue and settles, so the checks that follow see its results.
    auto onMain = [](const std::function<void()>& work) {
        WatchWork::async(Platform::DispatchQueue::main(), work);
        WatchEnvironment::settle();
    };
    onMain([&] {
        auto context = app.windowContent();
        EXPECT_EQ(context, persistentContainer()->viewContext());
        app.setScenePhase(ScenePhase::inactive);  // the first phase runs no handler
        app.onAppearAction();
        // The move from inactive to active is the first change, so it is what sends the wake-up
        // message.
        app.setScenePhase(ScenePhase::active);
    });
    EXPECT_EQ(watch.watchSession->delegate(), WatchSessionManager::shared()) << "the shared manager is the delegate";
    EXPECT_NE(app.watchConnectivityManager(), WatchSessionManager::shared());
    auto messages = watch.phone->waitForMessages(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Platform::Connectivity::Dictionary{{"111111", std::string("111111")}}));
    auto events = watch.phone->waitForUserInfos(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(*events[0].at("TRACK_EVENT").get<std::string>(), "|watch_open");

    onMain([&] {
        app.setScenePhase(ScenePhase::inactive);
        app.setScenePhase(ScenePhase::active);
        app.setScenePhase(ScenePhase::background);
    });
    // The launch sent one message and the second active phase adds one; inactive and background
    // send none.
    EXPECT_EQ(watch.phone->waitForMessages(2).size(), 2u) << "one wake-up per return to active";
    // A new context reads the stored rows instead of relying on the view context. onAppearAction
    // ran once, so one row is expected.
    EXPECT_EQ(persistentContainer()->newBackgroundContext()->fetch(WatchBuriedTable::fetchRequest()).size(), 1u)
        << "watch_open is recorded once";
    auto lines = capture.lines();
    auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("应用进入前台"), 2);
    EXPECT_EQ(count("应用进入非活跃状态（如切换应用但未完全进入后台）"), 1);
    EXPECT_EQ(count("应用进入后台"), 1);
    // Both active phases call the daily send, yet the line may appear just once.
    EXPECT_EQ(count("✅ 已发送 1 条埋点到手机"), 1) << "the day's events go once";
}

}  // namespace
}  // namespace quillet
