/*
 * Drives a ScreenHost over small views and checks its stack, its top screen and how often bodies
 * are built. The views share state with the test through shared pointers: bodies and onAppear
 * actions raise counts, and buttons record taps or flip the flag that pushes a screen. The settle
 * function waits until the main queue is idle, so expectations read the counts after that work has
 * run. The last test covers viewState without a host.
 */
#include "Platform/UI/ScreenHost.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/NavigationViews.h"
#include "Platform/UI/ViewState.h"

namespace quillet::Platform::UI {
namespace {

struct Counters {
    // Root reads this while its body is built, so a button that flips it pushes or pops nothing
    // until the host draws Root again.
    bool pushed = false;
    int rootAppeared = 0;
    int childAppeared = 0;
    int rootDrawn = 0;
    int childDrawn = 0;
    int taps = 0;
};

struct Child {
    static constexpr std::string_view viewName = "Child";
    std::shared_ptr<Counters> counters;
    View body(const EnvironmentValues&) const {
        // The actions run after this body has returned, so they capture the shared pointer by
        // value.
        auto c = counters;
        ++c->childDrawn;
        // Child does not pop itself: it clears the flag, and update() drops Child once Root, drawn
        // again, presents nothing.
        return VStack({Button([c] { c->pushed = false; }, Text("back")).accessibilityIdentifier("back"),
                       Button([c] { ++c->taps; }, Text("tap")).accessibilityIdentifier("tap")})
            .onAppear([c] { ++c->childAppeared; });
    }
};

struct Root {
    static constexpr std::string_view viewName = "Root";
    std::shared_ptr<Counters> counters;
    View body(const EnvironmentValues&) const {
        auto c = counters;
        ++c->rootDrawn;
        return VStack({Text("taps " + std::to_string(c->taps)),
                       Button([c] { ++c->taps; }, Text("tap")).accessibilityIdentifier("tap"),
                       Button([c] { c->pushed = true; }, Text("push")).accessibilityIdentifier("push")})
            .onAppear([c] { ++c->rootAppeared; })
            .navigationDestination(c->pushed, Embed(Child{c}));
    }
};

TEST(ScreenHost, ScreensAppearArePushedAndPoppedByTheirOpenersState) {
    auto counters = std::make_shared<Counters>();
    ScreenHost host(Embed(Root{counters}), {198, 242}, EnvironmentValues(),
                    [] { DispatchQueue::main().waitUntilIdle(); });
    host.show();
    EXPECT_EQ(host.depth(), 1u);
    EXPECT_EQ(counters->rootAppeared, 1);

    ASSERT_TRUE(host.tap(byAccessibilityIdentifier("tap")));
    EXPECT_TRUE(findFirst(host.screen(), byText("taps 1"))) << "drawn again after the change";
    EXPECT_EQ(counters->rootAppeared, 1) << "without appearing again";

    ASSERT_TRUE(host.tap(byAccessibilityIdentifier("push")));
    ASSERT_EQ(host.depth(), 2u);
    EXPECT_EQ(host.screens().back().typeName(), "Child");
    EXPECT_EQ(counters->childAppeared, 1);
    EXPECT_FALSE(host.tap(byAccessibilityIdentifier("push"))) << "only the top screen takes taps";

    ASSERT_TRUE(host.tap(byAccessibilityIdentifier("back")));
    EXPECT_EQ(host.depth(), 1u);
    EXPECT_EQ(counters->rootAppeared, 2) << "the screen below appears again";
}

TEST(ScreenHost, AnActionDrawsEachScreenOfTheStackOnce) {
    auto counters = std::make_shared<Counters>();
    ScreenHost host(Embed(Root{counters}), {198, 242}, EnvironmentValues(),
                    [] { DispatchQueue::main().waitUntilIdle(); });
    host.show();
    ASSERT_TRUE(host.tap(byAccessibilityIdentifier("push")));
    // The counts are taken after the push because appearing draws a screen at least twice, once
    // with its actions and then until the tree repeats; the differences from here tell what one
    // tap costs.
    int root = counters->rootDrawn, child = counters->childDrawn;
    ASSERT_TRUE(host.tap(byAccessibilityIdentifier("tap")));
    EXPECT_EQ(counters->rootDrawn - root, 1) << "the screen below, to learn that it still presents the top one";
    EXPECT_EQ(counters->childDrawn - child, 1);
    EXPECT_EQ(host.depth(), 2u);
}

struct TapRow {
    static constexpr std::string_view viewName = "TapRow";
    int number = 0;
    std::shared_ptr<std::vector<int>> taps;
    std::shared_ptr<int> built;
    View body(const EnvironmentValues&) const {
        ++*built;
        return Button([taps = taps, number = number] { taps->push_back(number); }, Text("row"))
            .accessibilityIdentifier("row-" + std::to_string(number));
    }
};

TEST(ScreenHost, ARowFurtherDownTakesATapOnceTheUserScrollsToIt) {
    auto taps = std::make_shared<std::vector<int>>();
    auto built = std::make_shared<int>(0);
    std::vector<View> rows;
    std::vector<RowID> ids;
    // 150 rows, numbered 0 to 149: rows 120 and 121 lie well past the first 50.
    for (int i = 0; i < 3 * int(ScreenHost::kListRowsAhead); ++i) {
        rows.push_back(Embed(TapRow{i, taps, built}));
        ids.push_back(i);
    }
    ScreenHost host(List(rows, ids), {198, 242}, EnvironmentValues(), [] { DispatchQueue::main().waitUntilIdle(); });
    host.show();
    EXPECT_TRUE(findFirst(host.screen(), byAccessibilityIdentifier("row-0")));
    // TapRow sets its identifier inside its body, so a row that has not been built offers nothing
    // for the predicate to match.
    EXPECT_FALSE(host.tap(byAccessibilityIdentifier("row-120"))) << "not built before the user scrolls";

    *built = 0;
    host.scrollTo({120});
    // Rows 0 to 49 and row 120 make 51. The count was set to zero first because show() and the
    // failed tap also drew the list.
    EXPECT_EQ(*built, int(ScreenHost::kListRowsAhead) + 1) << "the first rows and the row scrolled to";
    *built = 0;
    ASSERT_TRUE(host.tap(byAccessibilityIdentifier("row-120")));
    EXPECT_EQ(*taps, std::vector<int>{120});
    // scrollTo had already built row 120, so the tap builds nothing itself; the 51 come from the
    // one redraw in update(), which keeps the level's scroll position.
    EXPECT_EQ(*built, int(ScreenHost::kListRowsAhead) + 1) << "drawn once after the tap, still scrolled there";
    EXPECT_FALSE(host.tap(byAccessibilityIdentifier("row-121"))) << "its neighbours are not built";
}

struct NamedRow {
    static constexpr std::string_view viewName = "NamedRow";
    int number = 0;
    std::shared_ptr<std::vector<int>> taps;
    View body(const EnvironmentValues&) const {
        return Button([taps = taps, number = number] { taps->push_back(number); }, Text("row"));
    }
};

TEST(ScreenHost, ARowNamedByItsOwnIdentifierIsBuiltWhenTapped) {
    auto taps = std::make_shared<std::vector<int>>();
    std::vector<View> rows;
    for (int i = 0; i < 3 * int(ScreenHost::kListRowsAhead); ++i)
        rows.push_back(Embed(NamedRow{i, taps}).accessibilityIdentifier("row-" + std::to_string(i)));
    ScreenHost host(List(rows), {198, 242}, EnvironmentValues(), [] { DispatchQueue::main().waitUntilIdle(); });
    host.show();
    // The identifier sits outside NamedRow's body, so the predicate finds row 140 unbuilt; tap()
    // then resolves that one row and taps the result, with no scrollTo before it.
    ASSERT_TRUE(host.tap(byAccessibilityIdentifier("row-140")));
    EXPECT_EQ(*taps, std::vector<int>{140});
}

TEST(ViewState, StateLastsAsLongAsItsIdentity) {
    struct Flags {
        bool on = false;
    };
    auto identity = std::make_shared<int>(1);
    viewState<Flags>(identity)->on = true;
    EXPECT_TRUE(viewState<Flags>(identity)->on);
    EXPECT_FALSE(viewState<Flags>(std::make_shared<int>(2))->on) << "another identity, other state";
    std::weak_ptr<Flags> state = viewState<Flags>(identity);
    identity.reset();
    // The states of gone identities are let go as the table grows, not looked for at every use.
    for (int i = 0; i < 5000 && !state.expired(); ++i) viewState<Flags>(std::make_shared<int>(i));
    // The loop above stops as soon as the first state is gone; 5000 new identities are its upper
    // bound.
    EXPECT_TRUE(state.expired());
}

}  // namespace
}  // namespace quillet::Platform::UI
