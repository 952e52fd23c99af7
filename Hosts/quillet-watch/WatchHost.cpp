/*
 * Sets up the watch app inside this process and carries out the commands that read, edit or
 * synchronise its store. configureWatch must come first: it points the environment at the watch's
 * directory and installs the default session that the other functions fetch. Work on the app and
 * its view context is passed to the main queue, while waits for the phone stay on the calling
 * thread in short steps, so that a broken link is noticed. finishWatch comes last and lets
 * background and main-queue work end.
 */
#include "Hosts/quillet-watch/WatchHost.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "Hosts/common/HostOptions.h"
#include "Platform/Connectivity/InProcessLink.h"
#include "Platform/Connectivity/Session.h"
#include "Platform/Connectivity/SocketTransport.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Store/SectionedFetchResults.h"
#include "ZuvoWatch/WatchDataSync/PayloadMerge.h"
#include "ZuvoWatch/WatchDataSync/TaskOrdering.h"
#include "ZuvoWatch/WatchDataSync/TaskRowTexts.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"
#include "ZuvoWatch/WatchDataSync/ZuvoWatchApp.h"

namespace quillet::hosts {

namespace {

using Clock = std::chrono::steady_clock;
using Platform::Connectivity::Session;

// Runs the work on the main queue, where the app's view context and lifecycle live, and waits for it.
void onMain(const std::function<void()>& work) {
    Platform::DispatchQueue::main().sync(work);
}

std::shared_ptr<Session> defaultSession() {
    auto session = Session::defaultSession();
    // Reached when a function here is called before configureWatch has installed a session.
    if (!session) throw std::logic_error("the watch is not configured");
    return session;
}

nlohmann::ordered_json createTimes(const std::vector<ZVWatchCacheModel>& tasks) {
    // Made an array explicitly, so that no tasks print as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& task : tasks) list.push_back(task.createTime);
    return list;
}

// The phone's socket of the configured session; none for a phone that is away.
std::optional<std::filesystem::path>& linkedPhoneSocket() {
    // Kept only to name the phone in waitForPhone's messages; the session holds the link itself.
    static std::optional<std::filesystem::path> socket;
    return socket;
}

std::string secondsText(std::chrono::milliseconds duration) {
    std::ostringstream text;
    // Prints no needless decimals: 60000 ms gives "60" and 1500 ms gives "1.5".
    text << std::chrono::duration<double>(duration).count();
    return text.str();
}

nlohmann::ordered_json settingsJSON() {
    auto defaults = watchStandardDefaults();
    nlohmann::ordered_json settings;
    for (const char* key : {kCurrentDateFormatKey, kCurrentTimeFormatKey, kCurrentSortTypeKey}) {
        settings[key] = defaults->integer(key);
    }
    return settings;
}

}  // namespace

std::filesystem::path defaultWatchStore() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A variable that is set but empty counts as unset. The home directory is the user's only
    // until configureWatch replaces it, so this function has to be called before that one.
    std::filesystem::path base = state && *state ? std::filesystem::path(state)
                                                 : Platform::Environment::current().homeDirectory / ".local" / "state";
    return base / "quillet" / "watch";
}

void configureWatch(const std::filesystem::path& store, const std::optional<std::filesystem::path>& phoneSocket) {
    if (auto error = Platform::Files::createDirectories(store)) {
        throw std::runtime_error("cannot create " + store.string() + ": " + *error);
    }
    auto& env = Platform::Environment::current();
    env.isExtension = false;
    // Made absolute, so that later changes of the working directory do not move the store. The
    // application support directory and the transfer queue below are derived from this value, so
    // it is set first.
    env.homeDirectory = std::filesystem::absolute(store);
    env.applicationSupportDirectories = {env.homeDirectory / "Library" / "Application Support"};
    // Without a phone the link never comes up: the session only queues.
    static std::shared_ptr<Platform::Connectivity::InProcessLink> away;
    std::shared_ptr<Platform::Connectivity::Transport> transport;
    if (phoneSocket) {
        transport = Platform::Connectivity::SocketTransport::connect(*phoneSocket);
    } else {
        // Held in a static so that the link outlives this function, as the session goes on using
        // one end of it.
        away = Platform::Connectivity::InProcessLink::make();
        transport = away->firstEnd();
    }
    Session::setDefaultSession(
        Session::make(transport, {.queueDirectory = env.homeDirectory / "Library" / "OutgoingTransfers"}));
    // Assigned on each call, also with none, so that a message cannot name the phone of an earlier
    // configuration.
    linkedPhoneSocket() = phoneSocket;
}

// Splits the timeout into a quiet part and an announced one. With 60 s it waits 1 s silently,
// prints the notice and waits the other 59 s; with 500 ms it waits those silently and then throws.
void waitForPhone(Session& session, std::chrono::milliseconds timeout) {
    // A phone that is there answers at once; one that is not gets a word, so a wait does not pass in silence.
    constexpr std::chrono::milliseconds kQuietWait(1000);
    auto reachable = [&](auto wait) { return session.waitUntilReachable(wait); };
    if (waitOnLink(reachable, std::min(timeout, kQuietWait))) return;
    const std::string phone = linkedPhoneSocket() ? " at " + linkedPhoneSocket()->string() : "";
    if (timeout > kQuietWait) {
        // The figure is the whole timeout, including the quiet second already spent.
        std::cerr << "quillet-watch: waiting up to " << secondsText(timeout) << " s for the phone" << phone
                  << std::endl;
        if (waitOnLink(reachable, timeout - kQuietWait)) return;
    }
    throw WaitFailure("the phone" + phone + " did not answer within " + secondsText(timeout) + " s");
}

