/*
 * Checks when lists share one vector and when they part: copying shares it, assigning an edited
 * vector replaces it for one list, and taking the elements moves or copies depending on the use
 * count.
 */
#include "Platform/Foundation/SharedList.h"

#include <gtest/gtest.h>

#include <string>

namespace quillet::Platform {
namespace {

TEST(SharedList, CopiesShareTheElementsAndEditsGoThroughACopy) {
    SharedList<std::string> list = std::vector<std::string>{"a", "b"};
    auto copy = list;
    EXPECT_TRUE(copy.sharesElementsWith(list));
    EXPECT_EQ(&copy[0], &list[0]);

    auto edited = copy.copy();
    edited.push_back("c");
    copy = std::move(edited);
    EXPECT_FALSE(copy.sharesElementsWith(list));
    EXPECT_EQ(list.vector(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy.back(), "c");
    EXPECT_NE(copy, list);
    EXPECT_EQ(list, (SharedList<std::string>{"a", "b"})) << "equal elements are equal lists";

    SharedList<std::string> empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.begin(), empty.end());
    // An empty vector is stored as a null pointer, just like a default-constructed list.
    EXPECT_EQ(empty, SharedList<std::string>(std::vector<std::string>{}));
    EXPECT_THROW((void)empty.at(0), std::out_of_range);
}

TEST(SharedList, TakingTheElementsMovesThemOnlyWhenNothingElseSharesThem) {
    SharedList<std::string> alone = std::vector<std::string>{std::string(100, 'x')};
    const auto* data = alone[0].data();
    auto taken = std::move(alone).takeElements();
    // Moving the vector hands over its buffer, so the string's characters keep their address; a
    // copy would have allocated them anew.
    EXPECT_EQ(taken[0].data(), data) << "moved, not copied";

    SharedList<std::string> shared = std::vector<std::string>{"kept"};
    auto other = shared;
    // Two lists hold the vector here, so its use count is two and the elements are copied.
    auto copied = std::move(shared).takeElements();
    EXPECT_EQ(copied, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(other.vector(), (std::vector<std::string>{"kept"})) << "the other list still holds its elements";
}

}  // namespace
}  // namespace quillet::Platform
