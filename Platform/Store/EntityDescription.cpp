/*
 * Turns entity descriptions into a checked model and answers lookups by name. The constructor
 * works in two passes: the first validates each entity alone and derives its columns, the second
 * checks relationships across entities, since a destination may be listed later than the entity
 * that names it. The column order fixed here is the one that managed objects use for their rows
 * and relationship keys.
 */
#include "Platform/Store/EntityDescription.h"

#include <set>
#include <stdexcept>

namespace quillet::Platform::Store {

namespace {

void checkName(const std::string& name, const std::string& what) {
    if (name.empty() || name.starts_with("Z_"))
        throw std::invalid_argument("store model: bad " + what + " name \"" + name + "\"");
}

}  // namespace

// The result is a position in columns, so a to-one relationship is found by its name as well as an
// attribute; a to-many relationship has no column and gives none.
std::optional<size_t> EntityDescription::columnIndex(std::string_view name) const {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == name) return i;
    }
    return std::nullopt;
}

std::optional<size_t> EntityDescription::relationshipIndex(std::string_view name) const {
    for (size_t i = 0; i < relationships.size(); ++i) {
        if (relationships[i].name == name) return i;
    }
    return std::nullopt;
}

// Takes a position in relationships, not in columns. With two attributes and the relationships
// [to-many, to-one], position 1 gives column 2 and position 0 gives none. The search starts after
// the attributes, whose columns carry no relationship.
std::optional<size_t> EntityDescription::keyColumn(size_t relationship) const {
    for (size_t i = attributes.size(); i < columns.size(); ++i) {
        if (columns[i].relationship == relationship) return i;
    }
    return std::nullopt;
}

Model::Model(std::string name, int64_t version, std::vector<EntityDescription> entities)
    : name_(std::move(name)), version_(version), entities_(std::move(entities)) {
    if (name_.empty()) throw std::invalid_argument("store model: no name");
    if (version_ < 1) throw std::invalid_argument("store model: version below 1");
    std::set<std::string> entityNames;
    for (uint32_t e = 0; e < entities_.size(); ++e) {
        auto& entity = entities_[e];
        checkName(entity.name, "entity");
        if (!entityNames.insert(entity.name).second)
            throw std::invalid_argument("store model: entity twice: " + entity.name);
        if (!entity.make) throw std::invalid_argument("store model: no class for " + entity.name);
        entity.index = e;
        // Discards columns the caller's description may already hold, for instance one copied from
        // another model, so that they are not appended twice.
        entity.columns.clear();
        // Attributes and relationships share one set of names, because a column lookup by name
        // could not tell them apart.
        std::set<std::string> names;
        for (const auto& a : entity.attributes) {
            checkName(a.name, "attribute");
            if (!names.insert(a.name).second) throw std::invalid_argument("store model: name twice: " + a.name);
            entity.columns.push_back({a.name, a.type, a.optional, a.defaultValue, std::nullopt});
        }
        for (size_t r = 0; r < entity.relationships.size(); ++r) {
            const auto& rel = entity.relationships[r];
            checkName(rel.name, "relationship");
            if (!names.insert(rel.name).second) throw std::invalid_argument("store model: name twice: " + rel.name);
            // r counts to-many relationships too, so it stays a valid position in relationships.
            // The key is optional and defaults to none: a new object points at nothing.
            if (!rel.toMany) entity.columns.push_back({rel.name, AttributeType::integer64, true, Value(), r});
        }
        // Checked once the columns are complete, so an index may also name a to-one relationship.
        for (const auto& index : entity.indexes) {
            if (!entity.columnIndex(index)) throw std::invalid_argument("store model: index of unknown " + index);
        }
    }
    for (const auto& entity : entities_) {
        for (const auto& rel : entity.relationships) {
            const auto* destination = this->entity(rel.destination);
            if (!destination) throw std::invalid_argument("store model: unknown destination " + rel.destination);
            // A to-one relationship works alone because it stores its own key. A to-many one
            // stores nothing and is found through its inverse.
            if (rel.inverse.empty()) {
                if (rel.toMany) throw std::invalid_argument("store model: to-many without inverse: " + rel.name);
                continue;
            }
            auto inverse = destination->relationshipIndex(rel.inverse);
            if (!inverse) throw std::invalid_argument("store model: unknown inverse " + rel.inverse);
            // For example, a to-one "folder" on Note with inverse "notes" pairs with a to-many
            // "notes" on Folder with inverse "folder".
            const auto& back = destination->relationships[*inverse];
            // A pair is one to-one and one to-many, each naming the other: the to-one side stores the link.
            if (back.toMany == rel.toMany || back.inverse != rel.name || back.destination != entity.name) {
                throw std::invalid_argument("store model: inverse of " + rel.name + " does not pair with it");
            }
        }
    }
}

// Returns a pointer into the model's own list, or null for an unknown name; it must not outlive
// the model.
const EntityDescription* Model::entity(std::string_view name) const {
    for (const auto& e : entities_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

}  // namespace quillet::Platform::Store
