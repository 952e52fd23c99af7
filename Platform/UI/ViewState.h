#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace quillet::Platform::UI {

namespace detail {
// The states of one state type by the address of their identity. The entries of identities that are gone are
// swept whenever the table has doubled since the last sweep, so a lookup costs the same however many views keep
// state; an entry whose identity is gone is never handed out.
class ViewStateTable {
public:
    std::shared_ptr<void> state(const std::shared_ptr<const void>& identity, std::shared_ptr<void> (*make)());

private:
    struct Entry {
        std::weak_ptr<const void> identity;
        std::shared_ptr<void> state;
    };
    std::mutex mutex_;
    std::unordered_map<const void*, Entry> states_;
    size_t sweepAt_ = 1024;
};
}  // namespace detail

// The state a view keeps across the bodies that rebuild it (the platform's @State of a view in a list): found
// again by the view's identity, the object the view shows, and made with its default values the first time. The
// state goes away once the identity object is gone. Each state type has a table of its own. Safe from any
// thread; a view uses its state on the main queue.
template <typename S>
std::shared_ptr<S> viewState(const std::shared_ptr<const void>& identity) {
    static auto* table = new detail::ViewStateTable();  // lives as long as the process: states outlive statics
    return std::static_pointer_cast<S>(
        table->state(identity, [] { return std::static_pointer_cast<void>(std::make_shared<S>()); }));
}

}  // namespace quillet::Platform::UI
