/*
 * Pins the naming of option previews as plain text: the image name chosen for a record, skin and
 * mode, the file name made from a cache key, and the exact spelling of the keys. Image choice and
 * character replacement run as tables, with the failing row named by its description or key. The
 * shortening test builds its inputs from the length limit itself, so it follows a change of that
 * limit. The key test needs a TestEnvironment, since one key holds a bundle version and another a
 * real file's path, size and time.
 */
#include "QuilletIntents/OptionPreviewNames.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using M = ZVWidgetBackgroundModel;

// The settings key is the same for every row, so results differ only through the record, the skin
// ID or the mode.
BackgroundOptionsRequest requestWith(ThemeType4Mode mode) {
    return {.settingsKey = "11001_App", .themeType4Mode = std::move(mode)};
}

TEST(PreviewImageName, ThemeTypesAndModes) {
    // The fields are given as small, large, medium while the expected preference is medium, large,
    // small, so a lookup in field order would fail.
    const M sizes{.widgetBgSmall = "small", .widgetBgLagre = "large", .widgetBgMedium = "medium"};
    // Takes the record by value, so each row alters its own copy and "sizes" stays complete for
    // the next.
    auto with = [](M record, int64_t themeType, std::optional<std::string> cover) {
        record.themeType = themeType;
        record.coverImg = std::move(cover);
        return record;
    };
    struct Case {
        const char* what;
        M record;
        std::string skinID;
        ThemeType4Mode mode;
        std::optional<std::string> expected;
    };
    // The cover "c" in the rows with a code must not come back: there the name is built from skin
    // ID and code, as "night_travel" and 11001 give "widget_night_travel_11001_bgimage". The theme
    // type 3 rows take away one size image at a time to show the fallback. Types 0 and 1 give none
    // although a cover and all sizes are present.
    const Case cases[] = {
        {"shared cover skin names 11001 whatever the code", with({}, 4, "c"), "Blush",
         ThemeType4Mode::bgImageCode("11002"), "widget_Blush_11001_coverimage"},
        {"other cover skin takes the code", with({}, 4, "c"), "night_travel", ThemeType4Mode::bgImageCode("11001"),
         "widget_night_travel_11001_bgimage"},
        {"code 11002", with({}, 4, std::nullopt), "mint", ThemeType4Mode::bgImageCode("11002"),
         "widget_mint_11002_bgimage"},
        {"galaxyOnly takes the cover", with({}, 4, "widget_Galaxy_11001_coverimage"), "Galaxy",
         ThemeType4Mode::galaxyOnly(), "widget_Galaxy_11001_coverimage"},
        {"galaxyOnly without a cover", with(sizes, 4, std::nullopt), "Galaxy", ThemeType4Mode::galaxyOnly(),
         std::nullopt},
        {"excluded", with({}, 4, "c"), "Galaxy", ThemeType4Mode::excluded(), std::nullopt},
        {"scene cover", with(sizes, 3, "skin_cover_sunflower"), "sunflower", ThemeType4Mode::excluded(),
         "skin_cover_sunflower"},
        {"shape cover gives the medium image", with(sizes, 3, "shape_round"), "x", ThemeType4Mode::excluded(),
         "medium"},
        {"empty cover", with(sizes, 3, ""), "x", ThemeType4Mode::excluded(), "medium"},
        {"then large", with(M{.widgetBgSmall = "small", .widgetBgLagre = "large"}, 3, std::nullopt), "x",
         ThemeType4Mode::excluded(), "large"},
        {"then small", with(M{.widgetBgSmall = "small"}, 3, "shape_"), "x", ThemeType4Mode::excluded(), "small"},
        {"scene without images", with({}, 3, std::nullopt), "x", ThemeType4Mode::excluded(), std::nullopt},
        {"solid colour", with(sizes, 0, "c"), "blue", ThemeType4Mode::bgImageCode("11001"), std::nullopt},
        {"texture", with(sizes, 1, "c"), "blue", ThemeType4Mode::galaxyOnly(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(previewImageName(c.record, c.skinID, requestWith(c.mode)), c.expected) << c.what;
    }
}

TEST(PreviewCacheFileName, KeepsLettersMarksDigitsDashAndUnderscoreOfAnyScript) {
    struct Case {
        std::string key, expected;
    };
    // Replacement counts characters, not bytes: two dashes of three bytes each give "__". It is
    // not one to one, since "|", "." and "/" all become "_". The emoji literal is split before "b"
    // because a hex escape would swallow that letter as another digit, and the NUL case passes its
    // length because the string would otherwise end at the NUL.
    const Case cases[] = {
        {"asset-square-artwork-v1|1|skin_cover_sunflower|30.0x30.0",
         "asset-square-artwork-v1_1_skin_cover_sunflower_30_0x30_0"},
        {"/a b/c.webp", "_a_b_c_webp"},
        {"..", "__"},
        {"日本語_٣٤", "日本語_٣٤"},  // letters and Arabic-Indic digits of any script
        {"e\xCC\x81", "e\xCC\x81"},  // a combining accent is a mark
        {"a\xF0\x9F\x8C\xBB"
         "b",
         "a_b"},                             // one emoji scalar, one "_"
        {"\xE2\x80\x94\xE2\x80\x94", "__"},  // two dashes that are not "-"
        {"x\xFFy", "x_y"},                   // a byte that is not UTF-8
        {std::string("n\0ul", 4), "n_ul"},
    };
    for (const auto& c : cases) EXPECT_EQ(previewCacheFileName(c.key), c.expected) << c.key;
}

// Names that would not fit a file name with ".png" are cut between characters and end in the whole key's hash.
TEST(PreviewCacheFileName, NamesTooLongForAFileAreShortenedWithTheKeysHash) {
    // Exactly at the limit the name stays whole; one byte more, below, starts the shortening.
    const std::string fits(kMaxPreviewCacheFileNameBytes, 'a');
    EXPECT_EQ(previewCacheFileName(fits), fits);

    const std::string longer = fits + "a";
    auto shortened = previewCacheFileName(longer);
    EXPECT_EQ(shortened.size(), kMaxPreviewCacheFileNameBytes);
    const size_t kept = kMaxPreviewCacheFileNameBytes - 17;  // "-" and 16 digits of the hash follow
    EXPECT_EQ(shortened.substr(0, kept), std::string(kept, 'a'));
    EXPECT_EQ(shortened[kept], '-');
    // Both keys share every byte that is kept, so only a hash over the whole key can tell them
    // apart.
    EXPECT_NE(previewCacheFileName(longer + "b"), shortened);
    EXPECT_EQ(previewCacheFileName(longer), shortened) << "the same in every call";

    // Three-byte characters: the cut never splits one.
    std::string wide;
    while (wide.size() < 300) wide += "\xE6\x97\xA5";
    // The key is 100 characters in 300 bytes. Stepping back to a character boundary can leave the
    // name a little under the limit, hence "at most" here, while the part before "-" must be a
    // multiple of three bytes.
    auto cut = previewCacheFileName(wide);
    EXPECT_LE(cut.size(), kMaxPreviewCacheFileNameBytes);
    EXPECT_EQ(cut.substr(0, cut.size() - 17).size() % 3, 0u);
    EXPECT_EQ(cut[cut.size() - 17], '-');
}

TEST(PreviewCacheKeys, AssetSwatchAndSkinFileKeys) {
    testing::TestEnvironment environment;
    EXPECT_EQ(previewSizeText(), "30.0x30.0");
    EXPECT_EQ(assetPreviewCacheKey("skin_cover_sunflower"), "asset-square-artwork-v1|1|skin_cover_sunflower|30.0x30.0")
        << "the bundle version is 1";
    EXPECT_EQ(colorSwatchCacheKey(M{.chPrimary = "#0091FF", .widgetBgColor = "#FFFFFF"}, "blue"),
              "color|blue|#0091FF|#FFFFFF");
    // Absent colours keep their separators, so the fields stay in position.
    EXPECT_EQ(colorSwatchCacheKey(M{}, "mint"), "color|mint||");

    auto file = environment.container() / "Resource/skin/sky/cover.webp";
    environment.writeFile("Resource/skin/sky/cover.webp", "12345");
    // Set after the write, which would otherwise leave the current time. With 999 ms added,
    // rounding would give 1773568801 instead of the expected 1773568800.
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::from_sys(
                  std::chrono::sys_seconds(std::chrono::seconds(1773568800)) + std::chrono::milliseconds(999)));
    EXPECT_EQ(webpPreviewCacheKey(file), "webp-square-artwork-v4|" + file.string() + "|5|1773568800|30.0x30.0")
        << "the time is truncated";
    EXPECT_EQ(webpPreviewCacheKey(environment.container() / "missing.webp"),
              "webp-square-artwork-v4|" + (environment.container() / "missing.webp").string() + "|0|0|30.0x30.0");
}

}  // namespace
}  // namespace quillet
