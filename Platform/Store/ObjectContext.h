#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "Platform/Store/ContextQueue.h"
#include "Platform/Store/FetchRequest.h"
#include "Platform/Store/ManagedObject.h"

namespace quillet::Platform::Store {

class StoreCoordinator;
class StoreTransaction;

// What a save wrote, as other contexts merge it: the new objects, the changed columns, the deleted objects, and
// changed objects whose values are to be read from the store (a transaction's, which keeps only their identities).
struct SavedChanges {
    std::vector<ObjectID> inserted;
    std::vector<std::pair<ObjectID, std::vector<std::pair<size_t, Value>>>> updated;
    std::vector<ObjectID> deleted;
    std::vector<ObjectID> refreshed;
};

// The objects whose state changed in a context, as its observers learn it.
struct ObjectsDidChange {
    std::vector<ObjectID> inserted;
    std::vector<ObjectID> updated;
    std::vector<ObjectID> deleted;
};

// A scratch pad of objects over the store: objects are fetched into it, changed, inserted or deleted, and
// written together by save() or forgotten by rollback(). Objects are registered once per context: fetching an
// object twice gives the same instance, holding the context's unsaved changes.
//
// Use a context on its queue (perform, performAndWait); its operations are also safe from other threads.
// Failing operations throw Platform::Error (StoreError). A save writes only the attributes the context changed,
// so on a conflict with another context's save the saver's changed attributes win and the others keep the
// stored values. A context that merges changes from its parent takes other contexts' saves into the objects it
// holds, attribute by attribute, keeping the attributes it has changed itself (its values in memory win).
class ObjectContext : public std::enable_shared_from_this<ObjectContext> {
public:
    enum class ConcurrencyType { mainQueue, privateQueue };

    ObjectContext(std::shared_ptr<StoreCoordinator> coordinator, ConcurrencyType type);
    ~ObjectContext();
    ObjectContext(const ObjectContext&) = delete;
    ObjectContext& operator=(const ObjectContext&) = delete;

    const Model& model() const;

    // Runs the block on the context's queue later.
    void perform(std::function<void()> block);
    // Runs the block on the context's queue and waits; at once when already on it. Rethrows what it throws.
    void performAndWait(const std::function<void()>& block);

    // A new object of the entity class T, inserted into the context with its attributes' defaults.
    template <typename T>
    std::shared_ptr<T> insert() {
        return std::static_pointer_cast<T>(insertObject(T::entityName));
    }
    std::shared_ptr<ManagedObject> insertObject(std::string_view entityName);
    // Marks the object deleted; an object inserted and not yet saved is simply forgotten.
    void deleteObject(const std::shared_ptr<ManagedObject>& object);

    // The objects of a fetch, seeing the context's unsaved changes: inserted objects that match, changed objects
    // by their values in memory, deleted objects left out.
    template <typename T>
    std::vector<std::shared_ptr<T>> fetch(const FetchRequest<T>& request) {
        auto objects = fetchObjects(request);
        std::vector<std::shared_ptr<T>> out;
        out.reserve(objects.size());
        for (auto& o : objects) out.push_back(std::static_pointer_cast<T>(std::move(o)));
        return out;
    }
    std::vector<std::shared_ptr<ManagedObject>> fetchObjects(const FetchDescription& request);
    // The values of a few attributes (or to-one keys) of the objects a fetch finds, in its order, one row per
    // object with the keys' values in the order given, seeing the context's unsaved changes. Objects the context
    // does not hold are read without being registered, so reading many objects costs only the values asked for.
    std::vector<std::pair<ObjectID, Row>> fetchValues(const FetchDescription& request,
                                                      const std::vector<std::string>& keys);
    // How many objects the fetch would give, without reading them when the context has no unsaved change of the
    // entity.
    size_t count(const FetchDescription& request);
    // The object with the identity, registered or read from the store; none when it does not exist.
    std::shared_ptr<ManagedObject> object(ObjectID id);

