/*
 * Presents the controller in a share sheet and checks its snapshot: frames against lengths worked
 * out by hand, frames against the other share screen's, and what the shared text and taps lead to.
 * Each test makes a TestEnvironment first, then finds views in the snapshot tree by identifier.
 * Frames are relative to the parent view.
 */
#include "QuilletShare/ShareViewController.h"

#include <gtest/gtest.h>

#include "Platform/ShareKit/ShareSheet.h"
#include "Platform/ShareKit/ViewSnapshot.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletShare/CustomViewController.h"
#include "testing/TestEnvironment.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

using namespace Platform::ShareKit;
namespace UI = Platform::UI;
using namespace std::chrono_literals;

// The type "public.plain-text" conforms to "public.text", so the loader has to select it by
// conformance, not by an equal name.
std::vector<ExtensionItem> sharing(const std::string& text) {
    return {ExtensionItem{{ItemProvider::withItem("public.plain-text", text)}}};
}

// An identifier that isn't in the tree gives a default Rect.
UI::Rect frameIn(const UI::View& tree, const std::string& identifier) {
    auto found = UI::findFirst(tree, byIdentifier(identifier));
    return found ? uiViewProperties(*found)->frame : UI::Rect{};
}

// The screen of a controller on a device of that width and idiom.
UI::View screenOf(std::shared_ptr<ViewController> controller, double width, Platform::DeviceIdiom idiom,
                  const std::string& text = "hi") {
    // Set before the sheet loads the view, as the controller reads width and idiom then. The
    // sheet's height is 1366 for every device, since only the width affects the scale.
    auto& env = Platform::Environment::current();
    env.screenWidth = width;
    env.idiom = idiom;
    ShareSheet sheet(std::move(controller), sharing(text), {width, 1366});
    sheet.present(10s);
    return sheet.snapshot();
}

TEST(ShareViewController, ScalesItsLengthsWithTheScreenWidthExceptOnATablet) {
    testing::TestEnvironment environment;
    struct Case {
        double width;
        Platform::DeviceIdiom idiom;
        double scale;
    };
    // The pad case shows the exemption: scaled like a phone, it would have a factor of 834 / 375 =
    // 2.224.
    for (const auto& c :
         {Case{375, Platform::DeviceIdiom::phone, 1}, Case{414, Platform::DeviceIdiom::phone, 414.0 / 375},
          Case{834, Platform::DeviceIdiom::pad, 1}}) {
        auto tree = screenOf(std::make_shared<ShareViewController>(), c.width, c.idiom);
        const double s = c.scale;
        EXPECT_EQ(frameIn(tree, "contentView"), (UI::Rect{{0, 1366 - 515 * s}, {c.width, 515 * s}})) << c.width;
        // The 24 is the title's height, which has no factor because its font size is fixed. At 414
        // wide the sum is 22.08 + 24 + 36.432 = 82.512.
        EXPECT_NEAR(frameIn(tree, "bgOneView").origin.y, 20 * s + 24 + 33 * s, 1e-9);
        EXPECT_NEAR(frameIn(tree, "bgOneView").size.height, 138 * s, 1e-9);
        EXPECT_NEAR(frameIn(tree, "cardOneView").size.height, 74 * s, 1e-9);
        EXPECT_NEAR(frameIn(tree, "cardTwoView").size.height, 106 * s, 1e-9);
        EXPECT_NEAR(frameIn(tree, "oneTitleLabel").size.height, (74 - 24) * s, 1e-9);
        // The notes icon starts at 12 + 18 + 14 = 44 and its centre is 9 lower, at 53; half of the
        // label's height of 16 comes off, leaving 45.
        EXPECT_NEAR(frameIn(tree, "notesTitleLabel").origin.y, (12 + 18 + 14 + 9 - 8) * s, 1e-9);
        EXPECT_NEAR(frameIn(tree, "cardTwoLineView").size.height, s, 1e-9);
        EXPECT_NEAR(frameIn(tree, "twoSaveBtn").origin.y, 130 * s, 1e-9);
        EXPECT_NEAR(frameIn(tree, "twoSaveBtn").size.height, 40 * s, 1e-9);
        auto content = testing::findView(tree, byIdentifier("contentView"));
        EXPECT_NEAR(uiViewProperties(content)->cornerRadius, 16 * s, 1e-9);
    }
}

// At this width the factor is 1, so the frames can be compared without scaling either side.
TEST(ShareViewController, OnA375PointPhoneItsPanelsSitWhereTheWorkingScreensDo) {
    testing::TestEnvironment environment;
    auto second = screenOf(std::make_shared<ShareViewController>(), 375, Platform::DeviceIdiom::phone);
    auto working = screenOf(std::make_shared<CustomViewController>(), 375, Platform::DeviceIdiom::phone);
    for (const char* name : {"contentView", "titleLabel", "bgOneView", "oneSaveBtn", "bgTwoView", "doneTwoImageView",
                             "TwoTitleLabel", "notesTwoImageView", "twoSaveBtn"}) {
        EXPECT_EQ(frameIn(second, name), frameIn(working, name)) << name;
    }
}

TEST(ShareViewController, ShowsTheTextButHasNoActions) {
    testing::TestEnvironment environment;
    auto controller = std::make_shared<ShareViewController>();
    // The space and the ampersand would show any escaping on the way to the labels.
    ShareSheet sheet(controller, sharing("a b&c"), {393, 852});
    sheet.present(10s);
    auto tree = sheet.snapshot();
    EXPECT_FALSE(UI::findFirst(tree, byIdentifier("lineView")));
    EXPECT_FALSE(UI::findFirst(tree, byIdentifier("cacelBtn")));
    for (const char* name : {"oneTitleLabel", "notesTitleLabel"}) {
        auto label = testing::findView(tree, byIdentifier(name)).as<UILabelProperties>();
        EXPECT_EQ(label->text, "a b&c");
        EXPECT_EQ(label->numberOfLines, 1);
    }
    EXPECT_EQ(testing::findView(tree, byIdentifier("titleLabel")).as<UILabelProperties>()->text, "Save to %@");
    auto card = uiViewProperties(testing::findView(tree, byIdentifier("cardOneView")));
    EXPECT_EQ(card->backgroundColor, UI::Color::white());
    EXPECT_FALSE(card->shadow);
    EXPECT_TRUE(card->clipsToBounds);
    EXPECT_FALSE(testing::findView(tree, byIdentifier("doneImageView")).as<UIImageViewProperties>()->tintColor);
    EXPECT_TRUE(uiViewProperties(testing::findView(tree, byIdentifier("TwoTitleLabel")))->userInteractionEnabled);
    for (const char* name : {"oneSaveBtn", "twoSaveBtn"}) {
        auto button = testing::findView(tree, byIdentifier(name)).as<UIButtonProperties>();
        EXPECT_EQ(button->tag, 0);
        EXPECT_TRUE(button->actions.empty());
        // Tapped so that the checks after the loop cover presses as well: no URL opened, and the
        // request still pending.
        sheet.tapView(name);
    }
    sheet.tapView("cardOneView");
    EXPECT_TRUE(sheet.openedURLs().empty());
    EXPECT_EQ(sheet.context().state(), ExtensionContext::State::pending);
    EXPECT_EQ(sheet.context().endRequests(), 0);
}

}  // namespace
}  // namespace quillet
