/*
 * Pins down how the widget options behave at their edges: raw enum values, properties that are
 * absent or empty, archives, and the resolution results that carry a choice. The tests build
 * options in memory, set properties through the typed accessors and read them back, in two cases
 * through an archive round trip. Absence is checked as its own state throughout, distinct from an
 * empty text or a zero.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationEnumerations.h"
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicBackgroundType.h"
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicCategory.h"

namespace quillet {
namespace {

using Platform::Intents::fromRawValue;
using Platform::Intents::Number;
using Platform::Intents::ResolutionKind;

// The valid values are tested next to their neighbours: 3 is the last FontSize and 4 gives
// nothing, 2 is the last ListType and 3 gives nothing.
TEST(ConfigurationEnumerations, RawValuesOutsideTheCasesGiveNothing) {
    EXPECT_EQ(fromRawValue<FontSize>(3), FontSize::large);
    EXPECT_EQ(fromRawValue<FontSize>(0), FontSize::unspecified);
    EXPECT_EQ(fromRawValue<FontSize>(4), std::nullopt);
    EXPECT_EQ(fromRawValue<FontSize>(-1), std::nullopt);
    EXPECT_EQ(fromRawValue<ListType>(2), ListType::all);
    EXPECT_EQ(fromRawValue<ListType>(3), std::nullopt);
    // The low 32 bits of INT64_MIN are all zero, so narrowing it before the range check would turn
    // it into 0 instead of rejecting it.
    EXPECT_EQ(fromRawValue<ListType>(INT64_MIN), std::nullopt);
}

// The style values run one below the raw values, so the two must not be mixed: FontSize::large is
// raw 3 but style 2, and ListType::today is raw 1 but style "0". The list style is a text, the
// font style a number, and unspecified has neither.
TEST(ConfigurationEnumerations, StyleValuesOfTheChoices) {
    EXPECT_EQ(fontSizeType(FontSize::small), 0);
    EXPECT_EQ(fontSizeType(FontSize::medium), 1);
    EXPECT_EQ(fontSizeType(FontSize::large), 2);
    EXPECT_EQ(fontSizeType(FontSize::unspecified), std::nullopt);
    EXPECT_EQ(listType(ListType::today), "0");
    EXPECT_EQ(listType(ListType::all), "1");
    EXPECT_EQ(listType(ListType::unspecified), std::nullopt);
}

TEST(DynamicBackgroundType, NewOptionHasNoPropertiesAndArchivesWhatIsSet) {
    DynamicBackgroundType option("sunflower", "Sunflower", "sun flower");
    EXPECT_EQ(option.pronunciationHint(), "sun flower");
    // A property that was never set reads as absent, not as an empty text.
    for (auto value :
         {option.skinId(), option.chPrimary(), option.chText(), option.widgetBgColor(), option.widgetBgSmall(),
          option.widgetBgLagre(), option.widgetCustomBgImage(), option.widgetBgMedium()}) {
        EXPECT_EQ(value, std::nullopt);
    }
    EXPECT_EQ(option.isLight(), std::nullopt);
    EXPECT_FALSE(option.isLightSkin());

    option.setSkinId("sunflower");
    option.setChPrimary("#079D97");
    option.setChText("#031B38");
    option.setWidgetBgColor("#DBF2FB");
    option.setWidgetBgSmall("small");
    option.setWidgetBgLagre("large");
    option.setWidgetBgMedium("medium");
    option.setWidgetCustomBgImage("widget_sunflower_currentWidgetId_bgimage");
    option.setIsLight(Number(1));

    // Setting each property before archiving means one lost on the way through the archive breaks
    // the equality below.
    auto decoded = DynamicBackgroundType::initWithCoder(option.archive());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, option);
    EXPECT_EQ(decoded->widgetBgLagre(), "large");
    EXPECT_EQ(decoded->pronunciationHint(), "sun flower");

    option.setChText(std::nullopt);
    EXPECT_EQ(option.chText(), std::nullopt);
    // An identifier alone does not make a usable archive; decoding gives nothing rather than a
    // half-filled option.
    EXPECT_FALSE(DynamicBackgroundType::initWithCoder(nlohmann::ordered_json::parse(R"({"identifier":"x"})")));
}

TEST(DynamicBackgroundType, OnlyTheValueOneIsLight) {
    struct Case {
        std::optional<Number> isLight;
        bool light;
    };
    // The comparison is by numeric value, so true and 1.0 equal 1, while 1.5 is not cut down to 1
    // and 2 does not pass as merely non-zero.
    for (const auto& c :
         {Case{Number(1), true}, Case{Number(true), true}, Case{Number(1.0), true}, Case{Number(0), false},
          Case{Number(2), false}, Case{Number(1.5), false}, Case{std::nullopt, false}}) {
        DynamicBackgroundType option("blue", "Blue");
        option.setIsLight(c.isLight);
        EXPECT_EQ(option.isLightSkin(), c.light) << (c.isLight ? c.isLight->doubleValue() : -1);
    }
}

TEST(DynamicBackgroundType, CustomBackgroundImageTakesTheWidgetCode) {
    struct Case {
        std::optional<std::string> custom;
        const char* code;
        std::optional<std::string> expected;
    };
    // The name must hold both markers, matched by case: "Blush_currentWidgetId_bgimage" fails
    // because "WidgetId_" is not "widget_". A name with both markers but no token comes back
    // unchanged, and repeated tokens are each replaced.
    const Case cases[] = {
        {"widget_Blush_currentWidgetId_bgimage", "12001", "widget_Blush_12001_bgimage"},
        {"widget_Blush_currentWidgetId_bgimage", "33001", "widget_Blush_33001_bgimage"},
        {"widget_currentWidgetId_currentWidgetId_bgimage", "11001", "widget_11001_11001_bgimage"},
        {"widget_Blush_bgimage", "12002", "widget_Blush_bgimage"},
        {"widget_Blush_currentWidgetId_cover", "12001", std::nullopt},
        {"Blush_currentWidgetId_bgimage", "12001", std::nullopt},
        {std::nullopt, "12001", std::nullopt},
    };
    for (const auto& c : cases) {
        DynamicBackgroundType option("Blush", "Blush");
        option.setWidgetCustomBgImage(c.custom);
        EXPECT_EQ(option.customBackgroundImageName(c.code), c.expected) << c.custom.value_or("(absent)");
    }
    // With the token itself as the code, a search restarting at the replaced position would find
    // it again and never end. Here the token at 7 is replaced and the search resumes at 7 + 15 =
    // 22, past the inserted text.
    DynamicBackgroundType token("x", "x");
    token.setWidgetCustomBgImage("widget_currentWidgetId_bgimage");
    EXPECT_EQ(token.customBackgroundImageName("currentWidgetId"), "widget_currentWidgetId_bgimage")
        << "a code holding the token is put in once";
}

TEST(DynamicCategory, EmptyNameIsAllCategoriesAbsentIsNoChoice) {
    DynamicCategory all("-1", "All");
    all.setCategoryname("");
    DynamicCategory none("3", "Study");
    // The archive must keep the empty text as it is; if it came back absent, "all categories"
    // would turn into "no choice".
    auto decoded = DynamicCategory::initWithCoder(all.archive());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->categoryname(), "");
    EXPECT_EQ(none.categoryname(), std::nullopt);
}

TEST(ResolutionResults, TypedFormsHandTheirValuesToTheBase) {
    auto fontSize = FontSizeResolutionResult::successWithResolvedFontSize(FontSize::medium);
    EXPECT_EQ(fontSize.kind(), ResolutionKind::success);
    // The base result holds the raw value, so medium is 2 here, not its style value 1.
    EXPECT_EQ(fontSize.value(), 2);
    auto list = ListTypeResolutionResult::confirmationRequiredWithListTypeToConfirm(ListType::today);
    EXPECT_EQ(list.kind(), ResolutionKind::confirmationRequired);
    EXPECT_EQ(list.value(), 1);

    // An empty list keeps the disambiguation kind, and below a confirmation without an object
    // keeps its own kind; neither becomes a different result.
    auto empty = DynamicBackgroundTypeResolutionResult::disambiguationWithDynamicBackgroundTypesToDisambiguate({});
    EXPECT_EQ(empty.kind(), ResolutionKind::disambiguation);
    EXPECT_TRUE(empty.objects().empty());
    auto confirm = DynamicCategoryResolutionResult::confirmationRequiredWithDynamicCategoryToConfirm(std::nullopt);
    EXPECT_EQ(confirm.kind(), ResolutionKind::confirmationRequired);
    EXPECT_TRUE(confirm.objects().empty());

    DynamicCategory work("7", "Work");
    work.setCategoryname("Work");
    auto success = DynamicCategoryResolutionResult::successWithResolvedDynamicCategory(work);
    ASSERT_EQ(success.objects().size(), 1u);
    // The result stores plain objects. Building a DynamicCategory from one recovers the name
    // because the properties live in the base object.
    EXPECT_EQ(DynamicCategory(success.objects()[0]).categoryname(), "Work");
}

}  // namespace
}  // namespace quillet
