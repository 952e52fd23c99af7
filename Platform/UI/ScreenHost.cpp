#include "Platform/UI/ScreenHost.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewJSON.h"

namespace quillet::Platform::UI {

namespace {

// A screen that keeps changing after this many passes is shown as it stands.
constexpr int kMaxAppearPasses = 8;
// Screens that keep presenting more screens stop being pushed at this depth.
constexpr size_t kMaxDepth = 16;

void onMain(const std::function<void()>& work) {
    DispatchQueue::main().sync(work);
}

// Whether two trees print the same; the parts they share are not looked at.
bool printSame(const View& a, const View& b) {
    if (a.sharedNode() == b.sharedNode() && a.modifierLink() == b.modifierLink()) return true;
    const Node& x = a.node();
    const Node& y = b.node();
    if (x.kind != y.kind || x.typeName != y.typeName || x.children.size() != y.children.size()) return false;
    auto alone = [](const View& view) {
        const Node& node = view.node();
        return toJSON(View(std::make_shared<const Node>(Node{node.kind, node.typeName, node.properties, {}}),
                           view.modifierLink()));
    };
    if (alone(a) != alone(b)) return false;
    for (size_t i = 0; i < x.children.size(); ++i) {
        if (!printSame(x.children[i], y.children[i])) return false;
    }
    return true;
}

// A view type whose body has not been built: a row its list left unresolved.
bool unbuilt(const View& view) {
    const auto* type = view.as<ViewTypeBody>();
    return type && type->body;
}

}  // namespace

ScreenHost::ScreenHost(View root, Size size, EnvironmentValues environment, Settle settle)
    : size_(size), environment_(std::move(environment)), settle_(std::move(settle)) {
    stack_.push_back({std::move(root), View()});
}

std::vector<View> ScreenHost::screens() const {
    std::vector<View> out;
    for (const auto& level : stack_) out.push_back(level.view);
    return out;
}

View ScreenHost::draw(const Level& level, bool appear) const {
    View resolved;
    onMain([&] {
        resolved = resolve(level.view, size_, environment_,
                           {.appear = appear, .listRows = kListRowsAhead, .scrolledTo = level.scrolledTo});
    });
    return resolved;
}

void ScreenHost::redraw(Level& level) {
    level.resolved = View();
    level.resolved = draw(level, /*appear*/ false);
}

void ScreenHost::appear(Level& level) {
    level.resolved = draw(level, /*appear*/ true);
    settle_();
    for (int pass = 0; pass < kMaxAppearPasses; ++pass) {
        View again = draw(level, /*appear*/ false);
        settle_();
        bool settled = printSame(again, level.resolved);
        level.resolved = std::move(again);
        if (settled) break;
    }
}

void ScreenHost::pushPresented() {
    while (stack_.size() < kMaxDepth) {
        auto destination = presentedDestination(stack_.back().resolved);
        if (!destination) return;
        stack_.push_back({*destination, View()});
        appear(stack_.back());
    }
}

void ScreenHost::show() {
    stack_.resize(1);
    appear(stack_[0]);
    pushPresented();
}

void ScreenHost::update() {
    for (size_t i = 0; i + 1 < stack_.size(); ++i) {
        redraw(stack_[i]);
        if (presentedDestination(stack_[i].resolved)) continue;
        // Its opener let the screen above go: the screen appears again.
        stack_.resize(i + 1);
        appear(stack_[i]);
        return;
    }
    redraw(stack_.back());
    pushPresented();
}

void ScreenHost::scrollTo(const ListPosition& position) {
    stack_.back().scrolledTo = position;
    redraw(stack_.back());
}

bool ScreenHost::tap(const ViewPredicate& predicate) {
    bool tapped = false;
    perform([&] {
        auto view = findFirst(screen(), predicate);
        if (view && unbuilt(*view)) view = resolve(*view, size_, environment_, {.appear = false});
        if (view) tapped = UI::tap(*view);
    });
    return tapped;
}

void ScreenHost::perform(const std::function<void()>& work) {
    onMain(work);
    settle_();
    update();
}

}  // namespace quillet::Platform::UI
