/*
 * Drives the share screen through a simulated share sheet and checks what the user would see and
 * what the host would receive. The usual path is to build extension items, present them with a
 * Share, take a snapshot of the view tree, look views up by identifier, then tap and compare the
 * opened link and the state of the extension context. A snapshot does not follow later changes, so
 * tests take a new one after a late text or an appearance switch. A DrivenLoad holds an
 * attachment's completion back until the test releases it, which makes arrival order controllable.
 * Tests of the responder chain, the layout and view replacement set up the controller themselves.
 * Each test creates a TestEnvironment before it touches the controller's views.
 */
#include "QuilletShare/CustomViewController.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/ShareKit/ShareSheet.h"
#include "Platform/ShareKit/ViewSnapshot.h"
#include "Platform/UI/ViewQuery.h"
#include "testing/TestEnvironment.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

using namespace Platform::ShareKit;
namespace UI = Platform::UI;
using namespace std::chrono_literals;

// Wraps the text as one item with one attachment, registered as public.plain-text, which is the
// ordinary case for a share.
ExtensionItem textItem(const std::string& text) {
    return {{ItemProvider::withItem("public.plain-text", text)}};
}

// A text attachment whose load the test ends itself.
struct DrivenLoad {
    std::shared_ptr<ItemProvider> provider = std::make_shared<ItemProvider>();
    // The promise is shared because the registered loader keeps its own copy, so the provider does
    // not depend on the address or lifetime of this struct.
    std::shared_ptr<std::promise<LoadCompletion>> started = std::make_shared<std::promise<LoadCompletion>>();
    // Must stay below started: members are initialised in declaration order, and this one reads
    // the promise.
    std::future<LoadCompletion> completion = started->get_future();

    DrivenLoad() {
        // The loader parks the completion instead of calling it, so the load stays open. A promise
        // takes one value, so a second load of the same provider would throw from set_value.
        provider->registerItem("public.plain-text",
                               [started = started](LoadCompletion done) { started->set_value(std::move(done)); });
    }
    // Ends the load with the item and no error. It blocks until the screen has asked for the
    // attachment, and it can be called once per DrivenLoad because get() empties the future.
    // Draining the main queue afterwards lets the work queued there run before the test reads the
    // labels.
    void finish(LoadedItem item) {
        completion.get()(std::move(item), std::nullopt);
        Platform::DispatchQueue::main().waitUntilIdle();
    }
};

// The share screen presented on a 393 x 852 phone with the items; loads that do not end at once are left.
struct Share {
    // Declared before sheet, whose constructor receives it in the initialiser list.
    std::shared_ptr<CustomViewController> controller = std::make_shared<CustomViewController>();
    ShareSheet sheet;
    // The number of loads still open when present returned: 1 for a single DrivenLoad, 2 for a
    // pair.
    size_t unfinished = 0;

    // Presents at once, so a test gets a screen that is ready to read or tap. Tests with a
    // DrivenLoad pass 0ms, because their loads end only through finish, which they call after this
    // constructor has returned.
    explicit Share(std::vector<ExtensionItem> items, UserInterfaceStyle style = UserInterfaceStyle::light,
                   std::chrono::milliseconds wait = 10s)
        : sheet(controller, std::move(items), {393, 852}, style) {
        unfinished = sheet.present(wait);
    }
    // Gives the first link opened, or nullopt if there was none. It does not reveal further links,
    // so a test that needs exactly one also checks the size of openedURLs.
    std::optional<std::string> opened() const {
        if (sheet.openedURLs().empty()) return std::nullopt;
        return sheet.openedURLs().front();
    }
};

// Looks a view up by identifier and falls back to default properties when it is absent, so a
// missing view shows up as a failed comparison. The static fallback keeps that returned reference
// valid. In the other case the reference may point into the tree, so read it while the tree is
// alive.
const UIViewProperties& viewIn(const UI::View& tree, const std::string& identifier) {
    static const UIViewProperties none;
    auto found = UI::findFirst(tree, byIdentifier(identifier));
    return found ? *uiViewProperties(*found) : none;
}

