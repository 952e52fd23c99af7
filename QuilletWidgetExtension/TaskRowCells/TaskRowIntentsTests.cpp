/*
 * Checks the row intents from registration to their effect on stored data. Each test walks the
 * same member list or picks from it, makes intents by name through one shared registry and
 * performs them in a test environment. Results are read back from the today document and from the
 * click log in the app group. The log grows with each finishing click, so a test that counts
 * clicks per member has to clear it between members.
 */
#include "QuilletWidgetExtension/TaskRowCells/TaskRowIntents.h"

#include <gtest/gtest.h>

#include <thread>

#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletionMetadata.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"

namespace quillet {
namespace {

namespace AppIntents = Platform::AppIntents;

constexpr int64_t kToday = 1773532800;    // 2026-03-15 00:00 UTC; the test clock is 10:00
constexpr int64_t kTask = 1773302400001;  // open, due today at 12:00
// 1773532800 + 43200 = 1773576000 in seconds, two hours after the test clock.
constexpr int64_t kDue = kToday + 12 * 3600;

// Pairs of type name and title. They differ for MediumTodayCaiSeHuaXianIntent and
// LargeTodayCaiSeHuaXianIntent, whose titles leave out "Today", so an intent is looked up by the
// first value, never by the second.
const std::pair<const char*, const char*> kMembers[] = {
    {"MediumTodayIntent", "MediumTodayIntent"},
    {"MediumIntent", "MediumIntent"},
    {"Large3001Intent", "Large3001Intent"},
    {"MediumCaiSeHuaXianIntent", "MediumCaiSeHuaXianIntent"},
    {"CaiSeHuaXianIntent", "CaiSeHuaXianIntent"},
    {"MediumTodayCaiSeHuaXianIntent", "MediumCaiSeHuaXianIntent"},
    {"LargeTodayCaiSeHuaXianIntent", "LargeCaiSeHuaXianIntent"},
    {"Large3001TodayIntent", "Large3001TodayIntent"},
    {"DateMediumIntent", "DateMediumIntent"},
    {"NewLockIntent", "NewLockIntent"},
    {"LargeCaiSeHuaXianIntent", "LargeCaiSeHuaXianIntent"},
    {"MyIntent", "MyIntent"},
    {"LockIntent", "LockIntent"},
};

AppIntents::IntentRegistry& registry() {
    // Built once, on the first call. C++ makes other threads wait while a local static is
    // initialised, which matters when two threads perform intents at the same time.
    static AppIntents::IntentRegistry shared = [] {
        AppIntents::IntentRegistry r;
        registerTaskRowIntents(r);
        return r;
    }();
    return shared;
}

// The name must be registered, because the made intent is used without a check. Errors thrown by
// perform pass through to the test.
AppIntents::IntentResult perform(const std::string& typeName, AppIntents::Parameters parameters) {
    return registry().make({typeName, std::move(parameters)})->perform();
}

std::vector<WidgetBuriedEvent> events() {
    return loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey);
}

TEST(TaskRowIntents, ThirteenMembersByNameWithTheirTitlesAndParameters) {
    testing::TestEnvironment environment;
    // The equal count, together with making each listed name below, shows that the registry holds
    // these names and no others.
    EXPECT_EQ(registry().typeNames().size(), std::size(kMembers));
    for (const auto& [typeName, title] : kMembers) {
        SCOPED_TRACE(typeName);
        auto intent = registry().make({typeName, {}});
        ASSERT_TRUE(intent);
        EXPECT_EQ(intent->typeName(), typeName);
        EXPECT_EQ(intent->title(), title);
        // The title is a localization key. Getting the key itself back would mean that it has no
        // text in that language.
        for (const char* language : {"en", "zh-Hans"}) {
            Platform::Localization::setCurrentLanguage(language);
            EXPECT_NE(Platform::Localization::localizedString(title), title) << language;
        }
        EXPECT_FALSE(intent->openAppWhenRun());
        auto described = intent->parameterDescriptions();
        ASSERT_EQ(described.size(), 2u);
        EXPECT_EQ(described[0].name, "taskCreateTime");
        EXPECT_EQ(described[0].title, "taskCreateTime");
        EXPECT_EQ(described[0].type, AppIntents::ParameterType::integer);
        EXPECT_EQ(described[1].name, "targetIsFinish");
        EXPECT_EQ(described[1].title, "targetIsFinish");
        EXPECT_EQ(described[1].type, AppIntents::ParameterType::boolean);
        // No default time; the state to set starts false.
        EXPECT_EQ(intent->parameters(), (AppIntents::Parameters{{"targetIsFinish", false}}));
        auto made = registry().make({typeName, {{"taskCreateTime", int64_t{7}}, {"targetIsFinish", true}}});
        EXPECT_EQ(made->parameters(),
                  (AppIntents::Parameters{{"taskCreateTime", int64_t{7}}, {"targetIsFinish", true}}));
        // Values of the wrong type are dropped, not converted: the string "7" leaves the time
        // unset, and the integer 1 leaves targetIsFinish at its default of false.
        auto mistyped =
            registry().make({typeName, {{"taskCreateTime", std::string("7")}, {"targetIsFinish", int64_t{1}}}});
        EXPECT_EQ(mistyped->parameters(), (AppIntents::Parameters{{"targetIsFinish", false}}));
    }
}

class TaskRowIntentPerform : public ::testing::Test {
protected:
    // Writes the same single open task to every widget document, so the task is there whichever
    // document an intent changes. The finishing test also calls this directly to start afresh for
    // each member.
    void SetUp() override {
        for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
            testing::writeTaskDocument(environment, name,
                                       testing::taskDocument({testing::taskRow(kTask, kDue, "Buy milk")}));
        }
    }
    bool finishedInTodayDocument() const {
        // False covers a missing document and an empty list as well as an open first task.
        auto document = testing::readTaskDocument(environment, kWidgetTodayTaskJsonFileName);
        return document && !document->widgetModelArr.empty() && document->widgetModelArr.front().isFinish;
    }
    testing::TestEnvironment environment;
};

