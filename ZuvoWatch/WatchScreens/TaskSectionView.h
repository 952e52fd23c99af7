#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/Store/SectionedFetchResults.h"
#include "Platform/UI/Binding.h"
#include "Platform/UI/NavigationViews.h"
#include "Platform/UI/View.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

// One section of the home list's sectioned fetch: its key is the group value (TaskGroup).
using TaskSection = Platform::Store::SectionedFetch<ZVWTaskModel>::Section;
int64_t sectionID(const TaskSection& section);
// The sections in the group order (the home list's 0, 1, 2, 3) by a stable insertion sort: a section moves in
// front of every section it precedes and stops at the first it does not; a group that is not in the order (-1)
// precedes nothing and nothing precedes it, so it keeps its place and no section moves past it.
std::vector<TaskSection> sortedInGroupOrder(std::vector<TaskSection> sections, const std::vector<int64_t>& groupOrder);

// The titles the phone app gives its placeholder tasks of the today section.
inline constexpr std::string_view kTodayPlaceholderTitle = "TODAY_PLACEHOLDER";
inline constexpr std::string_view kTodayDonePlaceholderTitle = "TODAY_DONE_PLACEHOLDER";

// A section's task rows as sorted and built for one state of the home list, kept for the bodies drawn until the
// list changes.
struct TaskSectionRows {
    std::optional<int64_t> sortType;  // the sort order they were built in; none before they are built
    std::vector<Platform::UI::View> rows;
    std::vector<Platform::UI::RowID> ids;  // by row: the identity of the task it shows
};

// One section of the home list: a header with the group's title and its collapse button (none for the group
// -1), and the section's task rows in the user's sort order, the today section's placeholders drawn as messages.
struct TaskSectionView {
    static constexpr std::string_view viewName = "TaskSectionView";

    TaskSection section;
    int64_t sortType = 0;
    Platform::UI::Binding<bool> isCollapsed;
    Platform::UI::Binding<bool> shouldDisplayEmptyState;
    bool isFirstSection = false;
    // Where the rows are kept between bodies (the home list gives each section a new one when it changes); none
    // builds them at every body.
    std::shared_ptr<TaskSectionRows> builtRows;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
    // The rows of the section's tasks in the sort order, the today section's placeholders as their messages.
    TaskSectionRows taskRows() const;
    // The identity of a task's row in its section: the task object's identity in the store.
    static Platform::UI::RowID rowID(const ZVWTaskModel& task);
};

// The chevron of a section's header: a tap flips the collapsed state and records the section's fold or unfold
// event.
struct CollapseButton {
    static constexpr std::string_view viewName = "CollapseButton";

    Platform::UI::Binding<bool> isCollapsed;
    int64_t sectiontype = 0;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
    void toggleCollapsed() const;
};

// The today section's message when the phone says today has no tasks.
struct EmptyTodayTextView {
    static constexpr std::string_view viewName = "EmptyTodayTextView";
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The today section's message when the phone says today's tasks are all done.
struct EmptyTodayView {
    static constexpr std::string_view viewName = "EmptyTodayView";
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