    bool hasChanges() const;
    // Runs the will-save hooks, then writes every change in one transaction. Nothing changes in the context when
    // it fails; the changes stay unsaved.
    void save();
    // Forgets every unsaved change: inserted objects leave the context, changed and deleted ones get their stored
    // values back.
    void rollback();
    // Forgets the unsaved changes of one object: a changed or deleted object gets its stored values back (its
    // attributes and its to-one relationships); an inserted object, which has no stored values, stays as it is.
    // The context's other changes stay.
    void refreshObject(const std::shared_ptr<ManagedObject>& object);
    // Tells the observers about the unsaved changes made so far.
    void processPendingChanges();

    // A transaction of this context's saves, for work that must be stored whole or not at all however many saves
    // it takes to keep memory down. From beginTransaction() on, each save (still all or nothing) writes into one
    // transaction of the store that no other context, process or crash sees, and this context's fetches see it;
    // commitTransaction() stores all of it at once and only then hands it to the other contexts, which read the
    // objects they hold anew. rollbackTransaction(), a failed commit (which throws) and the end of the context
    // drop it, and the rollbacks leave the context holding no object (theirs held values no longer stored). One
    // transaction is open in a store at a time: beginning one, and every save of another context, waits until the
    // open one ends, so its owner must never wait for another context's save. Throws Platform::Error.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();

    bool automaticallyMergesChangesFromParent() const;
    void setAutomaticallyMergesChangesFromParent(bool merges);
    // Takes another context's save into the objects held here (see above).
    void mergeChanges(const SavedChanges& changes);

    using ObserverToken = uint64_t;
    // Observers are called after saves, merges, rollbacks and processPendingChanges, on the thread that ran them.
    ObserverToken addObserver(std::function<void(const ObjectsDidChange&)> observer);
    void removeObserver(ObserverToken token);

private:
    friend class ManagedObject;

    using Pending = std::map<int64_t, std::shared_ptr<ManagedObject>>;  // by primary key
    // The unsaved objects of an entity by the value of one column, kept up to date as they change.
    struct PendingIndex {
        std::unordered_map<Value, std::unordered_map<const ManagedObject*, std::shared_ptr<ManagedObject>>> buckets;
        std::unordered_map<const ManagedObject*, Value> positions;  // the bucket each object is in
    };

    const EntityDescription& entityNamed(std::string_view name) const;
    std::shared_ptr<ManagedObject> registeredObject(ObjectID id) const;
    std::shared_ptr<ManagedObject> materialize(const EntityDescription& entity, int64_t primaryKey, const Row& row);
    // Registers the object under its identity; the entries of objects gone are swept whenever the registry has
    // doubled since the last sweep (a dead object's memory lasts as long as its entry).
    void registerObject(const std::shared_ptr<ManagedObject>& object);
    void objectDidChange(ManagedObject& object);
    void detach(ManagedObject& object);
    void runWillSaveHooks();
    void indexPending(ManagedObject& object);
    std::vector<std::shared_ptr<ManagedObject>> pendingCandidates(const EntityDescription& entity,
                                                                  const CompiledPredicate* predicate);
    void clearPending(uint32_t entity);
    bool hasChangesLocked() const;
    void notify(const ObjectsDidChange& change);
    // Lets go of every object (they are detached) and every unsaved change.
    void forgetObjects();

    std::shared_ptr<StoreCoordinator> coordinator_;
    std::unique_ptr<ContextQueue> queue_;
    mutable std::recursive_mutex mutex_;
    std::unordered_map<ObjectID, std::weak_ptr<ManagedObject>, ObjectIDHash> registered_;
    size_t purgeThreshold_ = 1024;
    std::vector<Pending> pending_;                                // by entity: inserted, updated and deleted objects
    std::vector<std::map<size_t, PendingIndex>> pendingIndexes_;  // by entity, by column
    bool mergesFromParent_ = false;
    ObserverToken nextObserver_ = 1;
    std::map<ObserverToken, std::function<void(const ObjectsDidChange&)>> observers_;
    // The open transaction and what its saves wrote (after coordinator_: it ends while the store lives).
    std::unique_ptr<StoreTransaction> transaction_;
    SavedChanges transactionChanges_;
};

}  // namespace quillet::Platform::Store
