#include "Platform/UI/ViewState.h"

#include <map>
#include <mutex>
#include <utility>

namespace quillet::Platform::UI::detail {

std::shared_ptr<void> viewState(std::type_index type, const std::shared_ptr<const void>& identity,
                                std::shared_ptr<void> (*make)()) {
    struct Entry {
        std::weak_ptr<const void> identity;
        std::shared_ptr<void> state;
    };
    static std::mutex mutex;
    static auto* states = new std::map<std::pair<std::type_index, const void*>, Entry>();
    std::lock_guard lock(mutex);
    // The states of identities that are gone (their addresses may be taken again) go first.
    std::erase_if(*states, [](const auto& entry) { return entry.second.identity.expired(); });
    auto key = std::make_pair(type, identity.get());
    auto found = states->find(key);
    if (found != states->end()) return found->second.state;
    auto state = make();
    states->emplace(key, Entry{identity, state});
    return state;
}

}  // namespace quillet::Platform::UI::detail
