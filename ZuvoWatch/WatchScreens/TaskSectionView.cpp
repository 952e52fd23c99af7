/*
 * Puts the home list's sections in group order and draws each as a header with a collapse button
 * above its rows. TaskSectionView::body picks between no rows, a single message and the task rows;
 * taskRows sorts and builds those and, given a holder in builtRows, keeps them for later bodies.
 * The button and the section share the isCollapsed binding, so a tap on the one decides what the
 * other draws next.
 */
#include "ZuvoWatch/WatchScreens/TaskSectionView.h"

#include <algorithm>

#include "Platform/UI/Modifiers.h"
#include "Platform/UI/NavigationViews.h"
#include "ZuvoWatch/WatchDataSync/TaskOrdering.h"
#include "ZuvoWatch/WatchDataSync/WatchEventLog.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchScreens/TaskRowView.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

bool titled(const ZVWTaskModel& task, std::string_view title) {
    return task.values().title && *task.values().title == title;
}

bool anyTitled(const TaskSection& section, std::string_view title) {
    return std::any_of(section.objects.begin(), section.objects.end(),
                       [&](const auto& task) { return titled(*task, title); });
}

const char* headerKey(int64_t group) {
    switch (group) {
        case int64_t(TaskGroup::today):
            return "Home_Today";
        case int64_t(TaskGroup::future):
            return "Home_Future";
        case int64_t(TaskGroup::todayCompleted):
            return "Home_Completed_Today";
        // Takes group 0 and any unknown one, such as 9.
        default:
            return "Home_Previous";
    }
}

UI::View todayMessage(std::vector<UI::View> content) {
    return UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 8}, std::move(content))
        .flexibleFrame({.maxWidth = UI::infinity})
        .padding(UI::Edges::vertical, 20);
}

}  // namespace

// A key that holds no int64_t counts as 0, the group that stands first in the home list's order.
int64_t sectionID(const TaskSection& section) {
    const auto* id = std::get_if<int64_t>(&section.key);
    return id ? *id : 0;
}

std::vector<TaskSection> sortedInGroupOrder(std::vector<TaskSection> sections, const std::vector<int64_t>& groupOrder) {
    auto position = [&](const TaskSection& s) -> std::optional<size_t> {
        auto found = std::find(groupOrder.begin(), groupOrder.end(), sectionID(s));
        if (found == groupOrder.end()) return std::nullopt;
        return size_t(found - groupOrder.begin());
    };
    // Not a strict weak ordering: -1 is level with both 2 and 0, yet 0 precedes 2. std::sort and
    // std::stable_sort require one, so this comparison cannot be handed to them.
    auto precedes = [&](const TaskSection& a, const TaskSection& b) {
        auto pa = position(a);
        auto pb = position(b);
        return pa && pb && *pa < *pb;
    };
    for (size_t i = 1; i < sections.size(); ++i) {
        // Adjacent swaps on a strict "less than" keep equal sections in their given order. With 2,
        // 0, 1: 0 passes 2, then 1 passes 2 and stops at 0, giving 0, 1, 2.
        for (size_t j = i; j > 0 && precedes(sections[j], sections[j - 1]); --j)
            std::swap(sections[j], sections[j - 1]);
    }
    return sections;
}

UI::View EmptyTodayTextView::body(const UI::EnvironmentValues&) const {
    return todayMessage({UI::Text(localized("Watch_Today_KongTitle"))
                             .font(UI::Font::style(UI::TextStyle::headline))
                             .foregroundColor(UI::Color::systemGray())});
}

UI::View EmptyTodayView::body(const UI::EnvironmentValues&) const {
    return todayMessage(
        {UI::ImageView(assetImage("todaydone")).font(UI::Font::system(48)).foregroundColor(UI::Color::systemGray()),
         UI::Text(localized("Watch_TodayDone_Title"))
             .font(UI::Font::style(UI::TextStyle::headline))
             .foregroundColor(UI::Color::systemGray())});
}

