/*
 * Exercises the skin image service in two halves: finding, scaling and caching pictures that are
 * already on disk, and fetching missing ones from a loopback HTTP server. The first fixture resets
 * the service's static state around each test, because cache entries would otherwise carry over;
 * the second builds on it with a server, a reachability override and a counter of announcements.
 * Pictures are written in distinct sizes, so a returned width tells which file was read. Downloads
 * outlive the calls that start them, so tests drain the dispatch queues before their final counts.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/HTTPClient.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/WebPTestSupport.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "testing/LoopbackHTTPServer.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::UI::Size;

// Packs the colour as 0xRRGGBB with fixed green 0x64 and blue 0x32, so the default red of 200
// gives 0xC86432. Most callers care about the dimensions and not the colour.
std::string webp(int w, int h, uint8_t red = 200) {
    return testing::webpPicture(w, h, uint32_t{red} << 16 | 0x6432);
}

// The global queue is drained first because its work may post to the main queue; waiting in the
// other order could return with such a block still pending.
void waitForDownloads() {
    Platform::DispatchQueue::global().waitUntilIdle();
    Platform::DispatchQueue::main().waitUntilIdle();
}

class SkinImageService : public ::testing::Test {
protected:
    // Requests left in the process-wide widget centre are taken and dropped here, so a test counts
    // just the reloads it caused.
    void SetUp() override {
        ZVThemeDownloaderWidget::resetForTesting();
        Platform::WidgetKit::WidgetCenter::shared().takeRequests();
    }
    // Running downloads must end before the reset, while test_ still exists; otherwise a late one
    // could store into the state of the next test.
    void TearDown() override {
        waitForDownloads();
        ZVThemeDownloaderWidget::resetForTesting();
    }

    // The host flag is changed before the reset, so that the service starts over with the app's
    // settings instead of the extension's.
    void hostedByTheApp() {
        test_.env().isExtension = false;
        ZVThemeDownloaderWidget::resetForTesting();
    }

    testing::TestEnvironment test_;
};

// The names "" and "bg" stand for no picture: the lookup still succeeds with a placeholder, and
// nothing is stored under their keys. Preloading them reports true even in the app, as there is
// nothing to fetch.
TEST_F(SkinImageService, EmptyNamesGiveTheEmptyImageAndCacheNothing) {
    for (const char* name : {"", "bg"}) {
        auto image = ZVThemeDownloaderWidget::image(name, "sky");
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->name(), "emptyImage");
        EXPECT_FALSE(ZVThemeDownloaderWidget::cachedImage(ZVThemeDownloaderWidget::cacheKey(name, "sky")));
    }
    hostedByTheApp();
    EXPECT_TRUE(ZVThemeDownloaderWidget::preloadImage("bg", "sky"));
    EXPECT_TRUE(ZVThemeDownloaderWidget::preloadImageSynchronously("", "sky", 15));
}

// The 1200x1000 picture must fit 420x440. The factors are 420/1200 = 0.35 and 440/1000 = 0.44; the
// smaller one wins, which gives 420x350.
TEST_F(SkinImageService, LooksUpContainerFilesAndCachesBySizeKey) {
    test_.writeFile("Resource/skin/sky/skin_widget_large_sky.webp", webp(1200, 1000));
    auto sized = ZVThemeDownloaderWidget::image("skin_widget_large_sky", "sky", Size{420.7, 440});
    auto plain = ZVThemeDownloaderWidget::image("skin_widget_large_sky", "sky");
    ASSERT_TRUE(sized);
    ASSERT_TRUE(plain);
    EXPECT_EQ(sized->pixelWidth(), 420);
    EXPECT_EQ(sized->pixelHeight(), 350);
    EXPECT_EQ(sized->scale(), 3);
    // The decode cap keeps the unsized picture under 1.5 MiB of pixels.
    EXPECT_LE(uint64_t(plain->pixelWidth()) * plain->pixelHeight() * 4, 1572864u);
    // Sizes enter the key as whole numbers, so 420.7 becomes 420. The sized and the plain picture
    // have separate entries.
    EXPECT_TRUE(ZVThemeDownloaderWidget::cachedImage("sky_skin_widget_large_sky_420x440"));
    EXPECT_TRUE(ZVThemeDownloaderWidget::cachedImage("sky_skin_widget_large_sky"));

    // With the files gone, only the cache can answer. A request for 420x440 finds the entry made
    // for 420.7x440, since both give the same key.
    std::filesystem::remove_all(test_.container() / "Resource" / "skin");
    EXPECT_EQ(ZVThemeDownloaderWidget::image("skin_widget_large_sky", "sky", Size{420, 440})->pixelWidth(), 420);
}

// A failed decode must leave no trace in the cache. The last step proves this without a reset:
// once the good bytes are back under the same name, the lookup works.
TEST_F(SkinImageService, ABrokenFileIsNotFoundAndNotCached) {
    // A real picture is made first, so that the truncated case starts with a valid header and
    // fails further in.
    std::string good = webp(64, 64);
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"garbage", "RIFF\x10\0\0\0WEBPVP8X"},
    };
    for (const auto& [label, bytes] : broken) {
        test_.writeFile("Resource/skin/sunflower/cover.webp", bytes);
        EXPECT_FALSE(ZVThemeDownloaderWidget::image("cover", "sunflower")) << label;
        EXPECT_FALSE(ZVThemeDownloaderWidget::cachedImage("sunflower_cover")) << label;
    }
    test_.writeFile("Resource/skin/sunflower/cover.webp", good);
    EXPECT_TRUE(ZVThemeDownloaderWidget::image("cover", "sunflower"));
}

TEST_F(SkinImageService, NamesThatAreNotOnePathComponentAreNotFound) {
    test_.writeFile("Resource/skin/sky/x.webp", webp(8, 8));
    // This file is bait outside the skin folders. Plain path joining would reach it with the skin
    // ".." or "sky/../..", so those cases fail because the name is rejected and not because a file
    // is absent.
    test_.writeFile("Resource/x.webp", webp(8, 8));
    EXPECT_TRUE(ZVThemeDownloaderWidget::image("x", "sky"));
    // The pair "sky/x" and "." would likewise lead to the real sky/x.webp. The last name is built
    // with an explicit length of 2 to keep its NUL character, which a plain literal would lose.
    for (auto [name, skin] : std::vector<std::pair<std::string, std::string>>{{"../x", "sky"},
                                                                              {"x", ".."},
                                                                              {"x", "sky/../.."},
                                                                              {"x", ""},
                                                                              {"sky/x", "."},
                                                                              {std::string("x\0", 2), "sky"}}) {
        EXPECT_FALSE(ZVThemeDownloaderWidget::image(name, skin)) << name << " " << skin;
    }
}

// Widths 10 to 13 identify the four files. A picture found just in paidskin/sky is used (11), but
// paidskin/sky_ipad wins when both folders have the name (12), and the one in Resource/skin is not
// found at all.
TEST_F(SkinImageService, TabletsReadTheirOwnFoldersAndNeverThePhoneFolder) {
    test_.env().idiom = Platform::DeviceIdiom::pad;
    // The idiom was changed after SetUp, so the service is reset again before its first lookup.
    ZVThemeDownloaderWidget::resetForTesting();
    test_.writeFile("Resource/skin/sky/phone.webp", webp(10, 10));
    test_.writeFile("Resource/paidskin/sky/extra.webp", webp(11, 11));
    test_.writeFile("Resource/paidskin/sky_ipad/both.webp", webp(12, 12));
    test_.writeFile("Resource/paidskin/sky/both.webp", webp(13, 13));
    EXPECT_FALSE(ZVThemeDownloaderWidget::image("phone", "sky"));
    EXPECT_EQ(ZVThemeDownloaderWidget::image("extra", "sky")->pixelWidth(), 11);
    EXPECT_EQ(ZVThemeDownloaderWidget::image("both", "sky")->pixelWidth(), 12);
}

// The opacity depends on the skin name. "springouting" is faded to 0.8 * 255 = 204, while
// "springout2" stays at 255, so a shared prefix is not enough. " SpringOut \n" also matches, which
// means that case and surrounding white space are ignored.
TEST_F(SkinImageService, SpringOutingSkinsAreDrawnAtEightyPercent) {
    test_.writeFile("Resource/skin/ SpringOut \n/a.webp", webp(4, 4));
    test_.writeFile("Resource/skin/springouting/a.webp", webp(4, 4));
    test_.writeFile("Resource/skin/springout2/a.webp", webp(4, 4));
    // The top byte of an ARGB pixel is its alpha.
    auto alpha = [](const std::optional<Platform::UI::Image>& image) { return image->bitmap()->argbAt(1, 1) >> 24; };
    EXPECT_EQ(alpha(ZVThemeDownloaderWidget::image("a", "springouting")), 204u);
    EXPECT_EQ(alpha(ZVThemeDownloaderWidget::image("a", "springout2")), 255u);
    auto image = ZVThemeDownloaderWidget::image("a", "springouting");
    // processedSkinImage fades whatever it is given, so an already faded picture fades again: 0.8
    // * 204 = 163.2, read back as 163. Callers must apply it once.
    EXPECT_EQ(alpha(ZVThemeDownloaderWidget::processedSkinImage(*image, " SpringOut \n")), 163u);  // 0.8 of 0.8
}

// No skin file named "wide" exists in the container, so the lookup falls through to the Assets
// folder of the resources. The factor for 1000x500 into 420x440 is 0.42, hence 420x210. A
// 2000x2000 target would need enlarging, and the picture keeps its 1000 pixels. Asset pictures
// have scale 1, unlike the 3 of sized skin files.
TEST_F(SkinImageService, AssetsShrinkToTheTargetSizeButNeverGrow) {
    test_.env().resourceDirectory = test_.root() / "resources";
    std::filesystem::create_directories(test_.env().resourceDirectory / "Assets");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1000, 500);
    cairo_surface_write_to_png(s, (test_.env().resourceDirectory / "Assets" / "wide.png").c_str());
    cairo_surface_destroy(s);
    test_.env().isExtension = false;

    auto small = ZVThemeDownloaderWidget::image("wide", "sky", Size{420, 440});
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixelWidth(), 420);
    EXPECT_EQ(small->pixelHeight(), 210);
    EXPECT_EQ(small->scale(), 1);
    EXPECT_EQ(ZVThemeDownloaderWidget::image("wide", "sky", Size{2000, 2000})->pixelWidth(), 1000);
}

TEST_F(SkinImageService, CostAndCacheLimitsFollowTheHost) {
    test_.writeFile("Resource/skin/sky/a.webp", webp(10, 10));
    auto image = ZVThemeDownloaderWidget::image("a", "sky");
    // The cost is the height times the bytes of a row: 10 rows of 10 pixels at 4 bytes. An image
    // without pixels still costs 1.
    EXPECT_EQ(ZVThemeDownloaderWidget::skinImageCost(*image), 10u * 40u);
    EXPECT_EQ(ZVThemeDownloaderWidget::skinImageCost(Platform::UI::Image()), 1u);
    // With "a" this makes eight images against a limit of six, so the two oldest, "a" and "n0",
    // have been pushed out and "n6" remains.
    for (int i = 0; i < 7; ++i) {
        test_.writeFile("Resource/skin/sky/n" + std::to_string(i) + ".webp", webp(4, 4));
        ZVThemeDownloaderWidget::image("n" + std::to_string(i), "sky");
    }
    // Inside an extension the cache keeps at most six images.
    EXPECT_FALSE(ZVThemeDownloaderWidget::cachedImage("sky_a"));
    EXPECT_FALSE(ZVThemeDownloaderWidget::cachedImage("sky_n0"));
    EXPECT_TRUE(ZVThemeDownloaderWidget::cachedImage("sky_n6"));
}

TEST_F(SkinImageService, DownloadURLsEncodeTheirSegments) {
    ZVThemeDownloaderWidget::setSkinMaterialBaseURL("https://objects.example");
    EXPECT_EQ(ZVThemeDownloaderWidget::downloadURL("sky", "skin_widget_large_sky"),
              "https://objects.example/ios_material/skin/sky/resource/skin_widget_large_sky.webp");
    // The slash inside the name becomes %2F, so the name stays a single path segment and its ".."
    // cannot climb to another folder on the server.
    EXPECT_EQ(ZVThemeDownloaderWidget::downloadURL("sky", "a b?c/../d"),
              "https://objects.example/ios_material/skin/sky/resource/a%20b%3Fc%2F..%2Fd.webp");
}

// --- Downloads, against a loopback skin server ---

class SkinDownloads : public SkinImageService {
protected:
    // The server must be started before its base URL is read. hostedByTheApp comes after the URL
    // is set, so the tests rely on resetForTesting keeping that URL.
    void SetUp() override {
        SkinImageService::SetUp();
        http_.server().Get(R"(/ios_material/skin/([^/]+)/resource/([^/]+)\.webp)",
                           [this](const httplib::Request& req, httplib::Response& res) {
                               // Counted before the delay and before the 404 branch, so slow and
                               // failed requests are included.
                               ++requests_;
                               std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
                               if (req.matches[2] == "missing") {
                                   res.status = 404;
                                   return;
                               }
                               res.set_content(webp(30, 20), "image/webp");
                           });
        http_.start();
        ZVThemeDownloaderWidget::setSkinMaterialBaseURL(http_.baseURL());
        Platform::HTTP::setReachabilityOverride(true);
        hostedByTheApp();
        observer_ = Platform::NotificationCenter::defaultCenter().addObserver("xiazai", [this] { ++announced_; });
    }
    // The base class goes first because it waits for downloads, which still need the server, the
    // override and the observer. Only then are those taken down.
    void TearDown() override {
        SkinImageService::TearDown();
        Platform::NotificationCenter::defaultCenter().removeObserver(observer_);
        Platform::HTTP::setReachabilityOverride(std::nullopt);
        http_.stop();
    }

    // The phone folder, which is where downloads are stored on tablets too.
    std::filesystem::path stored(const std::string& skin, const std::string& name) const {
        return test_.container() / "Resource" / "skin" / skin / (name + ".webp");
    }

    testing::LoopbackHTTPServer http_;
    // The counters are atomic because the server's handler runs on other threads than the test.
    std::atomic<int> requests_{0};
    // Milliseconds the server holds back an answer; tests raise it to keep a download in flight.
    std::atomic<int> delayMs_{0};
    std::atomic<int> announced_{0};
    Platform::NotificationCenter::Token observer_ = 0;
};

// Follows a download from request to reload. Each of the three names costs one request and one
// announcement, but the widget reload is merged. takeRequests empties the list, so the second
// count at the end covers just the reload caused by the fourth picture.
TEST_F(SkinDownloads, ASynchronousPreloadDownloadsStoresAnnouncesAndReloadsOnce) {
    Platform::Console::Capture console;
    EXPECT_TRUE(ZVThemeDownloaderWidget::preloadImageSynchronously("skin_widget_large_sky", "sky", 15));
    EXPECT_TRUE(ZVThemeDownloaderWidget::preloadImageSynchronously("skin_widget_medium_sky", "sky", 15));
    EXPECT_TRUE(ZVThemeDownloaderWidget::preloadImageSynchronously("skin_widget_small_sky", "sky", 15));
    waitForDownloads();
    EXPECT_EQ(requests_, 3);
    EXPECT_EQ(announced_, 3);
    EXPECT_TRUE(std::filesystem::exists(stored("sky", "skin_widget_medium_sky")));
    EXPECT_TRUE(ZVThemeDownloaderWidget::image("skin_widget_large_sky", "sky"));
    // Three stores within 1.5 seconds: one reload of every timeline.
    EXPECT_EQ(Platform::WidgetKit::WidgetCenter::shared().takeRequests().size(), 1u);

    auto lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "【同步预加载】完成: true"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "【Widget图片下载】触发Widget刷新（合并）"), lines.end());

    // Now present: no request.
    EXPECT_TRUE(ZVThemeDownloaderWidget::preloadImageSynchronously("skin_widget_large_sky", "sky", 15));
    EXPECT_EQ(requests_, 3);

    // A store after that reload ran schedules a new one.
    EXPECT_TRUE(ZVThemeDownloaderWidget::preloadImageSynchronously("skin_cover_sky", "sky", 15));
    waitForDownloads();
    EXPECT_EQ(Platform::WidgetKit::WidgetCenter::shared().takeRequests().size(), 1u);
}

// An extension gets no picture from the network, whichever of the three calls it makes. A preload
// can still succeed there: once the file is on disk, it is loaded, put in the cache and reported
// as true.
TEST_F(SkinDownloads, InsideAnExtensionNothingIsEverRequested) {
    test_.env().isExtension = true;
    ZVThemeDownloaderWidget::resetForTesting();
    EXPECT_FALSE(ZVThemeDownloaderWidget::preloadImageSynchronously("skin_widget_large_sky", "sky", 15));
    EXPECT_FALSE(ZVThemeDownloaderWidget::preloadImage("skin_widget_large_sky", "sky"));
    EXPECT_FALSE(ZVThemeDownloaderWidget::ensureCoverImage("skin_widget_large_sky", "sky"));
    waitForDownloads();
    EXPECT_EQ(requests_, 0);
    test_.writeFile("Resource/skin/sky/skin_widget_large_sky.webp", webp(8, 8));
    EXPECT_TRUE(ZVThemeDownloaderWidget::preloadImageSynchronously("skin_widget_large_sky", "sky", 15));
    EXPECT_TRUE(ZVThemeDownloaderWidget::cachedImage("sky_skin_widget_large_sky"));
}

// Three separate reasons stop a request: a skin that is not a network skin, a name that is not a
// plain file name, and an unreachable network.
TEST_F(SkinDownloads, OnlyNetworkSkinsWithReachableNetworkAndSafeNamesAreRequested) {
    EXPECT_FALSE(ZVThemeDownloaderWidget::preloadImageSynchronously("skin_widget_large_sunflower", "sunflower", 15));
    EXPECT_FALSE(ZVThemeDownloaderWidget::preloadImage("../escape", "sky"));
    Platform::HTTP::setReachabilityOverride(false);
    EXPECT_FALSE(ZVThemeDownloaderWidget::preloadImageSynchronously("skin_widget_large_sky", "sky", 15));
    EXPECT_FALSE(ZVThemeDownloaderWidget::preloadImage("skin_widget_large_sky", "sky"));
    waitForDownloads();
    EXPECT_EQ(requests_, 0);
    // A key given up for lack of network can be tried again.
    Platform::HTTP::setReachabilityOverride(true);
    // False here means that the picture is not available yet, not that nothing was started; the
    // request count below shows the download.
    EXPECT_FALSE(ZVThemeDownloaderWidget::preloadImage("skin_widget_large_sky", "sky"));
    waitForDownloads();
    EXPECT_EQ(requests_, 1);
}

// The 300 ms delay keeps the first download running during the second call, which must notice it
// and add none. After it ends, the same call gives true from the stored file.
TEST_F(SkinDownloads, ASecondAsynchronousPreloadWhileTheFirstRunsStartsNoRequest) {
    delayMs_ = 300;
    EXPECT_FALSE(ZVThemeDownloaderWidget::preloadImage("skin_widget_large_sky", "sky"));
    EXPECT_FALSE(ZVThemeDownloaderWidget::preloadImage("skin_widget_large_sky", "sky"));
    waitForDownloads();
    EXPECT_EQ(requests_, 1);
    EXPECT_TRUE(ZVThemeDownloaderWidget::preloadImage("skin_widget_large_sky", "sky"));
}

// The timeout is in seconds: 0.05 runs out long before the server's 500 ms. It ends the wait and
// not the download, so the file is absent right after the call, then appears and is announced
// once.
TEST_F(SkinDownloads, ATimedOutPreloadStillStoresTheLateDownload) {
    delayMs_ = 500;
    EXPECT_FALSE(ZVThemeDownloaderWidget::preloadImageSynchronously("skin_widget_large_sky", "sky", 0.05));
    EXPECT_FALSE(std::filesystem::exists(stored("sky", "skin_widget_large_sky")));
    waitForDownloads();
    EXPECT_TRUE(std::filesystem::exists(stored("sky", "skin_widget_large_sky")));
    EXPECT_EQ(announced_, 1);
}

// An error status ends the chain early: the 404 body must not be saved as a picture, and neither
// the announcement nor the widget reload may follow.
TEST_F(SkinDownloads, AServerErrorIsAFailureAndWritesNothing) {
    Platform::Console::Capture console;
    EXPECT_FALSE(ZVThemeDownloaderWidget::preloadImageSynchronously("missing", "sky", 15));
    waitForDownloads();
    EXPECT_FALSE(std::filesystem::exists(stored("sky", "missing")));
    EXPECT_EQ(announced_, 0);
    EXPECT_TRUE(Platform::WidgetKit::WidgetCenter::shared().takeRequests().empty());
    auto lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "【Widget图片下载】下载失败: HTTP status 404"), lines.end());
}

// The file exists, so checking for its presence would not be enough; ensureCoverImage has to
// decode it. The first call returns nothing and starts a download, and the next one returns the
// server's 30x20 picture.
TEST_F(SkinDownloads, ACoverThatDoesNotDecodeIsDownloadedAgainAndReplaced) {
    test_.writeFile("Resource/skin/sky/skin_cover_sky.webp", "not a picture");
    EXPECT_FALSE(ZVThemeDownloaderWidget::ensureCoverImage("skin_cover_sky", "sky"));
    waitForDownloads();
    EXPECT_EQ(requests_, 1);
    auto cover = ZVThemeDownloaderWidget::ensureCoverImage("skin_cover_sky", "sky");
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->pixelWidth(), 30);
}

TEST_F(SkinDownloads, TabletDownloadsAreStoredInThePhoneFolder) {
    test_.env().idiom = Platform::DeviceIdiom::pad;
    ZVThemeDownloaderWidget::resetForTesting();
    // True reports that the download was stored, which does not mean that image() can find it on
    // this device.
    EXPECT_TRUE(ZVThemeDownloaderWidget::preloadImageSynchronously("skin_widget_large_sky", "sky", 15));
    waitForDownloads();
    EXPECT_TRUE(std::filesystem::exists(stored("sky", "skin_widget_large_sky")));
    // The tablet never reads that folder.
    EXPECT_FALSE(ZVThemeDownloaderWidget::image("skin_widget_large_sky", "sky"));
}

}  // namespace
}  // namespace quillet
