/*
 * Checks the WebP decoder from the size arithmetic up to the decoded pixels. Inputs are built in
 * memory, either encoded by libwebp or put together by hand so that a few bytes declare a large
 * picture. The size rules are tested through webPDecodedPixelSize alone, which needs no picture,
 * while colours, refusals and animations go through decodeWebP. Several tests share kSkinOptions,
 * so a change to its byte limit changes the sizes they expect.
 */
#include "Platform/UI/WebPCoder.h"

#include <gtest/gtest.h>
#include <webp/encode.h>

#include <string>
#include <vector>

#include "Platform/UI/WebPTestSupport.h"

namespace quillet::Platform::UI {
namespace {

// A lossless WebP picture of w x h: opaque red on the left half, half-transparent blue on the right.
std::string encodedPicture(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            bool left = x < w / 2;
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
            p[3] = left ? 255 : 128;
        }
    }
    uint8_t* out = nullptr;
    // The encoder allocates the output buffer itself, so the bytes are copied into the string
    // before WebPFree releases it.
    size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out);
    std::string bytes(reinterpret_cast<char*>(out), size);
    WebPFree(out);
    return bytes;
}

// A VP8X header declaring a canvas of w x h with no picture data after it.
std::string extendedHeaderOnly(uint32_t w, uint32_t h) {
    std::string chunk = "VP8X";
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le24 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16)}; };
    // The payload is 10 bytes: four zero flag bytes, then width and height in three bytes each,
    // stored minus one as the format asks.
    chunk += le32(10) + std::string(4, '\0') + le24(w - 1) + le24(h - 1);
    // The RIFF length counts "WEBP" and the chunk but not the first eight bytes: 4 + 18 = 22, in a
    // file of 30 bytes.
    return "RIFF" + le32(static_cast<uint32_t>(4 + chunk.size())) + "WEBP" + chunk;
}

// At 4 bytes a pixel the limit allows 393216 pixels, so a large square picture comes down to 627 x
// 627.
const WebPDecodeOptions kSkinOptions{.scale = 3, .scaleDownLimitBytes = 1572864};

TEST(WebPCoder, DecodesColoursAtTheScaleAsked) {
    auto image = decodeWebP(encodedPicture(60, 30), {.scale = 3});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 60);
    EXPECT_EQ(image->pixelHeight(), 30);
    EXPECT_EQ(image->size(), (Size{20, 10}));
    EXPECT_EQ(image->bitmap()->argbAt(5, 5), 0xFFFF0000u);
    // The surface holds premultiplied colour, where this blue would be about 128. Expecting 255
    // checks that argbAt gives the colour with the alpha divided out again.
    uint32_t right = image->bitmap()->argbAt(50, 5);
    EXPECT_EQ(right >> 24, 128u);
    EXPECT_EQ(right & 0xFF, 255u);
}

TEST(WebPCoder, ShrinksToTheThumbnailKeepingTheAspectRatioAndNeverEnlarges) {
    struct Case {
        int w, h;
        std::optional<Size> thumbnail;
        PixelSize expected;
    };
    // The first case is bound by its width, as 420 / 1000 is less than 440 / 500, and the last by
    // its height, where 300 / 900 gives 100 x 300. A thumbnail with a zero side sets no limit.
    std::vector<Case> cases = {
        {1000, 500, Size{420, 440}, {420, 210}}, {1000, 500, Size{2000, 2000}, {1000, 500}},
        {1000, 500, Size{0, 100}, {1000, 500}},  {1000, 500, std::nullopt, {1000, 500}},
        {300, 900, Size{300, 300}, {100, 300}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(webPDecodedPixelSize(c.w, c.h, {.thumbnailPixelSize = c.thumbnail}), c.expected) << c.w << "x" << c.h;
    }
    auto image = decodeWebP(encodedPicture(200, 100), {.thumbnailPixelSize = Size{50, 50}});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 50);
    EXPECT_EQ(image->pixelHeight(), 25);
}

TEST(WebPCoder, TheScaleDownLimitCapsTheDecodedBytes) {
    auto size = webPDecodedPixelSize(1092, 1146, kSkinOptions);
    EXPECT_LE(uint64_t(size.width) * size.height * 4, 1572864u);
    EXPECT_NEAR(double(size.width) / size.height, 1092.0 / 1146.0, 0.01);
    // The ratio is the root of 1572864 / 1600000000, about 0.03135, and 20000 times that is
    // 627.07, rounded down.
    auto huge = webPDecodedPixelSize(20000, 20000, kSkinOptions);
    EXPECT_EQ(huge.width, 627);
    EXPECT_EQ(huge.height, 627);
    // With no options set only the longest side is capped; the height would round down to 0 and is
    // held at 1.
    auto wide = webPDecodedPixelSize(16000000, 1, {});
    EXPECT_EQ(wide.width, Bitmap::kMaxDimension);
    EXPECT_EQ(wide.height, 1);
}