// Repeats the given wait in steps of at most 50 ms until it succeeds or the timeout is used up.
// Between steps it looks for a fault of the link and throws, since waiting on would only end in a
// misleading timeout. With 120 ms the steps are about 50, 50 and 20 ms.
bool waitOnLink(const std::function<bool(std::chrono::milliseconds)>& wait, std::chrono::milliseconds timeout) {
    constexpr auto kStep = std::chrono::milliseconds(50);
    auto session = defaultSession();
    auto deadline = Clock::now() + timeout;
    for (;;) {
        if (auto fault = session->lastLinkFault()) {
            bool rejected = fault->kind == Platform::Connectivity::LinkFault::Kind::rejectedFrame;
            throw std::runtime_error(
                (rejected ? "the watch refused a frame from the phone: " : "the phone stopped sending: ") +
                fault->reason);
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Once the deadline has passed, what is left is negative and is raised to 0, so even a
        // timeout of 0 asks once.
        if (wait(std::clamp(left, std::chrono::milliseconds(0), kStep))) return true;
        // What was left fitted into the step just taken, so the time is up.
        if (left <= kStep) return false;
    }
}

nlohmann::ordered_json syncWithPhone(std::chrono::milliseconds timeout) {
    // One deadline covers the whole exchange: each wait below gets what remains, not the full
    // timeout again.
    auto deadline = Clock::now() + timeout;
    auto left = [&] {
        return std::max(std::chrono::milliseconds(0),
                        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    };
    auto session = defaultSession();
    ZuvoWatch_Watch_AppApp app;
    // Brings the app up as far as a launch goes before it is active. The active phase is held back
    // until the phone has answered, so what the app does on becoming active finds a reachable
    // phone.
    onMain([&] {
        app.windowContent();
        app.setScenePhase(ScenePhase::inactive);
        app.onAppearAction();
    });
    waitForPhone(*session, timeout);
    onMain([&] { app.setScenePhase(ScenePhase::active); });
    // Settled: the phone has nothing left for the watch, the watch's work is done and the phone has everything
    // queued for it. Work can set off more transfers, so the three are checked together at the end.
    auto drained = [&](auto wait) { return session->waitUntilPeerDrained(wait); };
    auto delivered = [&](auto wait) { return session->waitUntilTransfersDelivered(wait); };
    for (;;) {
        // The order follows the data: what the phone sends sets off work, and that work may queue
        // transfers. The first wait to fail ends the exchange with WaitFailure, while a fault of
        // the link leaves waitOnLink as a runtime_error.
        if (!waitOnLink(drained, left()) || !WatchWork::waitUntilIdle(left()) || !waitOnLink(delivered, left())) {
            throw WaitFailure("the exchange with the phone did not settle in time");
        }
        // A zero wait only looks at the present state. If the phone answered a delivered transfer
        // with a new one, for example, the first test fails and the loop waits again with the time
        // left.
        auto now = std::chrono::milliseconds(0);
        if (session->waitUntilPeerDrained(now) && WatchWork::waitUntilIdle(now) &&
            session->waitUntilTransfersDelivered(now)) {
            break;
        }
    }
    onMain([&] { app.setScenePhase(ScenePhase::background); });
    // The outcome is not needed here, as finishWatch waits for the same work again.
    WatchWork::waitUntilIdle(left());

    nlohmann::ordered_json out;
    out["phoneReachable"] = session->isReachable();
    std::string reply = WatchSessionManager::shared()->messageManager()->syncResponseJSON();
    // The reply may have reached either of two managers; the app's own is asked only when the
    // shared one has none.
    if (reply.empty()) reply = app.watchConnectivityManager()->messageManager()->syncResponseJSON();
    auto response = decodeWatchDocument<SyncResponseModel>(reply);
    // Null when there was no reply or it could not be decoded, which differs from a reply with two
    // empty lists.
    out["fullSyncReply"] = response ? nlohmann::ordered_json{{"addedTasks", createTimes(response->addedTasks)},
                                                             {"updatedTasks", createTimes(response->updatedTasks)}}
                                    : nlohmann::ordered_json(nullptr);
    // This runs outside the main queue, so it counts in a context of its own; the view context is
    // used only inside onMain.
    auto context = persistentContainer()->newBackgroundContext();
    out["tasks"] = context->count(ZVWTaskModel::fetchRequest());
    out["categories"] = context->count(ZVWCategoryModel::fetchRequest());
    out["settings"] = settingsJSON();
    return out;
}

// The two forms print different shapes: an array of tasks when unsorted, an object with the sort
// type and the sections when sorted.
nlohmann::ordered_json listTasks(bool sorted) {
    nlohmann::ordered_json out;
    onMain([&] {
        auto view = persistentContainer()->viewContext();
        if (!sorted) {
            out = nlohmann::ordered_json::array();
            // No predicate is added here, so tasks the home list leaves out because of their
            // status can appear.
            for (const auto& task : view->fetch(ZVWTaskModel::fetchRequest()))
                out.push_back(storedTaskJSON(*task, false));
            return;
        }
        // The home list: a live fetch of the listed tasks by section, each section in the phone's sort order.
        auto request = ZVWTaskModel::fetchRequest();
        // Builds a condition for the fetch; nothing is compared at this point.
        request.predicate = Platform::Store::key("status") == 0;
        Platform::Store::SectionedFetch<ZVWTaskModel> home(view, request, "sectionGroup");
        home.performFetch();
        // Read once, so all sections are sorted by the same setting that is printed.
        int64_t sortType = watchStandardDefaults()->integer(kCurrentSortTypeKey);
        out["sortType"] = sortType;
        out["sections"] = nlohmann::ordered_json::array();
        for (const auto& section : home.sections()) {
            nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
            for (const auto& task : sortTasks(section.objects, sortType)) tasks.push_back(storedTaskJSON(*task, true));
            out["sections"].push_back({{"sectionGroup", std::get<int64_t>(section.key)}, {"tasks", tasks}});
        }
    });
    return out;
}

nlohmann::ordered_json listCategories() {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    onMain([&] {
        auto request = ZVWCategoryModel::fetchRequest();
        request.sortDescriptors = {{"categorySortOrder", true}};
        // No filter is added for isHide or status; both are printed so that the reader can tell
        // such categories apart.
        for (const auto& category : persistentContainer()->viewContext()->fetch(request)) {
            const auto& v = category->values();
            out.push_back({{"categoryId", v.categoryId},
                           {"categoryName", v.categoryName.value_or("")},
                           {"categorySortOrder", v.categorySortOrder},
                           {"color", v.color.value_or("")},
                           {"iconName", v.iconName.value_or("")},
                           {"isHide", v.isHide},
                           {"status", v.status},
                           {"taskCount", v.taskCount},
                           {"updateTime", v.updateTime}});
        }
    });
    return out;
}

nlohmann::ordered_json listEvents() {
    // Starts as an array, so an empty log prints as [].
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    onMain([&] {
        for (const auto& event : persistentContainer()->viewContext()->fetch(WatchBuriedTable::fetchRequest())) {
            const auto& v = event->values();
            out.push_back({{"eventId", v.eventId},
                           {"eventName", v.eventName.value_or("")},
                           {"status", v.status},
                           {"updateTime", v.updateTime}});
        }
    });
    return out;
}

nlohmann::ordered_json editTask(int64_t createTime, const std::optional<std::string>& title,
                                const std::optional<bool>& finished) {
    nlohmann::ordered_json out;
    onMain([&] {
        auto view = persistentContainer()->viewContext();
        auto task = fetchTask(createTime, *view);
        // Thrown before anything is changed, so an unknown createTime leaves the store as it was.
        if (!task) throw std::invalid_argument("no task with createTime " + std::to_string(createTime));
        // Taken once, so a task finished by this edit gets the same finishTime and updateTime.
        int64_t now = Platform::Environment::current().now().seconds();
        // Options that were not given leave their values alone, but updateTime moves in any case.
        // Marking a task unfinished also sets its finishTime back to 0.
        task->update([&](ZVWTaskValues& v) {
            if (title) v.title = *title;
            if (finished) {
                v.isFinish = *finished;
                v.finishTime = *finished ? now : 0;
            }
            v.updateTime = now;
        });
        // The edit is saved before it is handed on for the phone, and the document is made last,
        // from the updated task.
        view->save();
        syncUpdatedTaskToPhone(*task);
        out["task"] = storedTaskJSON(*task, false);
    });
    // Handing the task on may leave work running; counting before it ends could miss the transfer
    // it queues.
    WatchWork::waitUntilIdle(std::chrono::seconds(30));
    // Counts the session's whole queue, so transfers still waiting from elsewhere are included,
    // not just this edit.
    out["queuedForPhone"] = defaultSession()->outstandingUserInfoTransfers().size();
    return out;
}

nlohmann::ordered_json storedTaskJSON(const ZVWTaskModel& task, bool rowTexts) {
    // The task is encoded in the form it is sent in; the section, and on request the texts of its
    // row, are then added for the reader.
    auto json = Platform::JSON::encode(makeWireModel(task));
    json["sectionGroup"] = task.values().sectionGroup;
    if (rowTexts) {
        json["dateText"] = taskDateText(task);
        json["habitProgressText"] = habitProgressText(task);
    }
    return json;
}

void finishWatch() {
    // Background work goes first because it may still put something on the main queue, which is
    // emptied afterwards. The wait is limited to 30 s and its outcome is not reported.
    WatchWork::waitUntilIdle(std::chrono::seconds(30));
    Platform::DispatchQueue::main().waitUntilIdle();
}

}  // namespace quillet::hosts
