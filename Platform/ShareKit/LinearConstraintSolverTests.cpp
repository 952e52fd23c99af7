/*
 * Checks the solver on small systems, from plain equalities to the bounds and preferences of a
 * label inside a card. Each test adds variables and constraints, then reads the values directly,
 * since adding a constraint also solves. Constraints are written as an expression compared with 0,
 * so x = 10 appears as x with the constant -10.
 */
#include "Platform/ShareKit/LinearConstraintSolver.h"

#include <gtest/gtest.h>

namespace quillet::Platform::ShareKit {
namespace {

using Solver = LinearConstraintSolver;
using R = Solver::Relation;

TEST(LinearConstraintSolver, SolvesChainsOfEqualities) {
    Solver solver;
    auto x = solver.addVariable();
    auto y = solver.addVariable();
    auto z = solver.addVariable();
    // The chain is given backwards, so fixing x last must carry through the rows already stored: y
    // = 10 + 5 = 15 and z = 7.5 + 3 = 10.5.
    ASSERT_TRUE(solver.addConstraint({{{z, 1}, {y, -0.5}}, -3}, R::equal));  // z = y / 2 + 3
    ASSERT_TRUE(solver.addConstraint({{{y, 1}, {x, -1}}, -5}, R::equal));    // y = x + 5
    ASSERT_TRUE(solver.addConstraint({{{x, 1}}, -10}, R::equal));            // x = 10
    EXPECT_DOUBLE_EQ(solver.value(x), 10);
    EXPECT_DOUBLE_EQ(solver.value(y), 15);
    EXPECT_DOUBLE_EQ(solver.value(z), 10.5);
}

TEST(LinearConstraintSolver, PreferredValuesGiveWayToRequiredBounds) {
    struct Case {
        double wanted;
        double expected;
    };
    // One wish above the bounds, one below and one between them: the first two stop at the nearest
    // bound, the last is met exactly.
    for (const auto& c : {Case{100, 74}, Case{10, 42}, Case{56, 56}}) {
        Solver solver;
        auto h = solver.addVariable();
        ASSERT_TRUE(solver.addConstraint({{{h, 1}}, -42}, R::greaterThanOrEqual));
        ASSERT_TRUE(solver.addConstraint({{{h, 1}}, -74}, R::lessThanOrEqual));
        ASSERT_TRUE(solver.addConstraint({{{h, 1}}, -c.wanted}, R::equal, 1.0));
        EXPECT_NEAR(solver.value(h), c.expected, 1e-9) << c.wanted;
    }
}

TEST(LinearConstraintSolver, TheStrongerPreferenceWins) {
    // Both orders are tried because a later, stronger preference must displace an earlier one.
    // Staying at 20 costs 10 * 300 = 3000, while moving to 30 would cost 10 * 1e7.
    for (bool strongFirst : {true, false}) {
        Solver solver;
        auto x = solver.addVariable();
        if (strongFirst) solver.addConstraint({{{x, 1}}, -20}, R::equal, 1e7);
        solver.addConstraint({{{x, 1}}, -30}, R::equal, 300.0);
        if (!strongFirst) solver.addConstraint({{{x, 1}}, -20}, R::equal, 1e7);
        EXPECT_NEAR(solver.value(x), 20, 1e-9);
    }
}

TEST(LinearConstraintSolver, RefusesARequiredConstraintThatCannotHoldAndKeepsTheOthers) {
    Solver solver;
    auto x = solver.addVariable();
    auto y = solver.addVariable();
    ASSERT_TRUE(solver.addConstraint({{{x, 1}}, -1}, R::equal));
    EXPECT_FALSE(solver.addConstraint({{{x, 1}}, -2}, R::equal));
    // Refused by another route than the equality above: its slack remains in the row, so the
    // artificial variable is tried and cannot reach 0.
    EXPECT_FALSE(solver.addConstraint({{{x, 1}}, -5}, R::greaterThanOrEqual));
    ASSERT_TRUE(solver.addConstraint({{{y, 1}, {x, -1}}, -4}, R::equal));
    EXPECT_DOUBLE_EQ(solver.value(x), 1);
    EXPECT_DOUBLE_EQ(solver.value(y), 5);
}

TEST(LinearConstraintSolver, ASizeBetweenBoundsFollowsWhatItHolds) {
    // A card 12 above and 10 below a label, 42...74 high; the label hugs its text height weakly and resists
    // shrinking strongly.
    struct Case {
        double text;
        double card;
        double label;
    };
    // The insets make the label card - 22 high. Text of 17 meets the minimum card of 42, so the
    // label stretches to 20; text of 34 gives a card of 56; text of 120 would need 142, so the
    // card stops at 74 and the label at 52.
    for (const auto& c : {Case{17, 42, 20}, Case{34, 56, 34}, Case{120, 74, 52}}) {
        Solver solver;
        auto top = solver.addVariable();
        auto card = solver.addVariable();
        auto labelTop = solver.addVariable();
        auto label = solver.addVariable();
        solver.addConstraint({{{top, 1}}, -100}, R::equal);
        solver.addConstraint({{{card, 1}}, -42}, R::greaterThanOrEqual);
        solver.addConstraint({{{card, 1}}, -74}, R::lessThanOrEqual);
        solver.addConstraint({{{labelTop, 1}, {top, -1}}, -12}, R::equal);
        solver.addConstraint({{{labelTop, 1}, {label, 1}, {top, -1}, {card, -1}}, 10}, R::equal);
        solver.addConstraint({{{label, 1}}, -c.text}, R::lessThanOrEqual, 316.0);
        // Falling short of the text costs far more per unit than exceeding it, so the card grows
        // with its text until a required bound stops it.
        solver.addConstraint({{{label, 1}}, -c.text}, R::greaterThanOrEqual, 3.16e7);
        EXPECT_NEAR(solver.value(card), c.card, 1e-6) << c.text;
        EXPECT_NEAR(solver.value(label), c.label, 1e-6) << c.text;
        EXPECT_NEAR(solver.value(labelTop), 112, 1e-6);
    }
}

}  // namespace
}  // namespace quillet::Platform::ShareKit
