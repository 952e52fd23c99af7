/*
 * Turns a flat fetch into sections that are refreshed lazily. A change reported by the context
 * only sets a stale flag and calls the handler; fetching waits for the next sections() or
 * performFetch(), which both go through refetch. Notifications and callers meet in the shared
 * State, whose mutex guards the request, sections, flag and handler and is released before a fetch
 * or the handler runs.
 */
#include "Platform/Store/SectionedFetchResults.h"

#include <algorithm>
#include <map>

#include "Platform/Foundation/Console.h"
#include "Platform/Store/StoreError.h"

namespace quillet::Platform::Store {

struct SectionedFetchResults::State {
    std::shared_ptr<ObjectContext> context;
    std::string sectionKey;
    size_t sectionColumn = 0;
    uint32_t entity = 0;
    ObjectContext::ObserverToken token = 0;
    mutable std::mutex mutex;
    FetchDescription request;
    std::vector<Section> sections;
    bool stale = false;  // the context changed since the last fetch
    std::function<void()> handler;
};

std::shared_ptr<SectionedFetchResults> SectionedFetchResults::make(std::shared_ptr<ObjectContext> context,
                                                                   FetchDescription request, std::string sectionKey) {
    auto state = std::make_shared<State>();
    state->context = std::move(context);
    state->request = std::move(request);
    state->sectionKey = std::move(sectionKey);
    // Both checks come before the observer is added, so a bad request throws with nothing
    // registered that would have to be taken back.
    const auto* entity = state->context->model().entity(state->request.entityName);
    if (!entity) throw storeError(StoreError::badRequest, "no entity " + state->request.entityName);
    auto column = entity->columnIndex(state->sectionKey);
    if (!column)
        throw storeError(StoreError::badRequest, "no section key \"" + state->sectionKey + "\" in " + entity->name);
    state->sectionColumn = *column;
    state->entity = entity->index;
    // The capture is weak because State owns the context and the context keeps this observer: a
    // strong one would close a cycle and neither would be freed.
    state->token = state->context->addObserver([weak = std::weak_ptr<State>(state)](const ObjectsDidChange& change) {
        auto state = weak.lock();
        if (!state) return;
        // Only the fetched entity's objects can change what the fetch finds.
        auto touched = [&](const std::vector<ObjectID>& ids) {
            return std::any_of(ids.begin(), ids.end(), [&](const ObjectID& id) { return id.entity == state->entity; });
        };
        if (!touched(change.inserted) && !touched(change.updated) && !touched(change.deleted)) return;
        std::function<void()> handler;
        {
            std::lock_guard lock(state->mutex);
            state->stale = true;
            // Copied so it can run after the lock is released; a handler that calls sections() or
            // setChangeHandler() would otherwise lock the same mutex twice.
            handler = state->handler;
        }
        if (handler) handler();
    });
    return std::shared_ptr<SectionedFetchResults>(new SectionedFetchResults(std::move(state)));
}

SectionedFetchResults::~SectionedFetchResults() {
    state_->context->removeObserver(state_->token);
}

void SectionedFetchResults::refetch(State& state) {
    FetchDescription request;
    {
        std::lock_guard lock(state.mutex);
        request = state.request;
        // Cleared before the fetch, not after, so a change that arrives while it runs sets the
        // flag again and the next read fetches once more.
        state.stale = false;
    }
    auto objects = state.context->fetchObjects(request);
    std::vector<Section> sections;
    for (auto& object : objects) {
        Value key = object->value(state.sectionColumn);
        // Equal keys need not be adjacent in fetch order: B, A, B gives section B with the first
        // and third object and section A with the second, which the sort below puts as A, B.
        auto found = std::find_if(sections.begin(), sections.end(),
                                  [&](const Section& s) { return compareValues(s.key, key) == 0; });
        if (found == sections.end()) {
            sections.push_back({key, {}});
            found = sections.end() - 1;
        }
        found->objects.push_back(std::move(object));
    }
    std::stable_sort(sections.begin(), sections.end(),
                     [](const Section& a, const Section& b) { return compareValues(a.key, b.key) < 0; });
    std::lock_guard lock(state.mutex);
    state.sections = std::move(sections);
}

void SectionedFetchResults::performFetch() {
    refetch(*state_);
}

std::vector<SectionedFetchResults::Section> SectionedFetchResults::sections() const {
    bool stale;
    {
        std::lock_guard lock(state_->mutex);
        stale = state_->stale;
    }
    if (stale) {
        try {
            refetch(*state_);
        } catch (const Error& e) {
            Console::log("sectioned fetch failed: " + e.description);
        }
    }
    std::lock_guard lock(state_->mutex);
    return state_->sections;
}

void SectionedFetchResults::setPredicate(std::optional<Predicate> predicate) {
    // The stale flag stays as it is, so sections() keeps returning the old grouping until
    // performFetch() or a reported change.
    std::lock_guard lock(state_->mutex);
    state_->request.predicate = std::move(predicate);
}

void SectionedFetchResults::setSortDescriptors(std::vector<SortDescriptor> sortDescriptors) {
    std::lock_guard lock(state_->mutex);
    state_->request.sortDescriptors = std::move(sortDescriptors);
}

void SectionedFetchResults::setChangeHandler(std::function<void()> handler) {
    std::lock_guard lock(state_->mutex);
    state_->handler = std::move(handler);
}

}  // namespace quillet::Platform::Store
