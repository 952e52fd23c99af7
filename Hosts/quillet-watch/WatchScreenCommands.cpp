/*
 * Runs one watch command inside this process and returns its outcome as JSON: either a screen as a
 * view tree, or a user action with what it changed. Both entry points build a WatchApp, which
 * launches the app and installs its process-wide hooks, then put a view in a ScreenHost and drive
 * it by tapping accessibility identifiers. Fetches from the store run on the main queue through
 * onMain and fill locals of the caller. An action lets background work settle, and with a phone
 * linked waits for delivery, before it collects the report. A task or control that cannot be found
 * ends the command with std::invalid_argument.
 */
#include "Hosts/quillet-watch/WatchScreenCommands.h"

#include <mutex>
#include <stdexcept>

#include "Hosts/common/HostOptions.h"
#include "Hosts/quillet-watch/WatchHost.h"
#include "Platform/Connectivity/Session.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/ScreenHost.h"
#include "Platform/UI/ViewJSON.h"
#include "Platform/UI/ViewQuery.h"
#include "Platform/UI/ViewState.h"
#include "Platform/WatchKit/InterfaceController.h"
#include "Platform/WatchKit/InterfaceDevice.h"
#include "ZuvoWatch/WatchDataSync/PayloadMerge.h"
#include "ZuvoWatch/WatchDataSync/TaskOrdering.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"
#include "ZuvoWatch/WatchDataSync/ZuvoWatchApp.h"
#include "ZuvoWatch/WatchScreens/CompletionDetailView.h"
#include "ZuvoWatch/WatchScreens/ContentView.h"
#include "ZuvoWatch/WatchScreens/TaskRowView.h"

namespace quillet::hosts {

namespace {

namespace UI = Platform::UI;
using Json = nlohmann::ordered_json;

// Callers pass lambdas that capture their locals by reference and read the results on the next
// line, so this has to return only after the work has run.
void onMain(const std::function<void()>& work) {
    Platform::DispatchQueue::main().sync(work);
}

// The app as the platform runs it for one command: launched, its interface set up, and every transfer it queues
// for the phone noted.
class WatchApp {
public:
    // The order matters: haptics left from before are cleared and the observer is in place before
    // onAppearAction runs, so the report covers what the launch itself plays or queues.
    WatchApp() {
        Platform::WatchKit::Application::shared().setRootInterfaceController(
            std::make_shared<Platform::WatchKit::InterfaceController>());
        Platform::WatchKit::InterfaceDevice::current().clearPlayedHaptics();
        // The observer holds its own reference to the record, not to this object, and takes the
        // lock because a transfer may be queued on another thread than the one that calls sent().
        setPhoneTransferObserver([sent = sent_](const Platform::Connectivity::Dictionary& transfer) {
            std::lock_guard lock(sent->mutex);
            sent->transfers.push_back(transfer);
        });
        onMain([&] {
            app_.windowContent();
            app_.onAppearAction();
        });
    }
    // Both hooks are global to the process and would outlive the command. The text input responder
    // is set by performWatchAction, not by this class, but is cleared here so that it also goes
    // when an action throws.
    ~WatchApp() {
        setPhoneTransferObserver(nullptr);
        Platform::WatchKit::setTextInputResponder(nullptr);
    }
    // A copy's destructor would remove the hooks while the other object still relied on them.
    WatchApp(const WatchApp&) = delete;
    WatchApp& operator=(const WatchApp&) = delete;

    // The callback handed to the host waits up to 30 seconds for the app's background work to
    // settle.
    UI::ScreenHost show(UI::View screen) const {
        UI::ScreenHost host(std::move(screen), {kWatchScreenWidth, kWatchScreenHeight},
                            UI::EnvironmentValues::fromEnvironment(),
                            [] { WatchWork::waitUntilSettled(std::chrono::seconds(30)); });
        host.show();
        return host;
    }

