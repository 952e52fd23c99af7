/*
 * Checks layoutIfNeeded from end to end: each test builds a small tree, activates constraints,
 * lays out from the root and compares the resulting frames. The cases cover edges and centres
 * across nested views, a label's content height working against required bounds, and constraints
 * that conflict or point outside the tree. The root needs its size beforehand, because layout
 * takes it as given.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Foundation/Console.h"
#include "Platform/ShareKit/Label.h"
#include "Platform/ShareKit/View.h"

namespace quillet::Platform::ShareKit {
namespace {

// Layout never changes the root's own frame, so the screen size has to be set by hand.
std::shared_ptr<View> root(double width, double height) {
    auto view = std::make_shared<View>();
    view->setFrame({{0, 0}, {width, height}});
    return view;
}

TEST(ViewLayout, PlacesViewsByTheirConstraintsInTheirSuperviewsCoordinates) {
    auto screen = root(400, 800);
    auto panel = std::make_shared<View>();
    auto box = std::make_shared<View>();
    auto below = std::make_shared<View>();
    screen->addSubview(panel);
    panel->addSubview(box);
    panel->addSubview(below);
    // The panel fills the width and hangs from the bottom edge: 800 - 500 puts its top at 300.
    activate({panel->centerXAnchor().constraintEqualTo(screen->centerXAnchor()),
              panel->heightAnchor().constraintEqualToConstant(500),
              panel->widthAnchor().constraintEqualTo(screen->widthAnchor()),
              panel->bottomAnchor().constraintEqualTo(screen->bottomAnchor())});
    // Trailing offsets are negative to move inwards: the box runs from 16 to 400 - 16 = 384, so it
    // is 368 wide.
    activate({box->topAnchor().constraintEqualTo(panel->topAnchor(), 20),
              box->leadingAnchor().constraintEqualTo(panel->leadingAnchor(), 16),
              box->trailingAnchor().constraintEqualTo(panel->trailingAnchor(), -16),
              box->heightAnchor().constraintEqualToConstant(0.5)});
    // A sibling's edges, and a centre on another view's centre.
    activate({below->topAnchor().constraintEqualTo(box->bottomAnchor(), 12),
              below->leadingAnchor().constraintEqualTo(box->leadingAnchor()),
              below->widthAnchor().constraintEqualToConstant(18),
              below->centerYAnchor().constraintEqualTo(box->centerYAnchor(), 30)});
    screen->layoutIfNeeded();
    EXPECT_EQ(screen->frame(), (UI::Rect{{0, 0}, {400, 800}}));
    EXPECT_EQ(panel->frame(), (UI::Rect{{0, 300}, {400, 500}}));
    // The y of 20 is relative to the panel; in screen coordinates the box starts at 320.
    EXPECT_EQ(box->frame(), (UI::Rect{{16, 20}, {368, 0.5}}));
    // No height is given for this view: its top is 20.5 + 12 = 32.5 and its centre 20.25 + 30 =
    // 50.25, so half the height is 17.75 and the whole 35.5.
    EXPECT_EQ(below->frame(), (UI::Rect{{16, 32.5}, {18, 35.5}}));  // its centre 30 below the box's (20.25)
}

TEST(ViewLayout, ABoundedCardGrowsWithItsWrappedLabel) {
    // 14 pt lines are 16.8 high; the label is 100 wide, about 14 narrow characters a line.
    struct Case {
        std::string text;
        double card;
        double label;
    };
    // The card is the label plus 12 above and 10 below, so its bounds of 42 and 74 hold the label
    // between 20 and 52. Two lines need 33.6, rounded up to 34, which gives a card of 56; three
    // need 50.4, so 51 and 73. Empty and one-line texts are stretched to 20, and the very long one
    // is cut to 52.
    const Case cases[] = {
        {"", 42, 20},
        {"one line", 42, 20},
        {"two lines of text here", 56, 34},
        {"three lines of text here and more", 73, 51},
        {std::string(2000, 'x'), 74, 52},
    };
    for (const auto& c : cases) {
        auto screen = root(300, 600);
        auto card = std::make_shared<View>();
        auto label = std::make_shared<Label>();
        label->font = UI::Font::system(14);
        label->numberOfLines = 0;
        label->text = c.text;
        screen->addSubview(card);
        card->addSubview(label);
        // Both height bounds are required, so they win over the label's hugging and compression
        // resistance, which are weaker by default.
        activate({card->topAnchor().constraintEqualTo(screen->topAnchor(), 10),
                  card->leadingAnchor().constraintEqualTo(screen->leadingAnchor()),
                  card->widthAnchor().constraintEqualToConstant(120),
                  card->heightAnchor().constraintGreaterThanOrEqualToConstant(42),
                  card->heightAnchor().constraintLessThanOrEqualToConstant(74)});
        // The insets leave the label 120 - 12 - 8 = 100 of width, which decides where its text
        // wraps and so its height.
        activate({label->topAnchor().constraintEqualTo(card->topAnchor(), 12),
                  label->leadingAnchor().constraintEqualTo(card->leadingAnchor(), 12),
                  label->trailingAnchor().constraintEqualTo(card->trailingAnchor(), -8),
                  label->bottomAnchor().constraintEqualTo(card->bottomAnchor(), -10),
                  label->heightAnchor().constraintGreaterThanOrEqualToConstant(0)});
        screen->layoutIfNeeded();
        EXPECT_NEAR(card->frame().size.height, c.card, 1e-6) << c.text.substr(0, 40);
        EXPECT_NEAR(label->frame().size.height, c.label, 1e-6) << c.text.substr(0, 40);
        EXPECT_NEAR(label->frame().origin.y, 12, 1e-6);
        EXPECT_NEAR(label->frame().size.width, 100, 1e-6);
    }
}

TEST(ViewLayout, LeavesOutARequiredConstraintThatCannotHold) {
    auto screen = root(300, 600);
    auto box = std::make_shared<View>();
    box->identifier = "box";
    screen->addSubview(box);
    // Both heights are required and cannot hold together. They are added in order, so 40 stays and
    // 50 is the one left out.
    activate({box->heightAnchor().constraintEqualToConstant(40), box->heightAnchor().constraintEqualToConstant(50),
              box->topAnchor().constraintEqualTo(screen->topAnchor(), 5)});
    // A constraint to a view outside the tree takes no part.
    auto stranger = std::make_shared<View>();
    // The stranger is alive but not below the screen, so this constraint is skipped before it
    // reaches the solver and adds no console line.
    activate({box->leadingAnchor().constraintEqualTo(stranger->leadingAnchor(), 99)});
    // The capture has to exist before the layout runs, since the message is logged during it.
    Console::Capture console;
    screen->layoutIfNeeded();
    // The x is 0 rather than 99, because the stranger's constraint took no part; nothing else sets
    // the leading edge or the width.
    EXPECT_EQ(box->frame(), (UI::Rect{{0, 5}, {0, 40}}));
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0], "[Layout] Unable to satisfy a constraint of box; it is left out");
}

}  // namespace
}  // namespace quillet::Platform::ShareKit
