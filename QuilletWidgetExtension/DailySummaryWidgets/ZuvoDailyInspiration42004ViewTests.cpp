/*
 * Renders the view from hand-built projections and searches the resulting tree for texts, links,
 * frames and colours. The projection helper fills in the day data and render resolves the view at
 * a fixed size. Each test sets up a TestEnvironment before rendering, because the view reads the
 * clock, time zone and language from the current environment rather than from its arguments.
 * Changes to that environment, such as another language, must therefore come before the render
 * they are meant to affect.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoDailyInspiration42004View.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394TestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using testing::v394Task;

// Leaves todayTaskCounts unset, so the view counts the rows themselves. The previous day's total
// of 9 is a decoy: a 9 in the output would mean the view read the wrong day.
ZVWidgetV394Projection projection(std::vector<ZVWidgetV394Task> tasks, int64_t completed,
                                  std::optional<int64_t> due = std::nullopt,
                                  std::optional<int64_t> unfinishedDue = std::nullopt, int64_t todaysTotal = 0) {
    ZVWidgetV394Projection p;
    p.todayKey = "20260315";
    p.todayTasks = std::move(tasks);
    p.todayCompletedCount = completed;
    p.todayDueTaskCount = due;
    p.todayUnfinishedDueTaskCount = unfinishedDue;
    p.recentCompletionDays = {{.dayKey = "20260314", .total = 9}, {.dayKey = "20260315", .total = todaysTotal}};
    return p;
}

UI::View render(ZVWidgetV394Projection p, std::shared_ptr<ZVWidgetStyleModel> style = testing::v394Style("white")) {
    // The size equals the view's design size, so frames in the tree can be compared with the
    // unscaled design numbers, such as 1 by 126 for the divider.
    return testing::resolved(UI::Embed(ZuvoDailyInspiration42004View{testing::shared(std::move(p)), style}),
                             {330, 155});
}

// The left column reads the day's progress.
TEST(ZuvoDailyInspiration42004View, ProgressTexts) {
    // One expected text stands for a plain message, two for the pair of capsules; the loop derives
    // the capsule check from this count.
    struct Case {
        ZVWidgetV394Projection projection;
        std::vector<std::string> shown;
    };
    const auto open = v394Task("open", 1), done = v394Task("done", 2, true);
    // The first three cases have no tasks, and the third shows 3 because today's total exceeds the
    // counter of 0. In the last case there are no rows, but 2 due tasks still count as tasks, so
    // capsules appear with 0 done.
    const Case cases[] = {
        {projection({}, 0), {"No tasks today"}},
        {projection({}, 2), {"2 Done"}},
        {projection({}, 0, std::nullopt, std::nullopt, 3), {"3 Done"}},
        {projection({done}, 1, 1, 0), {"All done for today"}},
        {projection({done}, 4, 1, 0, 9), {"All done for today"}},
        // Due counts of the phone app: the larger of its open count and the open rows.
        {projection({open, done}, 1, 5, 3), {"3 to do", "1 Done"}},
        {projection({open, open, done}, 1, 5, 1), {"2 to do", "1 Done"}},
        // Without them the done count is the larger of the counter and today's completions.
        {projection({open}, 1, std::nullopt, std::nullopt, 4), {"1 to do", "4 Done"}},
        {projection({open}, 6, 1, std::nullopt, 4), {"1 to do", "6 Done"}},
        {projection({}, 0, 2, 2), {"2 to do", "0 Done"}},
    };
    for (const auto& c : cases) {
        // A new environment for each case keeps settings from carrying over into the next one.
        testing::TestEnvironment test;
        auto tree = render(c.projection);
        for (const auto& text : c.shown) EXPECT_TRUE(testing::hasText(tree, text)) << text;
        bool capsules = c.shown.size() == 2;
        // In this view the capsules are the parts with a clip shape, so counting clip shapes tells
        // them from a message that happens to contain the same words.
        EXPECT_EQ(
            UI::findAll(tree, [](const UI::View& v) { return v.modifier<UI::Modifiers::ClipShape>().has_value(); })
                .size(),
            capsules ? 2u : 0u);
    }
}

TEST(ZuvoDailyInspiration42004View, DateQuoteAndShortcuts) {
    testing::TestEnvironment test;
    // The key is parsed and formatted in the same zone, so the 15th must stay the 15th in a zone
    // other than UTC.
    test.env().timeZone = "Europe/Berlin";
    auto tree = render(projection({}, 0));
    // 20260315: 8 x 48 + 19 = 403, 403 mod 49 = 11.
    auto quote = dailyInspirationQuotes("en")[11];
    // Comparing the whole list also fixes the order of the texts and shows that nothing else is
    // written.
    EXPECT_EQ(testing::textsOf(tree),
              (std::vector<std::string>{"15", "Sun, Mar", "No tasks today", quote.text, "\u2014 " + quote.author}));
    EXPECT_EQ(testing::linksOf(tree),
              (std::vector<std::string>{"quillet://pushcalender/42004", "quillet://homeaddtask/42004",
                                        "quillet://smartcreate/42004", "quillet://widgetsearch/42004"}));
    EXPECT_EQ(testing::widgetURLOf(tree), "quillet://pushTaskHome");
    for (const char* image : {"V394DailyCalendar", "V394DailyAdd", "V394DailySmart", "V394DailySearch"}) {
        auto icon = UI::findFirst(tree, UI::byImageName(image));
        ASSERT_TRUE(icon) << image;
        // The glyph has the full accent colour; the 25 percent tint belongs to the circle behind
        // it.
        EXPECT_EQ(icon->modifier<UI::Modifiers::ForegroundColor>()->color, UI::Color(UIColor("#0091FF")));
    }

    Platform::Localization::setCurrentLanguage("zh-Hans");
    // A second render is needed because the first tree already holds its English texts. The same
    // key leads to index 11 here too.
    auto chinese = render(projection({}, 0));
    EXPECT_TRUE(testing::hasText(chinese, dailyInspirationQuotes("zh-Hans")[11].text));
}

// The empty key of an empty projection, and keys with white space around them, are no day either.
TEST(ZuvoDailyInspiration42004View, KeyThatIsNoDayShowsTodayAndStillPicksByItsText) {
    testing::TestEnvironment test;
    const auto quotes = dailyInspirationQuotes("en");
    // The date texts must come from the environment's clock, since none of these keys parses. The
    // quote still depends on the key: "2026031" sums to 7 x 48 + 14 = 350, and 350 mod 49 = 7.
    for (const char* key : {"garbage", "", " 20260314", "\t20260314", "20260314 ", "2026031"}) {
        auto p = projection({}, 0);
        p.todayKey = key;
        auto tree = render(p);
        EXPECT_EQ(testing::textsOf(tree).at(0), "15") << '"' << key << '"';
        EXPECT_EQ(testing::textsOf(tree).at(1), "Sun, Mar") << '"' << key << '"';
        EXPECT_TRUE(testing::hasText(tree, quotes[static_cast<size_t>(unicodeScalarSum(key) % 49)].text)) << key;
    }
}

TEST(ZuvoDailyInspiration42004View, WithoutTheDateTheProgressIsCentred) {
    testing::TestEnvironment test;
    auto style = testing::v394Style("white");
    style->dailyInspirationShowsDate = false;
    auto tree = render(projection({}, 2), style);
    EXPECT_FALSE(testing::hasText(tree, "15"));
    EXPECT_FALSE(testing::hasText(tree, "Sun, Mar"));
    auto spacers = UI::findAll(tree, UI::byKind(UI::ViewKind::Spacer));
    // With the date there would be a single spacer, between date and progress; two show that the
    // block is centred.
    EXPECT_EQ(spacers.size(), 2u);
}

TEST(ZuvoDailyInspiration42004View, ColoursOfTheWhiteSkinAndOthers) {
    testing::TestEnvironment test;
    // One open task and one completed bring up the capsules, which the fill check below needs.
    auto open = projection({v394Task("open", 1)}, 1, 1, 1);
    auto divider = [](const UI::View& tree) {
        // The frame identifies the divider among the rectangles; changing its design size means
        // changing it here as well.
        auto rectangle = testing::findView(tree, [](const UI::View& v) {
            return v.kind() == UI::ViewKind::Rectangle && UI::frameOf(v) == UI::Size{1, 126};
        });
        return rectangle.modifier<UI::Modifiers::Fill>()->color;
    };
    auto capsuleFill = [](const UI::View& tree) {
        // The first capsule found is the one for unfinished tasks, so the white skin is checked
        // against that capsule's fill.
        auto capsule =
            UI::findFirst(tree, [](const UI::View& v) { return v.modifier<UI::Modifiers::ClipShape>().has_value(); });
        return capsule->modifier<UI::Modifiers::Background>()->content.as<UI::Color>();
    };

    // Red text and green accent are loud on purpose: the white skin must ignore both for these
    // parts and keep its fixed colours.
    auto white = render(open, testing::v394Style("white", true, "#FF0000", "#00FF00"));
    EXPECT_EQ(divider(white), UI::Color(UIColor("#E5E5E5")));
    EXPECT_EQ(*capsuleFill(white), UI::Color(UIColor("#E8F0FB")));

    auto dark = render(open, testing::v394Style("sunflower", false, "#FF0000", "#00FF00"));
    // Red at 12 percent is the text colour in the divider, green at 16 percent the accent in the
    // capsule of a style that is not light.
    EXPECT_EQ(divider(dark), UI::Color(UIColor("#FF0000")).opacity(0.12));
    EXPECT_EQ(*capsuleFill(dark), UI::Color(UIColor("#00FF00")).opacity(0.16));
}

// A language whose table cannot be paired draws an empty quote, not a crash.
TEST(ZuvoDailyInspiration42004View, NoQuotesDrawAnEmptyQuote) {
    testing::TestEnvironment test;
    auto resources = test.root() / "resources";
    std::filesystem::create_directories(resources / "Quotes" / "Texts");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the view loads it.
    std::ofstream(resources / "Quotes" / "Texts" / "de.json") << R"(["nur einer"])";
    test.env().resourceDirectory = resources;
    Platform::Localization::setCurrentLanguage("de");
    auto tree = render(projection({}, 0));
    EXPECT_TRUE(testing::hasText(tree, ""));
    // The dash is part of the view's own text and remains when the author is empty.
    EXPECT_TRUE(testing::hasText(tree, "\u2014 "));
}

}  // namespace
}  // namespace quillet