std::string labelText(const UI::View& tree, const std::string& identifier) {
    auto found = UI::findFirst(tree, byIdentifier(identifier));
    return found && found->as<UILabelProperties>() ? found->as<UILabelProperties>()->text : "<none>";
}

// Both buttons share one text but differ in the link's prefix, and a save must open one link,
// complete the request once and return no items.
TEST(CustomViewController, SavesTheSharedTextAsATaskOrANoteThroughEncodedLinks) {
    testing::TestEnvironment environment;
    struct Case {
        std::string text;
        std::string task;
        std::string note;
    };
    // The space, the percent sign and # are escaped, while & = / ? and @ pass unchanged: "50% #1"
    // becomes 50%25%20%231. Escaping works on UTF-8 bytes, so é gives the two escapes %C3%A9. The
    // "%@" row shows that text resembling a format placeholder is sent literally.
    const Case cases[] = {
        {"a b&c", "quillet://sharetask=a%20b&c", "quillet://sharenotes=a%20b&c"},
        {"50% #1", "quillet://sharetask=50%25%20%231", "quillet://sharenotes=50%25%20%231"},
        {"é", "quillet://sharetask=%C3%A9", "quillet://sharenotes=%C3%A9"},
        {"x=1/2?y", "quillet://sharetask=x=1/2?y", "quillet://sharenotes=x=1/2?y"},
        {"%@", "quillet://sharetask=%25@", "quillet://sharenotes=%25@"},
    };
    for (const auto& c : cases) {
        for (const auto& [button, link] : {std::pair{"oneSaveBtn", c.task}, std::pair{"twoSaveBtn", c.note}}) {
            // A fresh Share for each button, since a save completes the request and the counts
            // below expect exactly one link and one end.
            Share share({textItem(c.text)});
            auto tree = share.sheet.snapshot();
            EXPECT_EQ(labelText(tree, "oneTitleLabel"), c.text);
            EXPECT_EQ(labelText(tree, "notesTitleLabel"), c.text);
            // Asserted rather than expected: if the tap finds no button, the checks that follow
            // have nothing to say.
            ASSERT_TRUE(share.sheet.tapView(button));
            EXPECT_EQ(share.opened(), link) << button;
            EXPECT_EQ(share.sheet.openedURLs().size(), 1u);
            EXPECT_EQ(share.sheet.context().state(), ExtensionContext::State::completed);
            EXPECT_EQ(share.sheet.context().endRequests(), 1);
            EXPECT_EQ(share.sheet.context().returnedItemCount(), 0u);
        }
    }
}

TEST(CustomViewController, CancelEndsTheRequestWithTheCancellationErrorAndOpensNothing) {
    testing::TestEnvironment environment;
    Share share({textItem("a b&c")});
    ASSERT_TRUE(share.sheet.tapView("cacelBtn"));
    EXPECT_FALSE(share.opened());
    EXPECT_EQ(share.sheet.context().state(), ExtensionContext::State::cancelled);
    auto error = share.sheet.context().cancellationError();
    // Stops the test here when there is no error, because the next lines dereference it.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "CustomShareError");
    EXPECT_EQ(error->code, 3072);
}

