/*
 * Turns a tree of typed conditions into a form that runs either as an SQL condition or as a test
 * on an object in memory, with the same answer from both. Predicate's factories and operators
 * build nodes that hold key names unchecked. CompiledPredicate then walks the tree against one
 * entity, resolving keys to columns and rejecting what does not fit. appendSQL and matches follow
 * the same compiled tree, so a change to how one treats none has to be made in the other too.
 */
#include "Platform/Store/Predicate.h"

#include <nlohmann/json.hpp>

#include "Platform/Store/ManagedObject.h"
#include "Platform/Store/StoreError.h"

namespace quillet::Platform::Store {

namespace {

using Op = Predicate::Operator;

// Lists up to this length are bound value by value; from 257 values on, appendSQL binds a single
// JSON text. The limit holds per list, not per statement.
constexpr size_t kMaxListedValues = 256;

bool isNone(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

// Whether a value can stand in a column: none where the column may hold none, texts in text columns, integers
// elsewhere.
bool fits(const Value& v, const ColumnDescription& column) {
    // None passes for required columns too: comparing one with none is a valid question that finds
    // nothing for == and everything for !=.
    if (isNone(v)) return true;
    bool text = std::holds_alternative<std::string>(v);
    return text == (column.type == AttributeType::string);
}

const char* sqlOperator(Op op) {
    switch (op) {
        case Op::less:
            return "<";
        case Op::lessOrEqual:
            return "<=";
        case Op::greater:
            return ">";
        case Op::greaterOrEqual:
            return ">=";
        default:
            return "=";
    }
}

bool ordered(Op op, int comparison) {
    switch (op) {
        case Op::less:
            return comparison < 0;
        case Op::lessOrEqual:
            return comparison <= 0;
        case Op::greater:
            return comparison > 0;
        case Op::greaterOrEqual:
            return comparison >= 0;
        default:
            return false;
    }
}

}  // namespace

// Values of different kinds order by their position in the variant, so none comes before integers
// and texts, as NULL does in SQLite. Texts compare as unsigned bytes, like SQLite's default
// collation: "Banana" is less than "apple" because B is 0x42 and a is 0x61. Matching in memory
// agrees with the store only while this holds.
int compareValues(const Value& a, const Value& b) {
    if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
    if (const auto* i = std::get_if<int64_t>(&a)) {
        int64_t j = std::get<int64_t>(b);
        return *i < j ? -1 : (*i > j ? 1 : 0);
    }
    if (const auto* s = std::get_if<std::string>(&a)) {
        int c = s->compare(std::get<std::string>(b));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return 0;
}

// The name a"b becomes "a""b". Identifiers cannot be bound with "?", so names that go into SQL
// text need this.
std::string quotedIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
    return out;
}

// A comparison node has exactly one value, which may be none; appendSQL and matches rely on that
// when they take values.front().
Predicate Predicate::compare(std::string key, Operator op, Value value) {
    auto node = std::make_shared<Node>();
    node->op = op;
    node->key = std::move(key);
    node->values = {std::move(value)};
    return Predicate(std::move(node));
}

Predicate Predicate::in(std::string key, std::vector<Value> values) {
    auto node = std::make_shared<Node>();
    node->op = Operator::in;
    node->key = std::move(key);
    node->values = std::move(values);
    return Predicate(std::move(node));
}

// A default node is an all without parts, which appendSQL writes as 1 and matches accepts because
// no part fails.
Predicate Predicate::always() {
    return Predicate(std::make_shared<Node>());
}

// The parts share the operands' nodes, so both operands stay usable. a && b && c nests to the
// left, as all(all(a, b), c), which matters to lookup().
Predicate Predicate::operator&&(const Predicate& other) const {
    auto node = std::make_shared<Node>();
    node->op = Operator::all;
    node->parts = {*this, other};
    return Predicate(std::move(node));
}

Predicate Predicate::operator||(const Predicate& other) const {
    auto node = std::make_shared<Node>();
    node->op = Operator::any;
    node->parts = {*this, other};
    return Predicate(std::move(node));
}

Predicate Predicate::operator!() const {
    auto node = std::make_shared<Node>();
    node->op = Operator::negation;
    node->parts = {*this};
    return Predicate(std::move(node));
}

CompiledPredicate::CompiledPredicate(const Predicate& predicate, const EntityDescription& entity)
    : root_(compile(predicate, entity)) {}

// Recurses through all, any and negation, and resolves keys only at the leaves. A list is checked
// whole, so one text among integers for an integer column rejects the predicate.
CompiledPredicate::Node CompiledPredicate::compile(const Predicate& predicate, const EntityDescription& entity) {
    const auto& source = predicate.node();
    Node node;
    node.op = source.op;
    if (source.op == Op::all || source.op == Op::any || source.op == Op::negation) {
        for (const auto& part : source.parts) node.parts.push_back(compile(part, entity));
        return node;
    }
    auto column = entity.columnIndex(source.key);
    if (!column) {
        throw storeError(StoreError::badRequest,
                         "no attribute or to-one relationship \"" + source.key + "\" in " + entity.name);
    }
    const auto& description = entity.columns[*column];
    for (const auto& v : source.values) {
        if (!fits(v, description)) {
            throw storeError(StoreError::badRequest,
                             "a value of another type compared with " + entity.name + "." + source.key);
        }
    }
    node.column = *column;
    node.columnName = quotedIdentifier(description.name);
    for (const auto& v : source.values) {
        // None never matches in a list.
        if (source.op != Op::in || !isNone(v)) node.values.push_back(v);
    }
    return node;
}

void CompiledPredicate::appendSQL(std::string& sql, std::vector<Value>& binds) const {
    appendSQL(root_, sql, binds);
}

// Each "?" is written together with its value's place in binds, left to right. A caller that adds
// parameters of its own has to keep the two in the same order.
void CompiledPredicate::appendSQL(const Node& node, std::string& sql, std::vector<Value>& binds) {
    switch (node.op) {
        case Op::all:
        case Op::any: {
            if (node.parts.empty()) {
                sql += node.op == Op::all ? "1" : "0";
                return;
            }
            sql += "(";
            for (size_t i = 0; i < node.parts.size(); ++i) {
                if (i) sql += node.op == Op::all ? " AND " : " OR ";
                appendSQL(node.parts[i], sql, binds);
            }
            sql += ")";
            return;
        }
        case Op::negation:
            sql += "NOT ";
            appendSQL(node.parts.front(), sql, binds);
            return;
        case Op::equal:
        case Op::notEqual:
            // IS and IS NOT never give SQL's unknown, so negations stay exact.
            sql += node.columnName + (node.op == Op::equal ? " IS ?" : " IS NOT ?");
            binds.push_back(node.values.front());
            return;
        case Op::in:
            if (node.values.empty()) {
                sql += "0";
                return;
            }
            // For a row without a value, IN alone would give unknown, and NOT of that is still
            // unknown. The IS NOT NULL test makes it 0, so a negated list does match such a row,
            // as it does in matches().
            sql += "(" + node.columnName + " IS NOT NULL AND " + node.columnName + " IN (";
            if (node.values.size() > kMaxListedValues) {
                // A long list travels as one JSON array: SQLite limits the number of bound values.
                nlohmann::json list = nlohmann::json::array();
                for (const auto& v : node.values) {
                    if (const auto* i = std::get_if<int64_t>(&v)) list.push_back(*i);
                    if (const auto* s = std::get_if<std::string>(&v)) list.push_back(*s);
                }
                sql += "SELECT value FROM json_each(?)))";
                binds.push_back(list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
                return;
            }
            for (size_t i = 0; i < node.values.size(); ++i) {
                sql += i ? ",?" : "?";
                binds.push_back(node.values[i]);
            }
            sql += "))";
            return;
        default:
            // The ordering operators. Nothing is ordered against none, so the condition is a plain
            // 0, and its negation holds for every row.
            if (isNone(node.values.front())) {
                sql += "0";
                return;
            }
            sql += "(" + node.columnName + " IS NOT NULL AND " + node.columnName + " " + sqlOperator(node.op) + " ?)";
            binds.push_back(node.values.front());
            return;
    }
}

bool CompiledPredicate::matches(const ManagedObject& object) const {
    return matches(root_, object);
}

bool CompiledPredicate::matches(const Node& node, const ManagedObject& object) {
    switch (node.op) {
        case Op::all:
            for (const auto& part : node.parts) {
                if (!matches(part, object)) return false;
            }
            return true;
        case Op::any:
            for (const auto& part : node.parts) {
                if (matches(part, object)) return true;
            }
            return false;
        case Op::negation:
            return !matches(node.parts.front(), object);
        default:
            break;
    }
    Value value = object.value(node.column);
    switch (node.op) {
        case Op::equal:
            return compareValues(value, node.values.front()) == 0;
        case Op::notEqual:
            return compareValues(value, node.values.front()) != 0;
        case Op::in:
            if (isNone(value)) return false;
            for (const auto& v : node.values) {
                if (compareValues(value, v) == 0) return true;
            }
            return false;
        default:
            // Without this test none would count as less than any value, and rank < 5 would match
            // an object without a rank.
            if (isNone(value) || isNone(node.values.front())) return false;
            return ordered(node.op, compareValues(value, node.values.front()));
    }
}

// Only a leaf that must hold for the whole predicate qualifies, so nothing is taken from inside
// any or negation. The first fit wins. Groups within the top-level all are not searched: (a == 1
// && b < 2) && c < 3 gives no lookup, which costs the narrowing but loses no matches.
std::optional<CompiledPredicate::Lookup> CompiledPredicate::lookup() const {
    auto of = [](const Node& node) -> std::optional<Lookup> {
        if (node.op == Op::in) return Lookup{node.column, node.values};
        if (node.op == Op::equal) return Lookup{node.column, node.values};
        return std::nullopt;
    };
    if (auto direct = of(root_)) return direct;
    if (root_.op != Op::all) return std::nullopt;
    for (const auto& part : root_.parts) {
        if (auto found = of(part)) return found;
    }
    return std::nullopt;
}

// An unknown key throws before its name gets near SQL. The order of the descriptors is kept: the
// first is the main sort key, later ones break its ties.
std::vector<CompiledSort> compileSort(const std::vector<SortDescriptor>& descriptors, const EntityDescription& entity) {
    std::vector<CompiledSort> out;
    for (const auto& d : descriptors) {
        auto column = entity.columnIndex(d.key);
        if (!column) throw storeError(StoreError::badRequest, "no sort key \"" + d.key + "\" in " + entity.name);
        out.push_back({*column, quotedIdentifier(d.key), d.ascending});
    }
    return out;
}

}  // namespace quillet::Platform::Store
