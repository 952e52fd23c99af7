/*
 * Checks the configuration intents from declaration to archive. Static assertions settle at
 * compile time which accessors a class has, and a table compares every registered class with its
 * expected parameter names. The value tests fill one intent, then read it back directly, from an
 * archive, from a copy and from a clone with the same helper. Further tests cover malformed
 * archives, the exact archive text and the response classes.
 */
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

namespace quillet {
namespace {

using Platform::Intents::Archive;
using Platform::Intents::Number;

// Gives false, not a compile error, when T lacks the accessor, because the call depends on the
// template parameter. The four checks below work the same way.
template <typename T>
constexpr bool hasDynamicList = requires(const T& intent) {
    intent.dynamicList();
};
template <typename T>
constexpr bool hasDynamicFontSize = requires(const T& intent) {
    intent.dynamicFontSize();
};
template <typename T>
constexpr bool hasDynamicCategory = requires(const T& intent) {
    intent.dynamicCategory();
};
template <typename T>
constexpr bool hasDynamicShowCompleted = requires(const T& intent) {
    intent.dynamicShowCompleted();
};
template <typename T>
constexpr bool hasDynamicShowDate = requires(const T& intent) {
    intent.dynamicShowDate();
};

// These are the six classes with the four-parameter set, where a dynamicList() would offer a
// choice the intent does not declare.
static_assert(!hasDynamicList<CustomNOConfigurationIntent> && !hasDynamicList<Custom22001ConfigurationIntent> &&
              !hasDynamicList<Custom23001ConfigurationIntent> && !hasDynamicList<Custom32001ConfigurationIntent> &&
              !hasDynamicList<Custom33001ConfigurationIntent> && !hasDynamicList<Custom33002ConfigurationIntent>);
// Positive cases guard against a check that gives false for every class, for example after an
// accessor is renamed.
static_assert(hasDynamicList<CustomConfigurationIntent> && hasDynamicFontSize<CustomNOConfigurationIntent>);
static_assert(!hasDynamicFontSize<Custom41001ConfigurationIntent> &&
              !hasDynamicCategory<Custom42003ConfigurationIntent>);
// The two number parameters are easily swapped since their types match, so both presence and
// absence are checked.
static_assert(hasDynamicShowDate<Custom42004ConfigurationIntent> &&
              !hasDynamicShowCompleted<Custom42004ConfigurationIntent>);

// The order matters: the vectors are compared element by element with the declared definitions.
const std::vector<std::string> kFive{"dynamicBackground", "dynamicFontSize", "dynamicList", "dynamicCategory",
                                     "dynamicShowCompleted"};
const std::vector<std::string> kFour{"dynamicBackground", "dynamicFontSize", "dynamicCategory", "dynamicShowCompleted"};

// Goes through the names the registry returns, so it covers the registry, the factory and the
// mixin lists together.
TEST(ConfigurationIntents, EveryClassDeclaresItsParametersInOrder) {
    const std::map<std::string, std::vector<std::string>> expected{
        {"CustomConfigurationIntent", kFive},
        {"Custom11001ConfigurationIntent", kFive},
        {"Custom11002ConfigurationIntent", kFive},
        {"Custom11003ConfigurationIntent", kFive},
        {"Custom12001ConfigurationIntent", kFive},
        {"Custom12002ConfigurationIntent", kFive},
        {"Custom13001ConfigurationIntent", kFive},
        {"CustomNOConfigurationIntent", kFour},
        {"Custom22001ConfigurationIntent", kFour},
        {"Custom23001ConfigurationIntent", kFour},
        {"Custom32001ConfigurationIntent", kFour},
        {"Custom33001ConfigurationIntent", kFour},
        {"Custom33002ConfigurationIntent", kFour},
        {"Custom11004ConfigurationIntent", {"dynamicBackground", "dynamicCategory"}},
        {"Custom22002ConfigurationIntent", {"dynamicBackground", "dynamicShowCompleted"}},
        {"Custom42004ConfigurationIntent", {"dynamicBackground", "dynamicShowDate"}},
        {"Custom41001ConfigurationIntent", {"dynamicBackground"}},
        {"Custom42003ConfigurationIntent", {"dynamicBackground"}},
        {"QuilletViewSmallIntent", {}},
        {"ConfigurationIntent", {}},
        {"LockTodayIntent", {}},
    };
    auto names = configurationIntentTypeNames();
    // The count catches an intent missing from the registry, which the loop alone would not
    // notice.
    ASSERT_EQ(names.size(), 21u);
    for (const auto& name : names) {
        auto intent = makeConfigurationIntent(name);
        ASSERT_TRUE(intent) << name;
        // Ties the registry's key to the object it creates, so an entry cannot build a different
        // class unnoticed.
        EXPECT_EQ(intent->typeName(), name);
        std::vector<std::string> declared;
        for (const auto& definition : intent->parameterDefinitions()) {
            declared.emplace_back(definition.name);
            // A new intent has no stored value for any parameter it declares, not even a 0 for the
            // enumerations.
            EXPECT_FALSE(intent->value(definition.name)) << name << " " << definition.name;
        }
        // at() throws for a name missing from the table, so a newly registered intent fails here
        // until it gets a row.
        EXPECT_EQ(declared, expected.at(name)) << name;
    }
    EXPECT_FALSE(makeConfigurationIntent("Custom99999ConfigurationIntent"));
}

// Objects and numbers read as nullopt when unset, enumerations as unspecified.
TEST(ConfigurationIntents, FreshIntentReadsTheUnsetValues) {
    Custom12001ConfigurationIntent list;
    EXPECT_EQ(list.dynamicBackground(), std::nullopt);
    EXPECT_EQ(list.dynamicCategory(), std::nullopt);
    EXPECT_EQ(list.dynamicShowCompleted(), std::nullopt);
    EXPECT_EQ(list.dynamicFontSize(), FontSize::unspecified);
    EXPECT_EQ(list.dynamicList(), ListType::unspecified);
    EXPECT_EQ(Custom42004ConfigurationIntent().dynamicShowDate(), std::nullopt);
}

// Sets all five parameters of the class, so expectConfiguredValues() can tell a lost value from an
// unset one. The two functions must be changed together.
Custom12001ConfigurationIntent configuredIntent() {
    DynamicBackgroundType background("sunflower", "Sunflower");
    background.setSkinId("sunflower");
    background.setWidgetBgMedium("skin_widget_medium_sunflower");
    background.setIsLight(Number(1));
    DynamicCategory category("7", "Work");
    category.setCategoryname("Work");

    Custom12001ConfigurationIntent intent;
    intent.setDynamicBackground(background);
    intent.setDynamicCategory(category);
    intent.setDynamicFontSize(FontSize::large);
    intent.setDynamicList(ListType::all);
    // A stored false, chosen because it is easily confused with an absent value.
    intent.setDynamicShowCompleted(Number(false));
    return intent;
}

// An ASSERT that fails here leaves this helper but not the calling test, which goes on with its
// next step.
void expectConfiguredValues(const Custom12001ConfigurationIntent& intent) {
    auto background = intent.dynamicBackground();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->identifier(), "sunflower");
    EXPECT_EQ(background->displayString(), "Sunflower");
    EXPECT_EQ(background->skinId(), "sunflower");
    EXPECT_EQ(background->widgetBgMedium(), "skin_widget_medium_sunflower");
    // configuredIntent() does not set this property, so it must stay absent through archiving and
    // copying.
    EXPECT_EQ(background->widgetBgSmall(), std::nullopt);
    EXPECT_TRUE(background->isLightSkin());
    ASSERT_TRUE(intent.dynamicCategory());
    EXPECT_EQ(intent.dynamicCategory()->categoryname(), "Work");
    EXPECT_EQ(intent.dynamicFontSize(), FontSize::large);
    EXPECT_EQ(intent.dynamicList(), ListType::all);
    // First present, then false: the pair shows that false was kept and not dropped as empty.
    ASSERT_TRUE(intent.dynamicShowCompleted());
    EXPECT_FALSE(intent.dynamicShowCompleted()->boolValue());
}

TEST(ConfigurationIntents, ArchivedCopiedAndDecodedIntentsReadTheSameValues) {
    auto intent = configuredIntent();
    expectConfiguredValues(intent);

    // Goes through text and back, so the values must survive being written out and parsed, not
    // just being held in an archive object.
    auto decoded = Custom12001ConfigurationIntent::initWithCoder(Archive::parse(intent.archive().dump()));
    ASSERT_TRUE(decoded);
    expectConfiguredValues(*decoded);

    auto copy = intent;
    expectConfiguredValues(copy);
    auto cloned = intent.clone();
    // clone() returns the base type, which has no typed accessors, so the archives are compared
    // instead.
    EXPECT_EQ(cloned->archive(), intent.archive());

    intent.setDynamicBackground(std::nullopt);
    EXPECT_TRUE(copy.dynamicBackground()) << "a copy does not share the original's storage";
}

// Damage inside an archive costs the affected parameters but not the intent; a wrong root or a
// wrong type name refuses the whole archive.
TEST(ConfigurationIntents, BadArchivesGiveUnsetParametersNeverAFailure) {
    // In turn: no parameters at all; enumeration numbers outside their range and text for a
    // number; text and an array where objects belong; and names this class does not declare. The
    // last three have no type name either and are still accepted.
    for (const char* text : {
             R"({"intent":"Custom12001ConfigurationIntent"})",
             R"({"parameters":{"dynamicFontSize":9,"dynamicList":-1,"dynamicShowCompleted":"1"}})",
             R"({"parameters":{"dynamicBackground":"sunflower","dynamicCategory":[],"dynamicList":"2"}})",
             R"({"parameters":{"dynamicShowDate":1,"colour":"red"},"extra":{"a":[1,2]}})",
         }) {
        auto intent = Custom12001ConfigurationIntent::initWithCoder(Archive::parse(text));
        ASSERT_TRUE(intent) << text;
        for (const auto& definition : intent->parameterDefinitions()) {
            // The unusable values are not stored at all, so the accessors below return unspecified
            // because nothing is there.
            EXPECT_FALSE(intent->value(definition.name)) << text << " " << definition.name;
        }
        EXPECT_EQ(intent->dynamicFontSize(), FontSize::unspecified);
        EXPECT_EQ(intent->dynamicList(), ListType::unspecified);
    }
    // An archive whose root is an array is refused.
    EXPECT_FALSE(Custom12001ConfigurationIntent::initWithCoder(Archive::parse("[1]")));
    // The parameters are well formed but the type name is that of another class, so decoding gives
    // none.
    EXPECT_FALSE(Custom12001ConfigurationIntent::initWithCoder(
        Archive::parse(R"({"intent":"Custom13001ConfigurationIntent","parameters":{}})")));
}

// Compares the whole text, so a change in key names, key order or number form shows up here, as it
// would for archives already stored.
TEST(ConfigurationIntents, ArchiveFormIsStable) {
    Custom42004ConfigurationIntent intent;
    DynamicBackgroundType background("blue", "Blue");
    background.setChPrimary("#0091FF");
    background.setIsLight(Number(1));
    intent.setDynamicBackground(background);
    intent.setDynamicShowDate(Number(true));
    // isLight was set from 1 and dynamicShowDate from true, and each is written in the form it was
    // given. Properties that were not set leave no key.
    EXPECT_EQ(intent.archive().dump(),
              R"({"intent":"Custom42004ConfigurationIntent","parameters":{"dynamicBackground":{"identifier":"blue",)"
              R"("displayString":"Blue","properties":{"chPrimary":"#0091FF","isLight":1}},"dynamicShowDate":true}})");
}

// Uses one response class; the others come from the same macro and differ in name only.
TEST(ConfigurationIntentResponses, CodesAndConstruction) {
    using Code = Custom12001ConfigurationIntentResponseCode;
    EXPECT_EQ(Custom12001ConfigurationIntentResponse().code(), Code::unspecified);

    Custom12001ConfigurationIntentResponse response(Code::success, std::nullopt);
    EXPECT_EQ(Platform::Intents::rawValue(response.code()), 4);
    EXPECT_EQ(response.userActivity(), std::nullopt);
    response.setCode(Code::failure);
    EXPECT_EQ(response.code(), Code::failure);

    // The accepted range is 0 to maxRawValue, which is 6; the values just outside it, 7 and -1,
    // give nullopt.
    EXPECT_EQ(Platform::Intents::fromRawValue<Code>(0), Code::unspecified);
    EXPECT_EQ(Platform::Intents::fromRawValue<Code>(6), Code::failureRequiringAppLaunch);
    EXPECT_EQ(Platform::Intents::fromRawValue<Code>(7), std::nullopt);
    EXPECT_EQ(Platform::Intents::fromRawValue<Code>(-1), std::nullopt);

    Custom12001ConfigurationIntentResponse withActivity(Code::continueInApp, Platform::Intents::UserActivity{"open"});
    auto decoded = Custom12001ConfigurationIntentResponse::initWithCoder(withActivity.archive());
    ASSERT_TRUE(decoded);
    // The code does not survive the round trip: continueInApp went in and unspecified comes out,
    // while the user activity is kept. A receiver cannot rely on a decoded response for its code.
    EXPECT_EQ(decoded->code(), Code::unspecified);
    EXPECT_EQ(decoded->userActivity(), withActivity.userActivity());
    // A response archive that is plain text is refused, like an intent archive with the wrong
    // root.
    EXPECT_FALSE(Custom12001ConfigurationIntentResponse::initWithCoder(Archive("text")));
}

}  // namespace
}  // namespace quillet
