#include "Platform/UI/ScreenHost.h"

#include <exception>
#include <future>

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
    std::promise<void> done;
    DispatchQueue::main().async([&] {
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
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

View ScreenHost::render(const View& view, bool appear) {
    View resolved;
    onMain([&] { resolved = resolve(view, size_, environment_, {.appear = appear}); });
    settle_();
    auto printed = toJSON(resolved);
    for (int pass = 0; pass < kMaxRenderPasses; ++pass) {
        View again;
        onMain([&] { again = resolve(view, size_, environment_, {.appear = false}); });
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
    stack_[0].resolved = render(stack_[0].view, /*appear*/ true);
    update();
}

void ScreenHost::update() {
    for (size_t i = 0; i < stack_.size(); ++i) {
        stack_[i].resolved = render(stack_[i].view, /*appear*/ false);
        auto destination = presentedDestination(stack_[i].resolved);
        if (i + 1 < stack_.size()) {
            if (destination) continue;
            // Its opener let the screen above go: the screen appears again.
            stack_.resize(i + 1);
            stack_[i].resolved = render(stack_[i].view, /*appear*/ true);
            return;
        }
        if (destination && stack_.size() < kMaxDepth) stack_.push_back({*destination, render(*destination, true)});
    }
}

bool ScreenHost::tap(const ViewPredicate& predicate) {
    bool tapped = false;
    perform([&] {
        if (auto view = findFirst(screen(), predicate)) tapped = UI::tap(*view);
    });
    return tapped;
}

void ScreenHost::perform(const std::function<void()>& work) {
    onMain(work);
    settle_();
    update();
}

}  // namespace quillet::Platform::UI
