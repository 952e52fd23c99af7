/*
 * Checks how resolve turns a view tree into one ready for display: the sizes offered at each
 * level, the order of appear actions, the reduction of preferences, the sharing of unchanged nodes
 * and the limit on a list's rows. Small view types make the results visible, one by writing the
 * size it was offered as text, another by counting how often its body is built. The tests build a
 * tree, resolve it and then search the result by text, kind or view type, or look at what the
 * callbacks recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/UI/NavigationViews.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewJSON.h"
#include "Platform/UI/ViewQuery.h"

namespace quillet::Platform::UI {
namespace {

// Turns the size it is offered into text, such as "root 329x155", so that a test can check a size
// by searching for a string. Fractions are cut off by the casts to int.
struct SizeLabel {
    static constexpr std::string_view viewName = "SizeLabel";
    std::string prefix;
    View body(const EnvironmentValues& env) const {
        // The prefix and the environment are captured by value because the reader's content runs
        // after body has returned.
        return GeometryReader([prefix = prefix, env](const GeometryProxy& g) {
            return Text(prefix + std::to_string(static_cast<int>(g.size.width)) + "x" +
                        std::to_string(static_cast<int>(g.size.height)) +
                        (env.colorScheme == ColorScheme::dark ? " dark" : ""));
        });
    }
};

// The colour scheme keeps its default. The tests that expect a plain size rely on that not being
// dark, since SizeLabel would append " dark" to its text.
EnvironmentValues environment() {
    EnvironmentValues env;
    env.systemVersion = {18, 0};
    return env;
}

TEST(Resolve, GeometryReaderGetsTheSizeOfferedThroughFramesAndPadding) {
    struct Case {
        View view;
        std::string expected;
    };
    // Modifiers are walked from the last applied inwards. In "pad in" the frame therefore offers
    // 100x40 first and the padding then takes 10 off every side, leaving 80x20. In "capped" the
    // width of 329 is cut to 50 and the height of 155 is raised to 200.
    std::vector<Case> cases = {
        {Embed(SizeLabel{"root "}), "root 329x155"},
        {Embed(SizeLabel{"frame "}).frame({.width = 100, .height = 40}), "frame 100x40"},
        {Embed(SizeLabel{"width only "}).frame({.width = 100}), "width only 100x155"},
        // Padding outside a frame does not change what the frame offers; inside, it takes its insets off.
        {Embed(SizeLabel{"pad out "}).frame({.width = 100, .height = 40}).padding(10), "pad out 100x40"},
        {Embed(SizeLabel{"pad in "}).padding(10).frame({.width = 100, .height = 40}), "pad in 80x20"},
        {Embed(SizeLabel{"capped "}).flexibleFrame({.maxWidth = 50, .minHeight = 200}), "capped 50x200"},
        {VStack({Embed(SizeLabel{"stacked "})}).frame({.width = 60, .height = 30}), "stacked 60x30"},
    };
    for (const auto& c : cases) {
        auto tree = resolve(c.view, {329, 155}, environment());
        EXPECT_TRUE(findFirst(tree, byText(c.expected))) << c.expected << "\n" << toJSON(tree).dump();
    }
}

TEST(Resolve, ViewTypesBuildTheirBodyFromTheEnvironmentAndKeepTheirName) {
    auto env = environment();
    env.colorScheme = ColorScheme::dark;
    // The stack passes its whole offer on to its child, so the label sees the full 158x158.
    auto tree = resolve(ZStack({Embed(SizeLabel{""})}).widgetURL("quillet://x"), {158, 158}, env);
    auto label = findFirst(tree, byViewType<SizeLabel>());
    ASSERT_TRUE(label);
    ASSERT_EQ(label->children().size(), 1u);
    auto reader = label->children()[0];
    EXPECT_EQ(reader.kind(), ViewKind::GeometryReader);
    // The resolved reader no longer holds its content function; it keeps the size that was passed
    // to it instead.
    EXPECT_EQ(reader.as<GeometryReaderContent>()->size, (Size{158, 158}));
    EXPECT_TRUE(findFirst(tree, byText("158x158 dark")));
    // Resolving rebuilds the root's node, since a body below it was built, but its modifiers have
    // to survive that.
    EXPECT_EQ(modifierNames(tree), std::vector<std::string>{"widgetURL"});
}

TEST(Resolve, OnAppearRunsDuringResolveInTreeOrder) {
    std::vector<std::string> seen;
    auto tree = VStack({Text("a").onAppear([&] { seen.push_back("a"); }),
                        Embed(SizeLabel{}).onAppear([&] { seen.push_back("label"); }),
                        Text("b").background(Text("bg").onAppear([&] { seen.push_back("bg"); }))})
                    .onAppear([&] { seen.push_back("stack"); });
    // Building the tree must not run the actions; they wait for resolve.
    EXPECT_TRUE(seen.empty());
    resolve(tree, {100, 100}, environment());
    // A view's own actions run before its children are resolved, so "stack" comes first although
    // its modifier is applied last. "bg" is recorded while the modifiers of "b" are walked.
    EXPECT_EQ(seen, (std::vector<std::string>{"stack", "a", "label", "bg"}));
}

TEST(Resolve, ViewsHeldByModifiersAreResolvedWithTheDecoratedSize) {
    // The background gets the size of the framed text, 70x20, while the container background gets
    // the full offer of 200x100 although it is applied after the frame.
    auto tree = resolve(Text("content")
                            .frame({.width = 70, .height = 20})
                            .background(Embed(SizeLabel{"bg "}))
                            .containerBackground(Embed(SizeLabel{"container "})),
                        {200, 100}, environment());
    EXPECT_TRUE(findFirst(tree, byText("bg 70x20")));
    EXPECT_TRUE(findFirst(tree, byText("container 200x100")));

    // The decorated width is the 70 of the inner frame plus 5 on both sides, 80. The outer frame
    // of 30 does not narrow it, because just the modifiers inside the overlay or background count.
    // No inner frame fixes the height, so it comes from the text's line height plus the padding.
    auto padded = resolve(Text("content")
                              .frame({.width = 70})
                              .padding(5)
                              .overlay(Embed(SizeLabel{"overlay "}))
                              .background(Embed(SizeLabel{"outer "}))
                              .frame({.width = 30, .height = 30}),
                          {200, 100}, environment());
    EXPECT_TRUE(findFirst(padded, byText("overlay 80x30")));
    EXPECT_TRUE(findFirst(padded, byText("outer 80x30")));
}

TEST(Resolve, UnchangedSubtreesAreSharedNotCopied) {
    auto still = HStack({Text("a").padding(2), Text("b")}).background(Color::white());
    auto tree = VStack({still, Embed(SizeLabel{"x "}).frame({.width = 10})});
    auto resolved = resolve(tree, {100, 100}, environment());
    ASSERT_EQ(resolved.children().size(), 2u);
    // These compare pointers, not contents: an equal copy would fail.
    EXPECT_EQ(resolved.children()[0].sharedNode(), still.sharedNode());
    EXPECT_EQ(resolved.children()[0].modifierLink(), still.modifierLink());
    EXPECT_EQ(resolved.children()[1].modifierLink(), tree.children()[1].modifierLink())
        << "a view type's modifiers stay shared when only its body is built";
    EXPECT_TRUE(findFirst(resolved, byText("x 10x100")));

    auto plain = resolve(still, {100, 100}, environment());
    EXPECT_EQ(plain.sharedNode(), still.sharedNode()) << "nothing to resolve: the same view";
}

// Each body holds another view of the same type, so building the bodies has no natural end.
struct SelfNesting {
    static constexpr std::string_view viewName = "SelfNesting";
    View body(const EnvironmentValues&) const { return VStack({Embed(SelfNesting{})}); }
};

TEST(Resolve, ABodyThatHoldsItselfEndsInsteadOfRecursingForever) {
    // Resolving stops past a depth of 512 and puts an empty view there. One nesting takes two
    // levels, the type and its stack, so the types at depths 0, 2, 4 and so on up to 512 are still
    // built.
    auto tree = resolve(Embed(SelfNesting{}), {10, 10}, environment());
    EXPECT_FALSE(findAll(tree, byViewType<SelfNesting>()).empty());
}

// The reduction is a sum starting from 0, so a report that is missed or counted twice changes the
// total.
struct WidthKey {
    static constexpr std::string_view name = "WidthKey";
    static constexpr double defaultValue = 0;
    static double reduce(double value, double next) { return value + next; }
};

TEST(Resolve, PreferencesReachTheirObserverReduced) {
    std::vector<double> seen;
    auto tree =
        HStack({Text("a").preference<WidthKey>(2), VStack({Text("b").preference<WidthKey>(3), Text("c")})
                                                       .background(ColorView(Color::clear()).preference<WidthKey>(4))})
            .onPreferenceChange<WidthKey>([&](double v) { seen.push_back(v); });
    resolve(tree, {100, 100}, environment());
    // Held views are visited before children, so the sum runs 0 + 2, then 4 from the stack's
    // background, then 3 from "b", giving 9. The single entry also shows that the action runs
    // once, not once per report.
    EXPECT_EQ(seen, std::vector<double>{9});
    // Without a report the action is not called at all, not even with the default value of 0.
    resolve(Text("none").onPreferenceChange<WidthKey>([&](double v) { seen.push_back(v); }), {100, 100}, environment());
    EXPECT_EQ(seen.size(), 1u) << "no report, no call";
}

TEST(Resolve, AGeometryReaderBehindATextMeasuresTheText) {
    std::optional<Size> measured;
    auto reader = GeometryReader([&](const GeometryProxy& g) {
        measured = g.size;
        return ColorView(Color::clear());
    });
    // The font and the padding come before the background, as only modifiers inside it count
    // towards the size it is given.
    resolve(Text("Work").font(Font::system(20)).padding(Edges::trailing, 2).background(reader), {300, 100},
            environment());
    ASSERT_TRUE(measured);
    EXPECT_EQ(*measured, (Size{4 * 10 + 2, 24})) << "four narrow characters of a 20-point font and the padding";
    // A hundred characters would run wider than 60, so the text's natural width is capped at the
    // offer.
    resolve(Text(std::string(100, 'x')).background(reader), {60, 100}, environment());
    EXPECT_EQ(measured->width, 60) << "never more than offered";
}

TEST(Resolve, ADrawingAgainDoesNotAppear) {
    int appeared = 0;
    auto tree = Text("x").onAppear([&] { ++appeared; });
    resolve(tree, {10, 10}, environment(), {.appear = false});
    EXPECT_EQ(appeared, 0);
    resolve(tree, {10, 10}, environment());
    EXPECT_EQ(appeared, 1);
}

// Counts how often its body is built. The counter is behind a shared pointer because views are
// copied into the tree: all copies add to the same number, and the const body can still change it.
struct Row {
    static constexpr std::string_view viewName = "Row";
    int number = 0;
    std::shared_ptr<int> built;
    View body(const EnvironmentValues&) const {
        ++*built;
        return Text("row " + std::to_string(number));
    }
};

TEST(Resolve, AListBuildsItsFirstRowsAcrossSectionsAndLeavesTheRestUnresolved) {
    auto built = std::make_shared<int>(0);
    auto rows = [&](int first, int count) {
        std::vector<View> out;
        for (int i = first; i < first + count; ++i) out.push_back(Embed(Row{i, built}));
        return out;
    };
    auto list = List({Section(Text("first"), rows(0, 3)), Section(Text("second"), rows(3, 3)), Embed(Row{6, built}),
                      Section(Text("third"), rows(7, 3))});

    // The first section uses three of the four rows and "row 3" the last one. Headers are not
    // counted, and a section is not charged as a row of its own once rows were counted inside it.
    auto tree = resolve(list, {198, 242}, environment(), {.listRows = 4});
    EXPECT_EQ(*built, 4);
    for (const char* shown : {"first", "second", "row 0", "row 2", "row 3"})
        EXPECT_TRUE(findFirst(tree, byText(shown))) << shown;
    for (const char* past : {"row 4", "row 6", "row 9"}) EXPECT_FALSE(findFirst(tree, byText(past))) << past;
    // A type that was not built keeps its name but has no child, so all ten are found by type
    // while just the four built ones have children.
    auto rowViews = findAll(tree, byViewType<Row>());
    EXPECT_EQ(rowViews.size(), 10u) << "the rows past the limit stay in the list";
    EXPECT_EQ(std::count_if(rowViews.begin(), rowViews.end(), [](const View& v) { return !v.children().empty(); }), 4)
        << "unresolved";

    *built = 0;
    tree = resolve(list, {198, 242}, environment());
    EXPECT_EQ(*built, 10) << "without a limit every row is built";
    EXPECT_TRUE(findFirst(tree, byText("row 9")));
}

// A section of three rows, identified by 100 + their number, built when the list builds it.
struct RowSection {
    static constexpr std::string_view viewName = "RowSection";
    std::string header;
    int first = 0;
    std::shared_ptr<int> built;
    View body(const EnvironmentValues&) const {
        std::vector<View> rows;
        std::vector<RowID> ids;
        for (int i = first; i < first + 3; ++i) {
            rows.push_back(Embed(Row{i, built}));
            ids.push_back(100 + i);
        }
        // The section appears only once this body is built, one level below the list's item, so
        // the row limit and the row scrolled to have to carry down through the view type.
        return Section(Text(header), rows, ids);
    }
};

TEST(Resolve, AListScrolledToARowBuildsItWithItsSectionsHeaderWherever) {
    auto built = std::make_shared<int>(0);
    auto list = List({Embed(RowSection{"first", 0, built}), Embed(Row{3, built}), Embed(RowSection{"second", 4, built}),
                      Embed(RowSection{"third", 7, built})},
                     {10, 20, 30, 40});
    // Lists the texts in tree order. A RowSection or Row that was not built holds no text yet, so
    // what is listed is exactly what the list built, headers included.
    auto shown = [&](const View& tree) {
        std::vector<std::string> texts;
        for (const auto& text : findAll(tree, byKind(ViewKind::Text))) texts.push_back(*textOf(text));
        return texts;
    };

    // The limit is used up by rows 0 and 1. Identity 40 still opens the third section, where 108
    // is 100 + 8 and so picks "row 8"; its neighbours 7 and 9 stay unbuilt.
    auto tree = resolve(list, {198, 242}, environment(), {.listRows = 2, .scrolledTo = ListPosition{40, 108}});
    EXPECT_EQ(shown(tree), (std::vector<std::string>{"first", "row 0", "row 1", "third", "row 8"}));
    EXPECT_EQ(*built, 3) << "the first rows and the row scrolled to, no other";

    // Without a section row none of the section's rows matches, and with the limit used up just
    // its header is built.
    tree = resolve(list, {198, 242}, environment(), {.listRows = 2, .scrolledTo = ListPosition{30}});
    EXPECT_EQ(shown(tree), (std::vector<std::string>{"first", "row 0", "row 1", "second"})) << "a section's header";
    tree = resolve(list, {198, 242}, environment(), {.listRows = 2, .scrolledTo = ListPosition{20}});
    EXPECT_EQ(shown(tree), (std::vector<std::string>{"first", "row 0", "row 1", "row 3"})) << "a row of the list";
    // Row 101 lies within the first four rows, so it is built once, as part of the limit, and adds
    // nothing.
    tree = resolve(list, {198, 242}, environment(), {.listRows = 4, .scrolledTo = ListPosition{10, 101}});
    EXPECT_EQ(shown(tree), (std::vector<std::string>{"first", "row 0", "row 1", "row 2", "row 3"}))
        << "a row among the first changes nothing";
    // Identity 101 belongs to the first section. The third one has 107 to 109, so nothing matches
    // there and only its header is built.
    tree = resolve(list, {198, 242}, environment(), {.listRows = 2, .scrolledTo = ListPosition{40, 101}});
    EXPECT_EQ(shown(tree), (std::vector<std::string>{"first", "row 0", "row 1", "third"}))
        << "a row's identity counts in its own section only";
}

}  // namespace
}  // namespace quillet::Platform::UI
