// The home list: its fetch order, category filter, section order, regrouping, refreshes and collapsed sections.

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Error.h"
#include "ZuvoWatch/WatchDataSync/WatchEventLog.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchScreens/ContentView.h"
#include "ZuvoWatch/WatchScreens/ContentViewState.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"

namespace quillet {

using Platform::Console::log;

std::map<int64_t, bool> decodeCollapsedStates(const std::optional<std::string>& stored) {
    const std::map<int64_t, bool> defaults{{0, true}, {1, false}, {2, false}, {3, false}};
    if (!stored) return defaults;
    // With exceptions off, malformed text gives a discarded value, which the next line turns into
    // the defaults.
    auto json = nlohmann::ordered_json::parse(*stored, nullptr, /*allow_exceptions*/ false);
    if (json.is_discarded() || !json.is_object()) return defaults;
    std::map<int64_t, bool> states;
    for (const auto& [key, value] : json.items()) {
        // One value that is not a boolean rejects the whole object, even under a key that would be
        // skipped. {"0":true,"x":false} gives {0: true}, but {"0":true,"x":1} gives the defaults.
        // An empty object is valid and gives an empty map, which leaves every section expanded.
        if (!value.is_boolean()) return defaults;
        if (auto id = parseWholeNumber(key)) states[*id] = value.get<bool>();
    }
    return states;
}

// The map runs in ascending order and ordered_json keeps the order of insertion, so equal states
// always give the same text, such as {"0":true,"1":false}.
std::string encodeCollapsedStates(const std::map<int64_t, bool>& states) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [id, collapsed] : states) json[std::to_string(id)] = collapsed;
    return json.dump();
}

std::map<int64_t, bool> ContentView::loadCollapsedStates() {
    auto data = watchStandardDefaults()->data(kCollapsedStatesKey);
    return decodeCollapsedStates(data ? std::optional<std::string>(std::string(data->begin(), data->end()))
                                      : std::nullopt);
}

void ContentView::saveCollapsedStates() const {
    auto text = encodeCollapsedStates(state_->collapsedStates);
    // A failed write is only logged. The state in memory keeps the change, and since the whole map
    // is written each time, the next successful save includes it.
    if (!watchStandardDefaults()->set(kCollapsedStatesKey, Platform::PropertyValue::Data(text.begin(), text.end()))) {
        log("状态保存失败: the settings could not be written");
    }
}

Platform::UI::Binding<bool> ContentView::collapsedBinding(int64_t sectionID) const {
    auto self = *this;
    return {[self, sectionID] {
                auto found = self.state_->collapsedStates.find(sectionID);
                // A section with no entry reads as expanded.
                return found != self.state_->collapsedStates.end() && found->second;
            },
            [self, sectionID](bool collapsed) {
                // The map has to change before the save, which encodes the map as it stands.
                self.state_->collapsedStates[sectionID] = collapsed;
                self.saveCollapsedStates();
            }};
}

Platform::UI::ListPosition ContentView::sectionPosition(int64_t sectionID) {
    return {.row = sectionID};
}

std::optional<Platform::UI::ListPosition> ContentView::rowPosition(const ZVWTaskModel& task) const {
    for (const auto& section : state_->orderedSections) {
        for (const auto& shown : section.objects) {
            // Tasks are matched by address, not by identity in the store, so the caller must pass
            // the very object the list holds; a copy is not found.
            if (shown.get() == &task)
                return Platform::UI::ListPosition{sectionID(section), TaskSectionView::rowID(task)};
        }
    }
    return std::nullopt;
}

std::vector<Platform::Store::SortDescriptor> ContentView::fetchSortDescriptors() const {
    Platform::Store::SortDescriptor second;
    switch (currentSortType()) {
        case 1:
            second = {"createTime", false};
            break;
        case 2:
            second = {"title", true};
            break;
        case 3:
            second = {"title", false};
            break;
        case 4:
            second = {"sortIndex", false};
            break;
        default:
            second = {"triggerTime", true};
            break;
    }
    // The section key has to sort first, because the fetch is cut into sections by sectionGroup
    // and each group's tasks must come together. The chosen order then applies within a section.
    // Any setting other than 1 to 4 sorts by triggerTime, earliest first.
    return {{"sectionGroup", true}, second};
}

void ContentView::applyCategoryFilter() const {
    using Platform::Store::key;
    const auto& selected = state_->selectedCategory;
    // A category lists only tasks of status 0, as the whole list and the category counts do.
    state_->sections.setPredicate(selected ? key("categoryName") == *selected && key("status") == 0
                                           : key("status") == 0);
}

