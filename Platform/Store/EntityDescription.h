#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Store/StoreValue.h"

namespace quillet::Platform::Store {

class ManagedObject;

struct AttributeDescription {
    std::string name;
    AttributeType type = AttributeType::integer64;
    bool optional = false;  // may hold none (texts only)
    Value defaultValue;     // the value of a new object, and of the column added by a migration
};

// A to-one relationship is stored as the related object's key in a column of its own; a to-many relationship is
// the set of destination objects whose inverse to-one relationship names this object, so it needs that inverse.
struct RelationshipDescription {
    std::string name;
    std::string destination;  // entity name
    bool toMany = false;
    std::string inverse;  // the relationship on the destination that mirrors this one; empty for none
};

// One stored column of an entity: an attribute, or the key of a to-one relationship.
struct ColumnDescription {
    std::string name;
    AttributeType type = AttributeType::integer64;
    bool optional = false;
    Value defaultValue;
    std::optional<size_t> relationship;  // the to-one relationship whose key it holds
};

struct EntityDescription {
    std::string name;
    std::vector<AttributeDescription> attributes;
    std::vector<RelationshipDescription> relationships;
    std::vector<std::string> indexes;  // attributes that lookups and filters use
    std::function<std::shared_ptr<ManagedObject>()> make;

    // Filled in by the model: the entity's position in the model and its columns (attributes first, in order,
    // then one per to-one relationship).
    uint32_t index = 0;
    std::vector<ColumnDescription> columns;

    std::optional<size_t> columnIndex(std::string_view name) const;
    std::optional<size_t> relationshipIndex(std::string_view name) const;
    // The column that holds a to-one relationship's key.
    std::optional<size_t> keyColumn(size_t relationship) const;
};

// The entities of a store, with a version that grows as the model grows. Checked when it is made: names are
// unique, not empty and do not begin with "Z_"; destinations exist; a to-many relationship has an inverse
// to-one relationship that names it back. Throws std::invalid_argument for a broken model.
class Model {
public:
    Model(std::string name, int64_t version, std::vector<EntityDescription> entities);

    const std::string& name() const { return name_; }
    int64_t version() const { return version_; }
    const std::vector<EntityDescription>& entities() const { return entities_; }
    const EntityDescription* entity(std::string_view name) const;
    const EntityDescription& entity(uint32_t index) const { return entities_.at(index); }

private:
    std::string name_;
    int64_t version_ = 1;
    std::vector<EntityDescription> entities_;
};

}  // namespace quillet::Platform::Store
