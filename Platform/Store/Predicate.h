#pragma once

// Fetch predicates and sort orders, built from typed values so that nothing a caller passes becomes SQL text:
//
//   Store::key("status") == 0 && Store::key("updateTime") < cutoff
//   Store::key("createTime").in({1, 2, 3})
//   Store::key("categoryName") == std::nullopt
//
// Keys name attributes or to-one relationships (compared with the related object's key). A comparison with
// none matches only for == none and != none; ordering comparisons with none never match. Texts compare byte by
// byte. The same rules hold in the store and for the unsaved objects of a context.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Store/EntityDescription.h"
#include "Platform/Store/StoreValue.h"

namespace quillet::Platform::Store {

class ManagedObject;

class Predicate {
public:
    enum class Operator { equal, notEqual, less, lessOrEqual, greater, greaterOrEqual, in, all, any, negation };

    static Predicate compare(std::string key, Operator op, Value value);
    static Predicate in(std::string key, std::vector<Value> values);
    // Matches every object.
    static Predicate always();

    Predicate operator&&(const Predicate& other) const;
    Predicate operator||(const Predicate& other) const;
    Predicate operator!() const;

    struct Node;
    const Node& node() const { return *node_; }

private:
    explicit Predicate(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

struct Predicate::Node {
    Operator op = Operator::all;
    std::string key;
    std::vector<Value> values;     // one for comparisons, any number for in
    std::vector<Predicate> parts;  // for all, any and negation
};

// A key to compare: Store::key("status") == 0.
class Key {
public:
    explicit Key(std::string name) : name_(std::move(name)) {}
    template <typename T>
    Predicate operator==(T&& v) const {
        return Predicate::compare(name_, Predicate::Operator::equal, makeValue(std::forward<T>(v)));
    }
    template <typename T>
    Predicate operator!=(T&& v) const {
        return Predicate::compare(name_, Predicate::Operator::notEqual, makeValue(std::forward<T>(v)));
    }
    template <typename T>
    Predicate operator<(T&& v) const {
        return Predicate::compare(name_, Predicate::Operator::less, makeValue(std::forward<T>(v)));
    }
    template <typename T>
    Predicate operator<=(T&& v) const {
        return Predicate::compare(name_, Predicate::Operator::lessOrEqual, makeValue(std::forward<T>(v)));
    }
    template <typename T>
    Predicate operator>(T&& v) const {
        return Predicate::compare(name_, Predicate::Operator::greater, makeValue(std::forward<T>(v)));
    }
    template <typename T>
    Predicate operator>=(T&& v) const {
        return Predicate::compare(name_, Predicate::Operator::greaterOrEqual, makeValue(std::forward<T>(v)));
    }
    template <typename T>
    Predicate in(const std::vector<T>& values) const {
        std::vector<Value> converted;
        converted.reserve(values.size());
        for (const auto& v : values) converted.push_back(makeValue(v));
        return Predicate::in(name_, std::move(converted));
    }
    Predicate in(std::initializer_list<int64_t> values) const { return in(std::vector<int64_t>(values)); }

private:
    std::string name_;
};

inline Key key(std::string name) {
    return Key(std::move(name));
}

struct SortDescriptor {
    std::string key;
    bool ascending = true;
};

// A predicate bound to an entity's columns: it can be written as SQL and tested on an object in memory.
class CompiledPredicate {
public:
    // Throws Platform::Error (the store's domain, StoreError::badRequest) for an unknown key, a to-many key, or a
    // value whose type the column cannot hold.
    CompiledPredicate(const Predicate& predicate, const EntityDescription& entity);

    // An SQL condition with "?" for each value, appended to sql; the values to bind appended to binds.
    void appendSQL(std::string& sql, std::vector<Value>& binds) const;
    bool matches(const ManagedObject& object) const;

    // A column the predicate requires to hold one of a few values (an == or in at the top, or in a top-level
    // and): only objects with one of them can match, so a lookup by value narrows the candidates.
    struct Lookup {
        size_t column = 0;
        std::vector<Value> values;
    };
    std::optional<Lookup> lookup() const;

private:
    struct Node {
        Predicate::Operator op = Predicate::Operator::all;
        size_t column = 0;
        std::string columnName;
        std::vector<Value> values;
        std::vector<Node> parts;
    };
    static Node compile(const Predicate& predicate, const EntityDescription& entity);
    static void appendSQL(const Node& node, std::string& sql, std::vector<Value>& binds);
    static bool matches(const Node& node, const ManagedObject& object);

    Node root_;
};

// Sort descriptors bound to an entity's columns.
struct CompiledSort {
    size_t column = 0;
    std::string columnName;
    bool ascending = true;
};
std::vector<CompiledSort> compileSort(const std::vector<SortDescriptor>& descriptors, const EntityDescription& entity);

// An identifier in double quotes, with inner quotes doubled.
std::string quotedIdentifier(std::string_view name);

}  // namespace quillet::Platform::Store
