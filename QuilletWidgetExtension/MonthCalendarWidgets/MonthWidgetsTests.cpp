// The declarations, providers and entry views of the month widgets 32001, 33001 and 33002.
#include <gtest/gtest.h>

#include <limits>

#include "Platform/Foundation/Localization.h"
#include "Platform/UI/ViewQuery.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "Platform/WidgetKit/WidgetEntry.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerEventLog.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthCalendarIntents.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthGridCells.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthTestSupport.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33001View.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002View.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonthNew33001Widget.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonthNew33002Widget.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoMediumMonth32001View.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoMediumMonthNew32001Widget.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;
using Platform::WidgetKit::WidgetCenter;

// The picture names carry both size and skin, so "sky" yields "small_sky", "medium_sky" and
// "large_sky", and an expected name shows which size was picked. The identifier is separate from
// the skin so that a test can pass an option that has a skin but no identifier.
DynamicBackgroundType background(const std::optional<std::string>& identifier, const std::string& skin) {
    DynamicBackgroundType option(identifier, skin);
    option.setSkinId(skin);
    option.setChPrimary("#079D97");
    option.setChText("#031B38");
    option.setWidgetBgColor("#DBF2FB");
    option.setWidgetBgSmall("small_" + skin);
    option.setWidgetBgMedium("medium_" + skin);
    option.setWidgetBgLagre("large_" + skin);
    option.setIsLight(Platform::Intents::Number(int64_t{1}));
    return option;
}

// Reads the usage events back from the app group, in stored order, so a test can check both which
// widgets logged and in what sequence.
std::vector<std::string> eventNames() {
    std::vector<std::string> names;
    for (const auto& event : loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey)) {
        names.push_back(event.eventName);
    }
    return names;
}

// Fixes the zone, the clock and the first weekday for every test, because the selected day, the
// grid and the refresh time all depend on them. A test that needs another day calls setNow again.
class MonthWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.setNow("2026-03-15 09:30:00");
        // With this setting the grid of March 2026 starts on Sunday 1 March, so the cell at index
        // n shows day n + 1 of March.
        appGroupDefaults().set("currentFristWeekType", 1);
    }
    // Goes through the widget's declared configuration, so the provider under test is the one the
    // widget really hands out. The result is filled by the callback, which has to run before
    // getTimeline returns; otherwise the caller gets an empty timeline.
    template <typename Widget, typename Intent>
    WidgetKit::Timeline<WidgetKit::WidgetEntry> timeline(const Intent& intent) {
        WidgetKit::Timeline<WidgetKit::WidgetEntry> result;
        Widget().body().provider->getTimeline(intent, {}, [&](auto t) { result = std::move(t); });
        return result;
    }
    testing::TestEnvironment test;
};

TEST_F(MonthWidgets, DeclarationsShareTheirNameAndEachHasOneFamily) {
    const struct {
        WidgetKit::WidgetConfiguration configuration;
        const char* kind;
        const char* intent;
        WidgetKit::WidgetFamily family;
    } cases[] = {
        {ZuvoMediumMonthNew32001Widget().body(), "ZuvoMediumMonthNew32001Widget", "Custom32001ConfigurationIntent",
         WidgetKit::WidgetFamily::systemMedium},
        {ZuvoLargeMonthNew33001Widget().body(), "ZuvoLargeMonthNew33001Widget", "Custom33001ConfigurationIntent",
         WidgetKit::WidgetFamily::systemLarge},
        {ZuvoLargeMonthNew33002Widget().body(), "ZuvoLargeMonthNew33002Widget", "Custom33002ConfigurationIntent",
         WidgetKit::WidgetFamily::systemLarge},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.configuration.kind, c.kind);
        EXPECT_EQ(c.configuration.family, c.family);
        // The provider is dereferenced on the next line, so a missing one must end the test here.
        ASSERT_TRUE(c.configuration.provider);
        EXPECT_EQ(c.configuration.provider->intentType(), c.intent);
        EXPECT_EQ(c.configuration.configurationDisplayName, "Month calendar");
        EXPECT_EQ(c.configuration.description, "See and finish your tasks at a glance.");
        EXPECT_TRUE(c.configuration.contentMarginsDisabled);
    }
    // The version is changed before body() and placeholder() are called again, since the margin
    // flag and the container background are settled while the configuration and the entry are
    // built.
    test.env().systemVersion = {16, 0};
    EXPECT_FALSE(ZuvoLargeMonthNew33002Widget().body().contentMarginsDisabled);
    auto entry = ZuvoLargeMonthNew33002Widget().body().provider->placeholder({});
    EXPECT_FALSE(entry.view.modifier<UI::Modifiers::ContainerBackground>()) << "no container background on iOS 16";
}

