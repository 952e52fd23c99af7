/*
 * Runs widget timeline requests and intent performs in one process and checks the JSON they print.
 * Each fixture owns a test environment that sets the clock, time zone and system version, while
 * taps and page switches leave their result in stored state that the next timeline request reads.
 * The tests therefore follow a fixed order: set the environment and defaults, request a timeline,
 * take a button's parameters from its tree, perform the intent, then request again. Small
 * recursive helpers flatten the printed view tree depth first, so expectations on text positions
 * depend on the order in which the views are nested.
 */
#include "Hosts/quillet-widgets/WidgetTimelineCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <map>
#include <stdexcept>

#include "Hosts/common/SampleContainerTestSupport.h"
#include "Hosts/quillet-widgets/PerformCommand.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

// The texts of every Text node in a printed tree, depth first.
void collectTexts(const nlohmann::ordered_json& node, std::vector<std::string>& texts) {
    // The default "" lets a node without a kind pass as a non-match instead of throwing. A node's
    // own text is added before its children's, which gives the order that front() and at(0) rely
    // on below.
    if (node.value("kind", "") == "Text") texts.push_back(node["properties"]["text"]);
    if (node.contains("children")) {
        for (const auto& child : node["children"]) collectTexts(child, texts);
    }
}

// Looks at the first entry only, so the output must hold at least one entry. Later entries of a
// longer timeline would go unchecked.
std::vector<std::string> texts(const nlohmann::ordered_json& output) {
    std::vector<std::string> found;
    collectTexts(output["entries"][0]["view"], found);
    return found;
}

class WidgetTimelineCommands : public ::testing::Test {
protected:
    // The expected dates below carry Berlin's winter offset, +01:00, and the reload date is
    // midnight in this zone, so another zone would change both.
    void SetUp() override { test.env().timeZone = "Europe/Berlin"; }
    testing::TestEnvironment test;
};

TEST_F(WidgetTimelineCommands, TimelinePrintsEntriesPolicyReloadsAndEvents) {
    auto output = widgetTimeline(ProviderRequest::timeline, "ZuvoMedium12001Widget", std::nullopt);
    ASSERT_EQ(output["entries"].size(), 1u);
    EXPECT_EQ(output["entries"][0]["date"], "2026-03-15T11:00:00+01:00");
    // The reload is due at the next local midnight: an entry of 15 March 11:00 gives 16 March
    // 00:00, not 24 hours later.
    EXPECT_EQ(output["policy"]["after"], "2026-03-16T00:00:00+01:00");
    EXPECT_EQ(output["reloads"], nlohmann::ordered_json::array());
    ASSERT_EQ(output["events"].size(), 1u);
    EXPECT_EQ(output["events"][0]["eventName"], "12001");
    // The event id is the entry's instant in seconds since 1970: 1773568800 is 10:00 UTC on 15
    // March 2026, which is the 11:00+01:00 printed as the entry's date.
    EXPECT_EQ(output["events"][0]["eventId"], 1773568800);
    EXPECT_EQ(widgetTimeline(ProviderRequest::timeline, "ZuvoMedium12001Widget", std::nullopt)["events"].size(), 1u)
        << "only this request's events";
    // An empty container: the first-use sample rows, resolved at the device's medium size.
    auto shown = texts(output);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Tap + to add a task"), shown.end());
}

TEST_F(WidgetTimelineCommands, AnalyticsListTheEventsReportedForThisRequestOnly) {
    const nlohmann::ordered_json usage = {
        {{"name", "menu_widget_list_show_total"}, {"parameters", nlohmann::ordered_json::object()}}};
    // The second round is the real check: if reports piled up across requests, it would list the
    // event twice and no longer equal the one-element array.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(widgetTimeline(ProviderRequest::timeline, "LockTaskNumberWidget", std::nullopt)["analytics"], usage);
    }
    // The same widget reports nothing when it is asked for a placeholder or a snapshot, so the
    // count covers timeline requests alone.
    for (auto request : {ProviderRequest::placeholder, ProviderRequest::snapshot}) {
        EXPECT_EQ(widgetTimeline(request, "LockTaskNumberWidget", std::nullopt)["analytics"],
                  nlohmann::ordered_json::array());
    }
    // These two widgets separate the two channels: the first fills neither list, while the medium
    // one logs a usage event (see the first test) yet reports no analytics.
    auto today = widgetTimeline(ProviderRequest::timeline, "LockTodayWidget", std::nullopt);
    EXPECT_EQ(today["analytics"], nlohmann::ordered_json::array());
    EXPECT_EQ(today["events"], nlohmann::ordered_json::array());
    EXPECT_EQ(widgetTimeline(ProviderRequest::timeline, "ZuvoMedium12001Widget", std::nullopt)["analytics"],
              nlohmann::ordered_json::array());
}

