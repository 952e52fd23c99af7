/*
 * Keeps a simplex tableau that is optimized again as constraints are added, so a value can be read
 * at any time without a separate solve. A new constraint becomes a row over the current parametric
 * symbols; one of its symbols is made basic and replaced everywhere else, and pivoting then lowers
 * the objective, the weighted sum of errors. A basic symbol is a key of rows_ and must not occur
 * in the cells of a row or an objective, which is why each change of basis goes through
 * substitute().
 */
#include "Platform/ShareKit/LinearConstraintSolver.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace quillet::Platform::ShareKit {

namespace {

// Absorbs rounding: 0.1 * 3 - 0.3 leaves about 5.6e-17, which has to count as cancelled.
bool nearZero(double value) {
    return std::fabs(value) < 1e-8;
}

}  // namespace

void LinearConstraintSolver::Row::insert(const Symbol& symbol, double coefficient) {
    double& cell = cells[symbol];
    cell += coefficient;
    // A cancelled cell has to go: chooseSubject could otherwise pick it, and solveFor would divide
    // by almost nothing.
    if (nearZero(cell)) cells.erase(symbol);
}

void LinearConstraintSolver::Row::insert(const Row& other, double coefficient) {
    constant += other.constant * coefficient;
    for (const auto& [symbol, c] : other.cells) insert(symbol, c * coefficient);
}

void LinearConstraintSolver::Row::reverseSign() {
    constant = -constant;
    for (auto& cell : cells) cell.second = -cell.second;
}

// From "0 = constant + c * symbol + rest" makes "symbol = -constant / c - rest / c".
void LinearConstraintSolver::Row::solveFor(const Symbol& symbol) {
    // For x, 0 = -10 + 2x - y gives the factor -1/2 and so x = 5 + 0.5y. The symbol must be in the
    // row, or at() throws.
    double coefficient = -1.0 / cells.at(symbol);
    cells.erase(symbol);
    constant *= coefficient;
    for (auto& cell : cells) cell.second *= coefficient;
}

// From "lhs = ... + c * rhs + ..." makes "rhs = ...".
void LinearConstraintSolver::Row::solveFor(const Symbol& lhs, const Symbol& rhs) {
    // Moves lhs to the right side first: a = 4 - 2b becomes 0 = 4 - 2b - a, then b = 2 - 0.5a.
    insert(lhs, -1.0);
    solveFor(rhs);
}

double LinearConstraintSolver::Row::coefficientFor(const Symbol& symbol) const {
    auto it = cells.find(symbol);
    return it == cells.end() ? 0.0 : it->second;
}

void LinearConstraintSolver::Row::substitute(const Symbol& symbol, const Row& row) {
    auto it = cells.find(symbol);
    if (it == cells.end()) return;
    // The row takes the symbol's place at the same weight: 3 + 2s with s = 1 + t becomes 5 + 2t.
    double coefficient = it->second;
    cells.erase(it);
    insert(row, coefficient);
}

LinearConstraintSolver::Symbol LinearConstraintSolver::makeSymbol(SymbolType type) {
    // Ids only grow, and they order the maps, so iteration meets older symbols first; optimize
    // relies on that order.
    return Symbol{nextId_++, type};
}

LinearConstraintSolver::Variable LinearConstraintSolver::addVariable() {
    variables_.push_back(makeSymbol(SymbolType::external));
    return static_cast<Variable>(variables_.size() - 1);
}

double LinearConstraintSolver::value(Variable variable) const {
    // Parametric symbols stand at 0, so a basic variable equals its row's constant and one without
    // a row is 0.
    auto it = rows_.find(variables_.at(static_cast<size_t>(variable)));
    return it == rows_.end() ? 0.0 : it->second.constant;
}

// The constraint as a row in the current basis, with a slack symbol for an inequality and error symbols,
// weighted by the strength in the objective, for a preferred constraint.
LinearConstraintSolver::Row LinearConstraintSolver::createRow(const Expression& expression, Relation relation,
                                                              std::optional<double> strength, Tag& tag) {
    Row row;
    row.constant = expression.constant;
    for (const auto& term : expression.terms) {
        if (nearZero(term.coefficient)) continue;
        const Symbol& symbol = variables_.at(static_cast<size_t>(term.variable));
        // A basic variable is replaced by its row: with x = 10 - d, the expression x + y - 15
        // enters as y - d - 5.
        if (auto basic = rows_.find(symbol); basic != rows_.end()) {
            row.insert(basic->second, term.coefficient);
        } else {
            row.insert(symbol, term.coefficient);
        }
    }
    if (relation == Relation::equal) {
        if (strength) {
            Symbol plus = makeSymbol(SymbolType::error);
            Symbol minus = makeSymbol(SymbolType::error);
            tag = {plus, minus};
            // This makes expression = plus - minus, so either direction of violation costs. A
            // height wanted at 100 but held at 74 gives minus = 26 and a cost of 26 times the
            // strength.
            row.insert(plus, -1.0);
            row.insert(minus, 1.0);
            objective_.insert(plus, *strength);
            objective_.insert(minus, *strength);
        } else {
            Symbol dummy = makeSymbol(SymbolType::dummy);
            tag = {dummy, std::nullopt};
            // The dummy stands for 0 and only marks the equality. It never enters the basis in
            // optimize, which would loosen the constraint.
            row.insert(dummy, 1.0);
        }
    } else {
        double coefficient = relation == Relation::lessThanOrEqual ? 1.0 : -1.0;
        Symbol slack = makeSymbol(SymbolType::slack);
        tag = {slack, std::nullopt};
        row.insert(slack, coefficient);
        if (strength) {
            Symbol error = makeSymbol(SymbolType::error);
            tag.other = error;
            // The error has the opposite sign to the slack, so it can take up a violation that a
            // non-negative slack cannot.
            row.insert(error, -coefficient);
            objective_.insert(error, *strength);
        }
    }
    // The row equals 0, so its sign is free. With a constant of at least 0, a symbol with a
    // negative coefficient solves to a valid value: 4 - 2s gives s = 2.
    if (row.constant < 0.0) row.reverseSign();
    return row;
}

