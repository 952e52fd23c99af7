/*
 * Exercises the file functions against real files in a fresh TestEnvironment per test, or per pass
 * where a test loops. Each test arranges a state on disk, calls Files (and in places FileLock),
 * and then checks both the result and what is left in the directory, since a call that fails must
 * also leave nothing behind. The environment's root lies outside the shared container, so paths
 * directly under it get the ordinary treatment and paths under container() get the strict
 * resolution. The link test runs once per way of resolving, switched by a small scope object.
 */
#include "Platform/Foundation/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>

#include "Platform/Foundation/FileLock.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform {
namespace {

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
    testing::TestEnvironment environment;
    auto path = environment.root() / "doc.json";
    ASSERT_TRUE(Files::writeAtomically(path, "first version, longer"));
    // Taken before the second write: the old file still exists while its replacement is created,
    // so the two cannot share an inode number and the comparison below is reliable.
    auto before = Files::attributes(path);
    ASSERT_TRUE(Files::writeAtomically(path, "second"));
    EXPECT_EQ(Files::read(path), "second");
    EXPECT_NE(Files::attributes(path)->fileNumber, before->fileNumber) << "replaced by rename, not rewritten";
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(environment.root())) ++entries;
    // Two writes have happened by now, so a temporary left by either would raise the count to 6 or
    // more.
    EXPECT_EQ(entries, 5);  // container, home, support, tmp, doc.json
}

// The temporary is created beside the target, so a missing parent directory already fails that
// first step; writeAtomically does not create directories.
TEST(Files, AtomicWriteIntoMissingDirectoryFailsWithoutTouchingAnything) {
    testing::TestEnvironment environment;
    EXPECT_FALSE(Files::writeAtomically(environment.root() / "missing" / "doc.json", "x"));
}

// The cap is inclusive: 100 bytes pass with a limit of 100 and are refused with 99. A refusal
// gives none, never a shortened text.
TEST(Files, CappedReadRefusesLargerFiles) {
    testing::TestEnvironment environment;
    auto path = environment.root() / "doc";
    ASSERT_TRUE(Files::writeAtomically(path, std::string(100, 'a')));
    EXPECT_EQ(Files::readCapped(path, 100)->size(), 100u);
    EXPECT_FALSE(Files::readCapped(path, 99));
    EXPECT_FALSE(Files::read(environment.root() / "absent"));
    EXPECT_FALSE(Files::read(environment.root())) << "a directory is not a readable file";
}