TEST(WebPCoder, HostileOrBrokenBytesGiveNothing) {
    std::string good = encodedPicture(64, 64);
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"not webp", "hello, this is not a picture"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"header only", good.substr(0, 30)},
        {"huge canvas, no data", extendedHeaderOnly(20000, 20000)},
        {"zero-size RIFF", std::string("RIFF\0\0\0\0WEBP", 12)},
    };
    std::string corrupted = good;
    // Damage starts at byte 25, past the RIFF header, the chunk header and the five bytes of
    // lossless signature and size. The header still reads as valid, so the refusal has to come
    // from decoding the pixel data.
    for (size_t i = 25; i < corrupted.size(); i += 7) corrupted[i] = static_cast<char>(corrupted[i] ^ 0x5A);
    cases.emplace_back("corrupted", corrupted);
    for (const auto& [label, bytes] : cases) {
        EXPECT_FALSE(decodeWebP(bytes, kSkinOptions)) << label;
    }
}

// A few bytes can declare a huge picture; lossless pictures are decoded at full size whatever they are drawn at,
// so anything declaring more than the coder draws is refused before it is decoded, of every kind.
TEST(WebPCoder, PicturesDeclaringMoreThanTheDrawableSizeAreRefusedOfEveryKind) {
    using namespace quillet::testing;
    // One column too many is enough: 2049 x 2048 is 4196352 pixels against 4194304 allowed. The
    // animation's frame is only 8 x 8, so its canvas alone causes the refusal.
    const std::pair<const char*, std::string> refused[] = {
        {"lossless 16000 x 16000", losslessWebPDeclaring(16000, 16000)},
        {"lossless 2049 x 2048", losslessWebPDeclaring(2049, 2048)},
        {"lossy 16000 x 16000", lossyWebPDeclaring(16000, 16000)},
        {"animation on a canvas of 16000 x 16000",
         animatedWebP(16000, 16000, {{webpPicture(8, 8, 0xFF0000), 0, 0, 8, 8}})},
    };
    for (const auto& [label, bytes] : refused) EXPECT_FALSE(decodeWebP(bytes, kSkinOptions)) << label;

    // Exactly 2048 x 2048 is still accepted, and the byte limit then shrinks it to 627 x 627.
    auto atTheLimit = decodeWebP(losslessWebPDeclaring(2048, 2048, 0x336699), kSkinOptions);
    ASSERT_TRUE(atTheLimit);
    EXPECT_EQ(atTheLimit->pixelWidth(), 627);
    EXPECT_EQ(atTheLimit->bitmap()->argbAt(300, 300), 0xFF336699u);
}

// An animated skin shows its first frame where the canvas puts it, transparent where the frame does not reach, at
// the size asked for; later frames are never decoded.
TEST(WebPCoder, AnAnimationGivesItsFirstFrameOnItsCanvas) {
    using namespace quillet::testing;
    // The second frame would cover the whole canvas in green, so a red centre and a transparent
    // corner show that only the first was used.
    const auto offsetFrame = animatedWebP(
        40, 40, {{webpPicture(20, 20, 0xFF0000), 10, 10, 20, 20}, {webpPicture(40, 40, 0x00FF00), 0, 0, 40, 40}});
    auto full = decodeWebP(offsetFrame, {.scale = 2});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), (Size{20, 20}));
    EXPECT_EQ(full->bitmap()->argbAt(20, 20), 0xFFFF0000u);
    EXPECT_EQ(full->bitmap()->argbAt(3, 3) >> 24, 0u);

    // At half size the red frame covers pixels 5 to 14 on each axis, so (10, 10) lies inside it
    // and (1, 1) outside.
    auto thumbnail = decodeWebP(offsetFrame, {.thumbnailPixelSize = Size{20, 20}});
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->pixelWidth(), 20);
    EXPECT_EQ(thumbnail->bitmap()->argbAt(10, 10), 0xFFFF0000u);
    EXPECT_EQ(thumbnail->bitmap()->argbAt(1, 1) >> 24, 0u);

    // This first frame fills the canvas, so it is returned without being painted onto another
    // bitmap. Lossy coding shifts colours slightly, hence ranges instead of exact values.
    const auto lossyFrames = animatedWebP(
        64, 32, {{webpPicture(64, 32, 0x0000FF, false), 0, 0, 64, 32}, {webpPicture(64, 32, 0xFF0000), 0, 0, 64, 32}});
    auto lossy = decodeWebP(lossyFrames, {});
    ASSERT_TRUE(lossy);
    EXPECT_EQ(lossy->pixelWidth(), 64);
    uint32_t pixel = lossy->bitmap()->argbAt(32, 16);
    EXPECT_GT(pixel & 0xFF, 0xE0u) << std::hex << pixel;
    EXPECT_LT((pixel >> 16) & 0xFF, 0x20u) << std::hex << pixel;
}

}  // namespace
}  // namespace quillet::Platform::UI