// Taps that miss the buttons but land on the panel act like the task button, while a tap outside
// the panel leaves the request pending.
TEST(CustomViewController, ATapAnywhereElseOnThePanelSavesAsATask) {
    testing::TestEnvironment environment;
    // The panel starts at 852 - 515 = 337.
    struct Case {
        const char* where;
        UI::Point point;
        std::optional<std::string> opened;
    };
    // Each point is the sum of nested frame origins plus a small step inside. For the first label,
    // x is 16 + 16 + 38 + 5 = 75 (background panel, card, label, step) and y is 337 + 77 + 16 + 12
    // + 5 = 447. The separator point at x 5, y 777 lies left of the cancel button, which starts at
    // 16. These sums must change together with the frames in the layout test.
    const Case cases[] = {
        {"first card", {100, 337 + 77 + 16 + 5}, "quillet://sharetask=hi"},
        {"first label", {16 + 16 + 38 + 5, 337 + 77 + 16 + 12 + 5}, "quillet://sharetask=hi"},
        {"title field", {16 + 16 + 38 + 5, 337 + 227 + 16 + 13 + 5}, "quillet://sharetask=hi"},
        {"title", {200, 337 + 30}, "quillet://sharetask=hi"},
        {"separator area", {5, 337 + 440}, "quillet://sharetask=hi"},
        {"above the panel", {200, 100}, std::nullopt},
    };
    for (const auto& c : cases) {
        Share share({textItem("hi")});
        share.sheet.tap(c.point);
        EXPECT_EQ(share.opened(), c.opened) << c.where;
        EXPECT_EQ(share.sheet.context().state(),
                  c.opened ? ExtensionContext::State::completed : ExtensionContext::State::pending)
            << c.where;
    }
}

// Covers which attachments reach the labels: the type must be a text type and the loaded value
// must be a string. Everything else leaves the labels empty, and saving then still opens a link
// with nothing after the equals sign.
TEST(CustomViewController, ReadsOnlyTheTextAttachmentsOfTheFirstItem) {
    testing::TestEnvironment environment;
    struct Case {
        const char* what;
        std::vector<ExtensionItem> items;
        std::string shown;
        size_t logLines;
    };
    auto image = [] { return ItemProvider::withItem("public.png", LoadedData{"\x89PNG"}); };
    auto textAs = [](LoadedItem item) { return ItemProvider::withItem("public.text", std::move(item)); };
    // Delivers a string and an error together, to show which of the two decides the outcome.
    auto failing = [] {
        auto provider = std::make_shared<ItemProvider>();
        provider->registerItem("public.text", [](const LoadCompletion& done) {
            done(std::string("shown"), Platform::Error("ItemProviderError", -1100));
        });
        return provider;
    };
    // Delivers the error with an empty item, so there is no string to show.
    auto failingWithoutItem = [] {
        auto provider = std::make_shared<ItemProvider>();
        provider->registerItem("public.text", [](const LoadCompletion& done) {
            done(std::monostate{}, Platform::Error("ItemProviderError", -1100));
        });
        return provider;
    };
    std::vector<Case> cases;
    // The last value is the number of console lines expected while presenting: one where a string
    // arrives, none otherwise. Here the second item must add neither text nor a line.
    cases.push_back({"two items", {textItem("first"), textItem("second")}, "first", 1});
    // The image comes first, so this also shows that an unsuitable attachment does not end the
    // search within the item.
    cases.push_back(
        {"an image and a text", {{{image(), ItemProvider::withItem("public.utf8-plain-text", "t")}}}, "t", 1});
    cases.push_back({"an image alone", {{{image()}}}, "", 0});
    cases.push_back({"no item", {}, "", 0});
    cases.push_back({"an item without attachments", {ExtensionItem{}}, "", 0});
    // From here the provider claims public.text but yields something other than a string. The
    // declared type alone is not enough, so nothing is shown or logged.
    cases.push_back({"data for text", {{{textAs(LoadedData{"bytes"})}}}, "", 0});
    cases.push_back({"a URL for text", {{{textAs(LoadedURL{"https://example.com"})}}}, "", 0});
    cases.push_back({"formatted text", {{{textAs(LoadedFormattedText{"bold"})}}}, "", 0});
    cases.push_back({"no item for text", {{{textAs(std::monostate{})}}}, "", 0});
    // The error is not examined: a string that comes with one is still shown.
    cases.push_back({"a string with an error", {{{failing()}}}, "shown", 1});
    cases.push_back({"a failed load", {{{failingWithoutItem()}}}, "", 0});
    // Not const, because the items are moved into the Share. The other fields are still read
    // afterwards.
    for (auto& c : cases) {
        // Installed before the Share so that lines written while presenting are caught, and
        // renewed for each case so that counts do not add up.
        Platform::Console::Capture console;
        Share share(std::move(c.items));
        auto tree = share.sheet.snapshot();
        EXPECT_EQ(labelText(tree, "oneTitleLabel"), c.shown) << c.what;
        EXPECT_EQ(labelText(tree, "notesTitleLabel"), c.shown) << c.what;
        // Checked before the tap below, so that output from saving could not change the count.
        EXPECT_EQ(console.lines().size(), c.logLines) << c.what;
        share.sheet.tapView("oneSaveBtn");
        EXPECT_EQ(share.opened(), "quillet://sharetask=" + c.shown) << c.what;
    }
}