TEST(Files, SafePathComponents) {
    // Only the exact names "." and ".." are refused, so "..hidden" passes, while "..\x" fails for
    // its backslash. The Japanese name guards against taking UTF-8 bytes above 0x7F, negative in a
    // signed char, for control characters.
    const std::pair<const char*, bool> cases[] = {
        {"blue", true},         {"pinkScene1", true}, {"bg_small@2x", true}, {"", false},
        {".", false},           {"..", false},        {"a/b", false},        {"..\\x", false},
        {"line\nbreak", false}, {"tab\there", false}, {"日本", true},        {"..hidden", true},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(Files::isSafePathComponent(name), safe) << name;
    // The length is given explicitly because a view made from the bare literal would end at the
    // NUL and test just "a", which is a usable name.
    EXPECT_FALSE(Files::isSafePathComponent(std::string_view("a\0b", 3)));
}

// Resolves one component at a time, as on kernels without openat2, while alive.
class ComponentWiseResolution {
public:
    explicit ComponentWiseResolution(bool on) { Files::setComponentWiseResolutionForTesting(on); }
    // Goes back to off, not to the value found at construction, so these objects must not be
    // nested.
    ~ComponentWiseResolution() { Files::setComponentWiseResolutionForTesting(false); }
};

// Lists through std::filesystem rather than Files, so the check does not depend on the code under
// test. Sorting is needed because directory iteration has no defined order.
std::vector<std::string> sortedEntries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A directory of the container replaced by a link to a directory outside it: every read and write through it
// fails, and nothing appears outside. Both ways of resolving (openat2, and component by component) hold.
TEST(Files, PlantedDirectoryLinksSendNothingOutsideTheContainer) {
    // Each pass builds its own environment, so files and links of the first cannot influence the
    // second.
    for (bool componentWise : {false, true}) {
        SCOPED_TRACE(componentWise ? "component by component" : "openat2");
        testing::TestEnvironment environment;
        ComponentWiseResolution resolution(componentWise);
        const auto outside = environment.root() / "outside";
        std::filesystem::create_directories(outside);
        std::ofstream(outside / "secret.json") << "outside";
        const auto container = environment.container();
        // Two kinds of link are planted: Library stands for a directory in the middle of a path,
        // linked.json for the last component.
        std::filesystem::create_directory_symlink(outside, container / "Library");
        std::filesystem::create_directories(container / "Resource");
        std::filesystem::create_symlink(outside / "secret.json", container / "Resource" / "linked.json");
        environment.writeFile("inside.json", "inside");

        // createDirectories returns an error text, so here a value means failure, the reverse of
        // the calls below.
        EXPECT_TRUE(Files::createDirectories(container / "Library" / "Preferences").has_value()) << "an error";
        EXPECT_FALSE(Files::writeAtomically(container / "Library" / "suite.plist", "x"));
        EXPECT_FALSE(Files::createTemporaryFile(container / "Library", ".suite.plist."));
        EXPECT_FALSE(FileLock::acquire(container / "Library" / "suite.plist.lock"));
        // The source is a good file and only the destination passes through the link, so both
        // paths of a rename must be resolved strictly. That inside.json can still be read further
        // down shows the failed rename left it in place.
        EXPECT_FALSE(Files::renameFile(container / "inside.json", container / "Library" / "inside.json"));
        EXPECT_FALSE(Files::moveAside(container / "Library" / "secret.json"));
        EXPECT_FALSE(Files::read(container / "Library" / "secret.json"));
        EXPECT_FALSE(Files::attributes(container / "Library" / "secret.json"));
        EXPECT_FALSE(Files::directoryEntries(container / "Library"));
        EXPECT_FALSE(Files::read(container / "Resource" / "linked.json")) << "a link as the last component";
        // Resource/../.. leads back to the root, where outside/secret.json really exists, so the
        // read fails because of the ".." and not because the file is missing.
        EXPECT_FALSE(Files::read(container / "Resource" / ".." / ".." / "outside" / "secret.json")) << "..";
        EXPECT_FALSE(Files::removeFile(container / "Library" / "secret.json"));
        // The listing would show a file created or renamed into the directory, or the removal of
        // secret.json; the read after it would show changed content.
        EXPECT_EQ(sortedEntries(outside), std::vector<std::string>{"secret.json"});
        EXPECT_EQ(Files::read(outside / "secret.json"), "outside");

        // A link at the file's own path is replaced, never written through.
        ASSERT_TRUE(Files::writeAtomically(container / "Resource" / "linked.json", "new"));
        // The same path was refused as a link above; it reads now because the rename put a regular
        // file in the link's place.
        EXPECT_EQ(Files::read(container / "Resource" / "linked.json"), "new");
        EXPECT_EQ(Files::read(outside / "secret.json"), "outside");

        // Inside the container without links, and outside it with them, everything works as before.
        EXPECT_EQ(Files::read(container / "inside.json"), "inside");
        EXPECT_EQ(Files::createDirectories(container / "Resource" / "skin" / "sky"), std::nullopt);
        EXPECT_TRUE(Files::writeAtomically(container / "Resource" / "skin" / "sky" / "a.webp", "a"));
        EXPECT_TRUE(FileLock::acquire(container / "Resource" / "a.lock"));
        // This link lies under the root but not in the container, where paths are used as given,
        // so it is followed.
        std::filesystem::create_directory_symlink(outside, environment.root() / "elsewhere");
        EXPECT_EQ(Files::read(environment.root() / "elsewhere" / "secret.json"), "outside");
    }
}

// A FIFO (or a directory) in place of a file is refused at once, never waited on.
TEST(Files, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    testing::TestEnvironment environment;
    const auto fifo = environment.container() / "widgetTaskJson.json";
    // Nobody opens the FIFO for writing, so a plain blocking open for reading would wait forever;
    // a regression here shows as a hanging test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(Files::openForReading(fifo));
    EXPECT_FALSE(Files::read(fifo));
    EXPECT_FALSE(FileLock::acquire(fifo));
    EXPECT_FALSE(Files::read(environment.container()));
    ASSERT_TRUE(Files::attributes(fifo)) << "it is there, only not a file to read";
    EXPECT_FALSE(Files::attributes(fifo)->isDirectory);
}

// Both moves usually fall in the same second, so the second name needs the "-<n>" ending to differ
// from the first. If the clock ticks in between, the seconds differ instead and the checks hold as
// well.
TEST(Files, MovingAsideKeepsTheFileAndNeverReplacesAnEarlierOne) {
    testing::TestEnvironment environment;
    const auto path = environment.container() / "suite.plist";
    environment.writeFile("suite.plist", "first");
    auto first = Files::moveAside(path);
    ASSERT_TRUE(first);
    environment.writeFile("suite.plist", "second");
    auto second = Files::moveAside(path);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(first->filename().string().starts_with("suite.plist.moved-aside-")) << *first;
    EXPECT_EQ(Files::read(*first), "first");
    EXPECT_EQ(Files::read(*second), "second");
    // A move is a rename, so the original name is free afterwards and a further move finds
    // nothing.
    EXPECT_FALSE(Files::attributes(path));
    EXPECT_FALSE(Files::moveAside(path)) << "nothing to move";
}

TEST(Files, StaleTemporariesOfTheTargetsAreRemovedAndNothingElse) {
    testing::TestEnvironment environment;
    const auto directory = environment.container();
    // The flag tells whether the file gets an old modification time, not whether it should be
    // removed. Only the first entry meets all three conditions: a temporary's name, an accepted
    // target and sufficient age.
    const std::pair<const char*, bool> files[] = {
        {".suite.plist.123.tmp", true},        // old temporary of the target: removed
        {".suite.plist.456.tmp", false},       // a live writer's, too young
        {".other.plist.789.tmp", true},        // old, but of another file
        {".suite.plist.12a.tmp", true},        // not a temporary's name
        {"suite.plist", true},                 // the file itself
        {".suite.plist.journal.1.tmp", true},  // a temporary of another kind of name
    };
    // Access time first, then modification time, both 120 seconds back: twice the 60 second limit
    // used below, so a slow run cannot blur old and young.
    const timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    for (const auto& [name, isOld] : files) {
        environment.writeFile(name, "x");
        if (isOld) {
            // Set after the file is written, because writing would bring the modification time
            // back to now.
            ASSERT_EQ(::utimensat(AT_FDCWD, (directory / name).c_str(), old, 0), 0);
        }
    }
    // The predicate sees the name without the leading dot, number and ".tmp":
    // ".other.plist.789.tmp" gives "other.plist" and ".suite.plist.journal.1.tmp" gives
    // "suite.plist.journal", and it refuses both.
    Files::removeStaleTemporaries(
        directory, [](std::string_view target) { return target == "suite.plist"; }, std::chrono::seconds(60));
    // Five of the six remain, in byte order, where the leading dot sorts before "s".
    EXPECT_EQ(sortedEntries(directory),
              (std::vector<std::string>{".other.plist.789.tmp", ".suite.plist.12a.tmp", ".suite.plist.456.tmp",
                                        ".suite.plist.journal.1.tmp", "suite.plist"}));
}

}  // namespace
}  // namespace quillet::Platform
