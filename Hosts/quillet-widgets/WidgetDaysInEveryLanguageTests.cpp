// The widgets that show days, on the bundled samples, in the app languages whose calendars and digits differ from
// English: they show the same tasks, mark the same day, tap the same days and link the same days as in English;
// only the words and digits of their other texts differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "Hosts/quillet-widgets/PerformCommand.h"
#include "Hosts/quillet-widgets/WidgetTimelineCommands.h"
#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "SourcePaths.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const char* const kOtherLanguages[] = {"zh-Hans", "ja", "ko", "th", "fa", "ar", "ar-SA", "he", "hi"};

const char* const kDayWidgets[] = {
    "ZuvoDateMedium12002Widget",
    "ZuvoMediumWeekNew22001Widget",
    "ZuvoLargeWeek23001Widget",
    "ZuvoMediumMonthNew32001Widget",
    "ZuvoLargeMonthNew33001Widget",
    "ZuvoLargeMonthNew33002Widget",
    "ZuvoTodayNext11004Widget",
    "ZuvoDailyInspiration42004Widget",
    "ZuvoWeekView22002Widget",
    "LockTodayWidget",
    "LockNextTaskWidget",
    "LockTaskNumberWidget",
    "LockAddTaskWidget",
};

// The day widgets whose days are buttons that select the day, with their intent.
const std::pair<const char*, const char*> kDaySelectingWidgets[] = {
    {"ZuvoMediumWeekNew22001Widget", "WeekMediumTodayIntent"},
    {"ZuvoLargeWeek23001Widget", "WeekMediumTodayIntent"},
    {"ZuvoMediumMonthNew32001Widget", "MonthMediumTodayIntent"},
    {"ZuvoLargeMonthNew33001Widget", "MonthMediumTodayIntent"},
};

void collectTitles(const Json& node, std::set<std::string>& titles) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "title" && value.is_string()) titles.insert(value.get<std::string>());
            collectTitles(value, titles);
        }
    } else if (node.is_array()) {
        for (const auto& element : node) collectTitles(element, titles);
    }
}

// The task titles of the sample's documents.
const std::set<std::string>& sampleTaskTitles() {
    static const std::set<std::string> titles = [] {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(QUILLET_SAMPLE_CONTAINER)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            collectTitles(Json::parse(in, nullptr, false), found);
        }
        return found;
    }();
    return titles;
}

// A printed view with every text that is not a task title emptied: what must not depend on the language.
Json languageFree(Json node) {
    if (node.value("kind", "") == "Text") {
        auto& text = node["properties"]["text"];
        if (text.is_string() && !sampleTaskTitles().count(text.get<std::string>())) text = "";
    }
    if (node.contains("children")) {
        for (auto& child : node["children"]) child = languageFree(child);
    }
    return node;
}

void collectButtons(const Json& node, const std::string& intent, std::vector<Json>& out) {
    if (node.value("kind", "") == "Button" && node["properties"]["intent"] == intent) out.push_back(node);
    for (const auto& child : node.value("children", Json::array())) collectButtons(child, intent, out);
}

class WidgetDaysInEveryLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.env().systemVersion = {18, 0};  // strip days from 17 and grid days from 18 are buttons
        test.setNow("2026-03-15 09:30:00");
    }

    // A fresh copy of the samples with the app language set.
    void useSamples(const std::string& language) {
        fs::remove_all(test.container());
        fs::copy(QUILLET_SAMPLE_CONTAINER, test.container(), fs::copy_options::recursive);
        resetAppGroupForTesting();
        appGroupDefaults().set("CurrentAppLanguageKey", language);
    }
    static Json timeline(const std::string& kind) {
        return widgetTimeline(ProviderRequest::timeline, kind, std::nullopt);
    }
    static Json views(const Json& output) {
        Json views = Json::array();
        for (const auto& entry : output["entries"]) views.push_back(languageFree(entry["view"]));
        return views;
    }
    // Every day widget's timeline, in order, on fresh samples.
    std::vector<Json> dayWidgets(const std::string& language) {
        useSamples(language);
        std::vector<Json> out;
        for (const char* kind : kDayWidgets) out.push_back(views(timeline(kind)));
        return out;
    }
    // The widget after a tap on the index-th day that its buttons carry (a day may have several), and the text the
    // tap stored.
    std::pair<Json, std::string> afterTap(const std::string& language, const std::string& kind,
                                          const std::string& intent, size_t index) {
        useSamples(language);
        std::vector<Json> buttons;
        collectButtons(timeline(kind)["entries"][0]["view"], intent, buttons);
        std::vector<std::string> days;
        for (const auto& button : buttons) {
            auto day = button["properties"]["parameters"]["dateTimeString"].get<std::string>();
            if (std::find(days.begin(), days.end(), day) == days.end()) days.push_back(day);
        }
        EXPECT_GT(days.size(), index) << kind << " " << language;
        if (days.size() <= index) return {};
        performIntent(intent, {"dateTimeString=" + days[index]});
        return {views(timeline(kind)), appGroupDefaults().string("dateTimeString").value_or("")};
    }

    testing::TestEnvironment test;
};

