/*
 * Checks what IntentHandler answers for the configuration intents: which intents it handles, the
 * default skins and settings of their background requests, the category list read from the shared
 * JSON document, and the language of the texts. The list functions are static and read the
 * container and the current language at the time of the call, so a test writes its document or
 * sets its language first. The provide methods pass the same kind of lists to a completion, which
 * the last test expects to have run before they return.
 */
#include "QuilletIntents/IntentHandler.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletIntents/IntentsExtensionBundle.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

// A plain copy of an option, so that whole lists can be compared at once. The optional fields keep
// an absent value apart from an empty one: the first category has the name "", which is not equal
// to none.
struct Item {
    std::optional<std::string> identifier;
    std::string displayString;
    std::optional<std::string> categoryname;
    bool operator==(const Item&) const = default;
};

std::vector<Item> items(const IntentHandler::CategoryCollection& collection) {
    std::vector<Item> out;
    for (const auto& option : collection.allItems()) {
        out.push_back({option.identifier(), option.displayString(), option.categoryname()});
    }
    return out;
}

// Members are built in this order, so the environment and the console capture are in place before
// the handler is constructed, and they outlast it.
class IntentHandlerTest : public ::testing::Test {
protected:
    testing::TestEnvironment environment;
    Platform::Console::Capture console;  // the option documents are dumped to the console
    IntentHandler handler;
};

TEST_F(IntentHandlerTest, HandlesTheIntentsItsBundleDeclares) {
    EXPECT_EQ(IntentsExtensionBundle::principalClass(), "IntentHandler");
    const auto& supported = IntentsExtensionBundle::supportedIntents();
    // The two lists are compared by index, so their order must agree as well as their contents.
    // Stopping on a size mismatch keeps the loop from reading past the shorter list.
    ASSERT_EQ(supported.size(), IntentHandler::handledIntents().size());
    for (size_t i = 0; i < supported.size(); ++i) {
        const auto& handled = IntentHandler::handledIntents()[i];
        EXPECT_EQ(handled.typeName, supported[i]);
        // Each query the handler answers is for a parameter the intent declares.
        auto intent = makeConfigurationIntent(supported[i]);
        ASSERT_TRUE(intent) << supported[i];
        EXPECT_TRUE(intent->parameterDefinition("dynamicBackground")) << supported[i];
        // Holds in both directions: an intent with the category parameter must be marked for
        // category options, and one without it must not be.
        EXPECT_EQ(intent->parameterDefinition("dynamicCategory") != nullptr, handled.categoryOptions) << supported[i];
    }
    EXPECT_FALSE(IntentHandler::handledIntent("QuilletViewSmallIntent"));
}

TEST_F(IntentHandlerTest, DefaultListsAreSplitFromTheirLiterals) {
    using Ids = std::vector<std::string>;
    EXPECT_EQ(handler.defaultSkinIDString, (Ids{"Blossom", "night_travel", "FloralWhisper", "celebrate"}));
    EXPECT_EQ(handler.defaultSkinIDString11003,
              (Ids{"goldengate", "red", "sunflower", "yellowflower", "night_travel"}));
    EXPECT_EQ(handler.defaultSkinIDString41001, (Ids{"dark", "blue", "pink", "night_travel"}));
    EXPECT_EQ(handler.defaultSkinIDString33002, (Ids{"white", "sunflower", "blue", "Galaxy"}));

    auto request = handler.backgroundRequest(*IntentHandler::handledIntent("CustomNOConfigurationIntent"));
    EXPECT_EQ(request, handler.backgroundRequest(*IntentHandler::handledIntent("Custom23001ConfigurationIntent")));
    EXPECT_EQ(request.settingsKey, "23001_App");
    EXPECT_EQ(request.defaultSkinIDs, (Ids{"yellow", "yellowflower", "Galaxy", "night_travel"}));
    EXPECT_EQ(request.themeType4Mode, ThemeType4Mode::galaxyOnly());
    auto request12002 = handler.backgroundRequest(*IntentHandler::handledIntent("Custom12002ConfigurationIntent"));
    // This intent borrows another code for its pictures. In previewImageName the skin sky would
    // become widget_sky_11002_bgimage, not widget_sky_12002_bgimage.
    EXPECT_EQ(request12002.themeType4Mode, ThemeType4Mode::bgImageCode("11002"));
    EXPECT_TRUE(request12002.excludesGalaxy);
    EXPECT_FALSE(request12002.excludesWhite);
    EXPECT_TRUE(
        handler.backgroundRequest(*IntentHandler::handledIntent("Custom11003ConfigurationIntent")).excludesWhite);
}

TEST_F(IntentHandlerTest, WithoutACategoryDocumentOnlyAll) {
    // The entry for all tasks is present even with no document. Its identifier is the text -1 and
    // its category name is empty, not absent.
    EXPECT_EQ(items(IntentHandler::categoryOptions()), (std::vector<Item>{{"-1", "All Tasks", ""}}));
    auto collection = IntentHandler::categoryOptions();
    ASSERT_EQ(collection.sections().size(), 1u);
    EXPECT_EQ(collection.sections()[0].title, std::nullopt);
}