TEST_F(MonthWidgets, SnapshotSelectsTodayAndIsMarkedAsPlaceholder) {
    auto& defaults = appGroupDefaults();
    defaults.set("dateTimeString", std::string("2026/03/20"));
    // The choice of 20 March is marked as made today, so a timeline would keep it. That makes the
    // check below meaningful: the snapshot replaces even a current choice with today.
    defaults.set("dateTimeStringSelectionDay", std::string("20260315"));
    ZuvoMediumMonthNew32001Provider provider;
    std::optional<ZuvoMediumMonthNew32001Entry> snapshot;
    provider.getSnapshot(Custom32001ConfigurationIntent(), {}, [&](auto entry) { snapshot = entry; });
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(snapshot->isPlaceholder);
    EXPECT_EQ(defaults.string("dateTimeString"), "2026/03/15");
    EXPECT_EQ(defaults.string("dateTimeStringSelectionDay"), "20260315");
    EXPECT_TRUE(eventNames().empty()) << "a snapshot appends no usage event";
    // The placeholder entry carries the same mark as the snapshot.
    EXPECT_TRUE(provider.placeholder({}).isPlaceholder);
}

TEST_F(MonthWidgets, TimelinesDropADayChosenEarlierAndAppendOneEventEach) {
    auto& defaults = appGroupDefaults();
    defaults.set("dateTimeString", std::string("2026/03/20"));
    // The clock stands at 15 March, so a choice made on the 14th is out of date and the timeline
    // has to remove it.
    defaults.set("dateTimeStringSelectionDay", std::string("20260314"));
    auto first = timeline<ZuvoMediumMonthNew32001Widget>(Custom32001ConfigurationIntent());
    // The key itself must be gone, not merely overwritten with another day.
    EXPECT_FALSE(defaults.object("dateTimeString"));
    ASSERT_EQ(first.entries.size(), 1u);
    // One entry is enough for the day; the next refresh is due at local midnight. In Berlin that
    // is 23:00 UTC on 15 March, so a midnight computed in UTC would fail here.
    EXPECT_EQ(first.policy.date->seconds(), testing::localTime("2026-03-16 00:00:00"));

    defaults.set("dateTimeString", std::string("2026/03/20"));
    // The same chosen day as before, now marked as made today. Only the marker differs from the
    // first half, so it alone decides whether the choice survives.
    defaults.set("dateTimeStringSelectionDay", std::string("20260315"));
    Custom33001ConfigurationIntent configured;
    configured.setDynamicBackground(background(std::string("sky"), "sky"));
    timeline<ZuvoLargeMonthNew33001Widget>(configured);
    timeline<ZuvoLargeMonthNew33001Widget>(Custom33001ConfigurationIntent());
    EXPECT_EQ(defaults.string("dateTimeString"), "2026/03/20") << "chosen today, it stays";
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"32001", "33001", "33001"}));
    // The events follow the order of the calls above: index 0 is the 32001 timeline, index 1 the
    // configured 33001 and index 2 the 33001 without a background.
    auto events = loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey);
    EXPECT_EQ(events[1].skinId, "sky");
    EXPECT_EQ(events[2].skinId, "");
    // The event id is the present time in seconds, which can be compared exactly because the clock
    // is fixed.
    EXPECT_EQ(events[1].eventId, test.env().now().seconds());
}

