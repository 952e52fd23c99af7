#include "Platform/Foundation/Files.h"

#include <gtest/gtest.h>

#include "testing/TestEnvironment.h"

namespace quillet::Platform {
namespace {

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
    testing::TestEnvironment environment;
    auto path = environment.root() / "doc.json";
    ASSERT_TRUE(Files::writeAtomically(path, "first version, longer"));
    auto before = Files::attributes(path);
    ASSERT_TRUE(Files::writeAtomically(path, "second"));
    EXPECT_EQ(Files::read(path), "second");
    EXPECT_NE(Files::attributes(path)->fileNumber, before->fileNumber) << "replaced by rename, not rewritten";
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(environment.root())) ++entries;
    EXPECT_EQ(entries, 5);  // container, home, support, tmp, doc.json
}

TEST(Files, AtomicWriteIntoMissingDirectoryFailsWithoutTouchingAnything) {
    testing::TestEnvironment environment;
    EXPECT_FALSE(Files::writeAtomically(environment.root() / "missing" / "doc.json", "x"));
}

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
    const std::pair<const char*, bool> cases[] = {
        {"blue", true},         {"pinkScene1", true}, {"bg_small@2x", true}, {"", false},
        {".", false},           {"..", false},        {"a/b", false},        {"..\\x", false},
        {"line\nbreak", false}, {"tab\there", false}, {"日本", true},        {"..hidden", true},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(Files::isSafePathComponent(name), safe) << name;
    EXPECT_FALSE(Files::isSafePathComponent(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace quillet::Platform
