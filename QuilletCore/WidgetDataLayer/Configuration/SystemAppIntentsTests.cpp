/*
 * Exercises the declared intents the way the system reaches them: by type name through a registry,
 * then through the base interface. It checks titles, parameters and results, that performing the
 * empty action leaves files, and widget reload requests as they were, and that the target enum
 * maps exactly to its raw texts. The last test looks up the visible texts in two languages.
 */
#include "QuilletCore/WidgetDataLayer/Configuration/SystemAppIntents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unordered_set>

#include "Platform/Foundation/Localization.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

namespace AppIntents = Platform::AppIntents;

// Each call fills a fresh registry, so tests share no registrations; the returned intent is owned
// by the caller and outlives the registry.
std::unique_ptr<AppIntents::AppIntent> make(const std::string& typeName, AppIntents::Parameters parameters = {}) {
    AppIntents::IntentRegistry registry;
    registerSystemAppIntents(registry);
    return registry.make({typeName, std::move(parameters)});
}

TEST(SystemAppIntents, RegisteredByName) {
    AppIntents::IntentRegistry registry;
    registerSystemAppIntents(registry);
    // The names come back in alphabetical order, not in the order of registration, which starts
    // with OpenContainerAction.
    EXPECT_EQ(registry.typeNames(),
              (std::vector<std::string>{"LaunchAppIntent", "OpenContainerAction", "PerformAction"}));
}

TEST(SystemAppIntents, OpenContainerActionOpensASecureRootAddress) {
    auto intent = make("OpenContainerAction");
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->title(), "WidgetButton");
    auto url = intent->perform().openURL;
    ASSERT_TRUE(url);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    ASSERT_EQ(url->rfind("https://", 0), 0u);
    EXPECT_EQ(url->find_first_of("/?#", 8), std::string::npos) << "no path or query: " << *url;
    EXPECT_GT(url->size(), 8u);
}

TEST(SystemAppIntents, PerformActionChangesNothing) {
    testing::TestEnvironment environment;
    // A document and a setting are written first so that there is something an unwanted change
    // could touch.
    environment.writeFile("widgetTaskJson.json", "{}");
    appGroupDefaults().set("someKey", "value");
    // Modification times are recorded along with paths, so a file rewritten in place with the same
    // content can show up as a change too.
    auto listing = [&] {
        std::vector<std::pair<std::string, std::filesystem::file_time_type>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(environment.root())) {
            files.emplace_back(entry.path().string(), entry.last_write_time());
        }
        return files;
    };
    auto before = listing();
    // Reload requests are compared by count because the shared widget center may already hold
    // some.
    auto reloadsBefore = Platform::WidgetKit::WidgetCenter::shared().requests().size();

    auto intent = make("PerformAction");
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->title(), "Perform action");
    EXPECT_EQ(intent->perform(), AppIntents::IntentResult{});
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(Platform::WidgetKit::WidgetCenter::shared().requests().size(), reloadsBefore);
}

TEST(SystemAppIntents, LaunchAppIntentOpensTheAppWithItsTarget) {
    auto intent = make("LaunchAppIntent", {{"target", std::string("history")}});
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->title(), "Launch App");
    EXPECT_TRUE(intent->openAppWhenRun());
    EXPECT_TRUE(intent->isSystemIntent());
    EXPECT_EQ(intent->perform(), AppIntents::IntentResult{});
    // The invocation carries the target back as its raw text, matching what the intent was made
    // from.
    EXPECT_EQ(intent->invocation(),
              (AppIntents::IntentInvocation{"LaunchAppIntent", {{"target", std::string("history")}}}));

    // The three cases are no parameter, a text in the wrong case, and an integer where a text is
    // expected.
    for (const AppIntents::Parameters& parameters :
         {AppIntents::Parameters{}, AppIntents::Parameters{{"target", std::string("History")}},
          AppIntents::Parameters{{"target", int64_t{1}}}}) {
        auto other = make("LaunchAppIntent", parameters);
        EXPECT_TRUE(other->parameters().empty()) << "an unknown or missing target is no target";
    }

    auto descriptions = intent->parameterDescriptions();
    ASSERT_EQ(descriptions.size(), 1u);
    EXPECT_EQ(descriptions[0].name, "target");
    EXPECT_EQ(descriptions[0].title, "Target");
    EXPECT_EQ(descriptions[0].options,
              (std::vector<AppIntents::ParameterDescription::Option>{{"timer", "Timer"}, {"history", "History"}}));
}

TEST(LaunchAppEnum, RawValuesAreExact) {
    EXPECT_EQ(AppIntents::appEnumFromRawValue<LaunchAppEnum>("history"), LaunchAppEnum::history);
    EXPECT_EQ(AppIntents::appEnumFromRawValue<LaunchAppEnum>("timer"), LaunchAppEnum::timer);
    // Matching neither folds case nor trims: "timer " with its trailing space is rejected.
    for (const char* raw : {"History", "", "TIMER", "timer "}) {
        EXPECT_EQ(AppIntents::appEnumFromRawValue<LaunchAppEnum>(raw), std::nullopt) << raw;
    }
    // The cases come in the order of the definition's table, which is also the order of the
    // options offered for the parameter.
    EXPECT_EQ(AppIntents::allCases<LaunchAppEnum>(), (std::vector{LaunchAppEnum::timer, LaunchAppEnum::history}));
    EXPECT_EQ(AppIntents::rawValue(LaunchAppEnum::history), "history");
    EXPECT_EQ(AppIntents::displayText(LaunchAppEnum::timer), "Timer");
    std::unordered_set<LaunchAppEnum> set{LaunchAppEnum::timer, LaunchAppEnum::timer, LaunchAppEnum::history};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SystemAppIntents, TitlesAreTranslated) {
    testing::TestEnvironment environment;
    std::vector<std::string> keys{"WidgetButton",
                                  "Perform action",
                                  "Launch App",
                                  "Target",
                                  "Timer",
                                  "History",
                                  std::string(AppIntents::AppEnumDefinition<LaunchAppEnum>::typeDisplayText)};
    // The keys are the English texts themselves, so English gives each key back. A key lacking a
    // Chinese entry would show up in the second loop, where the result must differ.
    for (const auto& key : keys) EXPECT_EQ(Platform::Localization::localizedString(key, "QuilletCustom"), key);
    Platform::Localization::setCurrentLanguage("zh-Hans");
    for (const auto& key : keys) EXPECT_NE(Platform::Localization::localizedString(key, "QuilletCustom"), key);
    // The checks above do not stop the test on failure, so English is set again even after a
    // mismatch.
    Platform::Localization::setCurrentLanguage("en");
}

}  // namespace
}  // namespace quillet