TEST_F(WidgetTimelineCommands, PlaceholderAndSnapshotHaveNoReloadDate) {
    // Neither request yields a timeline with a policy, so "after" is printed as null rather than
    // left out, and no usage event is logged.
    for (auto request : {ProviderRequest::placeholder, ProviderRequest::snapshot}) {
        auto output = widgetTimeline(request, "ZuvoQuickCapture41001Widget", std::nullopt);
        EXPECT_TRUE(output["policy"]["after"].is_null());
        EXPECT_EQ(output["events"], nlohmann::ordered_json::array());
        auto shown = texts(output);
        EXPECT_EQ(shown, (std::vector<std::string>{"Capture a task"}));
    }
}

TEST_F(WidgetTimelineCommands, ConfigurationArchiveReachesTheProvider) {
    // The archive has to exist before the request, which receives only its path. Both the display
    // string and the category name are "Work", so the check below holds whichever of the two the
    // view shows.
    test.writeFile("config.json", R"({"parameters": {"dynamicList": 2, "dynamicCategory":
        {"identifier": "w", "displayString": "Work", "properties": {"categoryname": "Work"}}}})");
    appGroupDefaults().set("12001", true);
    auto output =
        widgetTimeline(ProviderRequest::timeline, "ZuvoMedium12001Widget", (test.container() / "config.json").string());
    auto shown = texts(output);
    EXPECT_EQ(shown.front(), "Work");
}

// The parameters of the first button of the intent in a printed tree, depth first.
std::optional<nlohmann::ordered_json> firstButton(const nlohmann::ordered_json& node, const std::string& intent) {
    // The node itself is tested before its children, so the result is the first match in
    // depth-first order. Only the parameters are returned; buttons() in the month fixture keeps
    // whole nodes instead.
    if (node.value("kind", "") == "Button" && node["properties"]["intent"] == intent) {
        return node["properties"]["parameters"];
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            // The first branch with a match ends the search, and a branch without one lets the
            // loop go on to the next sibling.
            if (auto found = firstButton(child, intent)) return found;
        }
    }
    return std::nullopt;
}

TEST_F(WidgetTimelineCommands, AStripDayTappedThroughPerformIsTheNextTimelinesDay) {
    test.setNow("2026-03-19 09:00:00");  // a Thursday: its strip starts on Sunday the 15th
    auto before = widgetTimeline(ProviderRequest::timeline, "ZuvoMediumWeekNew22001Widget", std::nullopt);
    EXPECT_EQ(texts(before).front(), "Today");
    // The first day button in the tree belongs to the strip's first day. With Thursday the 19th as
    // today that is Sunday the 15th, four days back.
    auto sunday = firstButton(before["entries"][0]["view"], "WeekMediumTodayIntent");
    ASSERT_TRUE(sunday);
    EXPECT_EQ((*sunday)["dateTimeString"], "2026/03/15");

    auto tap = performIntent("WeekMediumTodayIntent", {"dateTimeString=2026/03/15"});
    // The single null is a reload request that names no kind, unlike the month page switch further
    // down, which names its widget.
    EXPECT_EQ(tap["reloads"], nlohmann::ordered_json::array({nullptr}));
    // The clock has not moved, so the change of heading from "Today" to the tapped day can come
    // only from what the tap stored.
    auto after = texts(widgetTimeline(ProviderRequest::timeline, "ZuvoMediumWeekNew22001Widget", std::nullopt));
    EXPECT_EQ(after.at(0), "Sunday");
    EXPECT_EQ(after.at(1), "(2026/03/15)");
}

// The accented rendering modes the printed tree's images ask for, depth first.
void collectAccentedModes(const nlohmann::ordered_json& node, std::vector<std::string>& modes) {
    // A node may carry several modifiers or no list at all; the empty default array makes the loop
    // skip the latter. Modes of one node are added in modifier order, before those of its
    // children.
    for (const auto& modifier : node.value("modifiers", nlohmann::ordered_json::array())) {
        if (modifier.value("modifier", "") == "widgetAccentedRenderingMode") modes.push_back(modifier["mode"]);
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) collectAccentedModes(child, modes);
    }
}

