/*
 * Checks which file an asset name resolves to and what is remembered between lookups. Each test
 * points the environment's resource directory into its own temporary root and writes pictures
 * there. The pictures differ in pixel size, so the size of a result tells which file was read.
 */
#include "Platform/UI/Assets.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/TestEnvironment.h"

namespace quillet::Platform::UI {
namespace {

// The pixels stay transparent, since only the dimensions matter to these tests.
void writePNG(const std::filesystem::path& path, int w, int h) {
    std::filesystem::create_directories(path.parent_path());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

TEST(Assets, PrefersTheScreensScaleAndFallsBackToOtherScales) {
    testing::TestEnvironment test;
    test.env().resourceDirectory = test.root() / "resources";
    auto dir = test.env().resourceDirectory / "Assets";
    writePNG(dir / "box@2x.png", 32, 32);
    writePNG(dir / "box@3x.png", 48, 48);
    writePNG(dir / "plain.png", 10, 20);
    std::filesystem::create_directories(dir);
    // The file exists but has no PNG signature, so the lookup must go on past it and end with
    // nothing.
    std::ofstream(dir / "broken@3x.png") << "not a png";

    test.env().screenScale = 3;
    auto box = Assets::image("box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->scale(), 3);
    // 48 pixels at scale 3 make 16 points; the 2x file would give the same size, hence the check
    // of the scale above.
    EXPECT_EQ(box->size(), (Size{16, 16}));
    EXPECT_EQ(box->name(), "box");
    test.env().screenScale = 2;
    // The screen scale is part of the cache key, so the 3x picture kept a moment ago is not
    // returned here.
    EXPECT_EQ(Assets::image("box")->pixelWidth(), 32);

    auto plain = Assets::image("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->scale(), 1);
    EXPECT_EQ(plain->size(), (Size{10, 20}));

    // "../Assets/box" leads back to a real picture, so it shows that the name is refused before
    // any path is built.
    for (const char* missing : {"nothing", "broken", "", "..", "../Assets/box", "box/"}) {
        EXPECT_FALSE(Assets::image(missing)) << missing;
    }
}

TEST(Assets, AnImageIsDecodedOnceAndWhatWasNotFoundIsLookedForAgain) {
    testing::TestEnvironment test;
    test.env().resourceDirectory = test.root() / "resources";
    test.env().screenScale = 2;
    auto dir = test.env().resourceDirectory / "Assets";
    writePNG(dir / "box@2x.png", 32, 32);
    std::ofstream(dir / "late@2x.png") << "not a png";

    auto first = Assets::image("box"), second = Assets::image("box");
    ASSERT_TRUE(first && second);
    // Equal surface pointers prove a cache hit, as a second decode would make a new surface.
    EXPECT_EQ(first->bitmap()->surface(), second->bitmap()->surface()) << "the same decoded pixels";

    // One file is unreadable and the other absent; neither miss may be kept, or the pictures
    // written next would stay hidden.
    EXPECT_FALSE(Assets::image("late"));
    EXPECT_FALSE(Assets::image("later"));
    writePNG(dir / "late@2x.png", 8, 8);
    writePNG(dir / "later@2x.png", 6, 6);
    ASSERT_TRUE(Assets::image("late"));
    EXPECT_EQ(Assets::image("late")->pixelWidth(), 8);
    EXPECT_EQ(Assets::image("later")->pixelWidth(), 6);

    // Another bundle is another set of pictures.
    test.env().resourceDirectory = test.root() / "other";
    // Same name and scale in another directory: the directory is in the key too, so the width is 4
    // and not the cached 32.
    writePNG(test.env().resourceDirectory / "Assets" / "box@2x.png", 4, 4);
    EXPECT_EQ(Assets::image("box")->pixelWidth(), 4);
}

}  // namespace
}  // namespace quillet::Platform::UI