    // One object per transfer, in the order they were queued. The lock is held for the whole
    // conversion, so a transfer queued meanwhile waits and is not in this result.
    Json sent() const {
        Json out = Json::array();
        std::lock_guard lock(sent_->mutex);
        for (const auto& transfer : sent_->transfers) {
            Json entry = Json::object();
            for (const auto& [key, value] : transfer) {
                const auto* text = value.get<std::string>();
                // This key's value is itself JSON text, so it is nested as a value: the text
                // {"a":1} appears as an object, not as a quoted string. With exceptions turned
                // off, malformed text gives a discarded value instead of a throw.
                if (key == "WATCH_UPDATETASK" && text) {
                    entry[key] = Json::parse(*text, nullptr, false);
                } else if (text) {
                    entry[key] = *text;
                } else if (const auto* number = value.get<int64_t>()) {
                    entry[key] = *number;
                } else {
                    // A value that is neither text nor an int64_t keeps its key with null, so the
                    // report still shows that the key was sent.
                    entry[key] = nullptr;
                }
            }
            out.push_back(std::move(entry));
        }
        return out;
    }

private:
    struct Sent {
        std::mutex mutex;
        std::vector<Platform::Connectivity::Dictionary> transfers;
    };
    std::shared_ptr<Sent> sent_ = std::make_shared<Sent>();
    ZuvoWatch_Watch_AppApp app_;
};

// The home list with one of a task's screens opened as from the task's row: the row's own flag presents it, so
// closing the screen pops it and shows the home list again, whether the row is listed or not.
struct HomeWithTaskScreen {
    static constexpr std::string_view viewName = "HomeWithTaskScreen";

    ContentView home;
    std::shared_ptr<ZVWTaskModel> task;
    bool checkIn = false;  // the habit's check-in screen, else the task's detail screen

