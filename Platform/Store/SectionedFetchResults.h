#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Store/FetchRequest.h"
#include "Platform/Store/ObjectContext.h"

namespace quillet::Platform::Store {

// The live result of a fetch, grouped into sections by the value of one key: sections in ascending order of that
// value, each holding its objects in fetch order. Whenever its context reports changes to objects of the fetched
// entity (saves, merges of other contexts' saves, rollbacks, processPendingChanges) it calls its change handler on
// that thread, and the next read of its sections fetches again (once, however many changes came). The predicate and
// sort descriptors can be changed; the next fetch uses them.
class SectionedFetchResults {
public:
    struct Section {
        Value key;
        std::vector<std::shared_ptr<ManagedObject>> objects;
    };

    // Throws Platform::Error (StoreError::badRequest) for an unknown section key.
    static std::shared_ptr<SectionedFetchResults> make(std::shared_ptr<ObjectContext> context, FetchDescription request,
                                                       std::string sectionKey);
    ~SectionedFetchResults();
    SectionedFetchResults(const SectionedFetchResults&) = delete;
    SectionedFetchResults& operator=(const SectionedFetchResults&) = delete;

    // Fetches now; throws Platform::Error and keeps the earlier sections when the fetch fails.
    void performFetch();
    // The sections, fetched again first when the context changed since the last fetch (a failure is logged and
    // leaves the earlier sections).
    std::vector<Section> sections() const;
    void setPredicate(std::optional<Predicate> predicate);
    void setSortDescriptors(std::vector<SortDescriptor> sortDescriptors);
    void setChangeHandler(std::function<void()> handler);

private:
    struct State;
    explicit SectionedFetchResults(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static void refetch(State& state);

    std::shared_ptr<State> state_;
};

// The same, typed: sections of T.
template <typename T>
class SectionedFetch {
public:
    struct Section {
        Value key;
        std::vector<std::shared_ptr<T>> objects;
    };

    SectionedFetch(std::shared_ptr<ObjectContext> context, FetchRequest<T> request, std::string sectionKey)
        : results_(SectionedFetchResults::make(std::move(context), std::move(request), std::move(sectionKey))) {}

    void performFetch() { results_->performFetch(); }
    std::vector<Section> sections() const {
        std::vector<Section> out;
        for (auto& s : results_->sections()) {
            Section section{std::move(s.key), {}};
            for (auto& o : s.objects) section.objects.push_back(std::static_pointer_cast<T>(std::move(o)));
            out.push_back(std::move(section));
        }
        return out;
    }
    void setPredicate(std::optional<Predicate> predicate) { results_->setPredicate(std::move(predicate)); }
    void setSortDescriptors(std::vector<SortDescriptor> d) { results_->setSortDescriptors(std::move(d)); }
    void setChangeHandler(std::function<void()> handler) { results_->setChangeHandler(std::move(handler)); }

private:
    std::shared_ptr<SectionedFetchResults> results_;
};

}  // namespace quillet::Platform::Store