TEST_F(TaskRowIntentPerform, FinishingRecordsOneClickThenCompletes) {
    for (const auto& [typeName, title] : kMembers) {
        SCOPED_TRACE(typeName);
        // The documents are rewritten and the log is cleared for each member; otherwise the click
        // of the member before would make the count 2.
        SetUp();
        appGroupDefaults().remove(kWidgetBuriedEventsKey);
        EXPECT_EQ(perform(typeName, {{"taskCreateTime", kTask}, {"targetIsFinish", true}}), AppIntents::IntentResult{});
        auto log = events();
        ASSERT_EQ(log.size(), 1u);
        // The event id is the test clock in seconds: 1773532800 + 36000 for 10:00 gives
        // 1773568800.
        EXPECT_EQ(log[0], (WidgetBuriedEvent{.eventId = 1773568800,
                                             .updateTime = 0,
                                             .eventName = "task_finish_click",
                                             .eventValue = std::nullopt,
                                             .status = 0,
                                             .skinId = ""}));
        EXPECT_TRUE(finishedInTodayDocument());

        // The log is not cleared before reopening, so a count that is still 1 shows that no click
        // was added.
        EXPECT_EQ(perform(typeName, {{"taskCreateTime", kTask}, {"targetIsFinish", false}}),
                  AppIntents::IntentResult{});
        EXPECT_EQ(events().size(), 1u) << "reopening records nothing";
        EXPECT_FALSE(finishedInTodayDocument());
    }
}

TEST_F(TaskRowIntentPerform, ConcurrentFinishesKeepBothEvents) {
    // The two threads use different intents and different task times. The time kTask + 1 is in no
    // document, yet its click must be logged too. If one thread overwrote the other's stored log,
    // only one event would be left.
    std::thread first([] { perform("MediumIntent", {{"taskCreateTime", kTask}, {"targetIsFinish", true}}); });
    std::thread second([] { perform("LockIntent", {{"taskCreateTime", kTask + 1}, {"targetIsFinish", true}}); });
    // Both threads must end before the log is read.
    first.join();
    second.join();
    EXPECT_EQ(events().size(), 2u);
}

// Without a task time the shared perform fails with its member's error, while the lock rows' perform, which never
// fails, returns the empty result; neither records a click or changes a document.
TEST_F(TaskRowIntentPerform, WithoutATaskTimeNothingIsRecordedOrChanged) {
    for (const auto& [typeName, title] : kMembers) {
        SCOPED_TRACE(typeName);
        // Copied into a std::string so that the comparisons below compare characters and not
        // pointers.
        const std::string name = typeName;
        if (name == "LockIntent" || name == "NewLockIntent") {
            EXPECT_EQ(perform(typeName, {{"targetIsFinish", true}}), AppIntents::IntentResult{});
        } else {
            try {
                perform(typeName, {{"targetIsFinish", true}});
                // Reached only when perform returns normally. It records a failure without
                // throwing, so the catch below cannot hide it.
                ADD_FAILURE() << "no error";
            } catch (const Platform::Error& error) {
                EXPECT_EQ(error.domain, name);
                EXPECT_EQ(error.code, 1);
            }
        }
    }
    // Checked after the loop, so it covers the performs of all the members together.
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(finishedInTodayDocument());
}

TEST(TaskRowIntentsOnAMac, AFailedCompletionIsAnErrorForEveryMemberLockRowsIncluded) {
    testing::TestEnvironment environment;
    // With the shared container gone the completion fails. In this setting the lock rows' perform
    // throws as well, although without a task time it returns an empty result.
    environment.env().isiOSAppOnMac = true;
    environment.removeSharedContainer();
    for (const auto& [typeName, title] : kMembers) {
        SCOPED_TRACE(typeName);
        try {
            perform(typeName, {{"taskCreateTime", kTask}, {"targetIsFinish", true}});
            ADD_FAILURE() << "no error";
        } catch (const Platform::Error& error) {
            EXPECT_EQ(error.domain, "ZVMacWidgetMutation");
            EXPECT_EQ(error.code, 1);
        }
    }
    // The log is never cleared in this test, so thirteen failed performs leave thirteen clicks.
    EXPECT_EQ(events().size(), std::size(kMembers)) << "the click is recorded before the completion";
}

}  // namespace
}  // namespace quillet
