#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/NavigationViews.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewQuery.h"

namespace quillet::Platform::UI {

// Shows screens as the platform's window does, for hosts and tests. The screens' code runs on the main queue
// (Platform::DispatchQueue::main()); call the host from any other thread, never from the main queue.
// - A screen appears when it is shown: it is resolved with its onAppear actions, the work they set off is let
//   settle, and it is drawn again (without appearing) until its tree stops changing.
// - After each action the work it set off is let settle and the stack is brought up to date in one pass: each
//   screen below the top is drawn once, to learn whether it still presents the screen above it; the first that
//   no longer does is uncovered (the screens above it are popped) and appears again. Otherwise the top screen is
//   drawn once, and a destination it presents (UI::presentedDestination) is pushed and appears. A pushed screen
//   is the view value taken when it was pushed, so the state it holds lasts while it is shown.
// - A list builds the rows of its first screens (kListRowsAhead) and the row the user scrolled to (scrollTo);
//   the rest stay unresolved.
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

    // The user scrolls the top screen's lists to the row of the position (found by the identities the list and
    // its sections give their rows): it is built, and stays built while the screen is shown. The screen is drawn
    // again.
    void scrollTo(const ListPosition& position);
    // Taps the first view of the top screen that matches (UI::tap), then settles and updates the stack. A row
    // found by a modifier of its own (an accessibility identifier) that its list has not built is built first,
    // as the list scrolls to it. False when no view matches or the view took no tap.
    bool tap(const ViewPredicate& predicate);
    // Runs the work on the main queue, then settles and updates the stack.
    void perform(const std::function<void()>& work);

private:
    struct Level {
        View view;
        View resolved;
        std::optional<ListPosition> scrolledTo;
    };
    View draw(const Level& level, bool appear) const;
    // Draws a shown screen again; its last tree is let go first, so that the two are never held at once.
    void redraw(Level& level);
    void appear(Level& level);
    void pushPresented();
    void update();

    Size size_;
    EnvironmentValues environment_;
    Settle settle_;
    std::vector<Level> stack_;
};

}  // namespace quillet::Platform::UI
