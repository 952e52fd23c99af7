#pragma once

// Stored objects. An entity class derives from Object<Values>, where Values is a plain struct of its attributes
// with their defaults, declared once as a table of (name, member):
//
//   struct NoteValues { int64_t createTime = 0; std::optional<std::string> title; bool operator==(...) ... };
//   template <> inline constexpr auto Store::attributes<NoteValues> = Store::table(
//       Store::attribute("createTime", &NoteValues::createTime), Store::attribute("title", &NoteValues::title));
//   class Note : public Store::Object<NoteValues> { public: static constexpr std::string_view entityName = "Note"; };
//
// Objects are read through values() and changed through update() or set(), which tell their context.

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "Platform/Store/EntityDescription.h"
#include "Platform/Store/StoreValue.h"

namespace quillet::Platform::Store {

class ObjectContext;

// An object's identity in its store: its entity and its primary key, given when it is inserted.
struct ObjectID {
    uint32_t entity = 0;
    int64_t primaryKey = 0;

    auto operator<=>(const ObjectID&) const = default;
};

struct ObjectIDHash {
    size_t operator()(const ObjectID& id) const {
        return std::hash<int64_t>()(id.primaryKey) ^ (size_t(id.entity) << 48);
    }
};

class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
public:
    virtual ~ManagedObject() = default;
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

    const EntityDescription& entity() const { return *entity_; }
    ObjectID objectID() const { return {entity_ ? entity_->index : 0, primaryKey_}; }
    // The context the object lives in; none once it was deleted and saved, rolled back out, or its context ended.
    std::shared_ptr<ObjectContext> managedObjectContext() const;

    bool isInserted() const { return state_ == State::inserted; }
    bool isUpdated() const { return state_ == State::updated; }
    bool isDeleted() const { return state_ == State::deleted; }
    bool hasChanges() const { return isInserted() || isUpdated() || isDeleted(); }

    // Runs before a save writes the object (not when it is being deleted). A hook that changes the object is run
    // again until the object stays as it is, so it must write a value only when it differs.
    virtual void willSave() {}

    // The value of a column: an attribute, or a to-one relationship's key.
    Value value(size_t column) const;

protected:
    ManagedObject() = default;

    // The object a to-one relationship names, or none.
    std::shared_ptr<ManagedObject> relatedObject(std::string_view relationship) const;
    void setRelatedObject(std::string_view relationship, const std::shared_ptr<ManagedObject>& object);
    // The objects of a to-many relationship, in the store's order.
    std::vector<std::shared_ptr<ManagedObject>> relatedObjects(std::string_view relationship) const;
    // Replaces the set: objects that leave it no longer name this object; they are not deleted.
    void setRelatedObjects(std::string_view relationship, const std::vector<std::shared_ptr<ManagedObject>>& objects);

    // Before the first change of a stored object: keeps its columns as stored, to compare and restore.
    bool needsSnapshot() const { return (state_ == State::clean || state_ == State::deleted) && snapshot_.empty(); }
    void takeSnapshot() { snapshot_ = row(); }
    // Tells the context the object changed.
    void didChangeValues();

    template <typename T>
    static std::vector<std::shared_ptr<T>> downcast(const std::vector<std::shared_ptr<ManagedObject>>& objects) {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(objects.size());
        for (const auto& o : objects) out.push_back(std::static_pointer_cast<T>(o));
        return out;
    }

private:
    friend class ObjectContext;

    virtual Value attributeValue(size_t index) const = 0;
    virtual void setAttributeValue(size_t index, const Value& value) = 0;
    void setColumn(size_t column, const Value& value);
    Row row() const;
    void setRow(const Row& row);

    enum class State { detached, clean, inserted, updated, deleted };