void CollapseButton::toggleCollapsed() const {
    bool collapsed = !isCollapsed.get();
    isCollapsed.set(collapsed);
    static constexpr const char* events[][2] = {
        {"watch_previous_fold", "watch_previous_unfold"},
        {"watch_today_fold", "watch_today_unfold"},
        {"watch_future_fold", "watch_future_unfold"},
        {"watch_completedtoday_fold", "watch_completedtoday_unfold"},
    };
    // The flip above comes first, so a section without events still folds. The check keeps values
    // such as -1 from indexing outside the table.
    if (sectiontype < 0 || sectiontype > 3) return;
    recordWatchEvent(events[sectiontype][collapsed ? 0 : 1], *persistentContainer()->viewContext());
}

UI::View CollapseButton::body(const UI::EnvironmentValues&) const {
    // The action runs after this body has returned, so it holds a copy of the button instead of a
    // pointer to this one.
    auto self = *this;
    return UI::Button([self] { self.toggleCollapsed(); },
                      UI::ImageView(UI::Image::systemName(isCollapsed.get() ? "chevron.down" : "chevron.up")))
        .buttonStyle(UI::ButtonStyle::borderless);
}

UI::View TaskSectionView::body(const UI::EnvironmentValues&) const {
    int64_t group = sectionID(section);
    std::optional<UI::View> header;
    if (group != int64_t(TaskGroup::other)) {
        // Groups outside the range, such as 9, record the events of 0, matching the title
        // headerKey gives them; the identifier keeps the real group.
        int64_t sectiontype = group >= -1 && group <= 3 ? group : 0;
        header = UI::HStack({UI::Text(localized(headerKey(group)))
                                 .font(UI::Font::style(UI::TextStyle::subheadline))
                                 .foregroundColor(UI::Color::systemGray()),
                             UI::Embed(CollapseButton{isCollapsed, sectiontype})
                                 .accessibilityIdentifier("collapse-" + std::to_string(group)),
                             UI::Spacer()})
                     .flexibleFrame({.maxWidth = UI::infinity})
                     .frame({.height = 20});
    }

    bool today = group == int64_t(TaskGroup::today);
    TaskSectionRows content;
    // The order of the cases matters: collapsing hides the messages too, and the no-tasks
    // placeholder wins over the done one.
    if (isCollapsed.get()) {
        // Only the header.
    } else if (today && anyTitled(section, kTodayPlaceholderTitle)) {
        content.rows.push_back(UI::Embed(EmptyTodayTextView{}));
    } else if (today && shouldDisplayEmptyState.get() && anyTitled(section, kTodayDonePlaceholderTitle)) {
        // When the flag is off, the done placeholder goes through taskRows instead and appears as
        // a message among the other rows at its sorted place.
        content.rows.push_back(UI::Embed(EmptyTodayView{}));
    } else if (group != int64_t(TaskGroup::other)) {
        content = taskRows();
    }
    return UI::Section(std::move(header), std::move(content.rows), std::move(content.ids));
}

UI::RowID TaskSectionView::rowID(const ZVWTaskModel& task) {
    return task.objectID().primaryKey;
}

TaskSectionRows TaskSectionView::taskRows() const {
    // Compares the sort order alone, so a change in the section's tasks needs a new, empty holder.
    // An empty one has no sortType, which equals no value, so its rows get built.
    if (builtRows && builtRows->sortType == sortType) return *builtRows;
    bool today = sectionID(section) == int64_t(TaskGroup::today);
    TaskSectionRows built{sortType, {}, {}};
    for (const auto& task : sortTasks(section.objects, sortType)) {
        if (today && titled(*task, kTodayPlaceholderTitle)) {
            built.rows.push_back(UI::Embed(EmptyTodayTextView{}));
        } else if (today && titled(*task, kTodayDonePlaceholderTitle)) {
            built.rows.push_back(UI::Embed(EmptyTodayView{}));
        } else {
            built.rows.push_back(UI::NavigationLink(TaskRowView::destination(task), UI::Embed(TaskRowView(task))));
        }
        // One id for each row, messages included, so that ids[i] belongs to rows[i].
        built.ids.push_back(rowID(*task));
    }
    if (builtRows) *builtRows = built;
    return built;
}

}  // namespace quillet
