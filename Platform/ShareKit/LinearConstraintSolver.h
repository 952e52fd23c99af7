#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace quillet::Platform::ShareKit {

// Linear equalities and inequalities over real variables, each either required or preferred with a strength.
// The solution meets every required constraint and, among the solutions that do, makes the sum of each
// preferred constraint's violation times its strength as small as it can: the incremental simplex method of
// the Cassowary solver, which is what resolves a view tree's layout constraints.
class LinearConstraintSolver {
public:
    using Variable = int;
    struct Term {
        Variable variable = 0;
        double coefficient = 1;
    };
    // The sum of the terms plus the constant.
    struct Expression {
        std::vector<Term> terms;
        double constant = 0;
    };
    enum class Relation { equal, lessThanOrEqual, greaterThanOrEqual };

    Variable addVariable();
    // Adds "expression (relation) 0", required when no strength is given. Returns false, and keeps only the
    // constraints added before, when a required constraint cannot be met together with them.
    bool addConstraint(const Expression& expression, Relation relation, std::optional<double> strength = std::nullopt);
    // The variable's value in the current solution (0 for a variable no constraint decides).
    double value(Variable variable) const;

private:
    enum class SymbolType { external, slack, error, dummy };
    struct Symbol {
        uint64_t id = 0;
        SymbolType type = SymbolType::external;
        bool operator<(const Symbol& other) const { return id < other.id; }
        bool operator==(const Symbol& other) const { return id == other.id; }
    };
    // A row of the tableau: basic symbol = constant + sum of coefficient * parametric symbol.
    struct Row {
        double constant = 0;
        std::map<Symbol, double> cells;

        void insert(const Symbol& symbol, double coefficient);
        void insert(const Row& other, double coefficient);
        void reverseSign();
        void solveFor(const Symbol& symbol);
        void solveFor(const Symbol& lhs, const Symbol& rhs);
        double coefficientFor(const Symbol& symbol) const;
        void substitute(const Symbol& symbol, const Row& row);
    };
    // The symbols a constraint added: the marker identifies it, `other` is its second error symbol, if any.
    struct Tag {
        std::optional<Symbol> marker;
        std::optional<Symbol> other;
    };

    Symbol makeSymbol(SymbolType type);
    Row createRow(const Expression& expression, Relation relation, std::optional<double> strength, Tag& tag);
    std::optional<Symbol> chooseSubject(const Row& row, const Tag& tag) const;
    bool addWithArtificialVariable(const Row& row);
    void substitute(const Symbol& symbol, const Row& row);
    void optimize(Row& objective);

    uint64_t nextId_ = 1;
    std::vector<Symbol> variables_;
    std::map<Symbol, Row> rows_;
    Row objective_;
    std::optional<Row> artificial_;
};

}  // namespace quillet::Platform::ShareKit
