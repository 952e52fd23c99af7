#pragma once

// The watch and the phone as two real programs: a fixture that runs them on a temporary store and socket.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Hosts/quillet-watch/ChildProcess.h"
#include "Platform/Store/PersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts::testing {

using Json = nlohmann::ordered_json;

constexpr int64_t kFirstCreateTime = 1772323200000;

// A task list document of count tasks, titled with the prefix, updated at updateTime.
inline std::string payload(int count, const std::string& prefix, int64_t updateTime,
                           int64_t firstCreateTime = kFirstCreateTime) {
    Json tasks = Json::array();
    for (int i = 0; i < count; ++i) {
        tasks.push_back({{"title", prefix + " " + std::to_string(i)},
                         {"createTime", firstCreateTime + i * 1000},
                         {"updateTime", updateTime},
                         {"triggerTime", 1773568800 + i * 600},
                         {"categoryName", i % 3 ? "Work" : "Personal"},
                         {"subTaskList", Json::array({{{"subTaskText", "step"}, {"index", 0}}})},
                         {"repeatCondition", {{"repeatType", i % 6}}}});
    }
    return Json{{"widgetModelArr", tasks}}.dump();
}

class WatchHostTest : public ::testing::Test {
protected:
    quillet::testing::TestEnvironment environment;
    std::filesystem::path socket = environment.root() / "phone.sock";
    std::filesystem::path store = environment.root() / "watch";

    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        auto path = environment.root() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The phone program serving on the test's socket, once it listens (or has ended: it refused to serve).
    std::unique_ptr<ChildProcess> phone(std::vector<std::string> args) {
        args.insert(args.begin(), {QUILLET_PHONE_EXECUTABLE, "serve", "--socket", socket.string()});
        auto process = std::make_unique<ChildProcess>(args);
        process->waitForOutput("\"listening\"");
        return process;
    }
    // A socket file at the test's socket that nobody listens on: a phone that is not serving (yet).
    void leaveDeadSocket() {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socket.c_str());
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    // The watch program on the test's store, its clock at now.
    std::unique_ptr<ChildProcess> watch(std::vector<std::string> args, const std::string& now = "2026-03-15T09:30:00") {
        args.insert(args.begin(), {QUILLET_WATCH_EXECUTABLE, "--now", now, "--store", store.string()});
        return std::make_unique<ChildProcess>(args);
    }
    std::unique_ptr<ChildProcess> sync() { return watch({"sync", "--phone", socket.string()}); }
    // A watch command that must succeed; its JSON.
    Json run(std::vector<std::string> args) {
        auto process = watch(std::move(args));
        EXPECT_EQ(process->wait(), 0) << process->err();
        return Json::parse(process->out());
    }
    // The transfers the phone printed, by their one key, in order.
    static std::vector<std::pair<std::string, Json>> received(ChildProcess& phone) {
        std::vector<std::pair<std::string, Json>> out;
        std::istringstream lines(phone.out());
        for (std::string line; std::getline(lines, line);) {
            auto event = Json::parse(line);
            if (event["event"] != "userInfo") continue;
            for (auto& [key, value] : event["userInfo"].items()) out.emplace_back(key, value);
        }
        return out;
    }
    // createTime to title of every task in the watch's store, read beside the program; fails on a createTime
    // stored twice.
    std::map<int64_t, std::string> storedTitles() {
        Platform::Store::PersistentContainer container(
            watchTaskModel(), {.directory = store / "Library" / "Application Support", .readOnly = true});
        EXPECT_FALSE(container.loadPersistentStores());
        std::map<int64_t, std::string> titles;
        for (const auto& task : container.newBackgroundContext()->fetch(ZVWTaskModel::fetchRequest())) {
            const auto& v = task->values();
            EXPECT_TRUE(titles.emplace(v.createTime, v.title.value_or("")).second) << "stored twice: " << v.createTime;
        }
        return titles;
    }
};

}  // namespace quillet::hosts::testing
