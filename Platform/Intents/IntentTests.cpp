/*
 * Exercises the intent storage, its JSON form and the value types it relies on, using a small
 * intent with one parameter of each type. The intent tests set values directly or restore them
 * from literal JSON, then read them back by name. Separate tests pin down the number conversions
 * that the enumeration check depends on, the sectioning of collections and the user activity of
 * responses.
 */
#include "Platform/Intents/Intent.h"

#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>

#include "Platform/Intents/IntentResponse.h"
#include "Platform/Intents/ObjectCollection.h"

namespace quillet::Platform::Intents {
namespace {

// An intent class with one parameter of each type.
class SampleIntent : public Intent {
public:
    std::string typeName() const override { return "SampleIntent"; }
    std::span<const ParameterDefinition> parameterDefinitions() const override { return kDefinitions; }
    std::unique_ptr<Intent> clone() const override { return std::make_unique<SampleIntent>(*this); }

private:
    // Static storage keeps the span returned above valid after the call, even once the intent is
    // gone. The 3 makes size accept 0 to 3.
    static constexpr std::array<ParameterDefinition, 3> kDefinitions{{
        {"choice", ParameterType::object},
        {"size", ParameterType::enumeration, 3},
        {"flag", ParameterType::number},
    }};
};

// Carries one text and one number property, so a round trip has to handle both kinds.
Object sampleOption() {
    Object option("sunflower", "Sunflower");
    option.setTextProperty("skinId", "sunflower");
    option.setNumberProperty("isLight", Number(1));
    return option;
}

TEST(Intent, FreshIntentHasEveryParameterUnset) {
    SampleIntent intent;
    for (const char* name : {"choice", "size", "flag"}) EXPECT_FALSE(intent.value(name)) << name;
    EXPECT_EQ(intent.archive(), Archive::parse(R"({"intent":"SampleIntent","parameters":{}})"));
}

TEST(Intent, SetValueRefusesWhatTheParameterCannotHold) {
    SampleIntent intent;
    EXPECT_FALSE(intent.setValue("unknown", Number(1)));
    EXPECT_FALSE(intent.setValue("choice", Number(1)));
    EXPECT_FALSE(intent.setValue("flag", sampleOption()));
    // 4 and -1 lie just outside the two ends of 0 to 3, while 1.5 is inside the range but not
    // whole.
    EXPECT_FALSE(intent.setValue("size", Number(4)));
    EXPECT_FALSE(intent.setValue("size", Number(-1)));
    EXPECT_FALSE(intent.setValue("size", Number(1.5)));
    EXPECT_FALSE(intent.value("size"));

    EXPECT_TRUE(intent.setValue("size", Number(0)));
    EXPECT_TRUE(intent.value("size")) << "an enumeration set to 0 is set, not unset";
    EXPECT_TRUE(intent.setValue("size", std::nullopt));
    EXPECT_FALSE(intent.value("size"));
}

TEST(Intent, ArchiveAndCopyCarryEveryValue) {
    SampleIntent intent;
    intent.setValue("choice", sampleOption());
    intent.setValue("size", Number(2));
    // False is a set value, so it must appear in the archive and not be mistaken for an unset
    // flag.
    intent.setValue("flag", Number(false));

    SampleIntent decoded;
    // Going through text checks that the JSON types survive serialisation: size has to come back
    // as an integer or decodeValue would refuse it.
    ASSERT_TRUE(decoded.restore(Archive::parse(intent.archive().dump())));
    auto copy = intent.clone();
    for (const Intent* other : std::array<const Intent*, 2>{&decoded, copy.get()}) {
        EXPECT_EQ(other->objectValue("choice"), sampleOption());
        EXPECT_EQ(other->numberValue("size"), Number(2));
        EXPECT_EQ(other->numberValue("flag"), Number(false));
        EXPECT_EQ(other->archive(), intent.archive());
    }
}

TEST(Intent, RestoreRefusesOnlyANonObjectOrAnotherIntentType) {
    // The first three texts fail the object check; the last is an object but fails the type name
    // comparison.
    for (const char* text : {"[]", "3", "null", R"({"intent":"OtherIntent","parameters":{"size":1}})"}) {
        SampleIntent intent;
        intent.setValue("size", Number(1));
        EXPECT_FALSE(intent.restore(Archive::parse(text))) << text;
        EXPECT_EQ(intent.numberValue("size"), Number(1)) << "a refused archive changes nothing: " << text;
    }
    SampleIntent intent;
    // A name that is not text skips the comparison, so the parameters are still read.
    EXPECT_TRUE(intent.restore(Archive::parse(R"({"intent":7,"parameters":{"size":1}})")));
    EXPECT_EQ(intent.numberValue("size"), Number(1));
}

TEST(Intent, UnusableArchiveValuesLeaveParametersUnset) {
    struct Case {
        const char* archive;
        const char* why;
    };
    // Each archive is an object without a conflicting type name, so restore succeeds and only the
    // single values are dropped. For size, texts, null, 1.0 and true stop at the integer check in
    // decodeValue. 4, -1 and 18446744073709551615 are JSON integers, so they get past it and are
    // refused by canHold.
    const Case cases[] = {
        {R"({})", "no parameters"},
        {R"({"parameters":[1,2]})", "parameters not an object"},
        {R"({"parameters":{"unknown":1,"other":{"x":1}}})", "unknown keys"},
        {R"({"parameters":{"choice":"sunflower","size":"2","flag":"yes"}})", "texts for every type"},
        {R"({"parameters":{"choice":{"identifier":"x"},"size":null,"flag":null}})", "option without display string"},
        {R"({"parameters":{"choice":{"displayString":7},"size":4,"flag":[1]}})", "wrong display string, raw 4"},
        {R"({"parameters":{"size":-1,"flag":{}}})", "negative raw value"},
        {R"({"parameters":{"size":1.0}})", "enumeration as a real"},
        {R"({"parameters":{"size":true}})", "enumeration as a Boolean"},
        {R"({"parameters":{"size":18446744073709551615}})", "enumeration beyond 64 bits"},
    };
    for (const auto& c : cases) {
        SampleIntent intent;
        // No archive above holds a usable flag, so this earlier value would show up below if
        // restore failed to clear the storage.
        intent.setValue("flag", Number(1));
        ASSERT_TRUE(intent.restore(Archive::parse(c.archive))) << c.why;
        for (const char* name : {"choice", "size", "flag"}) EXPECT_FALSE(intent.value(name)) << c.why << ": " << name;
    }
}

TEST(Intent, RestoredOptionKeepsOnlyUsableFields) {
    SampleIntent intent;
    // The numeric identifier is dropped without rejecting the option, unlike a missing or non-text
    // display string, which makes the whole option unusable.
    ASSERT_TRUE(intent.restore(Archive::parse(R"({"parameters":{"choice":{
        "identifier": 12, "displayString": "Blue", "subtitle": "s",
        "properties": {"skinId": "blue", "isLight": true, "list": [1], "none": null, "size": 2.5}}}})")));
    auto option = intent.objectValue("choice");
    ASSERT_TRUE(option);
    EXPECT_EQ(option->identifier(), std::nullopt);
    EXPECT_EQ(option->displayString(), "Blue");
    EXPECT_EQ(option->subtitle(), "s");
    EXPECT_EQ(option->textProperty("skinId"), "blue");
    // A text property asked for as a number gives none; the two accessors do not convert.
    EXPECT_EQ(option->numberProperty("skinId"), std::nullopt);
    EXPECT_EQ(option->numberProperty("isLight"), Number(1));
    EXPECT_EQ(option->numberProperty("size"), Number(2.5));
    // The array and the null are dropped, leaving skinId, isLight and size.
    EXPECT_EQ(option->properties().size(), 3u);
}

TEST(Number, ComparesByValueAndConverts) {
    // Equality ignores whether a number came from a Boolean, an integer or a real. canHold needs
    // this when it compares a real such as 2.0 with its integer form.
    EXPECT_EQ(Number(true), Number(1));
    EXPECT_EQ(Number(2.0), Number(2));
    EXPECT_FALSE(Number(1.5) == Number(1));
    EXPECT_TRUE(Number(0.5).boolValue());
    EXPECT_FALSE(Number(int64_t{0}).boolValue());
    // Values beyond the 64-bit range stop at its limits, and fractions are cut towards zero, so
    // -2.9 gives -2 and not -3.
    EXPECT_EQ(Number(1e300).int64Value(), INT64_MAX);
    EXPECT_EQ(Number(-1e300).int64Value(), INT64_MIN);
    EXPECT_EQ(Number(-2.9).int64Value(), -2);

    // Although it equals 1, a number made from a Boolean is archived as a JSON Boolean.
    EXPECT_EQ(Number(true).archive(), Archive(true));
    // This value is above INT64_MAX, so it has to compare equal to the real and not wrap to a
    // negative integer.
    EXPECT_EQ(Number::fromArchive(Archive::parse("18446744073709551615")), Number(18446744073709551615.0));
    for (const char* text : {"\"1\"", "null", "[]", "{}"}) EXPECT_FALSE(Number::fromArchive(Archive::parse(text)));
}

TEST(ObjectCollection, PlainItemsMakeOneUntitledSection) {
    ObjectCollection<Object> plain({Object("1", "One"), Object("2", "Two")});
    ASSERT_EQ(plain.sections().size(), 1u);
    EXPECT_EQ(plain.sections()[0].title, std::nullopt);
    EXPECT_EQ(plain.allItems().size(), 2u);

    // Naming the vector type passes sections rather than plain items. The empty one adds nothing
    // to allItems, so two sections yield one item.
    ObjectCollection<Object> titled(
        std::vector<ObjectSection<Object>>{{"First", {}}, {"Second", {Object("3", "Three")}}});
    ASSERT_EQ(titled.sections().size(), 2u) << "an empty section stays";
    EXPECT_EQ(titled.sections()[1].title, "Second");
    ASSERT_EQ(titled.allItems().size(), 1u);
    EXPECT_EQ(titled.allItems()[0].identifier(), "3");
}

TEST(IntentResponse, RestoresTheUserActivityOnly) {
    IntentResponse response;
    response.setUserActivity(UserActivity{"com.marrowick.quillet.open"});
    IntentResponse decoded;
    ASSERT_TRUE(decoded.restore(response.archive()));
    EXPECT_EQ(decoded.userActivity(), response.userActivity());

    // The refusal returns before the reset, so decoded still holds its activity here. The next
    // restore then shows that a numeric activityType clears it.
    EXPECT_FALSE(decoded.restore(Archive::parse("[]")));
    ASSERT_TRUE(decoded.restore(Archive::parse(R"({"userActivity":{"activityType":3}})")));
    EXPECT_EQ(decoded.userActivity(), std::nullopt);
}

}  // namespace
}  // namespace quillet::Platform::Intents
