/*
 * Renders the month view with small made-up months and checks the resulting tree, not pixels.
 * month(), titled() and monthStyle() make the input, render() resolves the view at a given size,
 * and the tests look up nodes by text, kind, image or frame and read their modifiers. Most run at
 * 329 x 345, where every scale is 1 and the expected numbers are the design values; larger sizes
 * show which lengths and fonts grow. The system version is set on the shared test environment and
 * must be changed before render() is called.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002View.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Platform/AppIntents/AppIntent.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
namespace Modifiers = Platform::UI::Modifiers;

// A month of `rows` rows whose first cell holds the given tasks and total; the third cell is today.
ZuvoLargeMonth33002PreparedData month(int rows, std::vector<ZVWidgetMonth33002RenderTask> tasks = {},
                                      int64_t total = 0) {
    ZuvoLargeMonth33002PreparedData data{.monthTitle = "MAR 2026",
                                         .weekSymbols = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
                                         .todayWeekColumn = 2,
                                         .rowCount = rows};
    // The numbers run on to 35 or 42 without starting again at 1, so a search for a text such as
    // "3" can mean one cell only. Index 2 lies in column 2, the column named as today's above.
    for (int i = 0; i < rows * 7; ++i) data.days.push_back({.day = i + 1, .isToday = i == 2});
    data.days[0].tasks = std::move(tasks);
    data.days[0].totalTaskCount = total;
    return data;
}

std::vector<ZVWidgetMonth33002RenderTask> titled(int count) {
    std::vector<ZVWidgetMonth33002RenderTask> tasks;
    // These tasks have a category colour and no sign of an event, so their rows show neither icon
    // nor bar.
    for (int i = 0; i < count; ++i) tasks.push_back({.title = "t" + std::to_string(i), .categoryColor = "#FF6B6B"});
    return tasks;
}

std::shared_ptr<ZVWidgetStyleModel> monthStyle(const std::optional<std::string>& skin = "white") {
    auto row = std::make_shared<ZVWidgetStyleModel>();
    row->skinId = skin;
    // Both colours differ from the view's fallbacks, so a test can tell whether the style or the
    // fallback was used.
    row->chPrimary = "#1479FF";
    row->chText = "#243952";
    return row;
}

bool near(double a, double b) {
    // Row heights such as 288 / 5 and scaled font sizes are not exact in binary, so they are
    // compared with a tolerance.
    return std::abs(a - b) < 1e-9;
}

class ZuvoLargeMonth33002ViewTest : public ::testing::Test {
protected:
    // The default style is made anew for each call, so a change to one render's style cannot reach
    // another. Clipping is switched on to make the corner shape testable.
    UI::View render(ZuvoLargeMonth33002PreparedData data, std::shared_ptr<ZVWidgetStyleModel> row = monthStyle(),
                    UI::Size size = {329, 345}) {
        return testing::resolveAt(
            UI::Embed(ZuvoLargeMonth33002View{
                .widgetStyleModel = std::move(row), .preparedData = std::move(data), .clipsToWidgetCorner = true}),
            size);
    }
    // The task rows of the first day: horizontal stacks framed to 45 x 12 units.
    static std::vector<UI::View> taskRows(const UI::View& tree, UI::Size unit = {1, 1}) {
        // The frame tells task rows from the other horizontal stacks: a week row has no frame of
        // its own, and the weekday row is 20 units high.
        return UI::findAll(tree, [unit](const UI::View& v) {
            return v.kind() == UI::ViewKind::HStack && UI::frameOf(v) == UI::Size{45 * unit.width, 12 * unit.height};
        });
    }
    static double capsuleWidth(const UI::View& row) {
        // The capsule is the first child of a task row, and its maximum width is the one that
        // taskRow() reduces for the count.
        return *row.children().front().modifier<Modifiers::FlexibleFrame>()->options.maxWidth;
    }
    static std::vector<std::string> texts(const UI::View& tree) {
        std::vector<std::string> out;
        for (const auto& text : UI::findAll(tree, UI::byKind(UI::ViewKind::Text))) out.push_back(*UI::textOf(text));
        return out;
    }

    testing::TestEnvironment test;
};

TEST_F(ZuvoLargeMonth33002ViewTest, DesignSizeDrawsEveryLengthAtItsDesignValue) {
    auto tree = render(month(5, titled(1), 1));
    auto title = testing::findView(tree, UI::byText("MAR 2026"));
    EXPECT_EQ(title.modifier<Modifiers::FontModifier>()->font, UI::Font::system(13, UI::Weight::semibold));
    EXPECT_EQ(UI::frameOf(title), (UI::Size{78, 18}));
    EXPECT_EQ(title.modifier<Modifiers::Position>()->x, 70);
    EXPECT_EQ(title.modifier<Modifiers::MinimumScaleFactor>()->factor, 0.7);
    auto weekday = testing::findView(tree, UI::byText("Mon"));
    EXPECT_EQ(UI::frameOf(weekday), (UI::Size{47, 20}));
    // Each day: a 47 x r cell (r = 288 / 5) of its number and its task block.
    auto cells = UI::findAll(tree, [](const UI::View& v) {
        // A height of 57.6 picks out the day cells alone, since the task block inside each is only
        // 43.6 high.
        return v.kind() == UI::ViewKind::VStack && UI::frameOf(v) && near(UI::frameOf(v)->height, 288.0 / 5);
    });
    // Five weeks of seven days; the assertion stops the test before the elements are indexed.
    ASSERT_EQ(cells.size(), 35u);
    EXPECT_EQ(UI::frameOf(cells[0])->width, 47);
    EXPECT_EQ(UI::frameOf(cells[0].children()[0]), (UI::Size{47, 14}));
    EXPECT_TRUE(near(UI::frameOf(cells[0].children()[1])->height, 288.0 / 5 - 14));
    auto clipped =
        UI::findFirst(tree, [](const UI::View& v) { return v.modifier<Modifiers::ClipShape>().has_value(); });
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->modifier<Modifiers::ClipShape>()->shape,
              UI::Shape::roundedRectangle(22, UI::RoundedCornerStyle::continuous));
    EXPECT_EQ(UI::frameOf(*clipped), (UI::Size{329, 345}));
}

TEST_F(ZuvoLargeMonth33002ViewTest, WiderWidgetsStretchHorizontalLengthsAndFontsFollowTheSmallerScale) {
    auto row = monthStyle();
    row->fontSizeType = 2;
    // Twice the width at the same height gives sx = 2 and m = 1: the weekday cell widens from 47
    // to 94, while the title's font grows only by the type's factor, to 15.08.
    auto tree = render(month(5, titled(1), 1), row, {658, 345});
    EXPECT_EQ(UI::frameOf(testing::findView(tree, UI::byText("Mon"))), (UI::Size{94, 20}));
    EXPECT_TRUE(
        near(testing::findView(tree, UI::byText("MAR 2026")).modifier<Modifiers::FontModifier>()->font.size, 13 * 1.16));
    EXPECT_TRUE(near(testing::findView(tree, UI::byText("t0")).modifier<Modifiers::FontModifier>()->font.size, 10.44));
    // With both scales at 2 the title's font doubles to 26 * 1.16, but a task title stays at 9 *
    // 1.16 = 10.44.
    auto big = render(month(5, titled(1), 1), row, {658, 690});
    EXPECT_TRUE(
        near(testing::findView(big, UI::byText("MAR 2026")).modifier<Modifiers::FontModifier>()->font.size, 26 * 1.16));
    EXPECT_TRUE(near(testing::findView(big, UI::byText("t0")).modifier<Modifiers::FontModifier>()->font.size, 10.44))
        << "task titles do not scale with the widget";
}

TEST_F(ZuvoLargeMonth33002ViewTest, RowLimitsAndTheOverflowCount) {
    // Five weeks allow three rows, six allow two. Five tasks in five weeks narrow the third
    // capsule to 28 and count "+2"; three tasks in six weeks narrow the second and count "+1". Two
    // tasks with a total of 9 show no count, because the third row that would carry it is not
    // drawn.
    const struct {
        int rows;
        int tasks;
        int64_t total;
        std::vector<double> widths;
        std::optional<std::string> count;
    } cases[] = {
        {5, 5, 5, {45, 45, 28}, "+2"}, {5, 3, 3, {45, 45, 45}, std::nullopt}, {5, 2, 9, {45, 45}, std::nullopt},
        {6, 3, 3, {45, 28}, "+1"},     {6, 2, 2, {45, 45}, std::nullopt},     {5, 0, 0, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto tree = render(month(c.rows, titled(c.tasks), c.total));
        auto rows = taskRows(tree);
        std::vector<double> widths;
        for (const auto& row : rows) widths.push_back(capsuleWidth(row));
        EXPECT_EQ(widths, c.widths) << c.rows << " rows, " << c.tasks << " of " << c.total;
        auto shown = texts(tree);
        // rfind with position 0 tests the beginning of the text only; neither the title, the
        // weekdays, the numbers nor the task names start with a plus.
        bool hasCount = std::any_of(shown.begin(), shown.end(), [](const auto& t) { return t.rfind("+", 0) == 0; });
        EXPECT_EQ(hasCount, c.count.has_value());
        if (c.count) {
            auto badge = UI::findFirst(tree, UI::byText(*c.count));
            ASSERT_TRUE(badge);
            EXPECT_EQ(UI::frameOf(*badge), (UI::Size{16, 12}));
            // The gap of one unit between capsule and badge exists only in the counting row, which
            // is the last one.
            EXPECT_EQ(rows.back().as<UI::HStackOptions>()->spacing, 1.0);
        }
    }
}

TEST_F(ZuvoLargeMonth33002ViewTest, CalendarEventsShowTheirIconAndAllDayEventsABar) {
    // The first case is an event by its ID alone, the second by its local flag. The third has
    // isOnlyDay set but is no event, so it gets no bar, and its category colour wins over the
    // calendar's. The fourth has no colour and takes the style's primary one.
    const struct {
        ZVWidgetMonth33002RenderTask task;
        bool icon;
        bool bar;
        UI::Color color;
    } cases[] = {
        {{.title = "meeting", .eventID = "E1", .calendarColor = "#AF52DE"}, true, false, UIColor("#AF52DE")},
        {{.title = "holiday",
          .isOnlyDay = true,
          .categoryColor = "#FF6B6B",
          .calendarColor = "#AF52DE",
          .isLocalCalendarEvent = true},
         true,
         true,
         UIColor("#AF52DE")},
        {{.title = "task", .isOnlyDay = true, .categoryColor = "#FF6B6B", .calendarColor = "#AF52DE"},
         false,
         false,
         UIColor("#FF6B6B")},
        {{.title = "plain"}, false, false, UIColor("#1479FF")},
    };
    for (const auto& c : cases) {
        auto tree = render(month(5, {c.task}, 1));
        auto row = taskRows(tree).at(0);
        EXPECT_EQ(UI::findFirst(row, UI::byImageName("ic_订阅日历widget")).has_value(), c.icon) << *c.task.title;
        // The capsule's fill comes first and the bar second. The total of 1 keeps the count badge
        // out of the row.
        auto fills = UI::findAll(row, UI::byKind(UI::ViewKind::Rectangle));
        ASSERT_EQ(fills.size(), c.bar ? 2u : 1u) << *c.task.title;
        // 0.38 is the capsule's opacity for a light style outside Galaxy; the bar uses the same
        // colour at full strength.
        EXPECT_EQ(fills[0].modifier<Modifiers::Fill>()->color, c.color.opacity(0.38)) << *c.task.title;
        if (c.bar) {
            EXPECT_EQ(UI::frameOf(fills[1]), (UI::Size{1, 12}));
        }
    }
}

TEST_F(ZuvoLargeMonth33002ViewTest, ColoursOfDaysWeekdaysAndFallbacks) {
    auto plain = monthStyle("sunflower");
    // One colour is empty and the other missing, so both forms of "not set" are shown to reach the
    // fallbacks #031B38 and #0091FF.
    plain->chText = "";
    plain->chPrimary = std::nullopt;
    auto tree = render(month(5), plain);
    EXPECT_EQ(testing::findView(tree, UI::byText("MAR 2026")).modifier<Modifiers::ForegroundColor>()->color,
              UIColor("#031B38").withAlpha(0.92));
    EXPECT_EQ(testing::findView(tree, UI::byText("Tue")).modifier<Modifiers::ForegroundColor>()->color,
              UIColor("#0091FF"));
    EXPECT_EQ(testing::findView(tree, UI::byText("Mon")).modifier<Modifiers::ForegroundColor>()->color,
              UIColor("#031B38").withAlpha(0.48));
    EXPECT_EQ(testing::findView(tree, UI::byText("3")).modifier<Modifiers::ForegroundColor>()->color, UI::Color::white());
    EXPECT_EQ(testing::findView(tree, UI::byKind(UI::ViewKind::Circle)).modifier<Modifiers::Fill>()->color,
              UIColor("#0091FF"));

    // This style still carries its own text and primary colours, so the expected values prove that
    // the skin overrides them.
    auto galaxy = render(month(5), monthStyle("Galaxy"));
    EXPECT_EQ(testing::findView(galaxy, UI::byText("3")).modifier<Modifiers::ForegroundColor>()->color,
              UIColor("#031B38"));
    EXPECT_EQ(testing::findView(galaxy, UI::byKind(UI::ViewKind::Circle)).modifier<Modifiers::Fill>()->color,
              UIColor("#FFF0A4"));
    EXPECT_EQ(testing::findView(galaxy, UI::byText("4")).modifier<Modifiers::ForegroundColor>()->color,
              UIColor("#FFFFFF").withAlpha(0.92));

    // Another month shown: no today column; a neighbouring day fades its number and its tasks, today keeps its
    // circle.
    auto data = month(5, titled(1), 1);
    data.todayWeekColumn.reset();
    data.days[0].isOtherMonth = true;
    // Index 2 is now both today and a day of another month: its number must stay white while its
    // task block fades to 0.36.
    data.days[2].isOtherMonth = true;
    auto other = render(data);
    for (const char* weekday : {"Sun", "Tue"}) {
        EXPECT_EQ(testing::findView(other, UI::byText(weekday)).modifier<Modifiers::ForegroundColor>()->color,
                  UIColor("#243952").withAlpha(0.48));
    }
    EXPECT_EQ(testing::findView(other, UI::byText("1")).modifier<Modifiers::ForegroundColor>()->color,
              UIColor("#243952").withAlpha(0.48));
    EXPECT_EQ(testing::findView(other, UI::byText("3")).modifier<Modifiers::ForegroundColor>()->color, UI::Color::white());
    auto blocks = UI::findAll(
        other, [](const UI::View& v) { return v.kind() == UI::ViewKind::VStack && v.modifier<Modifiers::Opacity>(); });
    // Every day has a block with an opacity, even at full strength, so the position in the result
    // equals the day's index.
    ASSERT_EQ(blocks.size(), 35u);
    EXPECT_EQ(blocks[0].modifier<Modifiers::Opacity>()->value, 0.36);
    EXPECT_EQ(blocks[2].modifier<Modifiers::Opacity>()->value, 0.36);
    EXPECT_EQ(blocks[1].modifier<Modifiers::Opacity>()->value, 1);
}

TEST_F(ZuvoLargeMonth33002ViewTest, BackgroundBySystemVersion) {
    EXPECT_TRUE(UI::findFirst(render(month(5)), UI::byViewType<ZVNewWidgetTintedBackground>()));
    // The version goes below 16 after the first check, so the next render takes the branch with a
    // plain fill.
    test.env().systemVersion = {15, 0};
    auto dark = monthStyle("sunflower");
    // An empty background colour leaves the choice to isLight, which gives black here. The month
    // has no tasks, so no capsule adds a second rectangle to the search.
    dark->widgetBgColor = "";
    dark->isLight = false;
    auto tree = render(month(5), dark);
    EXPECT_FALSE(UI::findFirst(tree, UI::byViewType<ZVNewWidgetTintedBackground>()));
    EXPECT_EQ(testing::findView(tree, UI::byKind(UI::ViewKind::Rectangle)).modifier<Modifiers::Fill>()->color,
              UIColor("#000000"));
}

TEST_F(ZuvoLargeMonth33002ViewTest, ArrowsPageFromIOS17AndTheAddButtonOpensTheApp) {
    // On 16.4 the arrow's image is there without a button, while the add-task link works on both
    // versions.
    test.env().systemVersion = {16, 4};
    auto before = render(month(5));
    EXPECT_FALSE(UI::findFirst(before, UI::byKind(UI::ViewKind::Button)));
    EXPECT_TRUE(UI::findFirst(before, UI::byImageName("ic_arrow_drop_qian")));
    EXPECT_TRUE(UI::findFirst(before, UI::byLink("quillet://homeaddtask/33002")));

    test.env().systemVersion = {17, 0};
    // The buttons come in drawing order, the step back before the step forward, and the checks by
    // index rely on it.
    auto buttons = UI::findAll(render(month(5)), UI::byIntent("ZuvoLargeMonth33002SwitchIntent"));
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].as<Platform::AppIntents::IntentInvocation>()->parameters.at("delta"),
              Platform::AppIntents::ParameterValue(int64_t{-1}));
    EXPECT_EQ(buttons[1].as<Platform::AppIntents::IntentInvocation>()->parameters.at("delta"),
              Platform::AppIntents::ParameterValue(int64_t{1}));
    // The position is read from the button itself, which holds only as long as the view wraps the
    // icon before placing it.
    EXPECT_EQ(buttons[0].modifier<Modifiers::Position>()->x, 21);
    EXPECT_EQ(buttons[1].modifier<Modifiers::Position>()->x, 119);
    EXPECT_EQ(buttons[0].modifier<Modifiers::ButtonStyleModifier>()->style, UI::ButtonStyle::plain);
}

TEST_F(ZuvoLargeMonth33002ViewTest, GridLinesCoverEveryRowWithoutOuterSides) {
    for (int rows : {5, 6}) {
        // At double size a row is 576 / 5 = 115.2 units high for five weeks and 96 for six; both
        // must end at 576.
        auto path = testing::findView(render(month(rows), monthStyle(), {658, 690}), UI::byKind(UI::ViewKind::Path));
        const auto& elements = path.as<UI::Shape>()->path->elements;
        // Each line is a move and a line element. Six verticals and rows + 1 horizontals make 24
        // elements for five weeks and 26 for six.
        EXPECT_EQ(elements.size(), 2u * (6 + rows + 1));
        // The first vertical stands at 47 * 2 = 94, not at 0, which shows that the left side is
        // left open.
        EXPECT_EQ(elements[0].points.front(), (UI::Point{94, 0}));
        EXPECT_EQ(elements[1].points.front(), (UI::Point{94, 576}));
        EXPECT_EQ(elements.back().points.front(), (UI::Point{658, 576}));
        // The width is m itself, 2 at this size, as it lies above the minimum of 0.5.
        EXPECT_EQ(path.modifier<Modifiers::Stroke>()->lineWidth, 2);
        EXPECT_FALSE(path.modifier<Modifiers::AllowsHitTesting>()->enabled);
        EXPECT_EQ(UI::frameOf(path), (UI::Size{658, 576}));
    }
}

}  // namespace
}  // namespace quillet