TEST_F(MonthWidgets, LargeEntryViewLinksTheWholeContentToTheSelectedDay) {
    appGroupDefaults().set("dateTimeString", std::string("2026/03/18"));
    // Marks the choice as made today; without it the timeline would drop 18 March and the link
    // would name another day.
    appGroupDefaults().set("dateTimeStringSelectionDay", std::string("20260315"));
    auto result = timeline<ZuvoLargeMonthNew33001Widget>(Custom33001ConfigurationIntent());
    auto tree = testing::resolveAt(result.entries[0].view, {329, 345});
    auto entryView = UI::findFirst(tree, UI::byViewType<ZuvoLargeMonthNew33001EntryView>());
    ASSERT_TRUE(entryView);
    auto link = testing::findView(*entryView, UI::byKind(UI::ViewKind::Link));
    // The link is the detail address followed by the selected day. The large widget uses the 32001
    // address too, so the code in it does not tell the two widgets apart.
    EXPECT_EQ(link.as<UI::LinkOptions>()->destination, "quillet://godetail32001O2026/03/18");
    auto month = UI::findFirst(link, UI::byViewType<ZuvoLargeMonth33001View>());
    ASSERT_TRUE(month);
    // The widget URL is the same address without a day, and the medium view below carries the
    // identical one.
    EXPECT_EQ(month->modifier<UI::Modifiers::WidgetURL>()->url, "quillet://godetail32001O");
    // The container background has to be the only modifier on the entry's outermost view.
    EXPECT_EQ(UI::modifierNames(UI::unwrapped(result.entries[0].view)),
              std::vector<std::string>{"containerBackground"});

    auto medium = testing::resolveAt(
        timeline<ZuvoMediumMonthNew32001Widget>(Custom32001ConfigurationIntent()).entries[0].view, {329, 155});
    auto mediumView = UI::findFirst(medium, UI::byViewType<ZuvoMediumMonth32001View>());
    ASSERT_TRUE(mediumView);
    EXPECT_EQ(mediumView->modifier<UI::Modifiers::WidgetURL>()->url, "quillet://godetail32001O");
}

// A tap on a day of a neighbouring month sends no day: the selection stays and the widgets still reload.
TEST_F(MonthWidgets, TappingANeighbouringMonthsDayKeepsTheSelection) {
    // Day numbers are buttons from iOS 18 on, so an earlier version would leave no intents to
    // find.
    test.env().systemVersion = {18, 0};
    appGroupDefaults().set("dateTimeString", std::string("2026/03/18"));
    auto tree = testing::resolveAt(ZuvoMediumMonthNew32001Widget().body().provider->placeholder({}).view, {329, 155});
    Platform::AppIntents::IntentRegistry registry;
    registerMonthCalendarIntents(registry);
    auto buttons = UI::findAll(tree, UI::byIntent("MonthMediumTodayIntent"));
    // Five full weeks: the 31 days of March and the first 4 of April. The last button therefore
    // belongs to the neighbouring month.
    ASSERT_EQ(buttons.size(), 35u);
    // Empties the queue first, so that the comparison below sees only the reload caused by this
    // tap.
    WidgetCenter::shared().takeRequests();
    registry.make(*buttons.back().as<Platform::AppIntents::IntentInvocation>())->perform();  // 4 April
    EXPECT_EQ(appGroupDefaults().string("dateTimeString"), "2026/03/18");
    // Exactly one default request is expected, although the tap changed no stored day.
    EXPECT_EQ(WidgetCenter::shared().takeRequests(), std::vector<WidgetCenter::ReloadRequest>{{}});
    // Index 20 is the 21st cell. This second tap shows that the same button type does store a day
    // when it carries one.
    registry.make(*buttons[20].as<Platform::AppIntents::IntentInvocation>())->perform();  // 21 March
    EXPECT_EQ(appGroupDefaults().string("dateTimeString"), "2026/03/21");
}