TEST_F(IntentHandlerTest, CategoriesWithIdAndNameInDocumentOrder) {
    environment.writeFile("widgetCategoryJson.json", R"({"widgetCategoryModelArr": [
        {"categoryId": 7, "categoryName": "Work"},
        {"categoryId": 8},
        {"categoryName": "No id"},
        {"categoryId": -1, "categoryName": "Minus one"},
        {"categoryId": 9, "categoryName": ""},
        {"categoryId": 7, "categoryName": "Work"},
        {"categoryId": "12", "categoryName": 5}
    ]})");
    // Of the seven rows, the one without a name and the one without an id are dropped, which
    // leaves five after the entry for all tasks. An empty name, a repeated row and the id -1 are
    // kept. The text "12" and the number 5 both come out as text, so either JSON type is accepted
    // for an id or a name.
    EXPECT_EQ(items(IntentHandler::categoryOptions()), (std::vector<Item>{
                                                           {"-1", "All Tasks", ""},
                                                           {"7", "Work", "Work"},
                                                           {"-1", "Minus one", "Minus one"},
                                                           {"9", "", ""},
                                                           {"7", "Work", "Work"},
                                                           {"12", "5", "5"},
                                                       }));
}

TEST_F(IntentHandlerTest, HandlerForAnIntentAppliesThePhoneAppsLanguage) {
    Custom11001ConfigurationIntent intent;
    appGroupDefaults().set("CurrentAppLanguageKey", "zh-Hans");
    // Asking for the handler returns the same object, and as a side effect takes over the language
    // stored in the app group. The static lists read that language afterwards, so this call has to
    // come first.
    EXPECT_EQ(&handler.handler(intent), &handler);
    EXPECT_EQ(items(IntentHandler::categoryOptions()).front().displayString, "全部任务");
    EXPECT_EQ(IntentHandler::backgroundOptions({.settingsKey = "x"}).sections()[0].title, "推荐背景");

    // The phone app changes its language while the extension runs; an empty or absent one changes nothing.
    appGroupDefaults().set("CurrentAppLanguageKey", "en");
    handler.handler(intent);
    EXPECT_EQ(items(IntentHandler::categoryOptions()).front().displayString, "All Tasks");
    for (auto stored : {std::optional<std::string>(""), std::optional<std::string>()}) {
        // The language was en after the step above. Setting it to zh-Hans directly, without
        // storing it, makes a wrong reset visible when the stored value is empty or absent.
        Platform::Localization::setCurrentLanguage("zh-Hans");
        if (stored) {
            appGroupDefaults().set("CurrentAppLanguageKey", *stored);
        } else {
            appGroupDefaults().remove("CurrentAppLanguageKey");
        }
        handler.handler(intent);
        EXPECT_EQ(Platform::Localization::currentLanguage(), "zh-Hans");
    }
}

TEST_F(IntentHandlerTest, QueriesAnswerOnceBeforeReturningWhateverTheIntentAndSearchTerm) {
    environment.writeFile("widgetCategoryJson.json",
                          R"({"widgetCategoryModelArr": [{"categoryId": 1, "categoryName": "Work"}]})");
    std::vector<std::vector<Item>> answers;
    // A failed ASSERT here leaves only the lambda, not the test. The count of answers checked
    // after the calls is what stops the test when a completion did not deliver a list.
    auto take = [&answers](std::optional<IntentHandler::CategoryCollection> collection,
                           std::optional<Platform::Error> error) {
        EXPECT_FALSE(error);
        ASSERT_TRUE(collection);
        answers.push_back(items(*collection));
    };
    Custom11001ConfigurationIntent custom11001;
    CustomNOConfigurationIntent customNO;
    custom11001.setDynamicCategory(DynamicCategory("1", "Work"));
    // The chosen category, the kind of intent and the search term vary between the three calls,
    // yet the answers must be equal. Even a term that matches nothing gets the full list: all
    // tasks and Work, two entries.
    handler.provideDynamicCategoryOptionsCollection(custom11001, std::nullopt, take);
    handler.provideDynamicCategoryOptionsCollection(customNO, "Wo", take);
    handler.provideDynamicCategoryOptionsCollection(custom11001, "nothing matches this", take);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(answers[0], answers[2]);
    EXPECT_EQ(answers[0].size(), 2u);

    // Counted, not just flagged, so that a completion called twice would fail. The check follows
    // the call directly, with no waiting.
    int backgroundAnswers = 0;
    handler.provideDynamicBackgroundOptionsCollection(
        Custom42003ConfigurationIntent(), "x",
        [&](std::optional<IntentHandler::BackgroundCollection> collection, std::optional<Platform::Error> error) {
            ++backgroundAnswers;
            EXPECT_FALSE(error);
            ASSERT_TRUE(collection);
            EXPECT_EQ(collection->sections().size(), 2u);
        });
    EXPECT_EQ(backgroundAnswers, 1);

    // Queries the handling protocols do not have.
    EXPECT_THROW(handler.provideDynamicCategoryOptionsCollection(Custom42003ConfigurationIntent(), std::nullopt, take),
                 std::invalid_argument);
    // The small view intent has no background query, so it is refused with an exception, and no
    // completion needs to be supplied.
    EXPECT_THROW(handler.provideDynamicBackgroundOptionsCollection(QuilletViewSmallIntent(), std::nullopt, {}),
                 std::invalid_argument);
    EXPECT_EQ(answers.size(), 3u);
}

}  // namespace
}  // namespace quillet
