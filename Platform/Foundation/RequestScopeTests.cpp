/*
 * Checks how long request values live and in what order end-of-request actions run. Scopes are
 * opened in nested blocks, so each closing brace ends one at a known point, and the number in
 * Counter shows whether a value was kept or made anew.
 */
#include "Platform/Foundation/RequestScope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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
        // The outer scope is still open here, yet the new thread starts with a depth of zero; join
        // finishes the check before the request ends.
        std::thread([] { EXPECT_EQ(RequestScope::value<Counter>(), nullptr) << "requests are per thread"; }).join();
    }
    EXPECT_FALSE(RequestScope::isActive());
    RequestScope next;
    EXPECT_EQ(RequestScope::value<Counter>()->value, 0) << "the next request starts afresh";
}

TEST(RequestScope, WorkForTheEndRunsWhenTheOutermostScopeEndsInsideTheRequest) {
    std::vector<std::string> ran;
    {
        RequestScope request;
        RequestScope::value<Counter>()->value = 7;
        RequestScope::atEnd([&] {
            ran.push_back("first saw " + std::to_string(RequestScope::value<Counter>()->value));
            RequestScope::atEnd([&] { ran.push_back("added by the first"); });
        });
        RequestScope::atEnd([] { throw std::runtime_error("abandoned"); });
        {
            RequestScope nested;
            RequestScope::atEnd([&] { ran.push_back("from a nested scope"); });
        }
        EXPECT_TRUE(ran.empty()) << "a nested scope's end is not the request's";
    }
    // The nested scope's action was queued before the first one ran, so the one added by the first
    // comes last; the throwing action leaves no entry and does not stop the rest.
    EXPECT_EQ(ran, (std::vector<std::string>{"first saw 7", "from a nested scope", "added by the first"}));
    RequestScope next;
    EXPECT_EQ(RequestScope::value<Counter>()->value, 0);
}

}  // namespace
}  // namespace quillet::Platform