std::vector<TaskSection> ContentView::visibleSections() const {
    const auto& selected = state_->selectedCategory;
    std::vector<TaskSection> kept;
    for (auto& section : state_->sections.sections()) {
        // This keeps or drops whole sections: one matching task keeps the section with all its
        // tasks. Narrowing the tasks themselves is left to the fetch's predicate. A task without a
        // category never matches a selected one.
        bool passes = !selected || std::any_of(section.objects.begin(), section.objects.end(), [&](const auto& task) {
            return task->values().categoryName == selected;
        });
        if (passes) kept.push_back(std::move(section));
    }
    return sortedInGroupOrder(std::move(kept), state_->groupOrder);
}

void ContentView::updateOrderedSections() const {
    // orderedSections and sectionRows are matched by index when the list is built, so the two must
    // always be replaced together.
    state_->orderedSections = visibleSections();
    // The sections' rows are built again, once, for the sections as they now are.
    state_->sectionRows.clear();
    for (size_t i = 0; i < state_->orderedSections.size(); ++i)
        state_->sectionRows.push_back(std::make_shared<TaskSectionRows>());
}

void ContentView::scheduleRegroup() const {
    // The day's bounds are taken now, not when the sweep runs, so one sweep judges all its tasks
    // by the same day. The weak pointer lets a sweep that outlives the screen do nothing.
    auto bounds = todayBounds();
    std::weak_ptr<State> weak = state_;
    state_->viewContext->perform([weak, bounds] {
        if (auto state = weak.lock()) ContentView(state).regroupTasks(bounds.todayStart, bounds.tomorrowStart);
    });
}

void ContentView::regroupTasks(int64_t todayStart, int64_t tomorrowStart) const {
    for (const auto& section : visibleSections()) {
        for (const auto& task : section.objects) {
            task->set(&ZVWTaskValues::sectionGroup, sectionGroupValue(task->values(), todayStart, tomorrowStart));
        }
    }
    // One save after the loop covers all the moved tasks, rather than one for each task.
    try {
        state_->viewContext->save();
    } catch (const Platform::Error&) {
        // The changed sections stay in the context for its next save.
    }
}

void ContentView::refreshWithoutEvent() const {
    auto& sections = state_->sections;
    // The order and the filter are set before the fetch, which runs with both. The sweep is only
    // enqueued here and does its work on the view context's turn.
    sections.setSortDescriptors(fetchSortDescriptors());
    scheduleRegroup();
    applyCategoryFilter();
    // The live fetch follows every saved change by itself: it runs again for a new order or filter, or to see
    // changes the view context has not saved.
    std::pair<int64_t, std::optional<std::string>> request{currentSortType(), state_->selectedCategory};
    // A second refresh with the same sort and category and no unsaved changes skips the fetch;
    // picking a category or another order runs it.
    if (state_->fetchedFor != request || state_->viewContext->hasChanges()) {
        try {
            sections.performFetch();
            // Recorded only after success, so a failed fetch is tried again at the next refresh.
            state_->fetchedFor = std::move(request);
        } catch (const Platform::Error& e) {
            log("❌ 首页任务获取失败: " + e.description);
        }
    }
    updateOrderedSections();
    // Taken last, so that tasksDidChange compares later changes with the tasks this refresh has
    // just put on screen.
    state_->fingerprint = tasksFingerprint();
}

void ContentView::refresh() const {
    refreshWithoutEvent();
    // This asks whether the fetch, under the selected category, has any section at all. A list
    // holding only the "other" section therefore logs as having tasks although the screen shows
    // the empty state.
    bool hasTasks = !state_->sections.sections().empty();
    recordWatchEvent(hasTasks ? "watch_open_withtask" : "watch_open_notask", *state_->viewContext);
}

// Exclusive-or ignores order, so another sorting or grouping of the same tasks gives the same
// value. Section groups are not hashed either, so a regrouping sweep's own save does not set off
// another refresh and with it another sweep.
uint64_t ContentView::tasksFingerprint() const {
    uint64_t fingerprint = 0;
    for (const auto& section : state_->sections.sections()) {
        for (const auto& task : section.objects) {
            const auto& v = task->values();
            uint64_t hash = std::hash<int64_t>()(task->objectID().primaryKey);
            for (uint64_t part : {uint64_t(v.isFinish), uint64_t(v.finishTime), uint64_t(v.updateTime)}) {
                // Each part is mixed with the hash so far, so position counts: swapping a task's
                // finish and update times changes its hash.
                hash ^= std::hash<uint64_t>()(part) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
            }
            fingerprint ^= hash;
        }
    }
    return fingerprint;
}

void ContentView::tasksDidChange() const {
    // The handler also hears of changes that leave these tasks as they were, and the comparison
    // spares the list a rebuild for them. An edit to a title alone counts only if the update time
    // moves with it.
    if (tasksFingerprint() != state_->fingerprint) refreshWithoutEvent();
}

}  // namespace quillet