// The month label, the selected day's number and the 32001 day name the grid's month and the day of its marked
// cell in every app language: its words and digits, never its calendar (25 March 2026 is 5 Farvardin 1405).
TEST_F(MonthWidgets, HeadersNameTheGridsMonthAndTheMarkedDayInEveryLanguage) {
    // Today is the 25th while the chosen day is the 18th, so a header that named today instead of
    // the marked cell would fail.
    test.setNow("2026-03-25 09:30:00");
    const struct {
        const char* language;
        int64_t dateFormat;
        const char* month;   // 33001's month label
        const char* day;     // 33001's day number
        const char* medium;  // 32001's day, without its year
    } cases[] = {
        {"en", 0, "2026-03", "18", "(03/18)"},      {"fa", 0, "۲۰۲۶-۰۳", "۱۸", "(۰۳/۱۸)"},
        {"fa", 1, "۰۳-۲۰۲۶", "۱۸", "(۱۸/۰۳)"},      {"ar-SA", 0, "٢٠٢٦-٠٣", "١٨", "(٠٣/١٨)"},
        {"ar", 2, "٠٣-٢٠٢٦", "١٨", "(٠٣/١٨)"},      {"th", 0, "2026-03", "18", "(03/18)"},
        {"ja", 0, "2026-03", "18", "(03/18)"},      {"he", 1, "03-2026", "18", "(18/03)"},
        {"zh-Hans", 2, "03-2026", "18", "(03/18)"},
    };
    // Indexed by dateFormat: 0 is year first, 1 is day first and 2 is month first. All three
    // strings name 18 March 2026, so every case must mark the same cell.
    const char* const selected[] = {"2026/03/18", "18/03/2026", "03/18/2026"};
    Platform::AppIntents::IntentRegistry registry;
    registerMonthCalendarIntents(registry);
    for (const auto& c : cases) {
        const std::string label = std::string(c.language) + " " + std::to_string(c.dateFormat);
        // Language and date format must both be in place before the intent runs, because the day
        // is handed over as text in the current format and the views rendered afterwards read the
        // same settings.
        Platform::Localization::setCurrentLanguage(c.language);
        appGroupDefaults().set("currentDateFormat", c.dateFormat);
        registry.make({"MonthMediumTodayIntent", {{"dateTimeString", std::string(selected[c.dateFormat])}}})->perform();

        auto large = testing::resolveAt(
            timeline<ZuvoLargeMonthNew33001Widget>(Custom33001ConfigurationIntent()).entries.at(0).view, {329, 345});
        auto marked = UI::findFirst(large, UI::byViewType<TodayDateButton33001>());
        ASSERT_TRUE(marked) << label;
        // The cell keeps the digits "18" in every language; localised digits are expected in the
        // headers only.
        EXPECT_TRUE(UI::findFirst(*marked, UI::byText("18"))) << label;
        // The header has no type of its own to search for, so it is recognised by its frame of 88
        // by 100. A change to that size has to be made here as well.
        auto header = UI::findFirst(large, [](const UI::View& v) {
            return v.kind() == UI::ViewKind::VStack && UI::frameOf(v) == UI::Size{88, 100};
        });
        ASSERT_TRUE(header) << label;
        auto texts = UI::findAll(*header, UI::byKind(UI::ViewKind::Text));
        // Month label first, day number second; the third text is counted but its content is not
        // checked.
        ASSERT_EQ(texts.size(), 3u) << label;
        EXPECT_EQ(UI::textOf(texts[0]), c.month) << label;
        EXPECT_EQ(UI::textOf(texts[1]), c.day) << label;

        auto medium = testing::resolveAt(
            timeline<ZuvoMediumMonthNew32001Widget>(Custom32001ConfigurationIntent()).entries.at(0).view, {329, 155});
        marked = UI::findFirst(medium, UI::byViewType<TodayDateButton>());
        ASSERT_TRUE(marked) << label;
        EXPECT_TRUE(UI::findFirst(*marked, UI::byText("18"))) << label;
        const std::string day = c.medium;
        // Compares only the end of the text, by bytes, which also works for the multi-byte digits.
        // The text must be longer than the expected part, so a bare "(03/18)" with nothing before
        // it does not count.
        EXPECT_TRUE(UI::findFirst(medium, [&](const UI::View& v) {
            auto text = UI::textOf(v).value_or("");
            return text.size() > day.size() && text.compare(text.size() - day.size(), day.size(), day) == 0;
        })) << label;
    }
}