TEST_F(WidgetTimelineCommands, TheRenderingModeReachesTheEntryView) {
    using Platform::WidgetKit::WidgetRenderingMode;
    // The accented mode modifier for widget images belongs to iOS 18, so the environment has to
    // report that version before the views are resolved.
    test.env().systemVersion = {18, 0};
    // The medium list's background picture is drawn desaturated only when the system tints the widget.
    const struct {
        WidgetRenderingMode mode;
        std::vector<std::string> accentedModes;
    } cases[] = {{WidgetRenderingMode::fullColor, {}},
                 {WidgetRenderingMode::vibrant, {}},
                 {WidgetRenderingMode::accented, {"desaturated"}}};
    for (const auto& c : cases) {
        // Only the mode differs between the cases. An empty list means that no image in the tree
        // carries the modifier, and the accented case expects exactly one.
        auto output = widgetTimeline(ProviderRequest::timeline, "ZuvoMedium12001Widget", std::nullopt, c.mode);
        std::vector<std::string> modes;
        collectAccentedModes(output["entries"][0]["view"], modes);
        EXPECT_EQ(modes, c.accentedModes) << Platform::WidgetKit::name(c.mode);
    }
    EXPECT_EQ(widgetRenderingMode("accented"), WidgetRenderingMode::accented);
    // A text outside the three printed names gives an empty optional and does not fall back to
    // full colour.
    EXPECT_EQ(widgetRenderingMode("tinted"), std::nullopt);
}

TEST_F(WidgetTimelineCommands, UnknownKindsAreClearErrors) {
    EXPECT_THROW(widgetTimeline(ProviderRequest::timeline, "NoSuchWidget", std::nullopt), std::invalid_argument);
}

// The month widgets read through the host: what their printed trees show after taps and page switches.
class MonthWidgetCommands : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    // Sets the state the expected grids rest on: Tuesday 10 February 2026 as today, and a week
    // setting under which they start on Sunday. Tests that need another day set the clock again
    // afterwards.
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.setNow("2026-02-10 09:30:00");  // a Tuesday
        appGroupDefaults().set("currentFristWeekType", 1);
    }
    // A Text node as printed: its text and the alpha of its colour.
    struct PrintedText {
        std::string text;
        // Stays at 1 when the node has no foreground colour modifier, so uncoloured text counts as
        // fully opaque.
        double alpha = 1;
    };
    static void collect(const Json& node, std::vector<PrintedText>& out) {
        if (node.value("kind", "") == "Text") {
            PrintedText text{node["properties"]["text"]};
            for (const auto& modifier : node.value("modifiers", Json::array())) {
                // A later colour modifier overwrites an earlier one, so the last in the list
                // decides the alpha.
                if (modifier["modifier"] == "foregroundColor") text.alpha = modifier["color"]["alpha"];
            }
            out.push_back(text);
        }
        for (const auto& child : node.value("children", Json::array())) collect(child, out);
    }
    static std::vector<PrintedText> printedTexts(const Json& output) {
        std::vector<PrintedText> out;
        collect(output["entries"][0]["view"], out);
        return out;
    }
    // Empty text is excluded explicitly because all_of is true for an empty range. A text such as
    // "+1" fails on its sign and so counts as cell content.
    static bool isDayNumber(const std::string& text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    // The paging month as the host shows it: title, weekday names, and the cells with their task titles.
    struct PagingMonth {
        std::string title;
        std::vector<PrintedText> weekdays;
        // One pair per cell: the day number as printed, then the other texts that follow it up to
        // the next day number.
        std::vector<std::pair<std::string, std::vector<std::string>>> cells;
    };
    // Rebuilds the grid from the flat text list by position: text 0 is the title, texts 1 to 7 are
    // the weekday names, and the cells begin at text 8. For example "1", "Pay the rent", "2"
    // becomes cell 1 with one title and cell 2 with none. A new text in the widget's header would
    // shift all these positions.
    static PagingMonth pagingMonth() {
        auto texts = printedTexts(widgetTimeline(ProviderRequest::timeline, "ZuvoLargeMonthNew33002Widget", {}));
        PagingMonth month{texts.at(0).text, {texts.begin() + 1, texts.begin() + 8}, {}};
        for (size_t i = 8; i < texts.size(); ++i) {
            if (isDayNumber(texts[i].text)) {
                month.cells.push_back({texts[i].text, {}});
            } else {
                // Text 8 has to be a day number, because back() needs a cell to exist. A title
                // made only of digits would be taken for a new day.
                month.cells.back().second.push_back(texts[i].text);
            }
        }
        return month;
    }
    // Today's weekday name is recognised by its full alpha, the others being fainter. No match
    // means that the shown month does not highlight today.
    static std::optional<int> todayColumn(const PagingMonth& month) {
        for (size_t i = 0; i < month.weekdays.size(); ++i) {
            if (month.weekdays[i].alpha == 1) return static_cast<int>(i);
        }
        return std::nullopt;
    }
    // Every Button of a printed tree whose intent is the given one.
    static void buttons(const Json& node, const std::string& intent, std::vector<Json>& out) {
        if (node.value("kind", "") == "Button" && node["properties"]["intent"] == intent) out.push_back(node);
        for (const auto& child : node.value("children", Json::array())) buttons(child, intent, out);
    }
    // Turns a printed button's parameters into the "key=value" arguments that performIntent takes,
    // so a test taps exactly what the tree offers. Strings are taken raw because dump() would put
    // quotes around them; a number such as 1 becomes "delta=1".
    static std::vector<std::string> params(const Json& button) {
        std::vector<std::string> out;
        for (const auto& [key, value] : button["properties"]["parameters"].items()) {
            out.push_back(key + "=" + (value.is_string() ? value.get<std::string>() : value.dump()));
        }
        return out;
    }

    testing::TestEnvironment test;
};

