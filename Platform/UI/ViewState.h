#pragma once

#include <memory>
#include <typeindex>

namespace quillet::Platform::UI {

namespace detail {
std::shared_ptr<void> viewState(std::type_index type, const std::shared_ptr<const void>& identity,
                                std::shared_ptr<void> (*make)());
}  // namespace detail

// The state a view keeps across the bodies that rebuild it (the platform's @State of a view in a list): found
// again by the view's identity, the object the view shows, and made with its default values the first time. The
// state goes away once the identity object is gone. Safe from any thread; a view uses its state on the main
// queue.
template <typename S>
std::shared_ptr<S> viewState(const std::shared_ptr<const void>& identity) {
    return std::static_pointer_cast<S>(
        detail::viewState(typeid(S), identity, [] { return std::static_pointer_cast<void>(std::make_shared<S>()); }));
}

}  // namespace quillet::Platform::UI
