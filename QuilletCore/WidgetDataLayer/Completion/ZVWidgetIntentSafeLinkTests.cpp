/*
 * Resolves a fixed text row through the link wrapper for several destinations and system versions,
 * then searches the resulting tree. It checks which branch was taken, where the link leads, and
 * that the row itself is unchanged.
 */
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetIntentSafeLink.h"

#include <gtest/gtest.h>

#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewQuery.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;

UI::View resolved(const std::string& destination, Platform::SystemVersion version) {
    UI::EnvironmentValues env;
    env.systemVersion = version;
    // The frame gives the row a modifier whose survival can be checked after wrapping.
    auto row = UI::Text("Buy milk").frame({.width = 294, .height = 17});
    return UI::resolve(UI::Embed(ZVWidgetIntentSafeLink{destination, row}), {329, 155}, env);
}

TEST(ZVWidgetIntentSafeLink, LinksBelowIOS17Only) {
    struct Case {
        std::string destination;
        Platform::SystemVersion version;
        std::optional<std::string> link;
    };
    // An absent link means the content must stand alone. The unparsable destination appears on
    // both sides of iOS 17, to show that the fallback link is not added there either.
    const std::vector<Case> cases = {
        {"quillet://11001", {16, 4}, "quillet://11001"},
        {"quillet://goalert12001O-5", {15, 0}, "quillet://goalert12001O-5"},
        {"quillet://not a url", {16, 0}, "quillet://"},
        {"", {16, 0}, "quillet://"},
        {"quillet://11001", {17, 0}, std::nullopt},
        {"quillet://not a url", {18, 2}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto tree = resolved(c.destination, c.version);
        auto links = UI::findAll(tree, UI::byKind(UI::ViewKind::Link));
        auto conditional = UI::findFirst(tree, UI::byKind(UI::ViewKind::Conditional));
        ASSERT_TRUE(conditional);
        // The condition is true on the branch without a link.
        EXPECT_EQ(conditional->as<UI::ConditionalBranch>()->condition, !c.link.has_value());
        if (c.link) {
            ASSERT_EQ(links.size(), 1u) << c.destination;
            EXPECT_EQ(links[0].as<UI::LinkOptions>()->destination, *c.link);
        } else {
            EXPECT_TRUE(links.empty()) << c.destination;
            // The linkless branch holds type-erased content, which appears as an AnyView node.
            EXPECT_TRUE(UI::findFirst(tree, UI::byKind(UI::ViewKind::AnyView)));
        }
        // The content is kept as it was, modifiers included.
        auto text = UI::findFirst(tree, UI::byText("Buy milk"));
        ASSERT_TRUE(text);
        EXPECT_EQ(UI::frameOf(*text), (UI::Size{294, 17}));
    }
}

}  // namespace
}  // namespace quillet
