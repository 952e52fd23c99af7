#pragma once

// The home screen's state, shared by the sources of ContentView.

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Store/SectionedFetchResults.h"
#include "ZuvoWatch/WatchScreens/ContentView.h"

namespace quillet {

struct ContentView::State {
    explicit State(std::shared_ptr<Platform::Store::ObjectContext> context);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    std::shared_ptr<Platform::Store::ObjectContext> viewContext;
    Platform::Store::SectionedFetch<ZVWTaskModel> sections;
    std::vector<int64_t> groupOrder{0, 1, 2, 3};
    std::map<int64_t, bool> collapsedStates;
    std::optional<std::string> selectedCategory;
    bool showCategories = false;
    bool showTodayEmptyState = false;
    std::vector<TaskSection> orderedSections;
    std::vector<std::shared_ptr<TaskSectionRows>> sectionRows;  // by position in orderedSections
    int textWidth = 0;
    std::optional<double> reportedTextWidth;  // the last width reported, to act only on a change
    bool watchos8 = false;
    uint64_t fingerprint = 0;
    // The sort type and category the fetch last ran with (none before the first refresh).
    std::optional<std::pair<int64_t, std::optional<std::string>>> fetchedFor;
    Platform::NotificationCenter::Token refreshObserver = 0;
};

}  // namespace quillet
