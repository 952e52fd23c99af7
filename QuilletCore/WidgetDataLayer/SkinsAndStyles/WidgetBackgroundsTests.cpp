/*
 * Resolves each background for given styles and environments, then inspects the finished tree
 * rather than pixels. style and environment build the inputs, solid and tinted resolve a view at
 * 338 by 158, and layers flattens the tree into the fill, accent flag and opacity of its
 * rectangles. The expectations are exact, so an extra layer, a changed opacity or a reordered
 * modifier fails a test.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"

#include <gtest/gtest.h>

#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewQuery.h"
#include "Platform/WidgetKit/WidgetEnvironment.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using Platform::WidgetKit::WidgetRenderingMode;

// Overwrites these four fields, an absent value included, and leaves the rest of the row at its
// defaults.
std::shared_ptr<ZVWidgetStyleModel> style(std::optional<std::string> skin, std::optional<std::string> background,
                                          bool isLight = true, std::optional<std::string> primary = std::nullopt) {
    auto row = std::make_shared<ZVWidgetStyleModel>();
    row->skinId = std::move(skin);
    row->widgetBgColor = std::move(background);
    row->chPrimary = std::move(primary);
    row->isLight = isLight;
    return row;
}

UI::EnvironmentValues environment(int major, WidgetRenderingMode mode) {
    UI::EnvironmentValues env;
    env.systemVersion = {major, 0};
    env.set<Platform::WidgetKit::WidgetRenderingModeKey>(mode);
    return env;
}

// Accent flag and opacity are optional so that a modifier that was not applied differs from one
// applied with false or 0.
struct Layer {
    UI::Color fill;
    std::optional<bool> accentable;
    std::optional<double> opacity;
};

// The filled rectangles of a resolved background, back to front.
std::vector<Layer> layers(const UI::View& tree) {
    std::vector<Layer> found;
    // Only rectangles are collected, so an image in the background does not add to the layer
    // count.
    for (const auto& r : UI::findAll(tree, UI::byKind(UI::ViewKind::Rectangle))) {
        auto accent = r.modifier<UI::Modifiers::WidgetAccentable>();
        auto opacity = r.modifier<UI::Modifiers::Opacity>();
        found.push_back({r.modifier<UI::Modifiers::Fill>()->color,
                         accent ? std::optional(accent->accentable) : std::nullopt,
                         opacity ? std::optional(opacity->value) : std::nullopt});
    }
    return found;
}

UI::View solid(std::shared_ptr<ZVWidgetStyleModel> row, const UI::EnvironmentValues& env) {
    return UI::resolve(UI::Embed(WidgetSolidColorBackground{std::move(row)}), {338, 158}, env);
}

// Covers the skin branches in full-colour and accented drawing, then the two conditions for the
// accented variant one at a time: the right mode on version 17, and another mode on version 18.
TEST(WidgetSolidColorBackground, LayersByVariantAndSkin) {
    const UI::Color blue = UIColor("#3875F7");
    // The wash's opacity of 0.3 is a separate modifier, so the colour carries only the 0.16.
    const UI::Color wash = UIColor("#FF0000").withAlpha(0.16);
    struct Case {
        const char* label;
        std::optional<std::string> skin;
        UI::EnvironmentValues env;
        std::vector<Layer> expected;
        // Tells whether an AnyView is expected in the tree: the accented stack is type-erased and
        // the other is not.
        bool erased;
    };
    auto normal = environment(18, WidgetRenderingMode::fullColor);
    auto accented = environment(18, WidgetRenderingMode::accented);
    const std::vector<Case> cases = {
        {"white, full colour", "white", normal, {{blue, false, 1}, {UI::Color::white(), false, 0.6}}, false},
        {"white, accented", "white", accented, {{blue, true, 0.3}, {UI::Color::white(), false, 0.6}}, true},
        {"dark, full colour", "dark", normal, {{blue, false, 1}, {UI::Color::black(), false, 1}}, false},
        {"dark, accented", "dark", accented, {{blue, true, 0.3}, {UI::Color::black(), false, 0}}, true},
        {"blue, full colour", "blue", normal, {{blue, false, 1}, {wash, false, 0.3}}, false},
        {"blue, accented", "blue", accented, {{blue, true, 0.3}, {wash, true, 0.3}}, true},
        {"absent skin", std::nullopt, normal, {{blue, false, 1}, {wash, false, 0.3}}, false},
        {"accented below iOS 18",
         "white",
         environment(17, WidgetRenderingMode::accented),
         {{blue, false, 1}, {UI::Color::white(), false, 0.6}},
         false},
        {"vibrant",
         "white",
         environment(18, WidgetRenderingMode::vibrant),
         {{blue, false, 1}, {UI::Color::white(), false, 0.6}},
         false},
    };
    for (const auto& c : cases) {
        auto tree = solid(style(c.skin, "#3875F7", true, "#FF0000"), c.env);
        auto got = layers(tree);
        // A count mismatch must stop the test here, since the loop indexes both lists by the same
        // i.
        ASSERT_EQ(got.size(), c.expected.size()) << c.label;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].fill, c.expected[i].fill) << c.label << " layer " << i;
            EXPECT_EQ(got[i].accentable, c.expected[i].accentable) << c.label << " layer " << i;
            EXPECT_EQ(got[i].opacity, c.expected[i].opacity) << c.label << " layer " << i;
        }
        EXPECT_EQ(UI::findFirst(tree, UI::byKind(UI::ViewKind::AnyView)).has_value(), c.erased) << c.label;
    }
}

TEST(WidgetSolidColorBackground, AMissingBackgroundColourIsOpaqueWhite) {
    auto got = layers(solid(style("pink", std::nullopt), environment(17, WidgetRenderingMode::fullColor)));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].fill, UI::Color::white());
    EXPECT_EQ(got[1].fill, UI::Color::white().withAlpha(0.16));  // an absent primary colour is white too
}

UI::Image picture(int w, int h) {
    return UI::Image::fromBitmap(*UI::Bitmap::create(w, h), 3);
}

// The same 338 by 158 serves as the view's own size and as the space offered to it, so the frame
// matches the widget exactly.
UI::View tinted(std::shared_ptr<ZVWidgetStyleModel> row, std::optional<UI::Image> image,
                const UI::EnvironmentValues& env, UI::Alignment alignment = UI::Alignment::center) {
    return UI::resolve(UI::Embed(ZVNewWidgetTintedBackground{std::move(row), std::move(image), {338, 158}, alignment}),
                       {338, 158}, env);
}

TEST(ZVNewWidgetTintedBackground, BaseLayerFollowsTheSkin) {
    auto normal = environment(18, WidgetRenderingMode::fullColor);
    // The picture leaves the count at one, and the base colour comes from isLight because no
    // background colour is set.
    auto dark = layers(tinted(style("sunflower", std::nullopt, false), picture(30, 30), normal));
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_EQ(dark[0].fill, UI::Color::black());
    EXPECT_EQ(dark[0].accentable, false);
    EXPECT_EQ(layers(tinted(style("sunflower", std::nullopt, true), picture(30, 30), normal))[0].fill,
              UI::Color::white());
    // With a colour set, isLight is ignored: blue wins over the black that false would give.
    EXPECT_EQ(layers(tinted(style("sunflower", "#3875F7", false), std::nullopt, normal))[0].fill,
              UI::Color(UIColor("#3875F7")));

    // A solid-colour skin draws the solid background, whatever isLight says.
    for (bool isLight : {true, false}) {
        auto tree = tinted(style("pink", "#FFC0CB", isLight), std::nullopt, normal);
        EXPECT_TRUE(UI::findFirst(tree, UI::byViewType<WidgetSolidColorBackground>()));
        // Two layers show that the embedded solid view replaces the plain base instead of lying
        // over it.
        EXPECT_EQ(layers(tree).size(), 2u);
    }

    auto accented = layers(
        tinted(style("sunflower", std::nullopt, false), std::nullopt, environment(18, WidgetRenderingMode::accented)));
    ASSERT_EQ(accented.size(), 1u);
    EXPECT_EQ(accented[0].accentable, true);
    EXPECT_EQ(accented[0].opacity, 0.3);
}

TEST(ZVNewWidgetTintedBackground, TheImageFillsTheFrameAndIsClipped) {
    // At 3:1 the picture is wider in proportion than the 338 by 158 frame, so a fill overflows
    // sideways and the leading alignment matters.
    auto tree = tinted(style("sunflower", std::nullopt, false), picture(900, 300),
                       environment(17, WidgetRenderingMode::fullColor), UI::Alignment::leading);
    auto stack = UI::unwrapped(tree);
    // Names are listed in order of application, so this pins the clip to the framed size.
    EXPECT_EQ(UI::modifierNames(stack), (std::vector<std::string>{"frame", "clipped"}));
    EXPECT_EQ(UI::frameOf(stack), (UI::Size{338, 158}));
    auto image = UI::findFirst(tree, UI::byKind(UI::ViewKind::Image));
    ASSERT_TRUE(image);
    // This list has neither the desaturated rendering mode nor the opacity; the accented list
    // below adds one after resizable and the other at the end.
    EXPECT_EQ(UI::modifierNames(*image),
              (std::vector<std::string>{"resizable", "aspectRatio", "frame", "widgetAccentable"}));
    EXPECT_EQ(image->modifier<UI::Modifiers::AspectRatio>()->mode, UI::ContentMode::fill);
    EXPECT_EQ(image->modifier<UI::Modifiers::Frame>()->options.alignment, UI::Alignment::leading);

    auto accented = tinted(style("sunflower", std::nullopt, false), picture(900, 300),
                           environment(18, WidgetRenderingMode::accented));
    auto faded = testing::findView(accented, UI::byKind(UI::ViewKind::Image));
    EXPECT_EQ(UI::modifierNames(faded),
              (std::vector<std::string>{"resizable", "widgetAccentedRenderingMode", "aspectRatio", "frame",
                                        "widgetAccentable", "opacity"}));
}

TEST(ZVNewWidgetTintedBackground, NoImageOrAnEmptyOneLeavesTheBaseLayerOnly) {
    auto env = environment(18, WidgetRenderingMode::fullColor);
    // The second value is an image that exists but has no size, which takes the same path as an
    // absent one.
    for (const auto& image : {std::optional<UI::Image>(), std::optional<UI::Image>(UI::Image())}) {
        auto tree = tinted(style("sunflower", "#000000"), image, env);
        EXPECT_FALSE(UI::findFirst(tree, UI::byKind(UI::ViewKind::Image)));
        // The image kind could be missing while an empty layer remained, so the children are
        // counted as well.
        EXPECT_EQ(UI::unwrapped(tree).children().size(), 1u);
    }
}

}  // namespace
}  // namespace quillet
