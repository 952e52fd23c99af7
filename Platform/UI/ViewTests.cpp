/*
 * Tests the view layer through its public calls: each test builds a small tree, then reads it back
 * with the queries, prints it with toJSON or lays it out with resolve. Inset and GaugeProperties
 * play a modifier and a kind defined outside the layer, and CountedRows measures copies. The tests
 * do not depend on each other; the only state kept outside a test is the copy counter, which its
 * test resets first.
 */
#include <gtest/gtest.h>

#include "Platform/UI/IntentButton.h"
#include "Platform/UI/NavigationViews.h"
#include "Platform/UI/PropertyWriter.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewJSON.h"
#include "Platform/UI/ViewQuery.h"
#include "testing/ViewLookup.h"

namespace quillet::Platform::UI {
namespace {

// Two frames around an offset show that modifiers of the same type are neither merged nor
// reordered: the JSON has them at indexes 3 and 5, with the offset at 4.
TEST(View, ModifiersKeepTheOrderTheyWereApplied) {
    auto text = Text("Buy milk")
                    .font(Font::system(14, Weight::medium))
                    .foregroundColor(Color::black())
                    .lineLimit(1)
                    .frame({.width = 120, .alignment = Alignment::leading})
                    .offset(5, 0)
                    .frame({.width = 200});
    EXPECT_EQ(modifierNames(text),
              (std::vector<std::string>{"font", "foregroundColor", "lineLimit", "frame", "offset", "frame"}));

    auto json = toJSON(text);
    // An assertion that ends the test here, since the checks below index into the array.
    ASSERT_EQ(json["modifiers"].size(), 6u);
    EXPECT_EQ(json["modifiers"][0]["font"]["weight"], "medium");
    // The library compares numbers by value, so the integer 120 equals a printed 120.0.
    EXPECT_EQ(json["modifiers"][3]["width"], 120);
    EXPECT_EQ(json["modifiers"][3]["height"], nullptr);
    EXPECT_EQ(json["modifiers"][3]["alignment"], "leading");
    EXPECT_EQ(json["modifiers"][4]["modifier"], "offset");
    EXPECT_EQ(json["modifiers"][5]["width"], 200);
    // The first fixed frame is the one closest to the content.
    EXPECT_EQ(frameOf(text), (Size{120, 0}));
}

TEST(View, ModifiersReturnNewViewsAndLeaveTheOriginalAlone) {
    auto base = Rectangle().fill(Color::white());
    // Adding the opacity must build a new view: base still lists only "fill" afterwards, so one
    // base view can be reused for several variants.
    auto faded = base.opacity(0.3);
    EXPECT_EQ(modifierNames(base), std::vector<std::string>{"fill"});
    EXPECT_EQ(modifierNames(faded), (std::vector<std::string>{"fill", "opacity"}));
    EXPECT_EQ(faded.modifier<Modifiers::Opacity>()->value, 0.3);
}

TEST(View, PrintsKindPropertiesAndChildren) {
    auto tree = VStack({.alignment = HorizontalAlignment::leading, .spacing = 8},
                       {Text("a"), Spacer(), Link("quillet://homeaddtask", ImageView(Image::named("newjiahao")))});
    auto json = toJSON(tree);
    EXPECT_EQ(json["kind"], "VStack");
    EXPECT_EQ(json["properties"]["alignment"], "leading");
    EXPECT_EQ(json["properties"]["spacing"], 8);
    ASSERT_EQ(json["children"].size(), 3u);
    EXPECT_EQ(json["children"][1]["properties"]["minLength"], nullptr);
    // Index 2 is the Link, after the Text and the Spacer, and the image is the Link's own child,
    // one level further down.
    EXPECT_EQ(json["children"][2]["properties"]["destination"], "quillet://homeaddtask");
    EXPECT_EQ(json["children"][2]["children"][0]["properties"]["name"], "newjiahao");
    // Asked with contains, because indexing a missing key of a JSON object that is not const would
    // add it.
    EXPECT_FALSE(json["children"][0].contains("modifiers"));
}

TEST(View, PrintsViewsHeldByModifiersAndInfiniteFrames) {
    auto view = Text("x")
                    .flexibleFrame({.maxWidth = infinity, .alignment = Alignment::topLeading})
                    .background(Capsule().fill(Color::clear()))
                    .clipShape(Shape::roundedRectangle(18, RoundedCornerStyle::continuous));
    // The modifiers print in the order of the calls: the flexible frame at 0, the background at 1,
    // the clip shape at 2.
    auto json = toJSON(view);
    EXPECT_EQ(json["modifiers"][0]["maxWidth"], "infinity");
    // A view held by a modifier prints as a whole view, with a kind of its own.
    EXPECT_EQ(json["modifiers"][1]["content"]["kind"], "Capsule");
    EXPECT_EQ(json["modifiers"][2]["shape"], "roundedRectangle");
    // The style comes from shapeParameters and stands beside the shape's name in the modifier's
    // object.
    EXPECT_EQ(json["modifiers"][2]["style"], "continuous");
    // Any infinite length prints so, not only a frame's.
    EXPECT_EQ(toJSON(Spacer(infinity))["properties"]["minLength"], "infinity");
    EXPECT_EQ(toJSON(Text("x").offset(-infinity, 0))["modifiers"][0]["x"], "-infinity");
}

TEST(View, ButtonCarriesItsIntentInvocation) {
    // This local hides the free function `tap` for the rest of the test.
    AppIntents::IntentInvocation tap{"ZVWidgetV394WeekSwitchIntent", {{"delta", int64_t{-1}}}};
    auto tree = HStack({Button(tap, ImageView(Image::named("V394WeekArrowLeft"))).buttonStyle(ButtonStyle::plain)});
    auto button = findFirst(tree, byIntent("ZVWidgetV394WeekSwitchIntent"));
    ASSERT_TRUE(button);
    // The typed invocation comes back whole, parameters included, so a host can run it without
    // parsing the printed form.
    EXPECT_EQ(*button->as<AppIntents::IntentInvocation>(), tap);
    EXPECT_EQ(toJSON(*button)["properties"]["parameters"]["delta"], -1);
}

TEST(View, QueriesSeeChildrenAndModifierContentInTreeOrder) {
    // In tree order the texts are "back", then "behind" from its background, then "front" and the
    // second "back" from the VStack. Visiting children before modifiers would show up only with a
    // view that has both; here the order proves that a background comes before the next sibling.
    auto tree = ZStack({Text("back").background(Text("behind")), VStack({Text("front"), Text("back")})});
    auto texts = findAll(tree, byKind(ViewKind::Text));
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(textOf(texts[0]), "back");
    EXPECT_EQ(textOf(texts[1]), "behind");
    EXPECT_EQ(textOf(texts[2]), "front");
    EXPECT_EQ(findAll(tree, byText("back")).size(), 2u);
    EXPECT_FALSE(findFirst(tree, byLink("quillet://")));
}

// findView throws when nothing matches, with "no view in the tree is " followed by the predicate's
// description. The last case passes a bare lambda, which converts to a ViewPredicate with the
// default wording.
TEST(View, ALookupThatFindsNothingFailsNamingWhatItLookedFor) {
    auto tree = VStack({Text("Today"), Link("quillet://today", Text("open"))});
    EXPECT_EQ(textOf(quillet::testing::findView(tree, byText("Today"))), "Today");
    struct Case {
        ViewPredicate predicate;
        std::string message;
    };
    const Case cases[] = {
        {byText("Tomorrow"), "no view in the tree is a Text showing \"Tomorrow\""},
        {byLink("quillet://week"), "no view in the tree is a Link to \"quillet://week\""},
        {byKind(ViewKind::Image), "no view in the tree is a view of kind Image"},
        {[](const View&) { return false; }, "no view in the tree is a view the test's own predicate matches"},
    };
    for (const auto& c : cases) {
        try {
            quillet::testing::findView(tree, c.predicate);
            // Reached only when findView returns a view, which no case should allow; without this
            // line a search that wrongly succeeds would pass unnoticed.
            ADD_FAILURE() << "found " << c.message;
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(View, ConditionalKeepsOnlyTheChosenBranch) {
    // The condition is false, so only the second view is kept, and `erased` wraps it in an
    // AnyView. unwrapped then has two layers to go through: Conditional, AnyView, Text.
    auto view = Conditional(false, Link("quillet://11001", Text("row")), Text("row").erased());
    EXPECT_EQ(view.as<ConditionalBranch>()->condition, false);
    ASSERT_EQ(view.children().size(), 1u);
    EXPECT_EQ(view.children()[0].kind(), ViewKind::AnyView);
    EXPECT_EQ(unwrapped(view).kind(), ViewKind::Text);
}

TEST(View, PrintsTheContentTransition) {
    auto view = Text("3").contentTransition(ContentTransition::opacity);
    // Compares the whole object, so an extra key would fail the test too.
    EXPECT_EQ(toJSON(view)["modifiers"][0],
              (nlohmann::ordered_json{{"modifier", "contentTransition"}, {"transition", "opacity"}}));
}

TEST(View, TextsPrintTheirContent) {
    using Json = nlohmann::ordered_json;
    // The two times are 1800 seconds apart. The far end used in one case below, 64092211200, does
    // not fit in 32 bits, so it also checks that large times print whole.
    const auto start = Date::fromSeconds(1773563400), end = Date::fromSeconds(1773565200);
    struct Case {
        View view;
        Json properties;
    };
    // The first timer leaves out countsDown and showsHours, so its expected values pin their
    // defaults, both true.
    const std::vector<Case> cases = {
        {Text("Buy milk"), {{"text", "Buy milk"}}},
        {Text(TimerText{.start = start, .end = end}),
         {{"timer", {{"start", 1773563400.0}, {"end", 1773565200.0}, {"countsDown", true}, {"showsHours", true}}}}},
        {Text(TimerText{.start = start, .end = Date::fromSeconds(64092211200), .countsDown = false}),
         {{"timer", {{"start", 1773563400.0}, {"end", 64092211200.0}, {"countsDown", false}, {"showsHours", true}}}}},
        {Text(DateText{.date = end, .style = DateStyle::relative}), {{"date", 1773565200.0}, {"style", "relative"}}},
        {Text(DateText{.date = end, .style = DateStyle::timer}), {{"date", 1773565200.0}, {"style", "timer"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toJSON(c.view)["properties"], c.properties);
        EXPECT_EQ(c.view.kind(), ViewKind::Text);
    }
    // Only a plain string is a text's string: a timer neither reads as one nor matches one.
    auto timer = Text(TimerText{.start = start, .end = end});
    EXPECT_EQ(textOf(timer), std::nullopt);
    EXPECT_FALSE(findFirst(VStack({timer}), byText("")));
    // std::get throws if the content is not a timer, so this checks the stored alternative as well
    // as its end.
    EXPECT_EQ(std::get<TimerText>(*timer.as<TextContent>()).end, end);
}

// `as` answers by the exact type of the properties: a grid asked for VStackOptions gives null,
// although both structs have an alignment and a spacing.
TEST(View, KindsAndTypedPropertiesGoTogether) {
    auto grid = LazyVGrid({.columns = {GridItem::fixed(294)}, .spacing = 10}, {Text("row")});
    EXPECT_EQ(grid.kind(), ViewKind::LazyVGrid);
    ASSERT_TRUE(grid.as<LazyVGridOptions>());
    EXPECT_EQ(grid.as<LazyVGridOptions>()->spacing, 10.0);
    EXPECT_EQ(grid.as<VStackOptions>(), nullptr) << "a grid has no stack properties";
    EXPECT_EQ(RoundedRectangle(4).as<Shape>()->cornerRadius, 4);
    EXPECT_EQ(Link("quillet://11001", Text("x")).as<LinkOptions>()->destination, "quillet://11001");
    EXPECT_EQ(View().kind(), ViewKind::Empty);
    // An empty view has no properties, modifiers or children, so the kind is all that remains.
    EXPECT_EQ(toJSON(View()), (nlohmann::ordered_json{{"kind", "Empty"}}));
    EXPECT_EQ(Divider().kind(), ViewKind::Divider);
    // A modifier is stored beside the node, so adding one leaves the kind as it was.
    EXPECT_EQ(toJSON(Divider().offset(0, 10))["kind"], "Divider");
}

// A modifier of our own: one struct says its name, how it prints and what it offers its content.
struct Inset {
    // The text that modifierNames returns and that toJSON prints under "modifier".
    static constexpr std::string_view name = "inset";
    double amount = 0;
    void write(PropertyWriter& out) const { out.number("amount", amount); }
    // Takes the amount off both sides of each dimension: with 10, an offer of 100 by 50 becomes 80
    // by 30.
    Size offerInside(Size offer) const { return {offer.width - 2 * amount, offer.height - 2 * amount}; }
};

TEST(View, AModifierIsOneStruct) {
    std::optional<Size> offered;
    // The closure stores the size it is offered in a local of the test, so the view must not be
    // resolved after the test ends.
    auto view = GeometryReader([&](const GeometryProxy& g) {
                    offered = g.size;
                    return Text("x");
                }).modified(Inset{10});
    EXPECT_EQ(modifierNames(view), std::vector<std::string>{"inset"});
    EXPECT_EQ(toJSON(view)["modifiers"][0], (nlohmann::ordered_json{{"modifier", "inset"}, {"amount", 10.0}}));
    EXPECT_EQ(view.modifier<Inset>()->amount, 10);
    // The result is dropped on purpose: resolving is what runs the closure with the reduced offer.
    resolve(view, {100, 50}, EnvironmentValues());
    EXPECT_EQ(offered, (Size{80, 30}));
}

// A kind of another framework: its name, a properties struct and how that prints, all outside this layer.
constexpr ViewKind kGaugeKind{"Gauge"};
// The properties of the made-up kind. A plain struct is enough; the kind's name is kept apart from
// it, in kGaugeKind.
struct GaugeProperties {
    double value = 0;
    std::vector<std::string> marks;
};
// Does for this struct what ViewProperties.cpp does for the layer's own; toJSON reaches it through
// the node's properties.
void writeProperties(PropertyWriter& out, const GaugeProperties& gauge) {
    out.number("value", gauge.value);
    out.texts("marks", gauge.marks);
}

TEST(View, AnotherFrameworksKindIsANameAndAPropertiesStruct) {
    auto gauge = makeView(kGaugeKind, GaugeProperties{0.5, {"low", "high"}}, {Text("label")}).opacity(0.8);
    EXPECT_EQ(gauge.kind(), kGaugeKind);
    // A foreign kind is not a view type: Custom would print the node's type name in place of the
    // kind's own name.
    EXPECT_NE(gauge.kind(), ViewKind::Custom);
    ASSERT_TRUE(gauge.as<GaugeProperties>());
    EXPECT_EQ(gauge.as<GaugeProperties>()->marks.size(), 2u);
    EXPECT_EQ(gauge.as<LinkOptions>(), nullptr);
    // ordered_json keeps its members in insertion order and compares them in that order, so this
    // also fixes the order of the parts: kind, properties, modifiers, children.
    EXPECT_EQ(toJSON(gauge),
              (nlohmann::ordered_json{{"kind", "Gauge"},
                                      {"properties", {{"value", 0.5}, {"marks", {"low", "high"}}}},
                                      {"modifiers", {{{"modifier", "opacity"}, {"value", 0.8}}}},
                                      {"children", {{{"kind", "Text"}, {"properties", {{"text", "label"}}}}}}}));
    // Resolving keeps the node's properties; a kind without properties prints none.
    EXPECT_EQ(resolve(VStack({gauge}), {100, 100}, EnvironmentValues()).children()[0].as<GaugeProperties>()->value,
              0.5);
    // With no properties given, the "properties" key must be missing, not present and empty.
    EXPECT_EQ(toJSON(makeView(kGaugeKind)), (nlohmann::ordered_json{{"kind", "Gauge"}}));
}

TEST(View, ModifierCallsShareTheNodeAndTheEarlierModifiers) {
    auto base = VStack({Text("a"), Text("b"), Text("c")}).padding(2).onAppear([] {});
    auto modified = base.offset(1, 1).opacity(0.5).frame({.width = 10});
    // Compares addresses, not contents: equal lists could still be copies.
    EXPECT_EQ(&modified.children(), &base.children()) << "the children are not copied";
    auto before = base.appliedModifiers(), after = modified.appliedModifiers();
    // Two modifiers from base plus offset, opacity and frame make five. The first two must be the
    // very same objects as in base, which the pointer checks below show.
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]) << "the closure of onAppear is not copied";
    EXPECT_EQ(modifierNames(base), (std::vector<std::string>{"padding", "onAppear"}));
}

// A view value that counts the copies made of it, as a list view holding its rows would.
struct CountedRows {
    static constexpr std::string_view viewName = "CountedRows";
    // Shared by all instances, so a test that reads it has to set it to 0 first.
    static inline int copies = 0;

    std::vector<std::string> titles;

    // Takes the titles by value and moves them in; this is not a copy of the view and does not
    // count.
    CountedRows(std::vector<std::string> t) : titles(std::move(t)) {}
    // Declaring this constructor suppresses the implicit move constructor, which is why the next
    // line asks for one. Without it, moves would fall back to copying and raise the count.
    CountedRows(const CountedRows& other) : titles(other.titles) { ++copies; }
    CountedRows(CountedRows&&) = default;

    View body(const EnvironmentValues&) const {
        // The reader's closure may run after this body has returned, so it needs a share in the
        // value instead of a bare `this`. Capturing *this directly would make the copy that the
        // test forbids.
        return GeometryReader([rows = shared(*this)](const GeometryProxy&) {
            std::vector<View> texts;
            for (const auto& title : rows->titles) texts.push_back(Text(title));
            return VStack(std::move(texts));
        });
    }
};

TEST(View, AnEmbeddedValueIsNeverCopiedOnItsWayThroughModifiersAndResolve) {
    CountedRows::copies = 0;
    // The value is passed as a temporary, so it can be moved into the tree. A named variable would
    // have to be copied or moved explicitly.
    auto view = Embed(CountedRows({"a", "b", "c"})).padding(4).frame({.width = 100}).widgetURL("quillet://12001");
    auto tree = resolve(view, {338, 158}, EnvironmentValues());
    // Shows that the body and its reader really ran; otherwise a count of 0 copies would prove
    // nothing.
    EXPECT_EQ(findAll(tree, byKind(ViewKind::Text)).size(), 3u);
    EXPECT_EQ(toJSON(tree)["kind"], "CountedRows");
    EXPECT_EQ(CountedRows::copies, 0);

    // Outside an embedded body `shared` has nothing to share and makes its one copy.
    CountedRows rows({"a"});
    // `rows` is a plain local here, not embedded in a tree, so `shared` has to copy it to own it,
    // and the counter goes from 0 to 1.
    EXPECT_EQ(shared(rows)->titles.size(), 1u);
    EXPECT_EQ(CountedRows::copies, 1);
}

TEST(View, ListsSectionsAndNavigationPrintWithoutResolvingDestinations) {
    int built = 0;
    // The builder counts its calls, so any attempt to resolve a destination shows up in `built`.
    auto destination = Custom("Detail", [&](const EnvironmentValues&) {
        ++built;
        return Text("detail");
    });
    // The same destination is used twice, once by a row's link and once by a modifier that is not
    // presented. Neither may build it.
    auto tree = NavigationStack(
        List({Section(Text("Today"), {NavigationLink(destination, Text("row"))}), Section(std::nullopt, {})})
            .navigationDestination(false, destination)
            .navigationTitle(Text("title"))
            .navigationBarTitleDisplayMode(TitleDisplayMode::inlineTitle));
    auto json = toJSON(resolve(tree, {198, 242}, EnvironmentValues()));
    EXPECT_EQ(built, 0) << "a destination is built only when pushed";
    const auto& list = json["children"][0];
    EXPECT_EQ(list["kind"], "List");
    EXPECT_EQ(list["children"][0]["properties"]["header"], true);
    // The section's header text takes index 0 among its children, so the row is at 1. Its
    // destination prints by type name alone, which needs no body.
    EXPECT_EQ(list["children"][0]["children"][1]["properties"]["destination"]["kind"], "Detail");
    EXPECT_EQ(list["children"][1]["properties"]["header"], false);
    EXPECT_EQ(list["modifiers"][0]["modifier"], "navigationDestination");
    EXPECT_EQ(list["modifiers"][0]["isPresented"], false);
    // The modifiers are the destination at 0, the title at 1 and the display mode at 2. The mode
    // prints as "inline", a C++ keyword that the enumerator itself cannot use.
    EXPECT_EQ(list["modifiers"][2]["mode"], "inline");
    EXPECT_EQ(toJSON(ScrollView(Text("x"), false))["properties"]["showsIndicators"], false);
}

// Each tap that is taken adds one entry, so the final list also proves that the refused taps ran
// nothing: "button", then "outer" alone from the two gestures, "button" through the stack, and
// "button" with disabled(false).
TEST(View, TapsReachButtonsAndGesturesUnlessDisabled) {
    std::vector<std::string> tapped;
    auto button = Button([&] { tapped.push_back("button"); }, Text("b"));
    auto gestures =
        Text("g").onTapGesture([&] { tapped.push_back("inner"); }).onTapGesture([&] { tapped.push_back("outer"); });
    EXPECT_TRUE(tap(button));
    EXPECT_TRUE(tap(gestures));
    // The plain text takes no tap, so the stack passes it on to the button.
    EXPECT_TRUE(tap(HStack({Text("none"), button})));
    EXPECT_FALSE(tap(button.disabled()));
    // Here the stack is disabled, not the button; the tap must stop before it reaches the child.
    EXPECT_FALSE(tap(HStack({button}).disabled()));
    EXPECT_TRUE(tap(button.disabled(false)));
    EXPECT_FALSE(tap(Text("nothing")));
    EXPECT_EQ(tapped, (std::vector<std::string>{"button", "outer", "button", "button"}));
}

TEST(View, ThePresentedDestinationIsTheFirstInTreeOrder) {
    auto first = Text("first");
    // The walk passes a destination that is not presented and a link that is not active, then
    // stops at "first". The active link at the end also qualifies but comes later in tree order.
    auto tree = VStack({Text("a").navigationDestination(false, Text("hidden")),
                        NavigationLink(Text("link"), EmptyView(), false), Text("b").navigationDestination(true, first),
                        NavigationLink(Text("active link"), EmptyView(), true)});
    EXPECT_EQ(textOf(*presentedDestination(tree)), "first");
    // The root itself counts, not only the views below it.
    EXPECT_EQ(textOf(*presentedDestination(NavigationLink(Text("active"), EmptyView(), true))), "active");
    // With the last argument left out, the link must not count as active.
    EXPECT_FALSE(presentedDestination(NavigationLink(Text("plain"), EmptyView())));
}

}  // namespace
}  // namespace quillet::Platform::UI
