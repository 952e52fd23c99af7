#include "Platform/UI/ScreenHost.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewJSON.h"

namespace quillet::Platform::UI {

namespace {

// A screen that keeps changing after this many passes is shown as it stands.
constexpr int kMaxRenderPasses = 8;
// Screens that keep presenting more screens stop being pushed at this depth.
constexpr size_t kMaxDepth = 16;

void onMain(const std::function<void()>& work) {
    DispatchQueue::main().sync(work);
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

View ScreenHost::render(const Level& level, bool appear) {
    std::optional<size_t> listRows;
    if (!level.scrolled) listRows = kListRowsAhead;
    View resolved;
    onMain([&] { resolved = resolve(level.view, size_, environment_, {.appear = appear, .listRows = listRows}); });
    settle_();
    auto printed = toJSON(resolved);
    for (int pass = 0; pass < kMaxRenderPasses; ++pass) {
        View again;
        onMain([&] { again = resolve(level.view, size_, environment_, {.appear = false, .listRows = listRows}); });
        settle_();
        auto reprinted = toJSON(again);
        resolved = std::move(again);
        if (reprinted == printed) break;
        printed = std::move(reprinted);
    }
    return resolved;
}

void ScreenHost::show() {
    stack_.resize(1);
    stack_[0].resolved = render(stack_[0], /*appear*/ true);
    update();
}

void ScreenHost::update() {
    for (size_t i = 0; i < stack_.size(); ++i) {
        stack_[i].resolved = render(stack_[i], /*appear*/ false);
        auto destination = presentedDestination(stack_[i].resolved);
        if (i + 1 < stack_.size()) {
            if (destination) continue;
            // Its opener let the screen above go: the screen appears again.
            stack_.resize(i + 1);
            stack_[i].resolved = render(stack_[i], /*appear*/ true);
            return;
        }
        if (destination && stack_.size() < kMaxDepth) {
            Level pushed{*destination, View()};
            pushed.resolved = render(pushed, /*appear*/ true);
            stack_.push_back(std::move(pushed));
        }
    }
}

bool ScreenHost::tap(const ViewPredicate& predicate) {
    bool tapped = false;
    perform([&] {
        auto view = findFirst(screen(), predicate);
        auto& top = stack_.back();
        if (!view && !top.scrolled) {
            // Not among the rows built so far: the user scrolls through the lists to find it.
            top.scrolled = true;
            view = findFirst(resolve(top.view, size_, environment_, {.appear = false}), predicate);
        }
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
