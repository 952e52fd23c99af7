#include "Platform/Foundation/MemoryCache.h"

#include <gtest/gtest.h>

namespace quillet::Platform {
namespace {

TEST(MemoryCache, EvictsTheLeastRecentlyUsedPastTheCountLimit) {
    MemoryCache<int> cache(2, 0);
    cache.setObject("a", 1, 10);
    cache.setObject("b", 2, 10);
    EXPECT_EQ(cache.object("a"), 1);  // "a" is now the most recently used
    cache.setObject("c", 3, 10);
    EXPECT_EQ(cache.object("b"), std::nullopt);
    EXPECT_EQ(cache.object("a"), 1);
    EXPECT_EQ(cache.object("c"), 3);
    EXPECT_EQ(cache.count(), 2u);
}

TEST(MemoryCache, KeepsTheTotalCostUnderItsLimitAndReplacesByKey) {
    MemoryCache<int> cache(0, 100);
    cache.setObject("a", 1, 60);
    cache.setObject("a", 2, 30);
    EXPECT_EQ(cache.totalCost(), 30u);
    cache.setObject("b", 3, 50);
    EXPECT_EQ(cache.totalCost(), 80u);
    cache.setObject("c", 4, 40);  // over 100: "a" goes first
    EXPECT_EQ(cache.object("a"), std::nullopt);
    EXPECT_EQ(cache.totalCost(), 90u);
    cache.setObject("huge", 5, 101);  // costlier than the whole limit: not kept, and it empties the rest
    EXPECT_EQ(cache.object("huge"), std::nullopt);
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.totalCost(), 0u);
}

}  // namespace
}  // namespace quillet::Platform
