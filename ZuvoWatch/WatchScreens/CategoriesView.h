#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Store/ObjectContext.h"
#include "Platform/UI/Binding.h"
#include "Platform/UI/ViewFwd.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

// The category picker: "All" with the number of listed tasks, then the stored categories (status 0, by sort
// order) with their counts. Each time it is shown it recounts the tasks of each category on a background context
// and stores the counts. A tap sets the home screen's category and closes the screen. Runs on the main queue.
class CategoriesView {
public:
    static constexpr std::string_view viewName = "CategoriesView";

    CategoriesView(Platform::UI::Binding<std::optional<std::string>> selectedCategory,
                   std::shared_ptr<Platform::Store::ObjectContext> viewContext, std::function<void()> dismiss);

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // The listed categories: status 0, by categorySortOrder.
    std::vector<std::shared_ptr<ZVWCategoryModel>> categories() const;
    void recordAppearance() const;
    // Counts the tasks of status 0 by category name on a new background context (off the main queue) and hands
    // the counts to applyCounts on the main queue.
    void refreshCounts() const;
    // Sets each listed category's count (by its name; the empty text for a category without one) and the total,
    // and saves the view context.
    void applyCounts(const std::map<std::string, int64_t>& counts, int64_t total) const;
    void selectAll() const;
    void selectCategory(const ZVWCategoryModel& category) const;

    int64_t totalTaskCount() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// A row for a stored category.
struct CategoryCell {
    static constexpr std::string_view viewName = "CategoryCell";

    std::shared_ptr<ZVWCategoryModel> category;
    std::function<void()> action;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A row with fixed content (the "All" row).
struct StaticCategoryCell {
    static constexpr std::string_view viewName = "StaticCategoryCell";

    std::string title;
    int64_t count = 0;
    std::string colorString;
    std::string iconName;
    std::function<void()> action;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