    const EntityDescription* entity_ = nullptr;
    int64_t primaryKey_ = 0;
    std::weak_ptr<ObjectContext> context_;
    State state_ = State::detached;
    std::vector<std::optional<int64_t>> relationshipKeys_;  // by column, after the attributes
    Row snapshot_;  // the columns as stored, kept while the object has unsaved changes (empty otherwise)
    uint64_t changeCount_ = 0;
    uint64_t willSaveSeen_ = 0;
};

template <typename V, typename M>
struct AttributeField {
    std::string_view name;
    M V::*member;
};

template <typename V, typename M>
constexpr AttributeField<V, M> attribute(std::string_view name, M V::*member) {
    return {name, member};
}

template <typename... F>
constexpr auto table(F... f) {
    return std::tuple<F...>(f...);
}

// A values struct's attribute table; each specialises this.
template <typename V>
constexpr auto attributes = nullptr;

template <typename V>
class Object : public ManagedObject {
public:
    using Values = V;

    const V& values() const { return values_; }

    // Runs change on the values; the object counts as changed when they differ afterwards.
    template <typename F>
    void update(F&& change) {
        V before = values_;
        std::forward<F>(change)(values_);
        if (values_ == before) return;
        if (needsSnapshot()) {
            std::swap(values_, before);
            takeSnapshot();
            std::swap(values_, before);
        }
        didChangeValues();
    }

    template <typename M, typename T>
    void set(M V::*member, T&& value) {
        if (values_.*member == value) return;
        if (needsSnapshot()) takeSnapshot();
        values_.*member = std::forward<T>(value);
        didChangeValues();
    }

    static constexpr size_t attributeCount() { return std::tuple_size_v<std::remove_cvref_t<decltype(attributes<V>)>>; }

    // The attribute descriptions of the table, with the defaults of a value-initialised struct.
    static std::vector<AttributeDescription> attributeDescriptions() {
        V defaults{};
        return std::apply(
            [&](const auto&... f) { return std::vector<AttributeDescription>{describeField(f, defaults)...}; },
            attributes<V>);
    }

private:
    template <typename M>
    static AttributeDescription describeField(const AttributeField<V, M>& f, const V& defaults) {
        return {std::string(f.name), ValueCoding<M>::type, ValueCoding<M>::optional,
                ValueCoding<M>::encode(defaults.*(f.member))};
    }

    template <size_t I>
    static Value get(const V& v) {
        const auto& f = std::get<I>(attributes<V>);
        return ValueCoding<std::remove_cvref_t<decltype(v.*(f.member))>>::encode(v.*(f.member));
    }
    template <size_t I>
    static void put(V& v, const Value& value) {
        const auto& f = std::get<I>(attributes<V>);
        ValueCoding<std::remove_cvref_t<decltype(v.*(f.member))>>::decode(value, v.*(f.member));
    }
    template <size_t... I>
    static constexpr auto getters(std::index_sequence<I...>) {
        return std::array<Value (*)(const V&), sizeof...(I)>{&get<I>...};
    }
    template <size_t... I>
    static constexpr auto putters(std::index_sequence<I...>) {
        return std::array<void (*)(V&, const Value&), sizeof...(I)>{&put<I>...};
    }

    Value attributeValue(size_t index) const override {
        static constexpr auto table = getters(std::make_index_sequence<attributeCount()>{});
        return table[index](values_);
    }
    void setAttributeValue(size_t index, const Value& value) override {
        static constexpr auto table = putters(std::make_index_sequence<attributeCount()>{});
        table[index](values_, value);
    }

    V values_{};
};

// The description of an entity class T (an Object<Values> with a static entityName).
template <typename T>
EntityDescription describe(std::vector<RelationshipDescription> relationships = {},
                           std::vector<std::string> indexes = {}) {
    EntityDescription d;
    d.name = std::string(T::entityName);
    d.attributes = T::attributeDescriptions();
    d.relationships = std::move(relationships);
    d.indexes = std::move(indexes);
    d.make = [] { return std::make_shared<T>(); };
    return d;
}

}  // namespace quillet::Platform::Store