TEST(CustomViewController, LogsTheTextsTypeAndLengthButNeverTheText) {
    testing::TestEnvironment environment;
    Platform::Console::Capture console;
    Share share({textItem("my secret")});
    // "my secret" is 2 + 1 + 6 = 9 bytes. Comparing the whole list also fails on an additional
    // line, which is how a leak of the text elsewhere in the log would show.
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Shared Text: string, 9 bytes"});
}

// The save path uses whatever text is present at the moment of the tap and does not wait for an
// open load.
TEST(CustomViewController, ASaveBeforeTheTextArrivesSendsTheEmptyTextAndTheScreenNeverWaits) {
    testing::TestEnvironment environment;
    DrivenLoad load;
    // With no waiting time the screen is presented while the load is still open, which is the
    // state under test.
    Share share({{{load.provider}}}, UserInterfaceStyle::light, 0ms);
    EXPECT_EQ(share.unfinished, 1u);
    auto tree = share.sheet.snapshot();
    EXPECT_EQ(labelText(tree, "oneTitleLabel"), "");
    // An empty label leaves the card at its lower bound of 42 points.
    EXPECT_EQ(viewIn(tree, "cardOneView").frame.size.height, 42);
    share.sheet.tapView("oneSaveBtn");
    EXPECT_EQ(share.opened(), "quillet://sharetask=");
    EXPECT_EQ(share.sheet.context().state(), ExtensionContext::State::completed);

    // The text that arrives afterwards still fills the labels.
    load.finish(std::string("late"));
    EXPECT_EQ(labelText(share.sheet.snapshot(), "notesTitleLabel"), "late");
}

// Arrival order decides, not the order of the attachments: a later completion overwrites the text
// of an earlier one.
TEST(CustomViewController, TheLastTextToArriveIsShownAndSent) {
    testing::TestEnvironment environment;
    DrivenLoad first, second;
    Share share({{{first.provider, second.provider}}}, UserInterfaceStyle::light, 0ms);
    EXPECT_EQ(share.unfinished, 2u);
    // Finished in reverse order. Each finish drains the main queue, so "second" is applied before
    // "first" replaces it.
    second.finish(std::string("second"));
    first.finish(std::string("first"));
    EXPECT_EQ(labelText(share.sheet.snapshot(), "oneTitleLabel"), "first");
    share.sheet.tapView("twoSaveBtn");
    EXPECT_EQ(share.opened(), "quillet://sharenotes=first");
}

// A responder of the chain the test builds.
struct Link : Responder {
    // Can be changed after the chain is built, which the second half of the test relies on.
    bool answers = false;
    // Records the links in order, so a test can tell a responder that was never asked from one
    // that was asked twice.
    std::vector<std::string> opened;
    bool respondsToOpenURL() const override { return answers; }
    void openURL(const std::string& url) override { opened.push_back(url); }
};

