/*
 * Checks the keyed store with an enum key and a string key, so that two value types sit side by
 * side in one environment.
 */
#include "Platform/UI/EnvironmentValues.h"

#include <gtest/gtest.h>

#include <string>

namespace quillet::Platform::UI {
namespace {

// Values another framework keeps in the environment, by key.
enum class Badge { none, dot };
struct BadgeKey {
    using Value = Badge;
    static constexpr Value defaultValue = Badge::none;
};
struct CaptionKey {
    using Value = std::string;
    static inline const Value defaultValue = "untitled";
};

TEST(EnvironmentValues, AFrameworksValueReadsItsDefaultUntilSetAndEachCopyKeepsItsOwn) {
    EnvironmentValues environment;
    EXPECT_EQ(environment.get<BadgeKey>(), Badge::none);
    EXPECT_EQ(environment.get<CaptionKey>(), "untitled");

    environment.set<BadgeKey>(Badge::dot);
    auto copy = environment;
    copy.set<CaptionKey>("Today");
    // The copy overwrites the dot it took over from the original, which must go on reading dot:
    // the entries are copied with the object, not shared.
    copy.set<BadgeKey>(Badge::none);
    EXPECT_EQ(environment.get<BadgeKey>(), Badge::dot);
    EXPECT_EQ(environment.get<CaptionKey>(), "untitled");
    EXPECT_EQ(copy.get<BadgeKey>(), Badge::none);
    EXPECT_EQ(copy.get<CaptionKey>(), "Today");
}

}  // namespace
}  // namespace quillet::Platform::UI
