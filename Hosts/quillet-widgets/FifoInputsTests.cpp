// A FIFO planted in place of a file the widget extension reads: `timeline` and `perform` refuse it and end, they
// never wait for a writer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Hosts/quillet-widgets/PerformCommand.h"
#include "Hosts/quillet-widgets/WidgetTimelineCommands.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

const std::string kFifoTestTask =
    R"({"schemaVersion":3,"widgetModelArr":[{"title":"A","createTime":7,"triggerTime":1773572400}]})";

// Runs the host's commands in a child process; true when it ended by itself before the deadline (it is killed
// otherwise). The deadline only tells a hang from a slow sanitizer build.
bool endsByItself(const std::function<void()>& commands) {
    pid_t child = ::fork();
    if (child == 0) {
        try {
            commands();
        } catch (...) {
        }
        ::_exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status);
}

TEST(FifoInputs, TimelineAndPerformEndWithAFifoInPlaceOfADocumentTheSettingsOrTheStyleDatabase) {
    const std::vector<std::string> documents = {"widgetTaskJson.json", "widget30TaskJson.json",
                                                "widgetTodayTaskJson.json", "widgetTodayAndFutureTaskJson.json",
                                                "widgetMonthTaskJson.json"};
    std::vector<std::string> places = documents;
    places.insert(places.end(), {"widgetV394Projection.json", "Library/Preferences/group.com.marrowick.quillet.plist",
                                 "widgetStyle.db"});
    for (const auto& place : places) {
        testing::TestEnvironment test;
        for (const auto& document : documents) {
            if (document != place) test.writeFile(document, kFifoTestTask);
        }
        const auto fifo = test.container() / place;
        std::filesystem::create_directories(fifo.parent_path());
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0) << place;
        EXPECT_TRUE(endsByItself([] {
            for (const char* kind : {"ZuvoMedium12001Widget", "ZuvoTodayNext11004Widget", "QuilletLarge13001Widget"}) {
                widgetTimeline(ProviderRequest::timeline, kind, std::nullopt);
            }
            performIntent("ZVWidgetTaskCompletionIntent",
                          {"taskCreateTime=7", "targetIsFinish=true", "occurrenceTriggerTime=1773572400"});
        })) << place;
    }
}

}  // namespace
}  // namespace quillet::hosts