// Builds the responder chain by hand and calls the two handlers directly, which separates opening
// the link from completing the request.
TEST(CustomViewController, OpensTheLinkOnceWithTheFirstAnsweringResponderPastItsHost) {
    testing::TestEnvironment environment;
    auto controller = std::make_shared<CustomViewController>();
    std::vector<std::shared_ptr<Link>> chain;
    // chain[0] would answer but is the host, chain[1] is the expected receiver, chain[2] does not
    // answer, and chain[3] and chain[4] would reveal a walk that went on too far.
    for (bool answers : {true, true, false, true, true}) {
        chain.push_back(std::make_shared<Link>());
        chain.back()->answers = answers;
        // Links the previous responder to the new one. The first has no predecessor, hence the
        // size check.
        if (chain.size() > 1) chain[chain.size() - 2]->setNextResponder(chain.back());
    }
    controller->setNextResponder(chain[0]);
    // An empty context is enough: with no items the text stays empty, so the link ends at the
    // equals sign.
    controller->setExtensionContext(std::make_shared<ExtensionContext>(std::vector<ExtensionItem>{}));
    auto button = controller->oneSaveBtn();
    controller->openAppWithButton(*button);
    // The controller's own next responder (its host) is not asked; the walk stops at the first that answers.
    EXPECT_TRUE(chain[0]->opened.empty());
    EXPECT_EQ(chain[1]->opened, std::vector<std::string>{"quillet://sharetask="});
    EXPECT_TRUE(chain[3]->opened.empty());
    EXPECT_TRUE(chain[4]->opened.empty());
    EXPECT_EQ(controller->extensionContext()->state(), ExtensionContext::State::pending) << "opening does not end it";

    // No responder that answers: nothing opens, and a save still completes the request.
    chain[1]->answers = chain[3]->answers = chain[4]->answers = false;
    // Unlike openAppWithButton, this handler also ends the request, even though no responder takes
    // the link now.
    controller->didSeleNewPost(*button);
    // Still the one link from the first call.
    EXPECT_EQ(chain[1]->opened.size(), 1u);
    EXPECT_EQ(controller->extensionContext()->state(), ExtensionContext::State::completed);
}

// A card follows the height of its text but stops at a lower and an upper bound, while the
// background panels keep their size.
TEST(CustomViewController, TheCardsGrowWithTheTextBetweenTheirBounds) {
    testing::TestEnvironment environment;
    struct Case {
        std::string text;
        double cardOne, cardTwo;
        int shownLines;
    };
    // At its tallest the first card ends at 16 + 74 = 90, above its save button at 98, and the
    // second ends at 16 + 106 = 122, above its button at 130. That is why the panels can stay at
    // 138 and 170. The last row is 1,048,576 characters without a break and still shows three
    // lines.
    const Case cases[] = {
        {"", 42, 68, 0},
        {"Buy milk", 42, 71, 1},
        {"Buy milk and bread on the way home from work, and call", 56, 88, 2},
        {std::string(1 << 20, 'x'), 74, 106, 3},
    };
    for (const auto& c : cases) {
        Share share({textItem(c.text)});
        auto tree = share.sheet.snapshot();
        // The message prints the length rather than the text, which would be a megabyte for the
        // last case.
        EXPECT_EQ(viewIn(tree, "cardOneView").frame.size.height, c.cardOne) << c.text.size();
        EXPECT_EQ(viewIn(tree, "cardTwoView").frame.size.height, c.cardTwo) << c.text.size();
        EXPECT_EQ(viewIn(tree, "bgOneView").frame.size.height, 138);
        EXPECT_EQ(viewIn(tree, "bgTwoView").frame.size.height, 170);
        auto label = testing::findView(tree, byIdentifier("oneTitleLabel")).as<UILabelProperties>();
        EXPECT_EQ(label->shownLines, c.shownLines) << c.text.size();
    }
}

