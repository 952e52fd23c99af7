/*
 * Builds small view trees in memory and checks three behaviours: where hit testing and taps land,
 * what snapshots and their JSON contain, and how a view changes superview. The first two tests
 * share a fixture whose handlers append to a list of strings, so a tap's effect can be compared as
 * data. Frames are relative to the parent, so screen points are converted level by level before
 * they are compared with a frame. The snapshot test adds colours, texts and an image to the same
 * tree, and reaches nodes in the JSON by the order in which the subviews were added.
 */
#include "Platform/ShareKit/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ShareKit/Button.h"
#include "Platform/ShareKit/ImageView.h"
#include "Platform/ShareKit/Label.h"
#include "Platform/ShareKit/TextField.h"
#include "Platform/UI/ViewJSON.h"
#include "Platform/UI/ViewQuery.h"
#include "testing/ViewLookup.h"

namespace quillet::Platform::ShareKit {
namespace {

// Names and frames a new view before attaching it. The order of calls under one parent is the
// order of its subviews, which decides both what lies in front and the child positions used in the
// JSON checks.
template <typename T>
std::shared_ptr<T> placed(const std::shared_ptr<View>& parent, const std::string& name, UI::Rect frame) {
    auto view = std::make_shared<T>();
    view->identifier = name;
    view->setFrame(frame);
    parent->addSubview(view);
    return view;
}

// A panel with a tap recogniser holding a card (a label and a text field that takes no touches), a button, and
// a hidden view over the button.
struct Panel {
    std::shared_ptr<View> screen = std::make_shared<View>();
    std::vector<std::string> sent;
    std::shared_ptr<View> panel, card, hidden;
    std::shared_ptr<Label> label;
    std::shared_ptr<TextField> field;
    std::shared_ptr<Button> button;