TEST_F(WidgetDaysInEveryLanguage, DayWidgetsShowTheSameTasksMarksAndLinksAsInEnglish) {
    const auto english = dayWidgets("en");
    for (const char* language : kOtherLanguages) {
        const auto other = dayWidgets(language);
        for (size_t i = 0; i < other.size(); ++i) {
            EXPECT_EQ(other[i], english[i]) << kDayWidgets[i] << " in " << language;
        }
    }
}

TEST_F(WidgetDaysInEveryLanguage, ATappedStripOrGridDayIsSelectedInTheNextRender) {
    for (const auto& [kind, intent] : kDaySelectingWidgets) {
        // Wednesday 18 March: the fourth strip day (the week starts on Sunday) and the grid's 18th day.
        const size_t index = std::string(intent) == "WeekMediumTodayIntent" ? 3 : 17;
        const auto [english, englishDay] = afterTap("en", kind, intent, index);
        EXPECT_EQ(englishDay, "2026/03/18") << kind;
        EXPECT_NE(english.dump().find("O2026/03/18"), std::string::npos) << kind << " links the tapped day";
        for (const char* language : kOtherLanguages) {
            const auto [other, day] = afterTap(language, kind, intent, index);
            EXPECT_EQ(day, englishDay) << kind << " in " << language;
            EXPECT_EQ(other, english) << kind << " in " << language;
        }
    }
}

// A selection an earlier version stored in the app language's calendar and digits still selects its day.
TEST_F(WidgetDaysInEveryLanguage, ASelectionStoredInTheAppLanguagesStyleStillReads) {
    const auto wednesday =
        Platform::DateFormat::parse("2026-03-18 00:00:00", "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "Europe/Berlin");
    ASSERT_TRUE(wednesday);
    auto selected = [&](const std::string& language, const std::string& stored) {
        useSamples(language);
        appGroupDefaults().set("dateTimeString", stored);
        appGroupDefaults().set("dateTimeStringSelectionDay", std::string("20260315"));
        std::vector<Json> out;
        for (const auto& [kind, intent] : kDaySelectingWidgets) out.push_back(views(timeline(kind)));
        return out;
    };
    const auto english = selected("en", "2026/03/18");
    for (const char* language : kOtherLanguages) {
        const auto stored = Platform::DateFormat::format(*wednesday, "yyyy/MM/dd", language, "Europe/Berlin",
                                                         Platform::Calendar::Identifier::ofLocale);
        const auto other = selected(language, stored);
        for (size_t i = 0; i < other.size(); ++i) {
            EXPECT_EQ(other[i], english[i]) << kDaySelectingWidgets[i].first << " in " << language << " " << stored;
        }
    }
}

// Without a usable summary projection the daily card shows the present day, not 1 January 1970.
TEST_F(WidgetDaysInEveryLanguage, DailyCardWithoutAProjectionShowsThePresentDay) {
    const std::optional<std::string> documents[] = {
        std::nullopt, "{\"schemaVersion\": 1, \"todayKey\": ", R"({"schemaVersion": 2, "todayKey": "20260101"})"};
    for (const auto& document : documents) {
        useSamples("en");
        fs::remove(test.container() / "widgetV394Projection.json");
        if (document) test.writeFile("widgetV394Projection.json", *document);
        std::vector<std::string> texts;
        std::function<void(const Json&)> collect = [&](const Json& node) {
            if (node.value("kind", "") == "Text") texts.push_back(node["properties"]["text"]);
            for (const auto& child : node.value("children", Json::array())) collect(child);
        };
        collect(timeline("ZuvoDailyInspiration42004Widget")["entries"][0]["view"]);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0], "15") << document.value_or("(none)");
        EXPECT_EQ(texts[1], "Sun, Mar") << document.value_or("(none)");
    }
}

}  // namespace
}  // namespace quillet::hosts
