#include "Platform/Foundation/Localization.h"

#include <gtest/gtest.h>

namespace quillet::Platform::Localization {
namespace {

TEST(LocalizationFormat, FillsTheConversionsInOrder) {
    struct Case {
        std::string pattern;
        std::vector<FormatArgument> arguments;
        std::string expected;
    };
    for (const auto& c : std::vector<Case>{
             {"%lld", {int64_t{4}}, "4"},
             {"%lld", {INT64_MIN}, "-9223372036854775808"},
             {"%@ · %@ of focus left", {"Work", "10:00"}, "Work · 10:00 of focus left"},
             {"You focused for %d minutes", {int64_t{25}}, "You focused for 25 minutes"},
             {"%ld%% done, %@", {int64_t{50}, "well"}, "50% done, well"},
             {"%@ and %@", {"one"}, "one and "},
             {"100% sure %s", {"x"}, "100% sure %s"},
             {"%", {}, "%"},
         }) {
        EXPECT_EQ(format(c.pattern, c.arguments), c.expected) << c.pattern;
    }
}

}  // namespace
}  // namespace quillet::Platform::Localization