// Frames are relative to the parent view. Vertical positions are the same for every width, and
// only the horizontal extents stretch.
TEST(CustomViewController, LaysOutThePanelInPointsOnEveryDevice) {
    testing::TestEnvironment environment;
    for (double width : {375.0, 393.0, 1024.0}) {
        auto controller = std::make_shared<CustomViewController>();
        // Uses ShareSheet directly because Share fixes the screen at 393 x 852.
        ShareSheet sheet(controller, {textItem("hi")}, {width, 1366});
        sheet.present(10s);
        auto tree = sheet.snapshot();
        // The panel sits at the bottom edge: 1366 - 515 = 851. The parentheses around the Rect
        // keep the commas in its braces from splitting the macro's arguments.
        EXPECT_EQ(viewIn(tree, "contentView").frame, (UI::Rect{{0, 1366 - 515}, {width, 515}}));
        EXPECT_EQ(viewIn(tree, "titleLabel").frame, (UI::Rect{{0, 20}, {width, 24}}));
        EXPECT_EQ(viewIn(tree, "bgOneView").frame, (UI::Rect{{16, 77}, {width - 32, 138}}));
        EXPECT_EQ(viewIn(tree, "cardOneView").frame, (UI::Rect{{16, 16}, {width - 64, 42}}));
        EXPECT_EQ(viewIn(tree, "doneImageView").frame, (UI::Rect{{12, 12}, {18, 18}}));
        // The card is width - 64 wide, and the label loses 46 more: 38 on the left for the icon
        // and 8 on the right. At width 393 that is 329 and 283.
        EXPECT_EQ(viewIn(tree, "oneTitleLabel").frame, (UI::Rect{{38, 12}, {width - 64 - 46, 20}}));
        EXPECT_EQ(viewIn(tree, "oneSaveBtn").frame, (UI::Rect{{16, 98}, {width - 64, 40}}));
        EXPECT_EQ(viewIn(tree, "bgTwoView").frame, (UI::Rect{{16, 227}, {width - 32, 170}}));
        EXPECT_EQ(viewIn(tree, "TwoTitleLabel").frame, (UI::Rect{{38, 13}, {width - 64 - 46, 16}}));
        EXPECT_EQ(viewIn(tree, "cardTwoLineView").frame, (UI::Rect{{38, 35}, {width - 64 - 46, 0.5}}));
        EXPECT_EQ(viewIn(tree, "notesTwoImageView").frame, (UI::Rect{{12, 44}, {18, 18}}));
        EXPECT_EQ(viewIn(tree, "notesTitleLabel").frame, (UI::Rect{{38, 44}, {width - 64 - 46, 17}}));
        EXPECT_EQ(viewIn(tree, "twoSaveBtn").frame, (UI::Rect{{16, 130}, {width - 64, 40}}));
        EXPECT_EQ(viewIn(tree, "lineView").frame, (UI::Rect{{0, 434}, {width, 1}}));
        // Ends at 451 + 30 = 481, which leaves 34 points of the panel below it.
        EXPECT_EQ(viewIn(tree, "cacelBtn").frame, (UI::Rect{{16, 451}, {width - 32, 30}}));
    }
}

// Colours set on views follow a switch of appearance, but the layer's shadow colour was resolved
// to a fixed value when the card was made and stays.
TEST(CustomViewController, FollowsTheAppearanceButTheCardsShadowKeepsItsFirstColour) {
    testing::TestEnvironment environment;
    const UI::Color ink{3 / 255.0, 27 / 255.0, 56 / 255.0, 1};
    const UI::Color night{26 / 255.0, 26 / 255.0, 26 / 255.0, 1};
    Share share({textItem("hi")}, UserInterfaceStyle::light);
    auto light = share.sheet.snapshot();
    EXPECT_EQ(viewIn(light, "contentView").backgroundColor, UI::Color::white());
    EXPECT_EQ(viewIn(light, "cardOneView").shadow->color, ink);

    share.sheet.setInterfaceStyle(UserInterfaceStyle::dark);
    // A second snapshot, because the first still holds the light colours.
    auto dark = share.sheet.snapshot();
    EXPECT_EQ(viewIn(dark, "contentView").backgroundColor, night);
    EXPECT_EQ(viewIn(dark, "cardOneView").backgroundColor, night.withAlpha(0.1));
    EXPECT_EQ(viewIn(dark, "bgTwoView").backgroundColor, UI::Color::white().withAlpha(0.04));
    EXPECT_EQ(viewIn(dark, "lineView").backgroundColor, UI::Color::white().withAlpha(0.12));
    EXPECT_EQ(testing::findView(dark, byIdentifier("oneTitleLabel")).as<UILabelProperties>()->textColor,
              UI::Color::white());
    EXPECT_EQ(testing::findView(dark, byIdentifier("doneImageView")).as<UIImageViewProperties>()->tintColor,
              UI::Color::white().withAlpha(0.48));
    EXPECT_EQ(testing::findView(dark, byIdentifier("cacelBtn")).as<UIButtonProperties>()->titleColor,
              UI::Color::white().withAlpha(0.32));
    EXPECT_EQ(testing::findView(dark, byIdentifier("oneSaveBtn")).as<UIButtonProperties>()->titleColor,
              (UI::Color{0, 0x91 / 255.0, 1, 1}));
    EXPECT_EQ(viewIn(dark, "cardOneView").shadow->color, ink) << "taken once, when the card was made";

    // Made in the dark appearance, the shadow is white.
    Share darkShare({textItem("hi")}, UserInterfaceStyle::dark);
    EXPECT_EQ(viewIn(darkShare.sheet.snapshot(), "cardTwoView").shadow->color, UI::Color::white());
}