TEST_F(MonthWidgets, PresentMonthStylesFromTheStoredRowAndTheConfiguration) {
    ZVWidgetStyleModel stored;
    stored.widgetid = "32001";
    stored.skinId = "blue";
    stored.widgeSizeType = 2;
    stored.showCompletedTask = true;
    stored.fontSizeType = 2;
    stored.selTaskCategoryName = "Home";
    stored.widgetThemeBgImage = "stored";
    // Each case gets its own copy of the stored row with the size it needs, so no case can affect
    // the next one.
    auto row = [&](int64_t sizeType) {
        auto copy = std::make_shared<ZVWidgetStyleModel>(stored);
        copy->widgeSizeType = sizeType;
        return copy;
    };
    // Without a medium picture, a medium row is expected to fall back to the large one.
    auto noMedium = background(std::string("sky"), "sky");
    noMedium.setWidgetBgMedium(std::nullopt);
    // The name contains currentWidgetId, which is replaced by the widget's code: for "33001" it
    // becomes "widget_33001_bgimage".
    auto custom = background(std::string("blue"), "blue");
    custom.setWidgetCustomBgImage("widget_currentWidgetId_bgimage");
    // The name lacks the "_bgimage" ending, so it does not count as a custom picture and the large
    // skin picture is used.
    auto notCustom = background(std::string("blue"), "blue");
    notCustom.setWidgetCustomBgImage("widget_currentWidgetId");
    // With no stored row both widgets get the small picture. With a row of size 2, 32001 takes the
    // medium picture for "sky" but the large one for the row's own skin "blue", and 33001 takes
    // the large one. An option without an identifier leaves the stored picture in place.
    const struct {
        const char* code;
        std::shared_ptr<ZVWidgetStyleModel> row;
        std::optional<DynamicBackgroundType> background;
        std::optional<std::string> image;
    } cases[] = {
        {"32001", nullptr, background(std::string("sky"), "sky"), "small_sky"},
        {"33001", nullptr, background(std::string("sky"), "sky"), "small_sky"},
        {"32001", row(2), background(std::string("sky"), "sky"), "medium_sky"},
        {"32001", row(2), noMedium, "large_sky"},
        {"32001", row(2), background(std::string("blue"), "blue"), "large_blue"},
        {"33001", row(2), background(std::string("sky"), "sky"), "large_sky"},
        {"32001", row(3), custom, "widget_32001_bgimage"},
        {"33001", row(3), custom, "widget_33001_bgimage"},
        {"33001", row(3), notCustom, "large_blue"},
        {"32001", row(2), background(std::nullopt, "sky"), "stored"},
    };
    for (const auto& c : cases) {
        // The 32001 intent serves the 33001 cases too; the code passed as the last argument is
        // what tells the widgets apart.
        Custom32001ConfigurationIntent intent;
        intent.setDynamicBackground(c.background);
        auto style = makeCurrentMonthStyleModel(intent, c.row, c.code);
        EXPECT_EQ(style->widgetThemeBgImage, c.image) << c.code << " " << c.image.value_or("none");
    }

    // Completed tasks, font size and category.
    Custom33001ConfigurationIntent intent;
    // No background is set yet, so the skin and the completed-tasks flag come from the stored row.
    // The font size does not: the stored 2 turns into 0.
    auto style = makeCurrentMonthStyleModel(intent, row(3), "33001");
    EXPECT_TRUE(style->showCompletedTask) << "no background, no choice: the stored value";
    EXPECT_EQ(style->fontSizeType, 0) << "no font size choice is the small size";
    EXPECT_EQ(style->skinId, "blue");
    intent.setDynamicBackground(background(std::string("sky"), "sky"));
    style = makeCurrentMonthStyleModel(intent, row(3), "33001");
    // The stored value is true, so this shows that choosing a background stops the stored flag
    // from being used.
    EXPECT_FALSE(style->showCompletedTask) << "a background without a choice hides completed tasks";
    EXPECT_EQ(style->skinId, "sky");
    EXPECT_EQ(style->chPrimary, "#079D97");
    EXPECT_TRUE(style->isLight);
    // The background from the previous step is still set on the intent; an explicit 1 brings
    // completed tasks back.
    intent.setDynamicShowCompleted(Platform::Intents::Number(int64_t{1}));
    intent.setDynamicFontSize(FontSize::large);
    // The option has an identifier and a display text, but its category name is never set.
    DynamicCategory unnamed(std::string("c"), "c");
    intent.setDynamicCategory(unnamed);
    style = makeCurrentMonthStyleModel(intent, row(3), "33001");
    EXPECT_TRUE(style->showCompletedTask);
    EXPECT_EQ(style->fontSizeType, 2);
    EXPECT_EQ(style->selTaskCategoryName, "Home") << "a category without a name keeps the stored one";
    EXPECT_EQ(stored.skinId, "blue") << "the stored row is never changed";
}

