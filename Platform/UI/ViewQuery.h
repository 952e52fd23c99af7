#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/UI/Modifiers.h"
#include "Platform/UI/View.h"

namespace quillet::Platform::UI {

// Small helpers to read a tree in tests and hosts without comparing whole printed trees.

// A test of one view, with what it looks for in words, so that a search that finds nothing can say what it missed.
class ViewPredicate {
public:
    template <typename Test>
        requires(!std::is_same_v<std::decay_t<Test>, ViewPredicate> &&
                 std::is_invocable_r_v<bool, const Test&, const View&>)
    ViewPredicate(Test test, std::string description = "a view the test's own predicate matches")
        : test_(std::move(test)), description_(std::move(description)) {}

    bool operator()(const View& view) const { return test_(view); }
    const std::string& description() const { return description_; }

private:
    std::function<bool(const View&)> test_;
    std::string description_;
};

ViewPredicate byKind(ViewKind kind);
// A view of the view type T (a struct with `viewName`, as UI::Embed takes it).
template <typename T>
ViewPredicate byViewType();
ViewPredicate byViewType(std::string_view typeName);
ViewPredicate byText(const std::string& text);         // a Text showing that plain string
ViewPredicate byLink(const std::string& destination);  // a Link to that destination
ViewPredicate byImageName(const std::string& name);
ViewPredicate byIntent(const std::string& typeName);  // a Button running that intent type
ViewPredicate byAccessibilityIdentifier(const std::string& identifier);

// Every matching view, depth first in tree order: a view, then the views its modifiers hold (backgrounds,
// overlays), then its children.
std::vector<View> findAll(const View& root, const ViewPredicate& predicate);
std::optional<View> findFirst(const View& root, const ViewPredicate& predicate);

// The names of a view's modifiers in the order they were applied.
std::vector<std::string> modifierNames(const View& view);
// The width and height of the view's first fixed frame (a side it does not set reads 0); none without one.
std::optional<Size> frameOf(const View& view);
// The sum of the view's offsets.
Point offsetOf(const View& view);
// The plain string of a Text view; none for other views and for timers and dates.
std::optional<std::string> textOf(const View& view);
// The view inside any type-erasing, conditional or view-type wrappers.
View unwrapped(const View& view);

// Taps the view as the user would: a disabled view takes no tap, nor does anything inside it; a button runs its
// action, a view with tap gestures its outermost one; any other view passes the tap to the first view inside it
// (in tree order) that takes it. False when nothing took the tap.
bool tap(const View& view);
// The destination a view of the tree pushes onto its navigation stack now, the first in tree order: a
// navigationDestination that is presented, or a navigation link that is active.
std::optional<View> presentedDestination(const View& root);

template <typename T>
ViewPredicate byViewType() {
    return byViewType(T::viewName);
}

}  // namespace quillet::Platform::UI