// The rows follow from the calendar. August 2026 starts on a Saturday, so its grid begins on 26
// July and needs 42 cells, ending on 5 September. February fills 28 cells from Sunday the 1st, and
// a fifth week runs on to 7 March. The last two cases start from a 31st: moving one month must
// land in February, not spill into March.
TEST_F(MonthWidgetCommands, PreparedMonthsOfTheWorkedTable) {
    const struct {
        const char* now;
        int64_t offset;
        const char* title;
        size_t rows;
        const char* first;
        const char* last;
        std::optional<int> today;
    } cases[] = {
        {"2026-02-10 09:30:00", 0, "FEB 2026", 5, "1", "7", 2},
        {"2026-02-10 09:30:00", 6, "AUG 2026", 6, "26", "5", std::nullopt},
        {"2026-02-10 09:30:00", 10, "DEC 2026", 5, "29", "2", std::nullopt},
        {"2026-03-31 09:30:00", -1, "FEB 2026", 5, "1", "7", std::nullopt},
        {"2026-01-31 09:30:00", 1, "FEB 2026", 5, "1", "7", std::nullopt},
    };
    for (const auto& c : cases) {
        test.setNow(c.now);
        appGroupDefaults().set("ZuvoLargeMonth33002MonthOffset", c.offset);
        auto month = pagingMonth();
        EXPECT_EQ(month.title, c.title) << c.now << " " << c.offset;
        EXPECT_EQ(month.weekdays.front().text, "Sun");
        ASSERT_EQ(month.cells.size(), c.rows * 7) << c.title;
        EXPECT_EQ(month.cells.front().first, c.first) << c.title;
        EXPECT_EQ(month.cells.back().first, c.last) << c.title;
        // Column 2 is Tuesday, counted from Sunday as 0. It is expected only for offset 0, when
        // the shown month contains today.
        EXPECT_EQ(todayColumn(month), c.today) << c.title;
    }
}

TEST_F(MonthWidgetCommands, PageSwitchesClampAndShowInTheNextTimeline) {
    // The offset is held within -600 to 600. A missing value counts as 0, so one step gives 1. The
    // largest 64-bit value checks that the step does not overflow before it is clamped.
    const struct {
        std::optional<int64_t> stored;
        const char* delta;
        int64_t offset;
    } cases[] = {
        {std::nullopt, "delta=1", 1},
        {int64_t{600}, "delta=1", 600},
        {std::numeric_limits<int64_t>::max(), "delta=1", 600},
        {int64_t{-600}, "delta=-1", -600},
    };
    for (const auto& c : cases) {
        if (c.stored) {
            appGroupDefaults().set("ZuvoLargeMonth33002MonthOffset", *c.stored);
        } else {
            // Removing the key keeps the case independent of what an earlier one stored.
            appGroupDefaults().remove("ZuvoLargeMonth33002MonthOffset");
        }
        auto output = performIntent("ZuvoLargeMonth33002SwitchIntent", {c.delta});
        // The reload is requested even when the clamp leaves the offset unchanged, as with 600 and
        // a step of 1.
        EXPECT_EQ(output.dump(), R"({"result":{},"error":null,"reloads":["ZuvoLargeMonthNew33002Widget"]})");
        EXPECT_EQ(appGroupDefaults().integer("ZuvoLargeMonth33002MonthOffset"), c.offset) << c.delta;
    }
    // The arrows of the next timeline carry the deltas; the next arrow shows the month after.
    appGroupDefaults().set("ZuvoLargeMonth33002MonthOffset", 0);
    auto output = widgetTimeline(ProviderRequest::timeline, "ZuvoLargeMonthNew33002Widget", {});
    std::vector<Json> arrows;
    buttons(output["entries"][0]["view"], "ZuvoLargeMonth33002SwitchIntent", arrows);
    ASSERT_EQ(arrows.size(), 2u);
    // In tree order the first arrow goes back and the second forward. From February one step
    // forward shows March, and the two steps back that follow lead to January.
    performIntent("ZuvoLargeMonth33002SwitchIntent", params(arrows[1]));
    EXPECT_EQ(pagingMonth().title, "MAR 2026");
    performIntent("ZuvoLargeMonth33002SwitchIntent", params(arrows[0]));
    performIntent("ZuvoLargeMonth33002SwitchIntent", params(arrows[0]));
    EXPECT_EQ(pagingMonth().title, "JAN 2026");
}

