#pragma once

// The watch app's home screen: the tasks of the store in sections (previous, today, future, completed today), in
// the phone's sort order, optionally narrowed to one category, with remembered collapsed sections, a title row
// with the category button, an empty state and the new-task button. Everything runs on the main queue, on the
// store's view context.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Store/FetchRequest.h"
#include "Platform/Store/ObjectContext.h"
#include "Platform/UI/Binding.h"
#include "Platform/UI/NavigationViews.h"
#include "Platform/UI/View.h"
#include "Platform/WatchKit/InterfaceController.h"
#include "ZuvoWatch/WatchScreens/TaskSectionView.h"

namespace quillet {

// The settings key of the collapsed sections: a JSON object from section id (decimal text) to boolean.
inline constexpr const char* kCollapsedStatesKey = "CollapsedStates";

// The collapsed sections as stored; the default {0: true, 1: false, 2: false, 3: false} when the value is absent
// or does not decode as such an object. A decoded object gives exactly its entries whose key is a whole decimal
// number.
std::map<int64_t, bool> decodeCollapsedStates(const std::optional<std::string>& stored);
std::string encodeCollapsedStates(const std::map<int64_t, bool>& states);

class ContentView {
public:
    static constexpr std::string_view viewName = "ContentView";

    // The width of the title text, reported up from where it is laid out; the latest report wins.
    struct TextWidthKey {
        static constexpr std::string_view name = "TextWidthKey";
        static constexpr double defaultValue = 0;
        static double reduce(double, double next) { return next; }
    };

    // The title row's round category button, placed by the title's width on systems other than 9.
    struct CategoryButton {
        static constexpr std::string_view viewName = "CategoryButton";

        bool watchos8 = false;
        double textWidth = 0;
        double screenWidth = 0;
        std::function<void()> action;

        Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
    };

    // The state of a new home screen on the view context; the collapsed sections are read here, once.
    explicit ContentView(std::shared_ptr<Platform::Store::ObjectContext> viewContext);

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // --- The list ---
    std::vector<Platform::Store::SortDescriptor> fetchSortDescriptors() const;
    void applyCategoryFilter() const;
    // The fetch's sections that hold a task of the selected category, in group order.
    std::vector<TaskSection> visibleSections() const;
    void updateOrderedSections() const;
    // Enqueues the sweep that brings every listed task's section in step with today, on the view context.
    void scheduleRegroup() const;
    void regroupTasks(int64_t todayStart, int64_t tomorrowStart) const;
    // Sort order, regrouping, filter and section order, then the open event.
    void refresh() const;
    // The same without the event (when the listed tasks change).
    void refreshWithoutEvent() const;
    // The exclusive-or of the hashes of every fetched task's identity, finished state, finish and update times.
    uint64_t tasksFingerprint() const;
    static std::map<int64_t, bool> loadCollapsedStates();
    void saveCollapsedStates() const;
    // The collapsed state of a section, stored at every write.
    Platform::UI::Binding<bool> collapsedBinding(int64_t sectionID) const;
    // Where the list shows a section (its header), and a task's row in the section it is shown in (none when the
    // list does not show the task), for scrolling to them.
    static Platform::UI::ListPosition sectionPosition(int64_t sectionID);
    std::optional<Platform::UI::ListPosition> rowPosition(const ZVWTaskModel& task) const;

    // --- New task ---
    void presentNewTaskInput() const;
    void handleNewTaskInput(const Platform::WatchKit::TextInputResults& results) const;
    void createTask(const std::string& title) const;

    // --- Title bar and empty state ---
    std::string emptyStateImageName() const;

    // --- State ---
    int64_t currentSortType() const;
    std::vector<TaskSection> orderedSections() const;
    std::map<int64_t, bool> collapsedStates() const;
    std::optional<std::string> selectedCategory() const;
    Platform::UI::Binding<std::optional<std::string>> selectedCategoryBinding() const;
    bool showCategories() const;
    int textWidth() const;
    bool watchos8() const;

private:
    struct State;
    explicit ContentView(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;

    void tasksDidChange() const;
    bool showsTaskList() const;
    Platform::UI::View content() const;
    Platform::UI::View titleRow(double screenWidth) const;
    Platform::UI::View categoryTapTarget() const;
    Platform::UI::View emptyState() const;
};

// The home screen's round new-task button, near the bottom-right corner of its layer.
struct FloatingActionButton {
    static constexpr std::string_view viewName = "FloatingActionButton";

    std::function<void()> action;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
