/*
 * Checks how the sample container is placed, copied and chosen by the hosts, and that the bundled
 * sample itself is consistent. The first tests work on small made-up directories under a test's
 * own root, and the host tests redirect XDG_STATE_HOME there, so the user's real state directory
 * is not touched. The later ones read the bundled sample: the pictures its style rows need, its
 * task documents, and its published month grids against freshly built ones.
 */
#include "Hosts/common/SampleContainer.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "Hosts/common/HostOptions.h"
#include "Hosts/common/SampleContainerTestSupport.h"
#include "Platform/Foundation/Files.h"
#include "Platform/UI/WebPCoder.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletionMetadata.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Builder.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Files.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Keys.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Publishing.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "SourcePaths.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's lifetime.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) saved_ = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was unset before is removed again, not left empty: code reading it with
    // getenv can tell the two apart.
    ~ScopedVariable() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A second object with the same saved value would restore the variable twice, the later time
    // perhaps over a newer value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Kept as a pointer, so the name must outlive the object; a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

// Makes the parent directories as needed and replaces an existing file. The temporary stream
// closes at the end of its statement, so the bytes can be read back straight away.
void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << bytes;
}

TEST(SampleContainer, CopyLivesUnderTheUsersStateDirectory) {
    // Null stands for an unset variable. The empty and relative rows show that such a value is
    // passed over, not joined to the working directory: "relative/state" with HOME "/home/u" gives
    // the path under /home/u/.local/state.
    const struct {
        const char* xdgStateHome;
        const char* home;
        std::optional<fs::path> expected;
    } cases[] = {
        {"/x/state", "/home/u", fs::path("/x/state/quillet/sample-container")},
        {nullptr, "/home/u", fs::path("/home/u/.local/state/quillet/sample-container")},
        {"", "/home/u", fs::path("/home/u/.local/state/quillet/sample-container")},
        {"relative/state", "/home/u", fs::path("/home/u/.local/state/quillet/sample-container")},
        {"/x/state", nullptr, fs::path("/x/state/quillet/sample-container")},
        {nullptr, nullptr, std::nullopt},
        {"", "relative", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(userSampleContainerPath(c.xdgStateHome, c.home), c.expected)
            << (c.xdgStateHome ? c.xdgStateHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(SampleContainer, MadeOnceAndThenLeftAsTheUserChangedIt) {
    testing::TestEnvironment test;
    const auto bundled = test.root() / "bundled";
    write(bundled / "widgetTaskJson.json", "{}");
    // Only copied and compared as bytes here, so it need not be a real picture; its depth shows
    // that the copy is recursive.
    write(bundled / "Resource/skin/sky/a.webp", "RIFF");
    const auto copy = test.root() / "state/quillet/sample-container";

    EXPECT_TRUE(ensureSampleCopy(bundled, copy));
    EXPECT_EQ(Platform::Files::read(copy / "widgetTaskJson.json"), "{}");
    EXPECT_EQ(Platform::Files::read(copy / "Resource/skin/sky/a.webp"), "RIFF");

    write(copy / "widgetTaskJson.json", "changed");
    // False means that this call made nothing; the next two reads show that the user's change
    // survived and did not reach the bundled sample.
    EXPECT_FALSE(ensureSampleCopy(bundled, copy));
    EXPECT_EQ(Platform::Files::read(copy / "widgetTaskJson.json"), "changed");
    EXPECT_EQ(Platform::Files::read(bundled / "widgetTaskJson.json"), "{}");
    // Nothing is left beside the copy.
    size_t entries = 0;
    // The staging directory is a sibling of the copy, so one left behind would make this count 2.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(copy.parent_path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(SampleContainer, CannotCopyIsAReadableError) {
    testing::TestEnvironment test;
    write(test.root() / "bundled/a.json", "{}");
    write(test.root() / "file", "not a directory");
    // The bundled directory is checked before anything is created, hence no trace of the copy
    // afterwards.
    EXPECT_THROW(ensureSampleCopy(test.root() / "missing", test.root() / "copy"), std::runtime_error);
    EXPECT_FALSE(fs::exists(test.root() / "copy"));
    // Here the target exists but is a plain file; in the next case its parent is one, so no
    // directory can be made below it.
    EXPECT_THROW(ensureSampleCopy(test.root() / "bundled", test.root() / "file"), std::runtime_error);
    EXPECT_THROW(ensureSampleCopy(test.root() / "bundled", test.root() / "file/copy"), std::runtime_error);
}

// Without --container a host works on the user's copy of the bundled sample, named on stderr when it is made.
TEST(SampleContainer, HostsWithoutContainerUseTheUsersCopy) {
    testing::TestEnvironment test;
    // Declared after the test environment and so destroyed before it: the variable is restored
    // while the root it points into still belongs to the test.
    ScopedVariable state("XDG_STATE_HOME", (test.root() / "state").string());
    const auto copy = test.root() / "state/quillet/sample-container";

    ::testing::internal::CaptureStderr();
    applyHostOptions({}, true);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(copy.string()), std::string::npos);
    EXPECT_EQ(test.env().sharedContainer, copy);
    EXPECT_TRUE(fs::exists(copy / "widgetStyle.db"));

    ::testing::internal::CaptureStderr();
    // The second run finds the copy in place, so ensureSampleCopy returns false and nothing is
    // printed.
    applyHostOptions({}, true);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(test.env().sharedContainer, copy);

    // --container still names any directory, the bundled sample too; a bad option makes no copy.
    applyHostOptions({.container = QUILLET_SAMPLE_CONTAINER}, true);
    EXPECT_EQ(test.env().sharedContainer, fs::path(QUILLET_SAMPLE_CONTAINER));
    // Without this the copy from the first run would still be there, and the last check could not
    // show that the bad time zone made none.
    fs::remove_all(copy);
    EXPECT_THROW(applyHostOptions({.timeZone = "Mars/Olympus"}, true), std::invalid_argument);
    EXPECT_FALSE(fs::exists(copy));
}

// The share, watch and phone hosts read nothing in the container: they make no copy of the sample.
TEST(SampleContainer, AHostThatReadsNoContainerMakesNoCopy) {
    testing::TestEnvironment test;
    ScopedVariable state("XDG_STATE_HOME", (test.root() / "state").string());
    applyHostOptions({}, false, ContainerUse::none);
    EXPECT_FALSE(test.env().sharedContainer);
    // Looks at the state directory itself, since ensureSampleCopy would have made it on the way to
    // the copy.
    EXPECT_FALSE(fs::exists(test.root() / "state"));
}

// The bundled sample draws what its style rows configure: every picture a row names, and the generated pictures
// of its scene skins, are in the sample and decode.
TEST(SampleContainer, EverySkinOfTheSampleStyleRowsHasItsPictures) {
    const fs::path sample = QUILLET_SAMPLE_CONTAINER;
    // Opened read-only, because this is the bundled sample and not a test's copy.
    SQLite::Database db((sample / "widgetStyle.db").string(), SQLite::OPEN_READONLY);
    SQLite::Statement rows(db, "SELECT widgetid, skinId, widgetThemeBgImage FROM ZVWidgetStyleModel");
    size_t pictures = 0;
    while (rows.executeStep()) {
        const std::string widgetId = rows.getColumn(0).getString();
        const std::string skin = rows.getColumn(1).getString();
        auto names = skinImageNameCandidates(skin, std::nullopt, std::nullopt, std::nullopt);
        // A null column means that the row names no background picture of its own; only the names
        // derived from the skin are then checked.
        if (!rows.getColumn(2).isNull()) names.push_back(rows.getColumn(2).getString());
        for (const auto& name : names) {
            auto bytes = Platform::Files::read(sample / "Resource/skin" / skin / (name + ".webp"));
            // Stops the test here, as the decoding below dereferences the bytes.
            ASSERT_TRUE(bytes) << widgetId << ": " << skin << "/" << name;
            EXPECT_TRUE(Platform::UI::decodeWebP(*bytes, {.thumbnailPixelSize = Platform::UI::Size{64, 64}}))
                << skin << "/" << name;
            ++pictures;
        }
    }
    // Guards against passing on nothing: with no rows, or rows without picture names, the loops
    // above would check no file.
    EXPECT_GE(pictures, 10u) << "the sample configures scene, texture and custom pictures";
}

// The sample holds each of the five task documents the phone app writes, as a readable schema-3 document.
TEST(SampleContainer, HoldsTheFiveTaskDocuments) {
    for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
        auto bytes = Platform::Files::read(fs::path(QUILLET_SAMPLE_CONTAINER) / name);
        // A missing or unreadable document ends the test, since the lines after each of these
        // checks dereference the result.
        ASSERT_TRUE(bytes) << name;
        auto document = parseTaskDocument(*bytes);
        ASSERT_TRUE(document) << name;
        EXPECT_FALSE(document->widgetModelArr.empty()) << name;
    }
}

// The month grids the sample publishes for the paging month widget (its default style, March and April 2026) are
// what a build of the sample's source and buckets gives; after changing those, publish them again.
TEST(SampleContainer, PublishedMonthGridsAreBuiltFromTheSamplesSources) {
    testing::TestEnvironment test;
    // Must come before any grid is computed: it sets the day to 15 March 2026, which makes offset
    // 0 March and offset 1 April.
    useSampleContainer(test);
    test.env().isExtension = false;
    auto style = std::make_shared<ZVWidgetStyleModel>();
    for (int64_t offset : {0, 1}) {
        auto grid = WidgetManager::month33002GridRange(offset);
        auto styleKey = WidgetManager::month33002StyleCacheKey(style);
        // The file name and the expected keys and versions are computed by the current code, so
        // the grid is looked up just as that code identifies it.
        auto published = WidgetManager::readMonth33002RenderProjection(
            *WidgetManager::month33002RenderProjectionFileName(grid.rangeKey, styleKey), 80000, grid.rangeKey, styleKey,
            WidgetManager::month33002SourceCacheVersion(), WidgetManager::month33002LocalCalendarCacheVersion());
        ASSERT_TRUE(published) << grid.rangeKey;
        // The same two steps from the sources: first the month's tasks with their day totals, then
        // the days to draw.
        auto built = WidgetManager::month33002TaskDocument(offset, style);
        auto fresh = WidgetManager::month33002RenderDays(built.widgetModelArr, built.dayTotalCounts);
        // Compared as published (a reader sets each task's day total itself).
        auto encoded = [](const WidgetManager::Month33002RenderDayMap& days) {
            // Each day becomes its JSON text, in the order of the map, so a difference shows up as
            // readable text in the failure message.
            std::vector<std::string> out;
            for (const auto& [key, day] : days) {
                out.push_back(Platform::JSON::Codec<ZVWidgetMonth33002RenderDay>::encode(day).dump());
            }
            return out;
        };
        EXPECT_EQ(encoded(*published), encoded(fresh)) << grid.rangeKey;
        // Two empty grids would compare equal; this lower bound makes sure that there were days to
        // compare.
        EXPECT_GE(published->size(), 13u) << grid.rangeKey;
    }
}

}  // namespace
}  // namespace quillet::hosts
