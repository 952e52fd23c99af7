/*
 * Builds the home screen's views and ties them to the state they share. A ContentView is a light
 * handle: the copies held by closures point at one State, so what a tap handler changes is what
 * the next layout reads. The constructor connects two sources of refreshes, changes in the store
 * and a notification, while body refreshes when the screen appears. The refresh leaves ordered
 * sections in the state, and from these the screen decides between the list and the empty state.
 */
#include "ZuvoWatch/WatchScreens/ContentView.h"

#include <charconv>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/Modifiers.h"
#include "Platform/UI/NavigationViews.h"
#include "Platform/WatchKit/InterfaceDevice.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchScreens/CategoriesView.h"
#include "ZuvoWatch/WatchScreens/ContentViewState.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"

namespace quillet {

namespace UI = Platform::UI;
using Platform::Console::log;

namespace {

// No sort order is set here; the refresh supplies it before it fetches.
Platform::Store::FetchRequest<ZVWTaskModel> initialRequest() {
    auto request = ZVWTaskModel::fetchRequest();
    request.predicate = Platform::Store::key("status") == 0;
    return request;
}

// A width as the console shows it: "27.5", "28.0".
std::string widthText(double width) {
    char buffer[64];
    // Without a precision argument to_chars writes the shortest text that reads back as the same
    // double, which fits easily in 64 characters.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, width);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // A whole number such as 28 comes out as "28" and gets ".0". Text with a point, an exponent,
    // "inf" or "nan" holds one of these characters and stays as it is.
    if (text.find_first_of(".eni") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

// The context is copied into viewContext and then moved into the fetch. Members are initialised in
// the order State declares them, so viewContext has to stay declared before sections; otherwise it
// would copy a pointer already moved from.
ContentView::State::State(std::shared_ptr<Platform::Store::ObjectContext> context)
    : viewContext(context), sections(std::move(context), initialRequest(), "sectionGroup") {}

// The notification centre would otherwise keep the observer after the screen's state is gone. The
// observer holds the state weakly, so it does not keep this destructor from running.
ContentView::State::~State() {
    Platform::NotificationCenter::defaultCenter().removeObserver(refreshObserver);
}

ContentView::ContentView(std::shared_ptr<Platform::Store::ObjectContext> viewContext)
    : state_(std::make_shared<State>(std::move(viewContext))) {
    state_->collapsedStates = loadCollapsedStates();
    // True when the version text starts with "9.": "9.4" gives true, "10.1" gives false.
    // CategoryButton picks its placement by this flag.
    state_->watchos8 = Platform::WatchKit::InterfaceDevice::current().systemVersion().rfind("9.", 0) == 0;
    // The fetch first runs at the first refresh, in its order: nothing reads it before (the list shows no
    // section until then), and a long list is not read twice.
    std::weak_ptr<State> weak = state_;
    // The live fetch tells of every change of the store's tasks, on the thread that made it.
    state_->sections.setChangeHandler([weak] {
        // The hop brings the work from the saving thread to the main queue, where the state may be
        // touched. The state is locked only after the hop, so a screen closed in the meantime is
        // skipped, and the weak pointer avoids a cycle, as the state itself owns the fetch that
        // holds this handler.
        Platform::DispatchQueue::main().async([weak] {
            if (auto state = weak.lock()) ContentView(state).tasksDidChange();
        });
    });
    state_->refreshObserver =
        Platform::NotificationCenter::defaultCenter().addObserver(kRefreshContentViewNotification, [weak] {
            auto state = weak.lock();
            if (!state) return;
            // Only while the task list is shown, not the empty state.
            ContentView view(state);
            if (view.showsTaskList()) view.refresh();
        });
}

int64_t ContentView::currentSortType() const {
    return watchStandardDefaults()->integer(kCurrentSortTypeKey);
}

std::vector<TaskSection> ContentView::orderedSections() const {
    return state_->orderedSections;
}

std::map<int64_t, bool> ContentView::collapsedStates() const {
    return state_->collapsedStates;
}

std::optional<std::string> ContentView::selectedCategory() const {
    return state_->selectedCategory;
}

// Setting a category only stores it. The list follows at the next refresh, which puts the category
// into the fetch's predicate.
UI::Binding<std::optional<std::string>> ContentView::selectedCategoryBinding() const {
    auto state = state_;
    return {[state] { return state->selectedCategory; },
            [state](std::optional<std::string> category) { state->selectedCategory = std::move(category); }};
}

bool ContentView::showCategories() const {
    return state_->showCategories;
}

int ContentView::textWidth() const {
    return state_->textWidth;
}

bool ContentView::watchos8() const {
    return state_->watchos8;
}

// A list made up of nothing but the "other" section counts as empty, so the empty state shows in
// its place. As soon as a second section is present the list is shown.
bool ContentView::showsTaskList() const {
    const auto& shown = state_->orderedSections;
    return !shown.empty() && !(shown.size() == 1 && sectionID(shown.front()) == int64_t(TaskGroup::other));
}

std::string ContentView::emptyStateImageName() const {
    const auto& selected = state_->selectedCategory;
    if (!selected) return "normal_kongImage";
    const std::pair<const char*, const char*> images[] = {
        {"HomeCategory_Work", "work_kongImage"},
        {"HomeCategory_Personal", "personal_kongImage"},
        {"HomeCategory_Wishlist", "wishlist_kongImage"},
        {"HomeCategory_Birthday", "birthday_kongImage"},
    };
    // The selected category is compared as display text, so it matches only while it equals the
    // title in the current language. A category with another name gets the general image.
    for (const auto& [key, image] : images) {
        if (*selected == localized(key)) return image;
    }
    return "normal_kongImage";
}

UI::View FloatingActionButton::body(const UI::EnvironmentValues&) const {
    // The closure works on a shared copy of the button, so it does not depend on this object still
    // existing when layout runs. In a layer of 200 by 220 the button is positioned at (170, 205).
    return UI::GeometryReader([self = UI::shared(*this)](const UI::GeometryProxy& proxy) {
        return UI::Button(self->action, UI::ZStack({UI::Circle().fill(UI::Color::systemBlue()).frame({36, 36}),
                                                    UI::ImageView(UI::Image::systemName("plus"))
                                                        .font(UI::Font::system(18, UI::Weight::bold))
                                                        .foregroundColor(UI::Color::white())}))
            .buttonStyle(UI::ButtonStyle::plain)
            .position(proxy.size.width - 30, proxy.size.height - 15)
            .accessibilityIdentifier("newtask");
    });
}

// Off version 9 the leading padding is usually negative and pulls the button left: a title 60 wide
// on a screen of 200 gives 60 + 28 - 200 = -112. A wider title makes the pull smaller, which is
// why the title's width has to be measured.
UI::View ContentView::CategoryButton::body(const UI::EnvironmentValues&) const {
    return UI::Button(action, UI::ZStack({UI::Circle().fill(hexColor("#252525").opacity(0.7)).frame({36, 36}),
                                          UI::ImageView(assetImage("categorymenu"))
                                              .font(UI::Font::system(18, UI::Weight::bold))
                                              .foregroundColor(UI::Color::white())}))
        .buttonStyle(UI::ButtonStyle::plain)
        .padding(UI::Edges::leading, watchos8 ? 0 : textWidth + 28 - screenWidth)
        .offset(0, watchos8 ? -2 : -5);
}

UI::View ContentView::titleRow(double screenWidth) const {
    auto state = state_;
    std::weak_ptr<State> weak = state_;
    auto title = UI::Text(state->selectedCategory.value_or(localized("HomeCategory_All")))
                     .font(UI::Font::system(17, UI::Weight::medium))
                     .foregroundColor(hexColor("#0097FF"))
                     .padding(UI::Edges::trailing, 2)
                     .background(UI::GeometryReader([](const UI::GeometryProxy& proxy) {
                         // The clear view lies behind the title and takes its size, so the width
                         // reported here is that of the title with its trailing padding.
                         return UI::ColorView(UI::Color::clear()).preference<TextWidthKey>(proxy.size.width);
                     }));
    auto button = UI::Embed(CategoryButton{state->watchos8, double(state->textWidth), screenWidth,
                                           [state] { state->showCategories = true; }})
                      .accessibilityIdentifier("categories");
    return UI::HStack({.alignment = UI::VerticalAlignment::center}, {button, title})
        .frame({.width = screenWidth})
        .onPreferenceChange<TextWidthKey>([weak](double width) {
            auto state = weak.lock();
            // The stored width feeds the button's padding, so a report can cause another layout
            // and another report; stopping at an equal width ends that loop. The comparison uses
            // the unrounded report, because textWidth is cut to a whole number: 27.5 is kept as 27
            // and would differ each time.
            if (!state || state->reportedTextWidth == width) return;
            state->reportedTextWidth = width;
            state->textWidth = static_cast<int>(width);
            log("Current text width: " + widthText(width));
        });
}

// A second, practically invisible way to open the categories. The spacers push it into the top
// left corner and the negative top padding lifts it by 35 towards the title row.
UI::View ContentView::categoryTapTarget() const {
    auto state = state_;
    auto target = UI::Button([state] { state->showCategories = true; },
                             UI::Circle().fill(hexColor("#252525").opacity(0.01)).frame({36, 36}))
                      .buttonStyle(UI::ButtonStyle::plain)
                      .padding(UI::Edges::leading, 10)
                      .padding(UI::Edges::top, -35)
                      .accessibilityIdentifier("categories-corner");
    return UI::VStack({UI::HStack({target, UI::Spacer()}), UI::Spacer()});
}

UI::View ContentView::emptyState() const {
    // The content shape and the empty tap handler cover the whole area, so a tap on the empty
    // state is taken here and does nothing.
    return UI::VStack({.alignment = UI::HorizontalAlignment::center},
                      {UI::ImageView(assetImage(emptyStateImageName()))
                           .resizable()
                           .aspectRatio(std::nullopt, UI::ContentMode::fit)
                           .frame({160, 96})
                           .padding(UI::Edges::bottom, 5),
                       UI::Text(localized("Watch_KongTitle"))
                           .font(UI::Font::system(14, UI::Weight::regular))
                           .foregroundColor(UI::Color::white().opacity(0.6))
                           .multilineTextAlignment(UI::TextAlignment::center)
                           .padding(UI::Edges::horizontal, 20)})
        .flexibleFrame({.maxWidth = UI::infinity, .maxHeight = UI::infinity})
        .contentShape(UI::Shape::rectangle())
        .onTapGesture([] {});
}

UI::View ContentView::content() const {
    if (!showsTaskList()) return emptyState();
    auto state = state_;
    // All sections get this same binding, so the flag for an empty today section is held once, in
    // the shared state, and outlives the row views built here.
    UI::Binding<bool> emptyToday([state] { return state->showTodayEmptyState; },
                                 [state](bool show) { state->showTodayEmptyState = show; });
    std::vector<UI::View> rows;
    std::vector<UI::RowID> ids;
    const auto& shown = state->orderedSections;
    for (size_t position = 0; position < shown.size(); ++position) {
        int64_t id = sectionID(shown[position]);
        // The id is added before the range check because rows and ids must stay the same length: a
        // section with an unknown id still gets a row, an empty one that logs when it appears.
        ids.push_back(id);
        if (id < -1 || id > 3) {
            rows.push_back(
                UI::EmptyView().onAppear([id] { log("⚠️ 发现未知分组ID: " + std::to_string(id)); }));
            continue;
        }
        // sectionRows is read by the section's position, which relies on updateOrderedSections
        // having made one entry for each ordered section.
        rows.push_back(UI::Embed(TaskSectionView{shown[position], currentSortType(), collapsedBinding(id), emptyToday,
                                                 position == 0, state->sectionRows[position]}));
    }
    return UI::List(std::move(rows), std::move(ids));
}

UI::View ContentView::body(const UI::EnvironmentValues&) const {
    auto self = *this;
    return UI::GeometryReader([self](const UI::GeometryProxy& proxy) {
        auto state = self.state_;
        // The text input is presented in a later turn of the main queue, after the tap's own
        // handling has returned.
        auto newTask = [self] { Platform::DispatchQueue::main().async([self] { self.presentNewTaskInput(); }); };
        CategoriesView categories(self.selectedCategoryBinding(), state->viewContext,
                                  [state] { state->showCategories = false; });
        // The order in the stack matters: the list comes first, then the new-task button and the
        // corner target, so both buttons lie above the list. The destination follows
        // showCategories, which the two category buttons set and the categories screen's closing
        // callback clears.
        return UI::NavigationStack(
            UI::ZStack(UI::Alignment::center, {UI::Spacer(), self.content(), UI::Embed(FloatingActionButton{newTask}),
                                               self.categoryTapTarget()})
                .onAppear([self] { self.refresh(); })
                .navigationTitle(self.titleRow(proxy.size.width))
                .navigationBarTitleDisplayMode(UI::TitleDisplayMode::inlineTitle)
                .navigationDestination(state->showCategories, UI::Embed(std::move(categories))));
    });
}

}  // namespace quillet