TEST(CustomViewController, ShowsItsTextsInTheDeviceLanguage) {
    testing::TestEnvironment environment;
    const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
        {"en", "Save to Quillet", "Save as a task", "Title"},
        {"zh-Hans", "保存到Quillet", "保存为任务", "标题"},
    };
    for (const auto& [language, title, taskButton, placeholder] : cases) {
        // Must come before the Share: the texts are looked up when a view is first made and are
        // then kept.
        Platform::Localization::setCurrentLanguage(language);
        // No items are needed, since the texts checked here do not depend on what is shared.
        Share share({});
        auto tree = share.sheet.snapshot();
        EXPECT_EQ(labelText(tree, "titleLabel"), title);
        EXPECT_EQ(testing::findView(tree, byIdentifier("oneSaveBtn")).as<UIButtonProperties>()->title, taskButton);
        EXPECT_EQ(testing::findView(tree, byIdentifier("TwoTitleLabel")).as<UITextFieldProperties>()->placeholder,
                  placeholder);
    }
}

// Checks the order of the fallbacks with explicit dictionaries, then the name the extension itself
// reports.
TEST(CustomViewController, TheAppNameFallsBackFromTheLocalisedDisplayName) {
    using Info = std::map<std::string, std::string>;
    const std::tuple<Info, Info, std::string> cases[] = {
        {{{"CFBundleDisplayName", "Local"}}, {{"CFBundleDisplayName", "Display"}, {"CFBundleName", "Name"}}, "Local"},
        {{}, {{"CFBundleDisplayName", "Display"}, {"CFBundleName", "Name"}}, "Display"},
        {{}, {{"CFBundleName", "Name"}}, "Name"},
        {{}, {}, "App"},
    };
    for (const auto& [localized, info, name] : cases) {
        // The bundle takes the plain dictionary first and the localised one second, the reverse of
        // the order in the case tuples.
        EXPECT_EQ(CustomViewController::getAppName({info, localized}), name);
    }
    testing::TestEnvironment environment;
    EXPECT_EQ(CustomViewController::getAppName(), "Quillet");
}

// A getter returns the same view on repeated calls, and a view set from outside takes the place of
// the one it would have made.
TEST(CustomViewController, KeepsEachViewAndTakesAReplacement) {
    testing::TestEnvironment environment;
    auto controller = std::make_shared<CustomViewController>();
    EXPECT_EQ(controller->oneTitleLabel(), controller->oneTitleLabel());
    auto replacement = std::make_shared<Label>();
    replacement->identifier = "replacement";
    controller->setOneTitleLabel(replacement);
    EXPECT_EQ(controller->oneTitleLabel(), replacement);
    // Called for its effect of building the hierarchy, which must pick up the replacement set
    // before it.
    controller->view();
    EXPECT_EQ(replacement->superview(), controller->cardOneView());
}

}  // namespace
}  // namespace quillet
