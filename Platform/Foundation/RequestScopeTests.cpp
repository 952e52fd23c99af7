#include "Platform/Foundation/RequestScope.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace quillet::Platform {
namespace {

struct Counter {
    int value = 0;
};

TEST(RequestScope, ValuesLiveForTheOutermostRequestOfTheThreadOnly) {
    EXPECT_FALSE(RequestScope::isActive());
    EXPECT_EQ(RequestScope::value<Counter>(), nullptr) << "nothing is kept outside a request";
    {
        RequestScope request;
        auto* counter = RequestScope::value<Counter>();
        ASSERT_NE(counter, nullptr);
        counter->value = 3;
        {
            RequestScope nested;
            EXPECT_EQ(RequestScope::value<Counter>(), counter) << "a nested scope is the same request";
            EXPECT_EQ(RequestScope::value<std::string>()->size(), 0u) << "one value per type";
        }
        EXPECT_EQ(RequestScope::value<Counter>()->value, 3);
        std::thread([] { EXPECT_EQ(RequestScope::value<Counter>(), nullptr) << "requests are per thread"; }).join();
    }
    EXPECT_FALSE(RequestScope::isActive());
    RequestScope next;
    EXPECT_EQ(RequestScope::value<Counter>()->value, 0) << "the next request starts afresh";
}

}  // namespace
}  // namespace quillet::Platform