TEST_F(MonthWidgetCommands, ADayTapShowsInTheNextTimeline) {
    test.env().systemVersion = {18, 0};
    auto output = widgetTimeline(ProviderRequest::timeline, "ZuvoLargeMonthNew33001Widget", {});
    std::vector<Json> days;
    buttons(output["entries"][0]["view"], "MonthMediumTodayIntent", days);
    ASSERT_EQ(days.size(), 28u) << "February 2026 fills four weeks from Sunday";
    auto tap = std::find_if(days.begin(), days.end(), [](const Json& button) {
        return button["properties"]["parameters"]["dateTimeString"] == "2026/02/18";
    });
    ASSERT_NE(tap, days.end());
    // This widget's day tap asks for a reload without naming a kind, whereas the page switch names
    // its own.
    EXPECT_EQ(performIntent("MonthMediumTodayIntent", params(*tap)).dump(),
              R"({"result":{},"error":null,"reloads":[null]})");

    auto next = widgetTimeline(ProviderRequest::timeline, "ZuvoLargeMonthNew33001Widget", {});
    std::vector<std::string> shown;
    for (const auto& text : printedTexts(next)) shown.push_back(text.text);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
              (std::vector<std::string>{"2026-02", "18", "Wed"}));
    // The link has to carry the tapped day too, so that opening the widget leads to the 18th
    // rather than to today, the 10th.
    EXPECT_NE(next["entries"][0]["view"].dump().find("quillet://godetail32001O2026/02/18"), std::string::npos);
}

// The sample's month-33002 data: a weekly review on Fridays, the rent on the 1st, "Drink water" every two hours
// (one occurrence a day in the grid), a lunar 15th and a calendar concert.
TEST_F(MonthWidgetCommands, TheSamplesMarchShowsOnTheRightDaysOfThePagingGrid) {
    useSampleContainer(test);
    auto month = pagingMonth();
    EXPECT_EQ(month.title, "MAR 2026");
    ASSERT_EQ(month.cells.size(), 35u);  // Sunday 1 March to Saturday 4 April
    // Keys are cell indexes from 0, so March day d sits at d - 1 and April begins at 31. Cell 14
    // is Sunday the 15th, with three titles and a "+1" text; cells 5, 12, 19, 26 and 33 are the
    // Fridays.
    std::map<size_t, std::vector<std::string>> expected = {
        {0, {"Pay the rent"}},
        {2, {"Lantern offering"}},
        {5, {"Weekly review"}},
        {9, {"Call the dentist"}},
        {12, {"Weekly review"}},
        {14, {"Buy groceries", "Drink water", "Team stand-up", "+1"}},
        {15, {"Submit the expense report"}},
        {19, {"Project deadline", "Weekly review"}},
        {20, {"Concert"}},
        {26, {"Weekly review"}},
        {30, {"File the tax return"}},
        {31, {"Pay the rent", "Quarterly planning"}},
        {32, {"Lantern offering", "Renew the passport"}},
        {33, {"Weekly review"}},
    };
    for (size_t i = 0; i < month.cells.size(); ++i) {
        auto it = expected.find(i);
        // A cell missing from the map must be empty, so a task drawn on a wrong day fails there as
        // well.
        EXPECT_EQ(month.cells[i].second, it == expected.end() ? std::vector<std::string>{} : it->second)
            << "cell " << i << " (day " << month.cells[i].first << ")";
    }
}

}  // namespace
}  // namespace quillet::hosts
