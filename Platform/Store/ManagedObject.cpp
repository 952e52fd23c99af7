/*
 * Implements the parts of a stored object that do not depend on its values struct: access by
 * column, change notices and relationships. Columns below the attribute count go to the subclass's
 * virtual accessors, the rest to a list of optional keys. To-one relationships read and write
 * those keys, while to-many ones are fetched and changed through the inverse key on the other
 * objects. A change made through a relationship first keeps the stored row if needed, then writes,
 * then tells the context.
 */
#include "Platform/Store/ManagedObject.h"

#include <stdexcept>

#include "Platform/Store/ObjectContext.h"

namespace quillet::Platform::Store {

namespace {

// A relationship of the other kind is refused just like an unknown name, so callers can rely on a
// to-one result having a key column.
const RelationshipDescription& relationshipNamed(const EntityDescription& entity, std::string_view name, bool toMany) {
    auto index = entity.relationshipIndex(name);
    if (!index || entity.relationships[*index].toMany != toMany) {
        throw std::invalid_argument("no " + std::string(toMany ? "to-many" : "to-one") + " relationship \"" +
                                    std::string(name) + "\" in " + entity.name);
    }
    return entity.relationships[*index];
}

}  // namespace

std::shared_ptr<ObjectContext> ManagedObject::managedObjectContext() const {
    return state_ == State::detached ? nullptr : context_.lock();
}

// With three attributes, column 4 is read from key 1. A column past the last key throws
// std::out_of_range.
Value ManagedObject::value(size_t column) const {
    size_t attributes = entity_->attributes.size();
    if (column < attributes) return attributeValue(column);
    const auto& key = relationshipKeys_.at(column - attributes);
    return key ? Value(*key) : Value();
}

// Writes directly, without a snapshot or a notice to the context. For a key column, a value that
// is not an int64_t clears the key.
void ManagedObject::setColumn(size_t column, const Value& value) {
    size_t attributes = entity_->attributes.size();
    if (column < attributes) {
        setAttributeValue(column, value);
        return;
    }
    const auto* key = std::get_if<int64_t>(&value);
    relationshipKeys_.at(column - attributes) = key ? std::optional<int64_t>(*key) : std::nullopt;
}

Row ManagedObject::row() const {
    Row out;
    out.reserve(entity_->columns.size());
    for (size_t c = 0; c < entity_->columns.size(); ++c) out.push_back(value(c));
    return out;
}

// Stops at the shorter of the two, so columns missing from the row keep their present values.
void ManagedObject::setRow(const Row& row) {
    for (size_t c = 0; c < row.size() && c < entity_->columns.size(); ++c) setColumn(c, row[c]);
}

void ManagedObject::didChangeValues() {
    // Counted even when the object has no context to tell.
    ++changeCount_;
    if (auto context = managedObjectContext()) context->objectDidChange(*this);
}

std::shared_ptr<ManagedObject> ManagedObject::relatedObject(std::string_view relationship) const {
    const auto& rel = relationshipNamed(*entity_, relationship, false);
    auto column = entity_->keyColumn(*entity_->relationshipIndex(relationship));
    const auto& key = relationshipKeys_.at(*column - entity_->attributes.size());
    auto context = managedObjectContext();
    // An unset key and a lost context both read as no object.
    if (!key || !context) return nullptr;
    return context->object({context->entityNamed(rel.destination).index, *key});
}

void ManagedObject::setRelatedObject(std::string_view relationship, const std::shared_ptr<ManagedObject>& object) {
    const auto& rel = relationshipNamed(*entity_, relationship, false);
    // These checks come before any write, so a refused object leaves the relationship as it was.
    // Two objects without a context pass the second check, since both sides are null.
    if (object) {
        if (object->entity_->name != rel.destination) {
            throw std::invalid_argument(entity_->name + "." + rel.name + " cannot hold a " + object->entity_->name);
        }
        if (object->managedObjectContext() != managedObjectContext()) {
            throw std::invalid_argument(entity_->name + "." + rel.name + ": the objects live in different contexts");
        }
    }
    auto column = *entity_->keyColumn(*entity_->relationshipIndex(relationship));
    auto& key = relationshipKeys_.at(column - entity_->attributes.size());
    std::optional<int64_t> next = object ? std::optional<int64_t>(object->primaryKey_) : std::nullopt;
    // Naming the same object again is not a change: no snapshot is taken and the context is not
    // told.
    if (key == next) return;
    // Has to come before the assignment, because the snapshot is read from the current columns and
    // would otherwise record the new key as the stored one.
    if (needsSnapshot()) takeSnapshot();
    key = next;
    didChangeValues();
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObject::relatedObjects(std::string_view relationship) const {
    const auto& rel = relationshipNamed(*entity_, relationship, true);
    auto context = managedObjectContext();
    if (!context) return {};
    FetchDescription request;
    request.entityName = rel.destination;
    // Selects the destination objects whose to-one key is this object's primary key; here key()
    // builds a predicate and is not a stored key.
    request.predicate = key(rel.inverse) == primaryKey_;
    return context->fetchObjects(request);
}

void ManagedObject::setRelatedObjects(std::string_view relationship,
                                      const std::vector<std::shared_ptr<ManagedObject>>& objects) {
    const auto& rel = relationshipNamed(*entity_, relationship, true);
    // Throws std::bad_weak_ptr if no shared_ptr owns this object, before any member has been
    // touched.
    auto self = shared_from_this();
    // Going from {a, b} to {b, c} clears a's link, leaves b alone and sets c's. The loop runs over
    // a fetched copy, so clearing links does not disturb it.
    for (const auto& member : relatedObjects(relationship)) {
        bool stays = false;
        for (const auto& o : objects) stays = stays || o == member;
        if (!stays) member->setRelatedObject(rel.inverse, nullptr);
    }
    // Null entries are skipped and a duplicate changes nothing the second time. An object that
    // belonged to another owner moves here, since it holds a single key.
    for (const auto& o : objects) {
        if (o) o->setRelatedObject(rel.inverse, self);
    }
}

}  // namespace quillet::Platform::Store
