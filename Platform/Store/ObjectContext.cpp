/*
 * Keeps one in-memory object per stored row and turns edits into store writes. Fetches look up
 * held objects in registered_, which refers to them weakly, while pending_ owns unsaved ones per
 * entity until save, rollback or refresh settles them. Edits arrive through objectDidChange, save
 * writes what differs from each snapshot, and mergeChanges takes in what was saved elsewhere.
 * mutex_ guards all of this and is locked again by nested calls on the same thread, so it has to
 * be recursive. Observers and the coordinator's didSave are called after the method's own lock is
 * released.
 */
#include "Platform/Store/ObjectContext.h"

#include <algorithm>
#include <future>
#include <iterator>
#include <set>
#include <unordered_set>

#include "Platform/Store/StoreCoordinator.h"
#include "Platform/Store/StoreError.h"

namespace quillet::Platform::Store {

namespace {

// Hooks that still change objects after this many rounds never settle.
constexpr int kMaxWillSaveRounds = 100;

}  // namespace

// The coordinator must not be null, because the later initialisers read its model. pending_ and
// pendingIndexes_ get one slot per entity here, and the rest of the class indexes them with
// entity.index without a bounds check.
ObjectContext::ObjectContext(std::shared_ptr<StoreCoordinator> coordinator, ConcurrencyType type)
    : coordinator_(std::move(coordinator)),
      queue_(type == ConcurrencyType::mainQueue ? ContextQueue::main() : ContextQueue::makePrivate()),
      pending_(coordinator_->model().entities().size()),
      pendingIndexes_(coordinator_->model().entities().size()) {}

ObjectContext::~ObjectContext() = default;

const Model& ObjectContext::model() const {
    return coordinator_->model();
}

void ObjectContext::perform(std::function<void()> block) {
    queue_->async(std::move(block));
}

// Called from the context's own queue, the block runs inline, since waiting there for queued work
// could hold up the queue that has to run it. From elsewhere the caller sleeps until the block has
// finished, and an exception from the block is rethrown in the caller.
void ObjectContext::performAndWait(const std::function<void()>& block) {
    if (queue_->isCurrent()) {
        block();
        return;
    }
    std::promise<void> done;
    // Capturing done and block by reference works because this frame stays alive in get() until
    // the promise is fulfilled. Each path through the lambda must therefore set a value or an
    // exception, or the caller would wait forever.
    queue_->async([&] {
        try {
            block();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}

const EntityDescription& ObjectContext::entityNamed(std::string_view name) const {
    const auto* entity = coordinator_->model().entity(name);
    if (!entity) throw storeError(StoreError::badRequest, "no entity " + std::string(name));
    return *entity;
}

// Null means either that the ID was never registered or that its last owner has let go of the
// object. Takes no lock itself, so callers hold mutex_.
std::shared_ptr<ManagedObject> ObjectContext::registeredObject(ObjectID id) const {
    auto found = registered_.find(id);
    return found == registered_.end() ? nullptr : found->second.lock();
}

// An object already held for this ID is returned as it is and the row is ignored. That keeps one
// object per ID and protects unsaved edits from being overwritten by stored values.
std::shared_ptr<ManagedObject> ObjectContext::materialize(const EntityDescription& entity, int64_t primaryKey,
                                                          const Row& row) {
    ObjectID id{entity.index, primaryKey};
    if (auto existing = registeredObject(id)) return existing;
    auto object = entity.make();
    object->entity_ = &entity;
    object->primaryKey_ = primaryKey;
    // Requires the context to be owned by a shared_ptr. Otherwise this reference is empty, and
    // deleteObject and refreshObject would ignore the object as belonging to no context.
    object->context_ = weak_from_this();
    object->state_ = ManagedObject::State::clean;
    // Columns beyond the attributes are relationship keys: 5 columns with 3 attributes give 2
    // slots. The slots are made before setRow hands over a row that covers the columns.
    object->relationshipKeys_.resize(entity.columns.size() - entity.attributes.size());
    object->setRow(row);
    registerObject(object);
    return object;
}

// Expired entries are swept out when the map reaches the threshold, which then moves to twice the
// survivors but at least 1024. With 900 left the next sweep comes at 1800, with 300 left at 1024.
// The doubling keeps a context with many live objects from sweeping on each registration.
void ObjectContext::registerObject(const std::shared_ptr<ManagedObject>& object) {
    if (registered_.size() >= purgeThreshold_) {
        std::erase_if(registered_, [](const auto& entry) { return entry.second.expired(); });
        purgeThreshold_ = std::max<size_t>(1024, 2 * registered_.size());
    }
    registered_[object->objectID()] = object;
}

// The primary key is allocated from the store right away, so the object has its final ID before it
// is saved. From here pending_ owns the object, and it survives even if the caller drops the
// returned pointer.
std::shared_ptr<ManagedObject> ObjectContext::insertObject(std::string_view entityName) {
    std::lock_guard lock(mutex_);
    const auto& entity = entityNamed(entityName);
    auto object = entity.make();
    object->entity_ = &entity;
    object->primaryKey_ = coordinator_->store().allocatePrimaryKey(entity);
    object->context_ = weak_from_this();
    object->state_ = ManagedObject::State::inserted;
    object->relationshipKeys_.resize(entity.columns.size() - entity.attributes.size());
    object->changeCount_ = 1;
    registerObject(object);
    pending_[entity.index][object->primaryKey_] = object;
    indexPending(*object);
    return object;
}

// An object of another context, a null one, or one already deleted or detached is left alone. An
// inserted object has no row yet, so it is simply dropped and detached. A clean or updated one
// stays in pending_ as deleted, because save needs its ID to remove the row.
void ObjectContext::deleteObject(const std::shared_ptr<ManagedObject>& object) {
    std::lock_guard lock(mutex_);
    if (!object || object->context_.lock().get() != this) return;
    switch (object->state_) {
        case ManagedObject::State::inserted:
            pending_[object->entity_->index].erase(object->primaryKey_);
            detach(*object);
            break;
        case ManagedObject::State::clean:
        case ManagedObject::State::updated:
            object->state_ = ManagedObject::State::deleted;
            pending_[object->entity_->index][object->primaryKey_] = object;
            break;
        default:
            break;
    }
}

// Leaves pending_ untouched, so callers iterating over it can call this, and they have to clear
// the entry themselves. Afterwards the object has no context, and a later fetch of the same ID
// makes a new object.
void ObjectContext::detach(ManagedObject& object) {
    registered_.erase(object.objectID());
    object.state_ = ManagedObject::State::detached;
    object.context_.reset();
}

// Must run after the new value is in place, because indexPending reads the current values. The
// first change to a clean object moves it into pending_, which then keeps it alive until the
// change is settled. Deleted objects stay deleted and are not indexed again.
void ObjectContext::objectDidChange(ManagedObject& object) {
    std::lock_guard lock(mutex_);
    if (object.state_ == ManagedObject::State::clean) {
        object.state_ = ManagedObject::State::updated;
        pending_[object.entity_->index][object.primaryKey_] = object.shared_from_this();
    }
    if (object.state_ == ManagedObject::State::inserted || object.state_ == ManagedObject::State::updated) {
        indexPending(object);
    }
}

// Refiles the object in the indexes that exist for its entity; columns nobody has looked up have
// none. positions remembers the value an object was filed under, which is needed to find its old
// bucket once the object itself has changed. Going from 3 to 5, it leaves bucket 3, which is
// erased if now empty, and enters bucket 5.
void ObjectContext::indexPending(ManagedObject& object) {
    for (auto& [column, index] : pendingIndexes_[object.entity_->index]) {
        Value value = object.value(column);
        auto position = index.positions.find(&object);
        if (position != index.positions.end()) {
            if (compareValues(position->second, value) == 0) continue;
            auto bucket = index.buckets.find(position->second);
            bucket->second.erase(&object);
            if (bucket->second.empty()) index.buckets.erase(bucket);
            position->second = value;
        } else {
            index.positions.emplace(&object, value);
        }
        // The value is moved last, after positions has its copy. The bucket stores an owning
        // pointer beside the raw address, so an indexed object cannot be freed and its address
        // reused by another one.
        index.buckets[std::move(value)].emplace(&object, object.shared_from_this());
    }
}

// Narrows the pending objects to those that might match. The result can hold deleted objects and
// objects that fail the rest of the predicate, so fetchObjects still tests each one. Without a
// predicate, or when it offers no column lookup, all pending objects of the entity are returned.
std::vector<std::shared_ptr<ManagedObject>> ObjectContext::pendingCandidates(const EntityDescription& entity,
                                                                             const CompiledPredicate* predicate) {
    const auto& pending = pending_[entity.index];
    std::vector<std::shared_ptr<ManagedObject>> out;
    auto lookup = predicate ? predicate->lookup() : std::nullopt;
    if (!lookup) {
        for (const auto& [primaryKey, object] : pending) out.push_back(object);
        return out;
    }
    auto& indexes = pendingIndexes_[entity.index];
    if (!indexes.count(lookup->column)) {
        // An index is built at the first lookup on its column. The empty entry has to exist before
        // the loop, because indexPending fills just the columns it finds there. Indexes built
        // earlier are unaffected, as their filed values are compared first.
        indexes[lookup->column];
        for (const auto& [primaryKey, object] : pending) indexPending(*object);
    }
    const auto& index = indexes[lookup->column];
    // A lookup that names a value twice, such as 3 and 3, visits the same bucket twice. This set
    // keeps its objects from appearing twice in the result.
    std::unordered_set<const ManagedObject*> seen;
    for (const auto& value : lookup->values) {
        auto bucket = index.buckets.find(value);
        if (bucket == index.buckets.end()) continue;
        for (const auto& [address, object] : bucket->second) {
            // Objects that have since been forgotten (inserted, then deleted) are passed over.
            auto current = pending.find(object->primaryKey_);
            if (current == pending.end() || current->second != object) continue;
            if (seen.insert(address).second) out.push_back(object);
        }
    }
    return out;
}

// Both are cleared together because index buckets own their objects too and would keep them alive
// after pending_ has let go.
void ObjectContext::clearPending(uint32_t entity) {
    pending_[entity].clear();
    pendingIndexes_[entity].clear();
}

std::vector<std::shared_ptr<ManagedObject>> ObjectContext::fetchObjects(const FetchDescription& request) {
    std::lock_guard lock(mutex_);
    const auto& entity = entityNamed(request.entityName);
    std::optional<CompiledPredicate> predicate;
    if (request.predicate) predicate.emplace(*request.predicate, entity);
    auto sort = compileSort(request.sortDescriptors, entity);
    auto& store = coordinator_->store();
    const auto& pending = pending_[entity.index];
    std::vector<std::shared_ptr<ManagedObject>> results;
    // The objects the context holds already are taken as they are: only the others' values are read. Each row
    // gets its held object (or none) in order.
    std::vector<std::shared_ptr<ManagedObject>> held;
    auto known = [&](int64_t primaryKey) {
        // Null is pushed as well, so held[i] always belongs to the i-th row reported. Holding a
        // strong reference matters: if the object expired after the store skipped its values,
        // there would be nothing to rebuild it from.
        held.push_back(registeredObject({entity.index, primaryKey}));
        return held.back() != nullptr;
    };
    // Moves the held pointer out, so it may be called once per row.
    auto objectOf = [&](size_t i, SQLiteStore::FetchedRow& row) {
        return held[i] ? std::move(held[i]) : materialize(entity, row.primaryKey, row.values);
    };
    // With nothing unsaved for this entity, the store can apply predicate, order and limit by
    // itself and its result is final.
    if (pending.empty()) {
        auto rows = store.select(entity, predicate ? &*predicate : nullptr, sort, request.fetchLimit, nullptr, known,
                                 transaction_.get());
        results.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) results.push_back(objectOf(i, rows[i]));
        return results;
    }
    // With unsaved changes, the store answers for the objects this context has not touched, and the changed
    // and inserted ones are tested in memory.
    auto rows =
        store.select(entity, predicate ? &*predicate : nullptr, {}, std::nullopt, nullptr, known, transaction_.get());
    results.reserve(rows.size() + pending.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The stored row may be out of date for these. A row that matched with a stored 20 may
        // hold 30 in memory, so pending objects enter the result through the in-memory test below
        // or not at all.
        if (pending.count(rows[i].primaryKey)) continue;
        results.push_back(objectOf(i, rows[i]));
    }
    for (const auto& object : pendingCandidates(entity, predicate ? &*predicate : nullptr)) {
        if (object->state_ == ManagedObject::State::deleted) continue;
        if (!predicate || predicate->matches(*object)) results.push_back(object);
    }
    // Compares the values in memory, so unsaved edits count for the order. Equal objects fall back
    // to ascending primary key, which makes the order repeatable.
    std::stable_sort(results.begin(), results.end(), [&](const auto& a, const auto& b) {
        for (const auto& s : sort) {
            int c = compareValues(a->value(s.column), b->value(s.column));
            if (c != 0) return s.ascending ? c < 0 : c > 0;
        }
        return a->primaryKey_ < b->primaryKey_;
    });
    // The limit waits until now because rows can still be dropped or added above. With a limit of
    // 10 passed to the store, 3 pending rows among the ten would leave 7 although more rows match.
    if (request.fetchLimit && results.size() > *request.fetchLimit) results.resize(*request.fetchLimit);
    return results;
}

// Returns the values in the order of keys, paired with the object's ID. Unknown keys throw before
// anything is fetched. When nothing is pending for the entity, no managed objects are created.
std::vector<std::pair<ObjectID, Row>> ObjectContext::fetchValues(const FetchDescription& request,
                                                                 const std::vector<std::string>& keys) {
    std::lock_guard lock(mutex_);
    const auto& entity = entityNamed(request.entityName);
    std::vector<size_t> columns;
    for (const auto& key : keys) {
        auto column = entity.columnIndex(key);
        if (!column) throw storeError(StoreError::badRequest, "no key \"" + key + "\" in " + entity.name);
        columns.push_back(*column);
    }
    std::vector<std::pair<ObjectID, Row>> out;
    if (!pending_[entity.index].empty()) {
        // Unsaved changes decide what matches: the objects are fetched as usual.
        for (const auto& object : fetchObjects(request)) {
            Row values;
            for (size_t c : columns) values.push_back(object->value(c));
            out.emplace_back(object->objectID(), std::move(values));
        }
        return out;
    }
    std::optional<CompiledPredicate> predicate;
    if (request.predicate) predicate.emplace(*request.predicate, entity);
    // Passes the column list and no callback for held objects, since the result is built from the
    // rows alone.
    auto rows = coordinator_->store().select(entity, predicate ? &*predicate : nullptr,
                                             compileSort(request.sortDescriptors, entity), request.fetchLimit, &columns,
                                             {}, transaction_.get());
    out.reserve(rows.size());
    for (auto& row : rows) out.emplace_back(ObjectID{entity.index, row.primaryKey}, std::move(row.values));
    return out;
}

// Pending changes make this as costly as a full fetch, because the objects are materialised to be
// counted.
size_t ObjectContext::count(const FetchDescription& request) {
    std::lock_guard lock(mutex_);
    const auto& entity = entityNamed(request.entityName);
    // Unsaved changes decide what matches: the objects are fetched as usual.
    if (!pending_[entity.index].empty()) return fetchObjects(request).size();
    std::optional<CompiledPredicate> predicate;
    if (request.predicate) predicate.emplace(*request.predicate, entity);
    size_t count = coordinator_->store().count(entity, predicate ? &*predicate : nullptr, transaction_.get());
    // The store's count is not given the limit, so it is applied here: 120 matches with a limit of
    // 50 give 50, the same number a fetch would return.
    return request.fetchLimit ? std::min(count, *request.fetchLimit) : count;
}

// Prefers the held object, which may carry unsaved edits or be marked deleted but not yet saved.
// Otherwise the row is read, within the open transaction if there is one, and null is returned
// when no such row exists.
std::shared_ptr<ManagedObject> ObjectContext::object(ObjectID id) {
    std::lock_guard lock(mutex_);
    if (auto existing = registeredObject(id)) {
        return existing->state_ == ManagedObject::State::detached ? nullptr : existing;
    }
    const auto& entity = coordinator_->model().entity(id.entity);
    auto row = coordinator_->store().row(entity, id.primaryKey, transaction_.get());
    return row ? materialize(entity, id.primaryKey, *row) : nullptr;
}

// Counts an object as changed once it is in pending_, even if its values have gone back to what
// they were. Expects mutex_ to be held.
bool ObjectContext::hasChangesLocked() const {
    return std::any_of(pending_.begin(), pending_.end(), [](const Pending& p) { return !p.empty(); });
}

bool ObjectContext::hasChanges() const {
    std::lock_guard lock(mutex_);
    return hasChangesLocked();
}

// Calls willSave in rounds until no object is due. An object is due if it has not been called in
// this save, or if its change count moved since its last call. If B's hook raises A's count from 4
// to 5, the next round calls A again. Deleted objects are skipped.
void ObjectContext::runWillSaveHooks() {
    std::unordered_set<const ManagedObject*> called;
    for (int round = 0;; ++round) {
        // Collected before any hook runs, because a hook may insert or delete objects and so alter
        // the maps being iterated.
        std::vector<std::shared_ptr<ManagedObject>> due;
        for (const auto& pending : pending_) {
            for (const auto& [primaryKey, object] : pending) {
                if (object->state_ == ManagedObject::State::deleted) continue;
                if (!called.count(object.get()) || object->changeCount_ != object->willSaveSeen_) due.push_back(object);
            }
        }
        if (due.empty()) return;
        if (round == kMaxWillSaveRounds) {
            throw storeError(StoreError::willSaveDidNotSettle, "will-save hooks still change objects after " +
                                                                   std::to_string(kMaxWillSaveRounds) + " rounds");
        }
        for (const auto& object : due) {
            called.insert(object.get());
            // Recorded before the call, so a change the hook makes to its own object makes it due
            // again.
            object->willSaveSeen_ = object->changeCount_;
            object->willSave();
        }
    }
}

// Runs the hooks, writes the pending objects in one store call, settles their states and then
// reports. If a hook or the write throws, the pending objects keep their states and remain
// unsaved. Inside a transaction the coordinator hears nothing until the commit, but this context's
// observers are told at once.
void ObjectContext::save() {
    auto changes = std::make_shared<SavedChanges>();
    ObjectsDidChange summary;
    {
        std::lock_guard lock(mutex_);
        if (!hasChangesLocked()) return;
        runWillSaveHooks();
        std::vector<SQLiteStore::Insert> inserts;
        std::vector<SQLiteStore::Update> updates;
        std::vector<ObjectID> deletes;
        for (const auto& pending : pending_) {
            for (const auto& [primaryKey, object] : pending) {
                switch (object->state_) {
                    case ManagedObject::State::inserted:
                        inserts.push_back({object->objectID(), object->row()});
                        break;
                    case ManagedObject::State::updated: {
                        Row now = object->row();
                        SQLiteStore::Update update{object->objectID(), {}};
                        for (size_t c = 0; c < now.size(); ++c) {
                            // Columns without a snapshot value count as changed, so an empty
                            // snapshot writes the whole row. If a value went from 5 to 7 and back
                            // to 5, the column is left out, and an object with no differing column
                            // causes no write but still becomes clean below.
                            if (c >= object->snapshot_.size() || compareValues(now[c], object->snapshot_[c]) != 0) {
                                update.columns.emplace_back(c, std::move(now[c]));
                            }
                        }
                        if (!update.columns.empty()) updates.push_back(std::move(update));
                        break;
                    }
                    case ManagedObject::State::deleted:
                        deletes.push_back(object->objectID());
                        break;
                    default:
                        break;
                }
            }
        }
        // States and pending_ are touched after this returns, because a throw must leave the
        // changes in place. The result lists columns the store set to null in the course of the
        // write.
        auto nullified = coordinator_->store().write(inserts, updates, deletes, transaction_.get());

        for (uint32_t e = 0; e < pending_.size(); ++e) {
            for (const auto& [primaryKey, object] : pending_[e]) {
                if (object->state_ == ManagedObject::State::deleted) {
                    detach(*object);
                    continue;
                }
                object->state_ = ManagedObject::State::clean;
                object->willSaveSeen_ = object->changeCount_;
                Row().swap(object->snapshot_);  // what it holds is stored now
            }
            clearPending(e);
        }
        // Held objects take over the nulls, in the snapshot too where it has that column, so the
        // null does not later look like an unsaved edit. Each is also added to updates, so other
        // contexts and observers learn of it.
        for (const auto& n : nullified) {
            if (auto object = registeredObject(n.id)) {
                object->setColumn(n.column, Value());
                if (n.column < object->snapshot_.size()) object->snapshot_[n.column] = Value();
            }
            updates.push_back({n.id, {{n.column, Value()}}});
        }
        for (const auto& insert : inserts) summary.inserted.push_back(insert.id);
        changes->inserted = summary.inserted;
        for (auto& update : updates) {
            summary.updated.push_back(update.id);
            changes->updated.emplace_back(update.id, std::move(update.columns));
        }
        summary.deleted = deletes;
        changes->deleted = std::move(deletes);
        if (transaction_) {
            // Kept for the commit by identity only: the values stay in the store, not in memory.
            auto& kept = transactionChanges_;
            kept.inserted.insert(kept.inserted.end(), changes->inserted.begin(), changes->inserted.end());
            for (const auto& [id, columns] : changes->updated) kept.refreshed.push_back(id);
            kept.deleted.insert(kept.deleted.end(), changes->deleted.begin(), changes->deleted.end());
            // The empty pointer is what keeps didSave from being called below.
            changes.reset();
        }
    }
    if (changes) coordinator_->didSave(*this, changes);
    notify(summary);
}

// One transaction at a time. Until it is committed or rolled back, this context's reads and saves
// pass it to the store.
void ObjectContext::beginTransaction() {
    std::lock_guard lock(mutex_);
    if (transaction_) throw storeError(StoreError::badRequest, "a transaction is open already");
    transaction_ = coordinator_->store().beginTransaction();
    transactionChanges_ = {};
}

// Commits, then tells the coordinator about all saves of the transaction as one change. Edits not
// saved before the call are not part of it and stay pending when the commit succeeds.
void ObjectContext::commitTransaction() {
    auto changes = std::make_shared<SavedChanges>();
    {
        std::lock_guard lock(mutex_);
        if (!transaction_) throw storeError(StoreError::badRequest, "no transaction is open");
        // Taken out of the member first, so the context has no open transaction whether the commit
        // succeeds or throws.
        auto transaction = std::move(transaction_);
        *changes = std::move(transactionChanges_);
        transactionChanges_ = {};
        try {
            coordinator_->store().commit(*transaction);
        } catch (...) {
            // The objects may hold values from saves that were not committed, so they are all let
            // go rather than shown as stored.
            forgetObjects();
            throw;
        }
    }
    // An object inserted or deleted within the transaction is not also reported as changed, nor one inserted and
    // deleted at all.
    auto sorted = [](std::vector<ObjectID>& ids) {
        // Sorting is needed for binary_search and set_intersection, and repeats occur when several
        // saves touched the same object.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    };
    sorted(changes->inserted);
    sorted(changes->deleted);
    sorted(changes->refreshed);
    auto without = [](std::vector<ObjectID>& ids, const std::vector<ObjectID>& others) {
        std::erase_if(ids, [&](const ObjectID& id) { return std::binary_search(others.begin(), others.end(), id); });
    };
    std::vector<ObjectID> insertedAndDeleted;
    std::set_intersection(changes->inserted.begin(), changes->inserted.end(), changes->deleted.begin(),
                          changes->deleted.end(), std::back_inserter(insertedAndDeleted));
    // With inserted 1, 2, deleted 2, 3 and refreshed 1, 2, 3, 4, the overlap is 2. What remains is
    // inserted 1, deleted 3 and refreshed 4. The overlap must be computed before either list is
    // reduced.
    without(changes->inserted, insertedAndDeleted);
    without(changes->deleted, insertedAndDeleted);
    without(changes->refreshed, insertedAndDeleted);
    without(changes->refreshed, changes->inserted);
    without(changes->refreshed, changes->deleted);
    coordinator_->didSave(*this, changes);
}

// Does nothing without an open transaction. Otherwise all objects of the context are detached,
// including ones with edits never saved, and callers have to fetch again. Observers are not
// notified.
void ObjectContext::rollbackTransaction() {
    std::lock_guard lock(mutex_);
    if (!transaction_) return;
    auto transaction = std::move(transaction_);
    transactionChanges_ = {};
    coordinator_->store().rollback(*transaction);
    forgetObjects();
}

// Detaches whatever is still alive and empties the context. It does not use detach(), which erases
// from registered_ and would invalidate this loop.
void ObjectContext::forgetObjects() {
    for (const auto& [id, weak] : registered_) {
        if (auto object = weak.lock()) {
            object->state_ = ManagedObject::State::detached;
            object->context_.reset();
        }
    }
    registered_.clear();
    for (uint32_t e = 0; e < pending_.size(); ++e) clearPending(e);
}

// Undoes unsaved changes from memory without reading the store, and leaves an open transaction
// open. Inserted objects are reported as deleted, since they vanish; updated and deleted ones
// return to their snapshot and are reported as updated.
void ObjectContext::rollback() {
    ObjectsDidChange summary;
    {
        std::lock_guard lock(mutex_);
        for (uint32_t e = 0; e < pending_.size(); ++e) {
            for (const auto& [primaryKey, object] : pending_[e]) {
                switch (object->state_) {
                    case ManagedObject::State::inserted:
                        summary.deleted.push_back(object->objectID());
                        detach(*object);
                        break;
                    case ManagedObject::State::updated:
                    case ManagedObject::State::deleted:
                        summary.updated.push_back(object->objectID());
                        // The snapshot is the source of the old values, so it is emptied after
                        // they are put back.
                        object->setRow(object->snapshot_);
                        Row().swap(object->snapshot_);
                        object->state_ = ManagedObject::State::clean;
                        object->willSaveSeen_ = object->changeCount_;
                        break;
                    default:
                        break;
                }
            }
            clearPending(e);
        }
    }
    notify(summary);
}

// Drops the unsaved changes of a single object, going back to its snapshot rather than to a fresh
// row. Clean objects have nothing to drop and inserted ones no earlier state, so both are left
// alone.
void ObjectContext::refreshObject(const std::shared_ptr<ManagedObject>& object) {
    ObjectsDidChange summary;
    {
        std::lock_guard lock(mutex_);
        if (!object || object->context_.lock().get() != this) return;
        if (object->state_ != ManagedObject::State::updated && object->state_ != ManagedObject::State::deleted) return;
        summary.updated.push_back(object->objectID());
        object->setRow(object->snapshot_);
        Row().swap(object->snapshot_);
        object->state_ = ManagedObject::State::clean;
        object->willSaveSeen_ = object->changeCount_;
        auto& pending = pending_[object->objectID().entity];
        pending.erase(object->primaryKey_);
        // The index entries go as well, because their buckets would otherwise keep owning the
        // object after pending_ released it.
        for (auto& [column, index] : pendingIndexes_[object->objectID().entity]) {
            auto position = index.positions.find(object.get());
            if (position == index.positions.end()) continue;
            auto bucket = index.buckets.find(position->second);
            if (bucket != index.buckets.end()) {
                bucket->second.erase(object.get());
                if (bucket->second.empty()) index.buckets.erase(bucket);
            }
            index.positions.erase(position);
        }
    }
    notify(summary);
}

// Reports the unsaved changes without settling them, so calling it again reports the same objects
// again.
void ObjectContext::processPendingChanges() {
    ObjectsDidChange summary;
    {
        std::lock_guard lock(mutex_);
        for (const auto& pending : pending_) {
            for (const auto& [primaryKey, object] : pending) {
                auto& list = object->state_ == ManagedObject::State::inserted  ? summary.inserted
                             : object->state_ == ManagedObject::State::deleted ? summary.deleted
                                                                               : summary.updated;
                list.push_back(object->objectID());
            }
        }
    }
    notify(summary);
}

bool ObjectContext::automaticallyMergesChangesFromParent() const {
    std::lock_guard lock(mutex_);
    return mergesFromParent_;
}

void ObjectContext::setAutomaticallyMergesChangesFromParent(bool merges) {
    std::lock_guard lock(mutex_);
    mergesFromParent_ = merges;
}

// Applies what was saved elsewhere to the objects held here. IDs without a held object are still
// reported to observers, but nothing is loaded for them.
void ObjectContext::mergeChanges(const SavedChanges& changes) {
    ObjectsDidChange summary;
    {
        std::lock_guard lock(mutex_);
        // An attribute changed here and not yet saved keeps the value in memory.
        auto take = [](ManagedObject& object, size_t column, const Value& value) {
            // With a snapshot of 5, 7 in memory and 9 arriving, memory keeps 7 and the snapshot
            // becomes 9. A later save still writes 7, and a rollback gives 9. Had memory held 5,
            // it would become 9 too.
            bool kept = column < object.snapshot_.size();
            bool changedHere = kept && compareValues(object.value(column), object.snapshot_[column]) != 0;
            if (!changedHere) object.setColumn(column, value);
            if (kept) object.snapshot_[column] = value;
        };
        summary.inserted = changes.inserted;
        for (const auto& [id, columns] : changes.updated) {
            summary.updated.push_back(id);
            auto object = registeredObject(id);
            if (!object) continue;
            for (const auto& [column, value] : columns) take(*object, column, value);
        }
        for (const auto& id : changes.refreshed) {
            summary.updated.push_back(id);
            auto object = registeredObject(id);
            if (!object) continue;
            std::optional<Row> row;
            try {
                // Refreshed entries carry IDs without values, so the row is read again. If it no
                // longer exists, the object is left as it is.
                row = coordinator_->store().row(object->entity(), id.primaryKey, transaction_.get());
            } catch (const Error&) {
                continue;  // unreadable now: the object keeps what it holds
            }
            for (size_t column = 0; row && column < row->size(); ++column) take(*object, column, (*row)[column]);
        }
        for (const auto& id : changes.deleted) {
            summary.deleted.push_back(id);
            auto object = registeredObject(id);
            if (!object) continue;
            // A deletion saved elsewhere wins over unsaved edits here: they are discarded and the
            // object is detached.
            pending_[id.entity].erase(id.primaryKey);
            detach(*object);
        }
    }
    notify(summary);
}

ObjectContext::ObserverToken ObjectContext::addObserver(std::function<void(const ObjectsDidChange&)> observer) {
    std::lock_guard lock(mutex_);
    ObserverToken token = nextObserver_++;
    observers_.emplace(token, std::move(observer));
    return token;
}

void ObjectContext::removeObserver(ObserverToken token) {
    std::lock_guard lock(mutex_);
    observers_.erase(token);
}

// Skips empty changes. Observers are copied under the lock and called after it, so one of them may
// add or remove observers without disturbing the loop. An observer removed during this round is
// still called once from the copy.
void ObjectContext::notify(const ObjectsDidChange& change) {
    if (change.inserted.empty() && change.updated.empty() && change.deleted.empty()) return;
    std::vector<std::function<void(const ObjectsDidChange&)>> toCall;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [token, observer] : observers_) toCall.push_back(observer);
    }
    for (const auto& observer : toCall) observer(change);
}

}  // namespace quillet::Platform::Store
