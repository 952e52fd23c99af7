/*
 * Checks pattern filling against a table of cases, and the startup check of the resource directory
 * against a directory built up step by step. The second test starts with no directory, adds what
 * the previous refusal named, and expects the next refusal until nothing is missing, so its steps
 * depend on their order.
 */
#include "Platform/Foundation/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/TestEnvironment.h"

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

// A resource directory that is missing or lacks a language's default table is refused in words that name it:
// otherwise every text would show as its key.
TEST(LocalizationTables, AResourceDirectoryWithoutTheTablesIsRefusedByName) {
    testing::TestEnvironment test;
    // Runs before the resource directory is replaced below, so it checks the one the test
    // environment starts with.
    EXPECT_NO_THROW(requireTables()) << "the source tree's resources";

    const auto resources = test.root() / "resources";
    const auto writeTable = [&](const std::string& language) {
        std::filesystem::create_directories(resources / "Localization" / language);
        std::ofstream(resources / "Localization" / language / "Localizable.json") << "{}";
    };
    // Gives the error's text, or an empty string when nothing was thrown, so one helper serves
    // both outcomes.
    const auto refusal = [&]() -> std::string {
        try {
            requireTables();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    };
    test.env().resourceDirectory = resources;
    EXPECT_NE(refusal().find(resources.string() + " is missing"), std::string::npos) << refusal();
    // Creating a subfolder makes the resource directory exist, which moves the refusal on from the
    // directory to the first table, "en".
    std::filesystem::create_directories(resources / "Assets");
    EXPECT_NE(refusal().find(resources.string() + " lacks the localisation table Localization/en/Localizable.json"),
              std::string::npos)
        << refusal();
    writeTable("en");
    EXPECT_NE(refusal().find("Localization/zh-Hans/Localizable.json"), std::string::npos) << refusal();
    writeTable("zh-Hans");
    EXPECT_EQ(refusal(), "");

    // An empty path is refused as missing before any file is looked for.
    test.env().resourceDirectory.clear();
    EXPECT_NE(refusal().find("is missing"), std::string::npos) << refusal();
}

}  // namespace
}  // namespace quillet::Platform::Localization
