/*
 * Shows the category picker and keeps the stored task counts up to date. When the screen appears
 * it records two events and, after a short delay, reads the tasks' category names on a background
 * context, tallies them and returns to the main queue to store the result. Rows are built from the
 * categories fetched at that moment, with the total taken from state shared by the copies of the
 * view. A tap writes the choice through the binding, records its events and dismisses the screen.
 */
#include "ZuvoWatch/WatchScreens/CategoriesView.h"

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/Modifiers.h"
#include "Platform/UI/NavigationViews.h"
#include "ZuvoWatch/WatchDataSync/WatchEventLog.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"

namespace quillet {

namespace UI = Platform::UI;
using Platform::Console::log;

// Held by shared pointer, so copies of the view captured in callbacks read and write the same
// total and keep the context and binding alive. The total is 0 until the first recount ends.
struct CategoriesView::State {
    UI::Binding<std::optional<std::string>> selectedCategory;
    std::shared_ptr<Platform::Store::ObjectContext> viewContext;
    std::function<void()> dismiss;
    int64_t totalTaskCount = 0;
};

namespace {

// The recount starts this long after the screen is shown, in seconds.
constexpr double kRecountDelaySeconds = 0.2;

// The rectangular content shape makes the whole row take the tap, including the empty space
// between the name and the count. The icon is drawn as a template, so its own colours give way to
// the given one.
UI::View categoryRow(const UI::Image& icon, const UI::Color& color, const std::string& name, int64_t count,
                     std::function<void()> action) {
    return UI::HStack({.alignment = UI::VerticalAlignment::center},
                      {UI::ImageView(icon).renderingMode(UI::TemplateRenderingMode::template_).foregroundColor(color),
                       UI::Text(name).foregroundColor(UI::Color::white()), UI::Spacer(),
                       UI::Text(localizedCount(count)).foregroundColor(UI::Color::white())})
        .padding(UI::Edges::vertical, 5)
        .padding(UI::Edges::horizontal, 1)
        .background(UI::Color::clear())
        .contentShape(UI::Shape::rectangle())
        .onTapGesture(std::move(action));
}

}  // namespace

UI::View StaticCategoryCell::body(const UI::EnvironmentValues&) const {
    return categoryRow(assetImage(iconName), hexColor(colorString), title, count, action);
}

// The fallbacks apply to missing values only: a category with no name shows the placeholder, while
// one whose name is the empty text shows an empty name. The colour works the same way, so an empty
// colour text goes to hexColor as it is.
UI::View CategoryCell::body(const UI::EnvironmentValues&) const {
    const auto& v = category->values();
    return categoryRow(assetImage(v.iconName.value_or("")), hexColor(v.color.value_or("#0091FF")),
                       v.categoryName.value_or("未命名分类"), v.taskCount, action);
}

CategoriesView::CategoriesView(UI::Binding<std::optional<std::string>> selectedCategory,
                               std::shared_ptr<Platform::Store::ObjectContext> viewContext,
                               std::function<void()> dismiss)
    : state_(std::make_shared<State>(State{std::move(selectedCategory), std::move(viewContext), std::move(dismiss)})) {}

int64_t CategoriesView::totalTaskCount() const {
    return state_->totalTaskCount;
}

// Fetches anew on each call. A failed fetch is logged and gives an empty list, so the picker then
// shows just the "All" row and applyCounts has no category to update.
std::vector<std::shared_ptr<ZVWCategoryModel>> CategoriesView::categories() const {
    auto request = ZVWCategoryModel::fetchRequest();
    request.predicate = Platform::Store::key("status") == 0;
    request.sortDescriptors = {{"categorySortOrder", true}};
    try {
        return state_->viewContext->fetch(request);
    } catch (const Platform::Error& e) {
        log("❌ 获取分类失败: " + e.description);
        return {};
    }
}

void CategoriesView::recordAppearance() const {
    recordWatchEvent("watch_categorylist_show", *state_->viewContext);
    recordWatchEvent("watch_category_click", *state_->viewContext);
    // A recount that ends after the screen closed still stores its counts.
    auto self = *this;
    WatchWork::asyncAfter(Platform::DispatchQueue::main(), kRecountDelaySeconds, [self] { self.refreshCounts(); });
}

// Counting happens on the background context and nothing of the view's state is touched there; the
// results cross to the main queue as plain values. The closure holds the context, so it lives
// until the work has run.
void CategoriesView::refreshCounts() const {
    auto context = persistentContainer()->newBackgroundContext();
    auto self = *this;
    WatchWork::perform(*context, [self, context] {
        // Only the tasks' category names are read: a long list is counted without making its tasks.
        std::vector<std::pair<Platform::Store::ObjectID, Platform::Store::Row>> names;
        try {
            auto request = ZVWTaskModel::fetchRequest();
            request.predicate = Platform::Store::key("status") == 0;
            names = context->fetchValues(request, {"categoryName"});
        } catch (const Platform::Error&) {
            // Returning here leaves the earlier counts and total as they were, rather than
            // replacing them with zeros.
            log("❌ 后台获取任务失败");
            return;
        }
        std::map<std::string, int64_t> counts;
        for (const auto& [id, row] : names) {
            // A row holds the one requested column. A task without a category name falls under the
            // empty text, the same key applyCounts uses for a category without a name.
            const auto* name = std::get_if<std::string>(&row.front());
            ++counts[name ? *name : std::string()];
        }
        // The total covers the tasks of status 0 even when no listed category has their name, so
        // it can exceed the sum of the rows.
        auto total = static_cast<int64_t>(names.size());
        WatchWork::async(Platform::DispatchQueue::main(),
                         [self, counts = std::move(counts), total] { self.applyCounts(counts, total); });
    });
}

// Must run on the main queue, since it changes objects of the view context. Names are compared
// exactly, so "Work" and "work" have separate counts, and two categories with the same name both
// get the full count.
void CategoriesView::applyCounts(const std::map<std::string, int64_t>& counts, int64_t total) const {
    for (const auto& category : categories()) {
        auto found = counts.find(category->values().categoryName.value_or(""));
        // A category with no match is set to 0, which clears a count left from an earlier recount.
        category->set(&ZVWCategoryValues::taskCount, found == counts.end() ? int64_t(0) : found->second);
    }
    // Set before the save, so the "All" row has the new total even when saving fails.
    state_->totalTaskCount = total;
    try {
        state_->viewContext->save();
        log("✅ 分类计数更新完成");
    } catch (const Platform::Error& e) {
        log("❌ 保存失败: " + e.description);
    }
}

void CategoriesView::selectAll() const {
    // No value stands for all categories.
    state_->selectedCategory.set(std::nullopt);
    for (const char* event :
         {"watch_categorylist_click_all", "watch_categorylist_click_total", "watch_category_all_show"}) {
        recordWatchEvent(event, *state_->viewContext);
    }
    if (state_->dismiss) state_->dismiss();
}

void CategoriesView::selectCategory(const ZVWCategoryModel& category) const {
    for (const char* event :
         {"watch_categorylist_click_other", "watch_categorylist_click_total", "watch_category_other_show"}) {
        recordWatchEvent(event, *state_->viewContext);
    }
    // A category without a name passes on an empty optional, which is the same selection as "All".
    state_->selectedCategory.set(category.values().categoryName);
    if (state_->dismiss) state_->dismiss();
}

// Each action captures a copy of the view, which shares its state, so it still works after this
// view value is gone.
UI::View CategoriesView::body(const UI::EnvironmentValues&) const {
    auto self = *this;
    std::vector<UI::View> rows{
        UI::Embed(StaticCategoryCell{localized("HomeCategory_All"), state_->totalTaskCount, "#FFFFFF",
                                     "categoryicon_All", [self] { self.selectAll(); }})
            .accessibilityIdentifier("category-all")};
    for (const auto& category : categories()) {
        // The identifier uses the stored name, not the placeholder shown: a category without a
        // name is "category:".
        rows.push_back(UI::Embed(CategoryCell{category, [self, category] { self.selectCategory(*category); }})
                           .accessibilityIdentifier("category:" + category->values().categoryName.value_or("")));
    }
    auto header = UI::HStack({UI::Spacer(), UI::VStack({UI::Text(localized("Quillet"))
                                                            .font(UI::Font::system(17, UI::Weight::medium))
                                                            .foregroundColor(UI::Color::systemBlue())
                                                            .padding(UI::Edges::top, -25),
                                                        UI::Spacer()})
                                                .frame({.height = 20})});
    // The header comes after the list in the stack, so it is drawn on top of it at the upper edge.
    return UI::NavigationStack(
               UI::ZStack(UI::Alignment::top, {UI::List(std::move(rows)), header}).navigationTitle(UI::Text("")))
        .tint(UI::Color::systemRed())
        .onAppear([self] { self.recordAppearance(); });
}

}  // namespace quillet
