#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewQuery.h"

namespace quillet::Platform::UI {

// Shows screens as the platform's window does, for hosts and tests. The screens' code runs on the main queue
// (Platform::DispatchQueue::main()); call the host from any other thread, never from the main queue.
// - A screen appears when it is first shown: it is resolved with its onAppear actions, the work they set off is
//   let settle, and it is drawn again (without appearing) until its tree stops changing.
// - After each action the stack is brought up to date: every screen is drawn again; a destination the top
//   screen presents (UI::presentedDestination) is pushed and appears; a screen whose opener no longer presents
//   it is popped with those above it, and the screen below appears again. A pushed screen is the view value
//   taken when it was pushed, so the state it holds lasts while it is shown.
// - A list builds the rows of its first screens (kListRowsAhead); the rest stay unresolved until the user
//   scrolls: a tap on a control further down builds the whole list of that screen from then on.
class ScreenHost {
public:
    // The rows a list of a shown screen builds before the user scrolls: about nine screens of the watch's rows.
    static constexpr size_t kListRowsAhead = 50;

    // Waits until the work the screens set off (on the main queue and elsewhere) has run.
    using Settle = std::function<void()>;

    ScreenHost(View root, Size size, EnvironmentValues environment, Settle settle);

    // Shows the root screen, which appears, and follows what it presents.
    void show();
    // The resolved tree of the screen on top of the stack.
    const View& screen() const { return stack_.back().resolved; }
    // The screens the stack holds, the root first (unresolved, as pushed).
    std::vector<View> screens() const;
    size_t depth() const { return stack_.size(); }

    // Taps the first view of the top screen that matches (UI::tap), then settles and updates the stack. False
    // when no view matches or the view took no tap.
    bool tap(const ViewPredicate& predicate);
    // Runs the work on the main queue, then settles and updates the stack.
    void perform(const std::function<void()>& work);

private:
    struct Level {
        View view;
        View resolved;
        bool scrolled = false;  // the user scrolled through its lists: every row is built
    };
    View render(const Level& level, bool appear);
    void update();

    Size size_;
    EnvironmentValues environment_;
    Settle settle_;
    std::vector<Level> stack_;
};

}  // namespace quillet::Platform::UI
