/*
 * Checks the container file helpers against real files in a test container. Names are tested as
 * exact strings, so a change in the cleaning rules shows up here as a change of file name. The
 * reader tests write a document, read it back, then alter one thing at a time, such as a key, a
 * version, the size or the last byte, and expect none. A second fixture fixes the arguments of the
 * render projection reader so that its tests differ only in file content and limit.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/Files.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Files.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Types.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002ProjectionModel.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

namespace JSON = Platform::JSON;

class WidgetManagerMonth33002Files : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test gets its own
    // environment.
    testing::TestEnvironment test;
};

TEST_F(WidgetManagerMonth33002Files, NamesReplaceSeparatorsAndStayInTheContainer) {
    // The first part keeps its colon and space and loses only "/". In the second part the ":" and
    // the space after it each become "_", hence the double underscore.
    EXPECT_EQ(WidgetManager::month33002ProjectionFileName("2026/03 01:x_y", "1_Home/Work: A"),
              "widgetMonth33002Projection_2026_03 01:x_y_1_Home_Work__A.json");
    EXPECT_EQ(WidgetManager::month33002RenderProjectionFileName("20260301_20260405", "all"),
              "widgetMonth33002RenderProjection_20260301_20260405_all.json");
    EXPECT_EQ(WidgetManager::month33002SummaryFileName("r", "0_"), "widgetMonth33002Summary_r_0_.json");
    EXPECT_EQ(WidgetManager::month33002FinalMonthFileName("2026:03", "0_a b", "gen/1"),
              "widgetMonth33002FinalMonth_2026:03_0_a_b_gen_1.json");
    // Anything else that would not be a single path component names no file.
    EXPECT_FALSE(WidgetManager::month33002SummaryFileName("r", "0_..\\..\\x"));
    EXPECT_FALSE(WidgetManager::month33002FinalMonthFileName("202603", std::string("0_a\nb"), "g"));
    // The explicit length 5 keeps the NUL byte inside the string; without it the literal would end
    // at "0_a" and make a valid name.
    EXPECT_FALSE(WidgetManager::month33002FinalMonthFileName("202603", std::string("0_a\0b", 5), "g"));
    EXPECT_FALSE(WidgetManager::writeContainerText(std::string("x"), "../escape.json"));
    EXPECT_FALSE(WidgetManager::readContainerText("../escape.json", 100));
}

TEST_F(WidgetManagerMonth33002Files, ReadsAreCappedAndTextMustBeUTF8) {
    test.writeFile("exact.json", std::string(80000, ' '));
    test.writeFile("over.json", std::string(80001, ' '));
    // E9 is "é" in Latin-1, but in UTF-8 it opens a three-byte sequence, so followed by a quote it
    // is invalid.
    test.writeFile("latin1.json", "\"caf\xE9\"");
    EXPECT_TRUE(WidgetManager::readContainerText("exact.json", 80000));
    EXPECT_FALSE(WidgetManager::readContainerText("over.json", 80000));
    EXPECT_FALSE(WidgetManager::readContainerText("latin1.json", 80000));
    EXPECT_FALSE(WidgetManager::readContainerText("missing.json", 80000));

    EXPECT_FALSE(WidgetManager::writeContainerText(std::nullopt, "none.json"));
    EXPECT_FALSE(std::filesystem::exists(test.container() / "none.json"));
    EXPECT_TRUE(WidgetManager::writeContainerText(std::string("{}"), "written.json"));
    EXPECT_EQ(WidgetManager::readContainerText("written.json", 10), "{}");
}

TEST_F(WidgetManagerMonth33002Files, FinalMonthMustMatchWhatWasAskedFor) {
    test.writeFile("widgetMonth33002FinalManifest.json", R"({"v":1,"g":"g2","p":"g1","m":[],"s":[],"u":1,"l":2})");
    auto manifest = WidgetManager::readMonth33002FinalManifest();
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->activeGeneration, "g2");

    ZVWidgetMonth33002FinalMonth month{.schemaVersion = 1, .generation = "g2", .monthKey = "202603", .styleKey = "all"};
    // The name must be spelled just as the name builder makes it from month, style and generation,
    // or the reader would not find the file.
    test.writeFile("widgetMonth33002FinalMonth_202603_all_g2.json", JSON::encodeString(month));
    EXPECT_TRUE(WidgetManager::readMonth33002FinalMonth("202603", "all", "g2"));
    // No file exists under the g1 name, so this fails at the read, before the content is compared.
    EXPECT_FALSE(WidgetManager::readMonth33002FinalMonth("202603", "all", "g1"));

    month.styleKey = "0_";  // a file whose content names another style is not used
    test.writeFile("widgetMonth33002FinalMonth_202603_all_g2.json", JSON::encodeString(month));
    // Here the file is found and decodes; the stored style "0_" against the requested "all" is
    // what refuses it.
    EXPECT_FALSE(WidgetManager::readMonth33002FinalMonth("202603", "all", "g2"));

    // Differs from the first manifest only by the absent "p", so that field is required for
    // decoding.
    test.writeFile("widgetMonth33002FinalManifest.json", R"({"v":1,"g":"g2","m":[],"s":[],"u":1,"l":2})");
    EXPECT_FALSE(WidgetManager::readMonth33002FinalManifest());
}

class RenderProjectionReader : public WidgetManagerMonth33002Files {
protected:
    // Documents in the tests below must carry range "R", style "all" and versions 5 and 6 to be
    // served.
    std::optional<WidgetManager::Month33002RenderDayMap> read(uint64_t limit = 80000) {
        return WidgetManager::readMonth33002RenderProjection("p.json", limit, "R", "all", 5, 6);
    }
};

TEST_F(RenderProjectionReader, ChecksVersionsAndKeysAndTrimsDays) {
    // The stored total is deliberately lower than the five tasks added below, and each task claims
    // a day total of 9; the reader has to replace both with 5.
    ZVWidgetMonth33002RenderDay busy{.dayKey = "20260315", .totalCount = 2};
    for (int i = 0; i < 5; ++i) {
        busy.tasks.push_back({.title = std::string(40, char('a' + i)), .triggerTime = 100 + i, .dayTotalCount = 9});
    }
    Month33002RenderProjectionEnvelope envelope{
        .updateTime = 5,
        .localCalendarUpdateTime = 6,
        .rangeCacheKey = "R",
        .styleCacheKey = "all",
        .days = {busy, {.dayKey = ""}, {.dayKey = "20260316", .totalCount = 4}}};
    test.writeFile("p.json", JSON::encodeString(envelope));
    auto days = read();
    ASSERT_TRUE(days);
    // Three days were written; the one with an empty key is dropped.
    ASSERT_EQ(days->size(), 2u);
    const auto& served = days->at("20260315");
    EXPECT_EQ(served.totalCount, 5);  // at least the number of tasks the file lists
    ASSERT_EQ(served.tasks.size(), 3u);
    EXPECT_EQ(served.tasks[0].title, std::string(32, 'a'));
    EXPECT_EQ(served.tasks[2].dayTotalCount, 5);
    // A total above the number of listed tasks is kept: max(4, 0) = 4.
    EXPECT_EQ(days->at("20260316").totalCount, 4);

    // Pointers to members let one loop raise each version in turn on a new copy, so only one field
    // is wrong per read.
    for (auto mismatch : {&Month33002RenderProjectionEnvelope::updateTime,
                          &Month33002RenderProjectionEnvelope::localCalendarUpdateTime}) {
        auto other = envelope;
        other.*mismatch += 1;
        test.writeFile("p.json", JSON::encodeString(other));
        EXPECT_FALSE(read());
    }
    auto otherStyle = envelope;
    otherStyle.styleCacheKey = "0_";
    test.writeFile("p.json", JSON::encodeString(otherStyle));
    EXPECT_FALSE(read());
}

TEST_F(RenderProjectionReader, ServesACompactProjectionAndHonoursTheLimit) {
    // A different type from the render envelope, yet the same reader must decode its text, so the
    // encoded keys of the two have to stay compatible.
    ZVWidgetMonth33002ProjectionModel compact{
        .updateTime = 5,
        .localCalendarUpdateTime = 6,
        .rangeCacheKey = "R",
        .styleCacheKey = "all",
        .days = {{.dayKey = "20260301", .totalCount = 1, .tasks = {{.title = "Plan", .triggerTime = 1}}}}};
    auto text = JSON::encodeString(compact);
    test.writeFile("p.json", text);
    // A limit equal to the file's size still reads; one byte less, below, does not.
    auto days = read(text.size());
    ASSERT_TRUE(days);
    EXPECT_EQ(days->at("20260301").tasks.at(0).title, "Plan");
    EXPECT_FALSE(read(text.size() - 1));

    // Without its last byte the JSON is incomplete. The file is well under the default limit, so
    // the decoding is what fails.
    test.writeFile("p.json", text.substr(0, text.size() - 1));
    EXPECT_FALSE(read());
}

TEST_F(RenderProjectionReader, ReadsAFileOfExactlyTheLimit) {
    Month33002RenderProjectionEnvelope envelope{
        .updateTime = 5, .localCalendarUpdateTime = 6, .rangeCacheKey = "R", .styleCacheKey = "all"};
    auto text = JSON::encodeString(envelope);
    // JSON allows trailing spaces, so padding changes the size but not the document; the single
    // extra byte in the second write is the only reason for that refusal.
    test.writeFile("p.json", text + std::string(80000 - text.size(), ' '));
    EXPECT_TRUE(read());
    test.writeFile("p.json", text + std::string(80001 - text.size(), ' '));
    EXPECT_FALSE(read());
}

}  // namespace
}  // namespace quillet