// The symbol to make basic for a new row: an unrestricted variable when the row has one, else a new slack or
// error symbol with a negative coefficient; none when only an artificial variable can start it.
std::optional<LinearConstraintSolver::Symbol> LinearConstraintSolver::chooseSubject(const Row& row,
                                                                                    const Tag& tag) const {
    for (const auto& cell : row.cells) {
        if (cell.first.type == SymbolType::external) return cell.first;
    }
    for (const auto& candidate : {tag.marker, tag.other}) {
        if (candidate && (candidate->type == SymbolType::slack || candidate->type == SymbolType::error) &&
            row.coefficientFor(*candidate) < 0.0) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool LinearConstraintSolver::addConstraint(const Expression& expression, Relation relation,
                                           std::optional<double> strength) {
    Tag tag;
    Row row = createRow(expression, relation, strength, tag);
    auto subject = chooseSubject(row, tag);
    if (!subject) {
        bool allDummies = true;
        for (const auto& cell : row.cells) allDummies = allDummies && cell.first.type == SymbolType::dummy;
        if (allDummies) {
            // With only dummies left, the constraint repeats or contradicts earlier equalities.
            // After x = 1, adding x = 2 leaves a constant of 1 and is refused; adding x = 1 again
            // leaves 0 and is accepted.
            if (!nearZero(row.constant)) return false;
            subject = tag.marker;
        }
    }
    if (!subject) {
        bool added = addWithArtificialVariable(row);
        // The pivots just made served the artificial objective, so the real one may have room to
        // fall again.
        optimize(objective_);
        return added;
    }
    row.solveFor(*subject);
    // Earlier rows may still be written in terms of the subject, as z = 3 + y / 2 is when y
    // becomes basic.
    substitute(*subject, row);
    rows_[*subject] = std::move(row);
    optimize(objective_);
    return true;
}

// Adds the row through an artificial variable that the simplex method then drives to zero; false when it cannot
// (the constraint cannot be met), and the row is then dropped.
bool LinearConstraintSolver::addWithArtificialVariable(const Row& row) {
    Symbol art = makeSymbol(SymbolType::slack);
    rows_[art] = row;
    // The copy serves as the objective: art equals the row, so minimizing one minimizes the other.
    // As a member it is also updated by substitute() during the pivots.
    artificial_ = row;
    optimize(*artificial_);
    bool success = nearZero(artificial_->constant);
    artificial_.reset();

    if (auto it = rows_.find(art); it != rows_.end()) {
        Row artRow = std::move(it->second);
        rows_.erase(it);
        if (artRow.cells.empty()) return success;
        std::optional<Symbol> entering;
        for (const auto& cell : artRow.cells) {
            if (cell.first.type == SymbolType::slack || cell.first.type == SymbolType::error) {
                entering = cell.first;
                break;
            }
        }
        if (!entering) return false;
        // The artificial symbol is still basic, so it trades places with a slack or error symbol
        // before its column can be removed.
        artRow.solveFor(art, *entering);
        substitute(*entering, artRow);
        rows_[*entering] = std::move(artRow);
    }
    // Now parametric, the artificial symbol stands at 0, so erasing it changes no value.
    for (auto& r : rows_) r.second.cells.erase(art);
    objective_.cells.erase(art);
    return success;
}

void LinearConstraintSolver::substitute(const Symbol& symbol, const Row& row) {
    for (auto& r : rows_) r.second.substitute(symbol, row);
    objective_.substitute(symbol, row);
    if (artificial_) artificial_->substitute(symbol, row);
}

// The primal simplex method: pivots until no parametric symbol can lower the objective.
void LinearConstraintSolver::optimize(Row& objective) {
    while (true) {
        std::optional<Symbol> entering;
        for (const auto& cell : objective.cells) {
            // A negative coefficient means the objective falls as this symbol grows from 0. Taking
            // the lowest id, here and among tied rows below, is Bland's rule, the standard guard
            // against cycling.
            if (cell.first.type != SymbolType::dummy && cell.second < 0.0) {
                entering = cell.first;
                break;
            }
        }
        if (!entering) return;

        auto leaving = rows_.end();
        double ratio = std::numeric_limits<double>::max();
        for (auto it = rows_.begin(); it != rows_.end(); ++it) {
            // External variables may be negative, so their rows set no limit.
            if (it->first.type == SymbolType::external) continue;
            double coefficient = it->second.coefficientFor(*entering);
            if (coefficient < 0.0) {
                // How far the entering symbol can grow before this row reaches 0: 6 - 2e allows 3.
                // The smallest ratio wins, or another row would drop below 0.
                double r = -it->second.constant / coefficient;
                if (r < ratio) {
                    ratio = r;
                    leaving = it;
                }
            }
        }
        // The objectives are sums of non-negative errors, so they are bounded below.
        if (leaving == rows_.end()) throw std::logic_error("layout constraint solver: unbounded objective");

        Symbol leavingSymbol = leaving->first;
        Row row = std::move(leaving->second);
        rows_.erase(leaving);
        row.solveFor(leavingSymbol, *entering);
        substitute(*entering, row);
        rows_[*entering] = std::move(row);
    }
}

}  // namespace quillet::Platform::ShareKit
