#include <gtest/gtest.h>

#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewQuery.h"

namespace quillet::Platform::UI {
namespace {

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
    ASSERT_EQ(json["modifiers"].size(), 6u);
    EXPECT_EQ(json["modifiers"][0]["font"]["weight"], "medium");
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
    EXPECT_EQ(json["children"][2]["properties"]["destination"], "quillet://homeaddtask");
    EXPECT_EQ(json["children"][2]["children"][0]["properties"]["name"], "newjiahao");
    EXPECT_FALSE(json["children"][0].contains("modifiers"));
}

TEST(View, PrintsViewsHeldByModifiersAndInfiniteFrames) {
    auto view = Text("x")
                    .flexibleFrame({.maxWidth = infinity, .alignment = Alignment::topLeading})
                    .background(Capsule().fill(Color::clear()))
                    .clipShape(Shape::roundedRectangle(18, RoundedCornerStyle::continuous));
    auto json = toJSON(view);
    EXPECT_EQ(json["modifiers"][0]["maxWidth"], "infinity");
    EXPECT_EQ(json["modifiers"][1]["content"]["kind"], "Capsule");
    EXPECT_EQ(json["modifiers"][2]["shape"], "roundedRectangle");
    EXPECT_EQ(json["modifiers"][2]["style"], "continuous");
}

TEST(View, ButtonCarriesItsIntentInvocation) {
    AppIntents::IntentInvocation tap{"ZVWidgetV394WeekSwitchIntent", {{"delta", int64_t{-1}}}};
    auto tree = HStack({Button(tap, ImageView(Image::named("V394WeekArrowLeft"))).buttonStyle(ButtonStyle::plain)});
    auto button = findFirst(tree, byIntent("ZVWidgetV394WeekSwitchIntent"));
    ASSERT_TRUE(button);
    EXPECT_EQ(*button->node().intent, tap);
    EXPECT_EQ(toJSON(*button)["properties"]["parameters"]["delta"], -1);
}

TEST(View, QueriesSeeChildrenAndModifierContentInTreeOrder) {
    auto tree = ZStack({Text("back").background(Text("behind")), VStack({Text("front"), Text("back")})});
    auto texts = findAll(tree, byKind("Text"));
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(textOf(texts[0]), "back");
    EXPECT_EQ(textOf(texts[1]), "behind");
    EXPECT_EQ(textOf(texts[2]), "front");
    EXPECT_EQ(findAll(tree, byText("back")).size(), 2u);
    EXPECT_FALSE(findFirst(tree, byLink("quillet://")));
}

TEST(View, ConditionalKeepsOnlyTheChosenBranch) {
    auto view = Conditional(false, Link("quillet://11001", Text("row")), Text("row").erased());
    EXPECT_EQ(view.property("condition"), false);
    ASSERT_EQ(view.children().size(), 1u);
    EXPECT_EQ(view.children()[0].kind(), "AnyView");
    EXPECT_EQ(unwrapped(view).kind(), "Text");
}

TEST(View, PrintsTheContentTransition) {
    auto view = Text("3").contentTransition(ContentTransition::opacity);
    EXPECT_EQ(toJSON(view)["modifiers"][0],
              (nlohmann::ordered_json{{"modifier", "contentTransition"}, {"transition", "opacity"}}));
}

}  // namespace
}  // namespace quillet::Platform::UI