    // Both handlers capture this, so they write to the sent list of the panel that was constructed
    // here; a copy of the struct would share the views but still report to the original.
    Panel() {
        screen->setFrame({{0, 0}, {400, 800}});
        panel = placed<View>(screen, "panel", {{0, 300}, {400, 500}});
        card = placed<View>(panel, "card", {{16, 16}, {368, 100}});
        label = placed<Label>(card, "label", {{10, 10}, {300, 20}});
        field = placed<TextField>(card, "field", {{10, 50}, {300, 20}});
        field->userInteractionEnabled = false;
        // In screen coordinates the button spans y 500 to 540, the panel's 300 plus its own 200,
        // which is why the tap at (100, 520) reaches it.
        button = placed<Button>(panel, "button", {{16, 200}, {368, 40}});
        // Added after the button with the same frame, so it lies in front; with an alpha of 0 it
        // has to be passed over for the button to get the tap.
        hidden = placed<View>(panel, "hidden", {{16, 200}, {368, 40}});
        hidden->alpha = 0;
        panel->addTapGestureRecognizer("tapPost", [this] { sent.push_back("tap"); });
        button->addTarget(
            "press:", [this](Button& b) { sent.push_back("button " + b.identifier); }, ControlEvent::touchUpInside);
    }
};

TEST(ShareKitView, ATapGoesToTheControlUnderItElseToTheNearestTapRecogniser) {
    struct Case {
        UI::Point point;
        std::string hit;
        std::vector<std::string> sent;
    };
    // Points are in the screen's coordinates. For example (30, 370) is (30, 70) in the panel and
    // (14, 54) in the card, which is inside the field's frame of x 10 to 310 and y 50 to 70, yet
    // the card is the expected hit. The card has no recogniser of its own, so its taps are
    // expected to climb to the panel's.
    const Case cases[] = {
        {{50, 320}, "card", {"tap"}},
        {{30, 330}, "card", {"tap"}},  // the label takes no touches
        {{30, 370}, "card", {"tap"}},  // nor does the field
        {{100, 520}, "button", {"button button"}},
        {{100, 700}, "panel", {"tap"}},
        {{100, 100}, "", {}},  // above the panel: the screen has no recogniser
    };
    for (const auto& c : cases) {
        // A new fixture for each point keeps the sent list free of earlier taps.
        Panel p;
        auto hit = p.screen->hitTest(c.point);
        // A hit on the screen itself is written as an empty string in the table.
        EXPECT_EQ(hit == p.screen ? "" : hit->identifier, c.hit) << c.point.x << "," << c.point.y;
        p.screen->tap(c.point);
        EXPECT_EQ(p.sent, c.sent) << c.point.x << "," << c.point.y;
    }
    Panel p;
    // Points outside the root hit nothing. The right edge is exclusive: a width of 400 starting at
    // 0 does not contain x = 400.
    EXPECT_EQ(p.screen->hitTest({-1, 10}), nullptr);
    EXPECT_EQ(p.screen->hitTest({400, 10}), nullptr);
}

TEST(ShareKitView, SnapshotsResolveColoursForTheAppearanceAndPrintEachKind) {
    Panel p;
    p.panel->backgroundColor = DynamicColor(UI::Color::white(), UI::Color{0.1, 0.1, 0.1, 1});
    p.card->layer.cornerRadius = 8;
    p.card->layer.shadowColor = UI::Color{0, 0, 1, 1};
    p.card->layer.shadowOpacity = 0.1;
    p.card->layer.shadowOffset = {0, 0};
    p.card->layer.shadowRadius = 2;
    p.label->text = "Buy milk";
    p.label->textColor = DynamicColor(UI::Color::black(), UI::Color::white());
    p.label->numberOfLines = 0;
    p.field->placeholder = "Title";
    p.button->title = "Save";
    p.button->tag = 521;
    // Becomes the card's third subview, after the label and the field, hence index 2 in the JSON
    // below.
    auto image = placed<ImageView>(p.card, "image", {{10, 80}, {18, 18}});
    image->drawsImageAsTemplate = true;
    image->tintColor = DynamicColor(UI::Color::black()).withAlphaComponent(0.48);

    auto dark = p.screen->snapshot(UserInterfaceStyle::dark);
    auto panel = UI::findFirst(dark, byIdentifier("panel"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->kind(), ViewKinds::UIView);
    EXPECT_EQ(panel->as<UIViewProperties>()->backgroundColor, (UI::Color{0.1, 0.1, 0.1, 1}));
    EXPECT_EQ(panel->as<UIViewProperties>()->tapActions, std::vector<std::string>{"tapPost"});
    // An unspecified appearance is expected to resolve to the light colour, the first one given to
    // DynamicColor.
    auto light = p.screen->snapshot(UserInterfaceStyle::unspecified);
    EXPECT_EQ(testing::findView(light, byIdentifier("panel")).as<UIViewProperties>()->backgroundColor, UI::Color::white());

    auto json = UI::toJSON(dark);
    EXPECT_EQ(json["kind"], "UIView");
    // The root of the JSON is the screen; its first child is the panel, and the panel's first
    // child is the card.
    const auto& card = json["children"][0]["children"][0];
    EXPECT_EQ(card["properties"]["identifier"], "card");
    EXPECT_EQ(card["properties"]["frame"],
              (nlohmann::ordered_json{{"x", 16}, {"y", 16}, {"width", 368}, {"height", 100}}));
    EXPECT_EQ(card["properties"]["shadow"]["opacity"], 0.1);
    EXPECT_EQ(card["properties"]["shadow"]["color"]["blue"], 1);
    const auto& label = card["children"][0];
    EXPECT_EQ(label["kind"], "UILabel");
    EXPECT_EQ(label["properties"]["text"], "Buy milk");
    // Red is 1 because the dark snapshot takes the white variant; the light variant, black, would
    // give 0.
    EXPECT_EQ(label["properties"]["textColor"]["red"], 1);
    // With numberOfLines at 0 the count is not capped, so this is the number of lines the short
    // text takes in a frame 20 high.
    EXPECT_EQ(label["properties"]["shownLines"], 1);
    // The fixture leaves this flag alone on the label, so the check covers the label's own
    // default, whereas the field's was switched off by hand.
    EXPECT_EQ(label["properties"]["userInteractionEnabled"], false);
    EXPECT_EQ(card["children"][1]["kind"], "UITextField");
    EXPECT_EQ(card["children"][1]["properties"]["placeholder"], "Title");
    // No text colour was set on the field, and an absent optional is printed as null rather than
    // left out.
    EXPECT_EQ(card["children"][1]["properties"]["textColor"], nullptr);
    EXPECT_EQ(card["children"][2]["kind"], "UIImageView");
    EXPECT_EQ(card["children"][2]["properties"]["tintColor"]["alpha"], 0.48);
    const auto& button = json["children"][0]["children"][1];
    EXPECT_EQ(button["kind"], "UIButton");
    EXPECT_EQ(button["properties"]["tag"], 521);
    EXPECT_EQ(button["properties"]["actions"][0]["action"], "press:");
    // The transparent view is skipped by hit testing but keeps its place in the snapshot.
    EXPECT_EQ(json["children"][0]["children"][2]["properties"]["alpha"], 0);
}

// Adding a child to a second parent must update both sides: the old parent's list loses it, and
// the child's superview and the identifier lookups follow the new parent.
TEST(ShareKitView, MovingAViewTakesItFromItsFormerSuperview) {
    auto a = std::make_shared<View>();
    auto b = std::make_shared<View>();
    auto child = std::make_shared<View>();
    a->addSubview(child);
    b->addSubview(child);
    EXPECT_TRUE(a->subviews().empty());
    ASSERT_EQ(b->subviews().size(), 1u);
    EXPECT_EQ(child->superview(), b);
    child->identifier = "child";
    EXPECT_EQ(b->viewWithIdentifier("child"), child);
    EXPECT_EQ(a->viewWithIdentifier("child"), nullptr);
}

}  // namespace
}  // namespace quillet::Platform::ShareKit