TEST_F(MonthWidgets, PagingMonthStyleFromItsOwnDefaultRowOrTheStoredOne) {
    Custom33002ConfigurationIntent intent;
    // No row is stored for 33002 at this point, so all of the values below come from the
    // provider's own default.
    auto style = ZuvoLargeMonthNew33002Provider::makeStyleModel(intent);
    EXPECT_EQ(style->widgetid, "33002");
    EXPECT_EQ(style->widgeSizeType, 3);
    EXPECT_EQ(style->widgetCategoryId, 3);
    EXPECT_EQ(style->skinId, "white");
    EXPECT_EQ(style->widgetThemeBgImage, "");
    EXPECT_EQ(style->widgetBgColor, "#FFFFFF");
    EXPECT_EQ(style->chPrimary, "#0091FF");
    EXPECT_EQ(style->chText, "#000000");

    ZVWidgetStyleModel stored;
    stored.widgetid = "33002";
    stored.skinId = "dark";
    // Size 2 is stored on purpose, since the default row already has 3 and would not show that the
    // provider sets the size itself.
    stored.widgeSizeType = 2;
    stored.fontSizeType = 2;
    stored.showCompletedTask = true;
    testing::writeStyleRows(test, {stored});
    style = ZuvoLargeMonthNew33002Provider::makeStyleModel(intent);
    EXPECT_EQ(style->skinId, "dark");
    EXPECT_EQ(style->widgeSizeType, 3);
    // Unlike makeCurrentMonthStyleModel, which turns a missing choice into 0.
    EXPECT_EQ(style->fontSizeType, 2) << "no font size choice leaves the stored size";
    EXPECT_TRUE(style->showCompletedTask);

    auto scene = background(std::string("pinkScene1"), "pinkScene1");
    scene.setWidgetCustomBgImage("widget_pinkScene1_currentWidgetId_bgimage");
    intent.setDynamicBackground(scene);
    // An explicit 0 is a choice and overrides the stored true; a missing number would not express
    // that.
    intent.setDynamicShowCompleted(Platform::Intents::Number(int64_t{0}));
    intent.setDynamicFontSize(FontSize::medium);
    style = ZuvoLargeMonthNew33002Provider::makeStyleModel(intent);
    // The text currentWidgetId becomes 33001 here, although the widget's own code is 33002.
    EXPECT_EQ(style->widgetThemeBgImage, "widget_pinkScene1_33001_bgimage");
    EXPECT_EQ(style->skinId, "pinkScene1");
    EXPECT_FALSE(style->showCompletedTask);
    EXPECT_EQ(style->fontSizeType, 1);
    // Without the "_bgimage" ending the custom name is ignored and the skin's large picture is
    // used.
    scene.setWidgetCustomBgImage("widget_pinkScene1");
    intent.setDynamicBackground(scene);
    EXPECT_EQ(ZuvoLargeMonthNew33002Provider::makeStyleModel(intent)->widgetThemeBgImage, "large_pinkScene1");
}

TEST_F(MonthWidgets, PagingMonthEntriesShowTheStoredOffsetAndLogTheirTimeline) {
    // The clock stands in March 2026, so an offset of 5 months leads to August 2026.
    appGroupDefaults().set("ZuvoLargeMonth33002MonthOffset", 5);
    ZuvoLargeMonthNew33002Provider provider;
    auto placeholder = provider.placeholder({});
    EXPECT_FALSE(placeholder.isPlaceholder);
    EXPECT_EQ(placeholder.monthOffset, 5);
    EXPECT_EQ(placeholder.preparedData.monthTitle, "AUG 2026");
    // Today lies outside the month shown, so no weekday column is marked.
    EXPECT_FALSE(placeholder.preparedData.todayWeekColumn);
    EXPECT_TRUE(eventNames().empty());
    // An offset no calendar can reach (never written by the widget) shows the present month.
    for (int64_t offset : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
        appGroupDefaults().set("ZuvoLargeMonth33002MonthOffset", offset);
        auto far = provider.placeholder({});
        EXPECT_EQ(far.monthOffset, offset);
        EXPECT_EQ(far.preparedData.monthTitle, "MAR 2026");
    }

    // Resets the extreme value left by the loop, so that the timeline shows the present month
    // through a regular offset.
    appGroupDefaults().set("ZuvoLargeMonth33002MonthOffset", 0);
    auto result = timeline<ZuvoLargeMonthNew33002Widget>(Custom33002ConfigurationIntent());
    // The placeholders requested above logged nothing, so this single event comes from the
    // timeline.
    EXPECT_EQ(eventNames(), std::vector<std::string>{"33002"});
    auto tree = testing::resolveAt(result.entries[0].view, {329, 345});
    auto view = UI::findFirst(tree, UI::byViewType<ZuvoLargeMonth33002View>());
    ASSERT_TRUE(view);
    EXPECT_TRUE(UI::findFirst(*view, UI::byText("MAR 2026")));
    EXPECT_FALSE(appGroupDefaults().object("dateTimeString")) << "33002 never touches the selected day";
}

}  // namespace
}  // namespace quillet