    UI::View body(const UI::EnvironmentValues&) const {
        // The state is looked up by task, just as showTaskScreen does in performWatchAction when
        // it sets the flag. Both lookups must use the same key, or the screen would not see the
        // flag and would stay on the home list.
        auto row = UI::viewState<TaskRowView::State>(task);
        if (checkIn) {
            return UI::Embed(home).navigationDestination(row->showCompletionDetail,
                                                         TaskRowView::checkInDestination(task));
        }
        return UI::Embed(home).navigationDestination(row->showTaskDetail, TaskRowView::destination(task));
    }
};

// The screen on top of the host's stack by its type; the home list for the home list that opened a task's screen.
std::string topScreenName(const UI::ScreenHost& host) {
    auto name = host.screens().back().typeName();
    return name == HomeWithTaskScreen::viewName ? std::string(ContentView::viewName) : name;
}

// The home screen on the store's view context, made on the main queue where its code runs.
ContentView homeScreen() {
    // The optional lets the view be constructed inside the lambda on the main queue; it is filled
    // by the time onMain returns.
    std::optional<ContentView> home;
    onMain([&] { home.emplace(persistentContainer()->viewContext()); });
    return *home;
}

// Never returns null: a missing createTime and one that matches no task both throw. The result is
// checked outside onMain, so the exception starts on the calling thread.
std::shared_ptr<ZVWTaskModel> taskOf(std::optional<int64_t> createTime) {
    if (!createTime) throw std::invalid_argument("the command needs --create-time");
    std::shared_ptr<ZVWTaskModel> task;
    onMain([&] { task = fetchTask(*createTime, *persistentContainer()->viewContext()); });
    if (!task) throw std::invalid_argument("no task with createTime " + std::to_string(*createTime));
    return task;
}

// Throws when the tap finds no target, with "what" as the user's name for the control and the type
// of the screen on top.
void tap(UI::ScreenHost& host, const std::string& identifier, const std::string& what) {
    if (!host.tap(UI::byAccessibilityIdentifier(identifier))) {
        throw std::invalid_argument(what + " is not on the " + host.screens().back().typeName() + " screen");
    }
}

// Opens the category list from the home screen and picks the category (none: "All").
void pickCategory(UI::ScreenHost& home, const std::optional<std::string>& category) {
    tap(home, "categories", "the category button");
    // For the category "Work" this taps "category:Work"; without a category it taps
    // "category-all".
    tap(home, category ? "category:" + *category : "category-all",
        category ? "the category \"" + *category + "\"" : "the row \"All\"");
}

// The home list as shown: its sections, collapsed or not, and the titles of the rows each shows.
Json homeJSON(const ContentView& home) {
    Json out;
    out["selectedCategory"] = home.selectedCategory() ? Json(*home.selectedCategory()) : Json();
    Json sections = Json::array();
    onMain([&] {
        auto collapsed = home.collapsedStates();
        for (const auto& section : home.orderedSections()) {
            int64_t id = sectionID(section);
            // A section without a stored state counts as expanded; the count comes first because
            // at() would throw for it.
            bool isCollapsed = collapsed.count(id) && collapsed.at(id);
            Json tasks = Json::array();
            // The section "other" is listed with no tasks even when it is expanded.
            if (!isCollapsed && id != int64_t(TaskGroup::other)) {
                for (const auto& task : sortTasks(section.objects, home.currentSortType())) {
                    tasks.push_back({{"createTime", task->values().createTime},
                                     {"title", task->values().title.value_or("")},
                                     {"isFinish", task->values().isFinish}});
                }
            }
            sections.push_back({{"sectionGroup", id}, {"collapsed", isCollapsed}, {"tasks", std::move(tasks)}});
        }
    });
    out["sections"] = std::move(sections);
    Json states = Json::object();
    // JSON object keys are text, so the section ids are written as decimal strings here, while
    // "sectionGroup" above keeps them as numbers.
    for (const auto& [id, isCollapsed] : home.collapsedStates()) states[std::to_string(id)] = isCollapsed;
    out["collapsedStates"] = std::move(states);
    return out;
}

Json hapticsJSON() {
    Json out = Json::array();
    for (auto haptic : Platform::WatchKit::InterfaceDevice::current().playedHaptics()) {
        out.push_back(Platform::WatchKit::name(haptic));
    }
    return out;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added; until then the new kind would be reported as an empty name.
const char* actionName(WatchAction::Kind kind) {
    switch (kind) {
        case WatchAction::Kind::tapCheckbox:
            return "tap-checkbox";
        case WatchAction::Kind::collapse:
            return "collapse";
        case WatchAction::Kind::pickCategory:
            return "pick-category";
        case WatchAction::Kind::newTask:
            return "new-task";
        case WatchAction::Kind::checkIn:
            return "check-in";
        case WatchAction::Kind::toggleDone:
            return "toggle-done";
        case WatchAction::Kind::toggleSubtask:
            return "toggle-subtask";
    }
    return "";
}

}  // namespace

Json showWatchScreen(WatchScreenName screen, std::optional<int64_t> createTime) {
    // Declared before the host so that it is destroyed after it: the hooks stay in place as long
    // as the screen exists.
    WatchApp app;
    std::optional<UI::ScreenHost> host;
    switch (screen) {
        case WatchScreenName::home:
        case WatchScreenName::categories:
            host.emplace(app.show(UI::Embed(homeScreen())));
            // The category list is reached by tapping through from home, so it ends up on top of
            // the stack and is the screen reported.
            if (screen == WatchScreenName::categories) tap(*host, "categories", "the category button");
            break;
        case WatchScreenName::detail:
            host.emplace(app.show(TaskRowView::destination(taskOf(createTime))));
            break;
        case WatchScreenName::checkin:
            // The callbacks are empty because this command only displays the screen; unlike the
            // check-in action, it is shown here without the home list beneath it.
            host.emplace(app.show(UI::Embed(CompletionDetailView(
                taskOf(createTime), {}, [] {}, [] {}))));
            break;
    }
    Json out;
    out["screen"] = host->screens().back().typeName();
    out["tree"] = UI::toJSON(host->screen());
    return out;
}

Json performWatchAction(const WatchAction& action, bool linked, std::chrono::milliseconds timeout) {
    // Checked before the app is launched, since the launch already uses the session.
    auto session = Platform::Connectivity::Session::defaultSession();
    if (!session) throw std::logic_error("the watch is not configured");
    WatchApp app;  // its launch activates the session
    if (linked) waitForPhone(*session, timeout);
    Json out;
    out["action"] = actionName(action.kind);
    // The host is given copies of this view, yet homeJSON reads this one after the taps. The
    // report therefore depends on copies sharing their state.
    ContentView home = homeScreen();
    std::optional<UI::ScreenHost> host;
    std::shared_ptr<ZVWTaskModel> task;
    std::optional<UI::ListPosition> position;  // where the home list shows the task's row
    auto showHome = [&] { host.emplace(app.show(UI::Embed(ContentView(home)))); };
    // Opens the task's detail or check-in screen from the home list, as its row does.
    auto showTaskScreen = [&](bool checkIn) {
        task = taskOf(action.createTime);
        // The flag is set before the host shows the home list, so the task's screen is already due
        // when the list first appears.
        onMain([&] {
            auto row = UI::viewState<TaskRowView::State>(task);
            (checkIn ? row->showCompletionDetail : row->showTaskDetail) = true;
        });
        host.emplace(app.show(UI::Embed(HomeWithTaskScreen{home, task, checkIn})));
    };
    switch (action.kind) {
        case WatchAction::Kind::tapCheckbox:
            // Comes first because taskOf throws without a createTime, which guarantees that the
            // dereference in the tap below has a value. Setting task also makes the report carry
            // "task" instead of "home".
            task = taskOf(action.createTime);
            showHome();
            onMain([&] { position = home.rowPosition(*task); });
            // A task without a row has no position; the list then stays where it is and the tap
            // reports the missing check box.
            if (position) host->scrollTo(*position);
            tap(*host, "checkbox-" + std::to_string(*action.createTime),
                "the task's check box (a task that is listed, in a section that is not collapsed)");
            break;
        case WatchAction::Kind::collapse:
            showHome();
            host->scrollTo(ContentView::sectionPosition(action.section));
            tap(*host, "collapse-" + std::to_string(action.section), "the section " + std::to_string(action.section));
            break;
        case WatchAction::Kind::pickCategory:
            showHome();
            pickCategory(*host, action.category);
            break;
        case WatchAction::Kind::newTask: {
            auto text = action.text;
            // The responder must be set before the button is tapped. It captures the text by value
            // because it stays installed until the WatchApp goes, after this block's local is
            // gone. Without a text it answers with empty results.
            Platform::WatchKit::setTextInputResponder([text](const Platform::WatchKit::TextInputRequest&) {
                if (!text) return Platform::WatchKit::TextInputResults();
                return Platform::WatchKit::TextInputResults({{*text}});
            });
            showHome();
            // Picked before the button is tapped, so the new task is made while that category is
            // selected.
            if (action.category) pickCategory(*host, action.category);
            tap(*host, "newtask", "the new-task button");
            break;
        }
        case WatchAction::Kind::checkIn: {
            showTaskScreen(/*checkIn*/ true);
            for (size_t i = 0; i < action.slots.size(); ++i) {
                // The card is looked up afresh on each pass, so it reflects the taps made before
                // it. More slots than cards throws before Save or Complete is tapped; cards beyond
                // the given slots are left as they are.
                auto card = UI::findFirst(host->screen(), UI::byAccessibilityIdentifier("slot-" + std::to_string(i)));
                if (!card) throw std::invalid_argument("the habit has no reminder time " + std::to_string(i));
                bool checked = UI::findFirst(*card, UI::byImageName("checkmark.circle.fill")).has_value();
                // Slots are wanted states, not taps. With both cards checked and slots {true,
                // false}, card 0 is left alone and card 1 is tapped once.
                if (checked != action.slots[i]) tap(*host, "slot-" + std::to_string(i), "the card");
            }
            tap(*host, action.complete ? "complete" : "save", action.complete ? "Complete" : "Save");
            break;
        }
        case WatchAction::Kind::toggleDone:
            showTaskScreen(/*checkIn*/ false);
            tap(*host, "done", "the done button (a habit with several reminder times is checked in instead)");
            break;
        case WatchAction::Kind::toggleSubtask:
            showTaskScreen(/*checkIn*/ false);
            tap(*host, "subtask-" + std::to_string(action.subtask), "the subtask " + std::to_string(action.subtask));
            break;
    }
    // Background work may still be saving or queuing transfers, so it has to settle before
    // delivery is awaited; otherwise a transfer queued late could be missed by that wait and by
    // the report.
    WatchWork::waitUntilSettled(std::chrono::seconds(30));
    auto delivered = [&](auto wait) { return session->waitUntilTransfersDelivered(wait); };
    // Without a link nothing is awaited, and "sent" then lists what was queued, whether or not a
    // phone has taken it.
    if (linked && !waitOnLink(delivered, timeout)) {
        throw WaitFailure("the phone did not take what was sent in time");
    }
    out["screen"] = topScreenName(*host);
    out["sent"] = app.sent();
    out["haptics"] = hapticsJSON();
    out["phoneReachable"] = session->isReachable();
    // Actions on a task report that task as stored after the work settled; the others report the
    // home list.
    if (task) {
        onMain([&] { out["task"] = storedTaskJSON(*task, false); });
    } else {
        out["home"] = homeJSON(home);
    }
    return out;
}

}  // namespace quillet::hosts
