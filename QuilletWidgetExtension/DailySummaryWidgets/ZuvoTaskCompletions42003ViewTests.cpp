/*
 * Exercises the seven-day chart on two levels: the figures derived from stored days, such as the
 * chart scale, folded categories and day segments, and the view tree drawn from them. Small
 * builders make the input, and two readers turn a resolved tree back into plain lists that can be
 * compared. The readers find their parts by kind, modifier and exact size, so a layout change can
 * empty their results even while the figures stay right. Expected dates hang on one fixed today.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTaskCompletions42003View.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394SampleProjection.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394TestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using Segment = ZuvoTaskCompletions42003View::Segment;

// The anchor of the day offsets. It is a Sunday, so the seven-day window runs from Monday 9 March
// (offset -6, index 0) to this day (index 6); an offset in the window lands at index offset + 6.
constexpr int64_t kToday = 1773532800;  // 2026-03-15 00:00 UTC

// Places a day by its offset in steps of 86400 seconds, so -1 is 14 March. The key is a dummy
// because days are matched by timestamp. The total is set apart from the counts, so a test can
// give a day completions without categories.
ZVWidgetV394CompletionDay day(int offset, int64_t total, std::map<std::string, int64_t> counts = {}) {
    return {
        .dayKey = "ignored", .timestamp = kToday + offset * 86400, .total = total, .categoryCounts = std::move(counts)};
}

// The three values fill the view in the order its fields are declared: projection, style, gallery
// flag.
ZuvoTaskCompletions42003View view(ZVWidgetV394Projection projection, bool gallery = false,
                                  std::shared_ptr<ZVWidgetStyleModel> style = testing::v394Style("white")) {
    return {testing::shared(std::move(projection)), style, gallery};
}

ZVWidgetV394Projection withDays(std::vector<ZVWidgetV394CompletionDay> days) {
    ZVWidgetV394Projection p;
    p.recentCompletionDays = std::move(days);
    return p;
}

// The segments of the bars, bottom first, as (fill colour, height).
std::vector<std::vector<std::pair<UI::Color, double>>> bars(const UI::View& tree) {
    // A bar is recognised as a clipped vertical stack. A day without completions has none, so the
    // result can hold fewer than seven bars.
    std::vector<std::vector<std::pair<UI::Color, double>>> out;
    for (const auto& stack : UI::findAll(tree, [](const UI::View& v) {
             return v.kind() == UI::ViewKind::VStack && v.modifier<UI::Modifiers::ClipShape>().has_value();
         })) {
        std::vector<std::pair<UI::Color, double>> segments;
        for (const auto& segment : stack.children()) {
            // Stack children run from top to bottom; inserting at the front reverses them, so
            // index 0 is the bottom segment. Each child must carry a fill and a frame, as both are
            // read directly.
            segments.insert(segments.begin(),
                            {segment.modifier<UI::Modifiers::Fill>()->color, UI::frameOf(segment)->height});
        }
        out.push_back(segments);
    }
    return out;
}

std::vector<std::string> legend(const UI::View& tree) {
    std::vector<std::string> names;
    // Legend rows are told apart by an exact frame of 103 by 14, which fits the layout at scale 1,
    // so this reader is used with the 330 by 155 canvas.
    for (const auto& row : UI::findAll(tree, [](const UI::View& v) {
             return v.kind() == UI::ViewKind::HStack && UI::frameOf(v) == UI::Size{103, 14};
         })) {
        names.push_back(testing::textsOf(row).at(0));
    }
    return names;
}

TEST(ZuvoTaskCompletions42003View, GallerySample) {
    testing::TestEnvironment test;
    auto v = view(sampleV394Projection(), true);
    auto days = v.lastSevenDays();
    EXPECT_EQ(ZuvoTaskCompletions42003View::chartScale(days), 10);
    EXPECT_EQ(v.topCategories(days),
              (std::vector<ZVWidgetV394CompletionCategory>{
                  {"No Category", 30}, {"Birthday", 7}, {"Personal", 7}, {"Study", 7}, {"Work", 7}}));

    auto tree = testing::resolved(UI::Embed(v), {330, 155});
    auto texts = testing::textsOf(tree);
    // The title comes first, then a letter and a number for each column. In the gallery these
    // labels are fixed, Sunday the 2nd to Saturday the 8th, whatever today is.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 15),
              (std::vector<std::string>{"Completions", "S", "2", "M", "3", "T", "4", "W", "5", "T", "6", "F", "7", "S",
                                        "8"}));
    auto drawn = bars(tree);
    ASSERT_EQ(drawn.size(), 7u);
    for (const auto& bar : drawn) {
        ASSERT_EQ(bar.size(), 5u);
        EXPECT_EQ(bar[0].first, UI::Color(UIColor("#0091FF"))) << "the no-category segment at the bottom, full accent";
        EXPECT_EQ(bar[4].first, UI::Color(UIColor("#0091FF")).opacity(0.2));
    }
    EXPECT_EQ(legend(tree), (std::vector<std::string>{"No Category", "Birthday", "Personal", "Study", "Work"}));
}

TEST(ZuvoTaskCompletions42003View, DaysAreMatchedByTheirTimestamp) {
    testing::TestEnvironment test;
    auto stored = day(-1, 4);
    stored.dayKey = "20260101";
    auto later = day(-1, 6);
    // Two entries fall on 14 March and the third lies outside the window. The third has to drop
    // out before the scale is taken, or its 9 would replace the expected 6.
    auto v = view(withDays({stored, later, day(-30, 9)}));
    auto days = v.lastSevenDays();
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days[5].total, 6) << "the later of two days wins";
    EXPECT_EQ(days[0].dayKey, "20260309");
    EXPECT_EQ(days[0].weekday, "Mon");
    EXPECT_EQ(days[6].total, 0);
    EXPECT_EQ(ZuvoTaskCompletions42003View::chartScale(days), 6);
}

TEST(ZuvoTaskCompletions42003View, SevenCategoriesFoldIntoOthers) {
    testing::TestEnvironment test;
    auto v = view(withDays({day(-2, 12, {{"a", 5}, {"b", 4}, {"c", 1}, {"d", 1}, {"e", 1}}),
                            day(-1, 6, {{"a", 1}, {"f", 2}, {"g", 3}}), day(0, 3, {{"e", 1}, {"f", 1}, {"g", 1}})}));
    auto days = v.lastSevenDays();
    // Summed over the days: a 5 + 1 = 6, b 4, g 3 + 1 = 4, f 2 + 1 = 3, e 2, c 1, d 1. The first
    // four keep their names, and c, d and e fold into Others with 1 + 1 + 2 = 4.
    auto top = v.topCategories(days);
    EXPECT_EQ(top,
              (std::vector<ZVWidgetV394CompletionCategory>{{"a", 6}, {"b", 4}, {"g", 4}, {"f", 3}, {"Others", 4}}));
    // Indexes refer to the list above, and categories the day lacks are skipped. Two days ago a
    // and b keep 5 and 4, while c, d and e add up to 3 under index 4.
    EXPECT_EQ(ZuvoTaskCompletions42003View::daySegments(days[4], top), (std::vector<Segment>{{0, 5}, {1, 4}, {4, 3}}));
    EXPECT_EQ(ZuvoTaskCompletions42003View::daySegments(days[6], top), (std::vector<Segment>{{2, 1}, {3, 1}, {4, 1}}));

    auto tree = testing::resolved(UI::Embed(v), {330, 155});
    EXPECT_EQ(legend(tree), (std::vector<std::string>{"a", "b", "g", "f", "Others"}));
    // A day whose counts all lie under the folded names is one segment at 0.2.
    auto only = view(withDays(
        {day(-2, 32, {{"a", 9}, {"b", 8}, {"c", 7}, {"d", 6}, {"e", 1}, {"f", 1}}), day(0, 2, {{"e", 1}, {"f", 1}})}));
    // Over both days a to d lead with 9, 8, 7 and 6, while e and f reach 2 each and fold. Today
    // has only e and f, so its one segment is index 4 with 1 + 1 = 2.
    auto onlyDays = only.lastSevenDays();
    auto onlyTop = only.topCategories(onlyDays);
    EXPECT_EQ(ZuvoTaskCompletions42003View::daySegments(onlyDays[6], onlyTop), (std::vector<Segment>{{4, 2}}));
    EXPECT_EQ(only.categoryShade(4), UI::Color(UIColor("#0091FF")).opacity(0.2));
}

TEST(ZuvoTaskCompletions42003View, StoredCategoriesWhenTheDaysHaveNone) {
    testing::TestEnvironment test;
    auto p = withDays({day(-3, 5), day(0, 2)});
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) p.recentCompletionCategories.push_back({name, 1});
    auto v = view(p);
    auto days = v.lastSevenDays();
    EXPECT_EQ(v.topCategories(days).size(), 7u) << "the stored list as it is";
    auto tree = testing::resolved(UI::Embed(v), {330, 155});
    // The stored list is not folded, so the legend simply stops after five names and shows no
    // Others.
    EXPECT_EQ(legend(tree), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    auto drawn = bars(tree);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], (std::vector<std::pair<UI::Color, double>>{{UIColor("#0091FF"), 76.0}}))
        << "no segment: one bar of the day's total in the full accent";
    // The scale is the larger total, 5, which fills the 76 points; a total of 2 gets 30.4.
    EXPECT_DOUBLE_EQ(drawn[1][0].second, 76.0 * 2 / 5);
}

TEST(ZuvoTaskCompletions42003View, NothingCompletedShowsGreyBarsAndTheEmptyText) {
    testing::TestEnvironment test;
    auto tree = testing::resolved(UI::Embed(view(withDays({}))), {330, 155});
    EXPECT_TRUE(testing::hasText(tree, "No completions yet"));
    // The grey columns are single rectangles, not clipped stacks, so they are found by their fill.
    auto grey = UI::findAll(tree, [](const UI::View& v) {
        auto fill = v.modifier<UI::Modifiers::Fill>();
        return v.kind() == UI::ViewKind::Rectangle && fill && fill->color == UI::Color(UIColor("#F5F6F7"));
    });
    EXPECT_EQ(grey.size(), 7u);
    EXPECT_EQ(UI::frameOf(grey[0]), (UI::Size{16, 76}));
    EXPECT_EQ(legend(tree), (std::vector<std::string>{"No Category"}));
    EXPECT_EQ(testing::widgetURLOf(tree), "quillet://widgetmine/42003");
}

TEST(ZuvoTaskCompletions42003View, ADayWithoutCompletionsKeepsItsLabels) {
    testing::TestEnvironment test;
    auto tree =
        testing::resolved(UI::Embed(view(withDays({day(-2, 3, {{"a", 3}}), day(0, 1, {{"a", 1}})}))), {330, 155});
    EXPECT_EQ(bars(tree).size(), 2u);
    // 14 March lies between the two days with bars and has none itself; its number must still be
    // there.
    EXPECT_TRUE(testing::hasText(tree, "14"));
    EXPECT_FALSE(testing::hasText(tree, "No completions yet"));
}

TEST(ZuvoTaskCompletions42003View, BarColours) {
    testing::TestEnvironment test;
    auto p = withDays({day(0, 1, {{"a", 1}})});
    auto colourOf = [&](std::shared_ptr<ZVWidgetStyleModel> style) {
        auto tree = testing::resolved(UI::Embed(view(p, false, style)), {330, 155});
        return bars(tree).at(0).at(0).first;
    };
    // The red passed in reaches the bar with "sunflower" but not with "white", which keeps its own
    // blue. A blank colour with "dark" gives white.
    EXPECT_EQ(colourOf(testing::v394Style("white", true, std::nullopt, "#FF0000")), UI::Color(UIColor("#0091FF")));
    EXPECT_EQ(colourOf(testing::v394Style("dark", false, std::nullopt, " ")), UI::Color(UIColor("#FFFFFF")));
    EXPECT_EQ(colourOf(testing::v394Style("sunflower", true, std::nullopt, "#FF0000")), UI::Color(UIColor("#FF0000")));
}

TEST(ZuvoTaskCompletions42003View, LayoutScalesByTheSmallerRatio) {
    testing::TestEnvironment test;
    auto environment = UI::EnvironmentValues::fromEnvironment();
    environment.dynamicTypeScale = 2;
    auto tree = testing::resolved(UI::Embed(view(withDays({day(0, 4, {{"a", 4}})}))), {360, 169}, environment);
    // The ratios are about 1.0909 in width and 1.0903 in height, so the height decides. The type
    // scale of 2 is held at 1.15 for fonts and leaves positions and bar heights alone.
    const double s = std::min(360.0 / 330, 169.0 / 155);
    auto title = testing::findView(tree, UI::byText("Completions"));
    EXPECT_DOUBLE_EQ(title.modifier<UI::Modifiers::FontModifier>()->font.size, 16 * s * 1.15);
    EXPECT_EQ(title.modifier<UI::Modifiers::Position>()->x, 80 * s);
    EXPECT_DOUBLE_EQ(bars(tree).at(0).at(0).second, 76 * s);
}

}  // namespace
}  // namespace quillet
