/*
 * Checks how IntentHandler finds a skin's picture, turns it into a PNG preview, and keeps that
 * preview in memory and on disk. A typical test places files in the test environment, asks for a
 * path or a preview, and then looks at the result and the cache files. The memory cache outlives a
 * single test, so the fixture empties it first, and tests empty it again when the disk copy should
 * answer. Changes to the device kind or directories come before the call they are meant to affect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "Platform/Foundation/Files.h"

#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletIntents/IntentHandler.h"
#include "QuilletIntents/OptionPreviewNames.h"
#include "QuilletIntents/PreviewTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

namespace fs = std::filesystem;

// Members are built before the constructor's body runs, so the environment exists when the memory
// cache is emptied. Without that step a preview made by an earlier test could answer a lookup
// here.
class PreviewsTest : public ::testing::Test {
protected:
    PreviewsTest() { testing::forgetPreviewsInMemory(); }

    fs::path resource(const std::string& relative) const { return environment.container() / "Resource" / relative; }
    fs::path cacheDirectory() const { return resource("IntentBackgroundPreviewCache"); }
    // Sorted, because directory order is unspecified. The error code form of the iterator turns a
    // cache directory that was never created into an empty list instead of an exception, and tests
    // rely on that to show that nothing was written.
    std::vector<std::string> cacheFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(cacheDirectory(), ec)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::TestEnvironment environment;
};

TEST_F(PreviewsTest, CandidatePathsOnPhoneAndPad) {
    auto candidates = IntentHandler::skinImageCandidatePaths("skin_cover_sky.WEBP", "sky");
    EXPECT_EQ(candidates, (std::vector<fs::path>{resource("skin/sky/skin_cover_sky.webp")}))
        << "an upper-case extension is dropped; no bundle resource has the name";
    EXPECT_TRUE(fs::is_directory(environment.container() / "Resource")) << "the lookup makes the directory";

    environment.env().idiom = Platform::DeviceIdiom::pad;
    // A pad has three places, in this order: the paid skin's _ipad directory, the plain paid
    // directory, then the skin directory that a phone uses.
    EXPECT_EQ(IntentHandler::skinImageCandidatePaths("cover", "sky"),
              (std::vector<fs::path>{resource("paidskin/sky_ipad/cover.webp"), resource("paidskin/sky/cover.webp"),
                                     resource("skin/sky/cover.webp")}));
}

TEST_F(PreviewsTest, BundleResourcesComeFirstEachPathOnce) {
    auto resources = environment.root() / "resources";
    fs::create_directories(resources);
    std::ofstream(resources / "cover.webp") << "x";
    std::ofstream(resources / "plain") << "x";
    environment.env().resourceDirectory = resources;
    // Asking for cover.webp or for cover reaches the same bundle file, listed once and ahead of
    // the container's path.
    EXPECT_EQ(IntentHandler::skinImageCandidatePaths("cover.webp", "sky"),
              (std::vector<fs::path>{resources / "cover.webp", resource("skin/sky/cover.webp")}));
    EXPECT_EQ(IntentHandler::skinImageCandidatePaths("cover", "sky"),
              (std::vector<fs::path>{resources / "cover.webp", resource("skin/sky/cover.webp")}));
    // The bundle has plain without an extension, so that exact file is used, while the container
    // path still gets .webp.
    EXPECT_EQ(IntentHandler::skinImageCandidatePaths("plain", "sky"),
              (std::vector<fs::path>{resources / "plain", resource("skin/sky/plain.webp")}));
    EXPECT_EQ(IntentHandler::skinImageFileURL("plain", "sky"), resources / "plain");
}

TEST_F(PreviewsTest, NamesAndIdsThatAreNotOnePathComponentNeverReachAPath) {
    // Simple joining would reach the first file: id .. gives Resource/skin/../secret.webp, and
    // sky/../.. leads there too. For those ids the expected result comes from refusing the id, not
    // from a missing file.
    environment.writeFile("Resource/secret.webp", testing::webpPicture(8, 8, 0xFF0000));
    environment.writeFile("Resource/skin/sky/secret.webp", testing::webpPicture(8, 8, 0xFF0000));
    for (auto [name, id] : {std::pair{"secret", ".."},
                            {"../secret", "sky"},
                            {"secret", "sky/../.."},
                            {"secret", ""},
                            {"..\\secret", "sky"},
                            {"secret", "sky\n"}}) {
        EXPECT_EQ(IntentHandler::skinImageFileURL(name, id), std::nullopt) << name << " " << id;
        EXPECT_EQ(IntentHandler::previewImage(name, id), Platform::Intents::Image::named(name)) << name << " " << id;
    }
    EXPECT_TRUE(cacheFiles().empty());
}

TEST_F(PreviewsTest, LookupOrderOnPadAndPhone) {
    // All three files exist at first, so the results show the order of preference. Removing the
    // winner then exposes the next candidate.
    environment.writeFile("Resource/paidskin/sky_ipad/cover.webp", testing::webpPicture(60, 60, 0xFF0000));
    environment.writeFile("Resource/paidskin/sky/cover.webp", testing::webpPicture(60, 60, 0x00FF00));
    environment.writeFile("Resource/skin/sky/cover.webp", testing::webpPicture(60, 60, 0x0000FF));
    EXPECT_EQ(IntentHandler::skinImageFileURL("cover", "sky"), resource("skin/sky/cover.webp"));
    fs::remove(resource("skin/sky/cover.webp"));
    EXPECT_EQ(IntentHandler::skinImageFileURL("cover", "sky"), std::nullopt) << "a phone never looks in paidskin";

    environment.env().idiom = Platform::DeviceIdiom::pad;
    EXPECT_EQ(IntentHandler::skinImageFileURL("cover", "sky"), resource("paidskin/sky_ipad/cover.webp"));
    fs::remove(resource("paidskin/sky_ipad/cover.webp"));
    EXPECT_EQ(IntentHandler::skinImageFileURL("cover", "sky"), resource("paidskin/sky/cover.webp"));
}

TEST_F(PreviewsTest, SkinFilePreviewIsDecodedOnceThenServedFromMemoryAndDisk) {
    environment.writeFile("Resource/skin/sky/cover.webp", testing::webpPicture(300, 100, 0x3366CC));
    auto png = IntentHandler::webpPreviewData("cover", "sky");
    ASSERT_TRUE(png);
    // The 300 by 100 source becomes a preview 90 pixels wide, which is 30 points at 3 pixels each.
    // The centre keeps the source colour 0x3366CC with full alpha in front.
    EXPECT_EQ(testing::centrePixel(*png), 0xFF3366CCu);
    auto bitmap = Platform::UI::Bitmap::fromPNG(*png);
    EXPECT_EQ(bitmap->width(), 90);
    EXPECT_EQ(bitmap->argbAt(0, 0), 0u) << "rounded corners";

    auto key = webpPreviewCacheKey(resource("skin/sky/cover.webp"));
    auto diskFile = IntentHandler::previewCacheFileURL(key);
    EXPECT_EQ(diskFile, cacheDirectory() / (previewCacheFileName(key) + ".png"));
    EXPECT_EQ(Platform::Files::read(diskFile), png);
    EXPECT_EQ(previewMemoryCache().object(key), png);

    // With the memory entry gone, the disk file is the preview: the skin file is not decoded again.
    testing::forgetPreviewsInMemory();
    // A different but valid PNG goes into the skin's disk file. Decoding the skin again would give
    // the blue cover, so getting the planted bytes back proves that the disk copy was used.
    std::string planted = *IntentHandler::assetPreviewData("widget_Blush_11001_coverimage");
    ASSERT_TRUE(Platform::Files::writeAtomically(diskFile, planted));
    testing::forgetPreviewsInMemory();
    EXPECT_EQ(IntentHandler::webpPreviewData("cover", "sky"), planted);
    EXPECT_EQ(previewMemoryCache().object(key), planted);

    // A disk file that is not a PNG is made again.
    testing::forgetPreviewsInMemory();
    ASSERT_TRUE(Platform::Files::writeAtomically(diskFile, "not a picture"));
    EXPECT_EQ(IntentHandler::webpPreviewData("cover", "sky"), png);
}

TEST_F(PreviewsTest, ReplacedSkinFileGetsANewKeyAndTheOldDiskFileRemains) {
    environment.writeFile("Resource/skin/sky/cover.webp", testing::webpPicture(60, 60, 0x0000FF));
    ASSERT_TRUE(IntentHandler::webpPreviewData("cover", "sky"));
    auto before = cacheFiles();
    ASSERT_EQ(before.size(), 1u);

    environment.writeFile("Resource/skin/sky/cover.webp", testing::webpPicture(60, 60, 0x00FF00));
    auto file = resource("skin/sky/cover.webp");
    // The key holds the file size and the modification time in whole seconds. Both writes can fall
    // within one second and two plain pictures can be equally large, so the time is moved on by 10
    // seconds to make the keys differ.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(10));
    auto png = IntentHandler::webpPreviewData("cover", "sky");
    ASSERT_TRUE(png);
    EXPECT_EQ(testing::centrePixel(*png), 0xFF00FF00u);
    auto after = cacheFiles();
    EXPECT_EQ(after.size(), 2u);
    EXPECT_TRUE(std::find(after.begin(), after.end(), before[0]) != after.end());
}

TEST_F(PreviewsTest, CorruptSkinFileFallsBackToTheAssetOrTheName) {
    // The first file starts like a WebP and then breaks off; the second is no WebP at all. Only
    // the Blush name also has an asset, so the two end differently below.
    environment.writeFile("Resource/skin/Blush/widget_Blush_11001_coverimage.webp", "RIFFxxxxWEBPVP8 broken");
    environment.writeFile("Resource/skin/sky/skin_cover_sky.webp", std::string(64, 'x'));
    EXPECT_EQ(IntentHandler::webpPreviewData("widget_Blush_11001_coverimage", "Blush"), std::nullopt);
    EXPECT_EQ(previewMemoryCache().count(), 0u) << "a failed decode is not cached";
    EXPECT_TRUE(cacheFiles().empty());

    // The skin file is tried first, then the asset, then the bare name. Blush stops at the asset's
    // PNG, the sky cover goes on to the name, and an empty name gives no image.
    auto blush = IntentHandler::previewImage("widget_Blush_11001_coverimage", "Blush");
    ASSERT_TRUE(blush);
    EXPECT_EQ(blush->pngData, IntentHandler::assetPreviewData("widget_Blush_11001_coverimage"));
    EXPECT_EQ(IntentHandler::previewImage("skin_cover_sky", "sky"), Platform::Intents::Image::named("skin_cover_sky"));
    EXPECT_EQ(IntentHandler::previewImage("", "sky"), std::nullopt);
}

TEST_F(PreviewsTest, AssetPreviewIsCachedUnderItsBundleVersionKey) {
    auto png = IntentHandler::assetPreviewData("widget_Blush_11001_coverimage");
    ASSERT_TRUE(png);
    EXPECT_EQ(Platform::UI::Bitmap::fromPNG(*png)->width(), 90);
    // The key asset-square-artwork-v1|1|widget_Blush_11001_coverimage|30.0x30.0 becomes this name:
    // bars and dots turn into underscores and .png is added. The 1 after v1 is the bundle version.
    EXPECT_EQ(cacheFiles(),
              (std::vector<std::string>{"asset-square-artwork-v1_1_widget_Blush_11001_coverimage_30_0x30_0.png"}));
    EXPECT_EQ(IntentHandler::assetPreviewData("no_such_asset"), std::nullopt);
    EXPECT_EQ(cacheFiles().size(), 1u);
}

TEST_F(PreviewsTest, WithoutTheAppGroupTheCacheGoesIntoTheFallbackDirectory) {
    environment.removeSharedContainer();
    ASSERT_TRUE(IntentHandler::assetPreviewData("widget_Blush_11001_coverimage"));
    auto fallback = environment.root() / "support/UnavailableAppGroup/group.com.marrowick.quillet";
    EXPECT_TRUE(fs::exists(fallback / "Resource/IntentBackgroundPreviewCache" /
                           "asset-square-artwork-v1_1_widget_Blush_11001_coverimage_30_0x30_0.png"));
}

TEST_F(PreviewsTest, UnwritableCacheDirectoryStillGivesThePreview) {
    // A plain file takes the directory's name, so the cache directory cannot be created. The
    // caller must still get the decoded picture, since the disk copy only saves work later.
    environment.writeFile("Resource/IntentBackgroundPreviewCache", "a file where the directory belongs");
    environment.writeFile("Resource/skin/sky/cover.webp", testing::webpPicture(60, 60, 0x0000FF));
    auto png = IntentHandler::webpPreviewData("cover", "sky");
    ASSERT_TRUE(png);
    EXPECT_EQ(testing::centrePixel(*png), 0xFF0000FFu);
}

TEST_F(PreviewsTest, ConcurrentQueriesMakeTheSamePreview) {
    environment.writeFile("Resource/skin/sky/cover.webp", testing::webpPicture(120, 80, 0x3366CC));
    // Sized before the threads start and not resized, so each thread writes its own element
    // without a lock. The results are read only after the joins.
    std::vector<std::optional<std::string>> results(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] { results[i] = IntentHandler::webpPreviewData("cover", "sky"); });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& result : results) EXPECT_EQ(result, results[0]);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(cacheFiles().size(), 1u) << "no temporary file is left behind";
}

// The cache directory replaced by a link to a directory outside the container: the preview is still made (and
// kept in memory), and no file appears outside.
TEST_F(PreviewsTest, APlantedCacheDirectoryLinkWritesNothingOutsideTheContainer) {
    environment.writeFile("Resource/skin/sky/cover.webp", testing::webpPicture(60, 60, 0x3366CC));
    const auto outside = environment.root() / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, cacheDirectory());
    auto png = IntentHandler::webpPreviewData("cover", "sky");
    ASSERT_TRUE(png);
    EXPECT_EQ(testing::centrePixel(*png), 0xFF3366CCu);
    EXPECT_TRUE(fs::is_empty(outside));
}

// A container deep enough that a skin file's key makes a file name longer than the file system allows (with its
// temporary's): the name is shortened with the key's hash, so the preview is written once and found again.
TEST_F(PreviewsTest, AKeyTooLongForAFileNameStillGetsItsDiskFile) {
    // The path grows in components of 26 characters until it has at least 240. The key adds 23 for
    // its tag and separator and 29 for /Resource/skin/sky/cover.webp, so it has at least 292
    // characters, above 255 even before the size and time.
    auto deep = environment.root();
    while (deep.string().size() < 240) deep /= "deeper-container-directory";
    fs::create_directories(deep);
    environment.env().sharedContainer = deep;
    resetAppGroupForTesting();
    auto skin = deep / "Resource" / "skin" / "sky" / "cover.webp";
    fs::create_directories(skin.parent_path());
    std::ofstream(skin, std::ios::binary) << testing::webpPicture(60, 60, 0x3366CC);

    auto png = IntentHandler::webpPreviewData("cover", "sky");
    ASSERT_TRUE(png);
    auto key = webpPreviewCacheKey(skin);
    ASSERT_GT(key.size(), 255u);
    auto diskFile = IntentHandler::previewCacheFileURL(key);
    EXPECT_LE(diskFile.filename().string().size(), 255u);
    EXPECT_EQ(Platform::Files::read(diskFile), png);
    // Both keys agree up to the cut, so only the hash, taken over the whole key, can tell their
    // shortened names apart.
    EXPECT_NE(previewCacheFileName(key), previewCacheFileName(key + "|other")) << "the hash keeps keys apart";

    testing::forgetPreviewsInMemory();
    auto written = Platform::Files::attributes(diskFile);
    EXPECT_EQ(IntentHandler::webpPreviewData("cover", "sky"), png);
    EXPECT_EQ(Platform::Files::attributes(diskFile), written) << "read from disk, not drawn and written again";
}

// An animated skin's preview is its first frame.
TEST_F(PreviewsTest, AnAnimatedSkinFileGivesThePreviewOfItsFirstFrame) {
    // Both frames fill the 60 by 60 canvas in different colours, so the centre pixel tells which
    // one was drawn.
    environment.writeFile("Resource/skin/sky/cover.webp",
                          testing::animatedWebP(60, 60,
                                                {{testing::webpPicture(60, 60, 0x3366CC), 0, 0, 60, 60},
                                                 {testing::webpPicture(60, 60, 0xFF0000), 0, 0, 60, 60}}));
    auto png = IntentHandler::webpPreviewData("cover", "sky");
    ASSERT_TRUE(png);
    EXPECT_EQ(testing::centrePixel(*png), 0xFF3366CCu);
}

}  // namespace
}  // namespace quillet
