#include "Platform/UI/ViewState.h"

#include <algorithm>

namespace quillet::Platform::UI::detail {

std::shared_ptr<void> ViewStateTable::state(const std::shared_ptr<const void>& identity,
                                            std::shared_ptr<void> (*make)()) {
    std::lock_guard lock(mutex_);
    auto found = states_.find(identity.get());
    // An entry at this address whose identity is gone belonged to an object that lived here before.
    if (found != states_.end() && !found->second.identity.expired()) return found->second.state;
    if (found == states_.end() && states_.size() >= sweepAt_) {
        std::erase_if(states_, [](const auto& entry) { return entry.second.identity.expired(); });
        sweepAt_ = std::max<size_t>(1024, 2 * states_.size());
    }
    auto state = make();
    states_.insert_or_assign(identity.get(), Entry{identity, state});
    return state;
}

}  // namespace quillet::Platform::UI::detail
