/*
 * Checks that predicates and sort orders give the same result whether notes come from the store or
 * from the unsaved objects of a context. The same five notes go into each context, and results are
 * compared as lists of createTime, which tells the notes apart. In the first test one context
 * saves and the other does not; in the second a single context is queried before and after its
 * save.
 */
#include "Platform/Store/Predicate.h"

#include <gtest/gtest.h>

#include "Platform/Store/ObjectContext.h"
#include "Platform/Store/StoreTestModel.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform::Store {
namespace {

using testing::Note;
using testing::NoteValues;

struct Stored {
    int64_t createTime;
    std::optional<std::string> title;
    int64_t rank;
};

// The titles and ranks cover the edge cases: no title, an empty one, one that begins another, an
// upper-case first letter, two equal ranks and a negative one.
const Stored kNotes[] = {
    {1, "apple", 1}, {2, "Banana", 5}, {3, std::nullopt, 5}, {4, "", 9}, {5, "apple pie", -3},
};

// Sets no sort order, so the expected lists rely on the default one, which is insertion order.
std::vector<int64_t> matching(const std::shared_ptr<ObjectContext>& context, const Predicate& predicate) {
    FetchRequest<Note> request;
    request.predicate = predicate;
    std::vector<int64_t> out;
    for (const auto& n : context->fetch(request)) out.push_back(n->values().createTime);
    return out;
}

// Every predicate gives the same objects from the store (saved notes) and in memory (unsaved notes).
TEST(Predicate, StoreAndMemoryAgree) {
    quillet::testing::TestEnvironment environment;
    auto saved = testing::openNotes(environment.root() / "saved");
    auto unsaved = testing::openNotes(environment.root() / "unsaved");
    auto savedContext = saved->newBackgroundContext();
    auto unsavedContext = unsaved->newBackgroundContext();
    for (auto context : {savedContext, unsavedContext}) {
        for (const auto& n : kNotes) {
            context->insert<Note>()->update([&](NoteValues& v) {
                v.createTime = n.createTime;
                v.title = n.title;
                v.rank = n.rank;
            });
        }
    }
    // Only this context is saved; if the other were saved too, the test in memory would not be
    // exercised.
    savedContext->save();

    // Two expected results are easy to get wrong: title < "a" finds "Banana" and the empty title
    // but not the missing one, and the negated ordering does include the note without a title.
    struct Case {
        const char* name;
        Predicate predicate;
        std::vector<int64_t> expected;
    } cases[] = {
        {"equal integer", key("rank") == 5, {2, 3}},
        {"equal text", key("title") == "apple", {1}},
        {"texts compare bytes", key("title") < "a", {2, 4}},
        {"equal none", key("title") == std::nullopt, {3}},
        {"not equal none", key("title") != std::nullopt, {1, 2, 4, 5}},
        {"not equal keeps none", key("title") != "apple", {2, 3, 4, 5}},
        {"ordering never matches none", key("title") >= "", {1, 2, 4, 5}},
        {"negated ordering", !(key("title") >= "apple pie"), {1, 2, 3, 4}},
        {"and", key("rank") == 5 && key("createTime") > 2, {3}},
        {"or", key("rank") < 0 || key("createTime") == 1, {1, 5}},
        {"in", key("createTime").in({4, 1, 99}), {1, 4}},
        {"in texts", key("title").in(std::vector<std::string>{"Banana", "apple pie"}), {2, 5}},
        {"in nothing", key("createTime").in(std::vector<int64_t>{}), {}},
        {"booleans are integers", key("done") == false, {1, 2, 3, 4, 5}},
        {"always", Predicate::always(), {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matching(savedContext, c.predicate), c.expected) << c.name << " (store)";
        EXPECT_EQ(matching(unsavedContext, c.predicate), c.expected) << c.name << " (memory)";
    }

    // A long list travels as one value.
    std::vector<int64_t> many;
    // 2997 values, well above the 256 that appendSQL binds one by one; only 3, 4 and 5 of them
    // exist.
    for (int64_t i = 3; i < 3000; ++i) many.push_back(i);
    EXPECT_EQ(matching(savedContext, key("createTime").in(many)), (std::vector<int64_t>{3, 4, 5}));
    EXPECT_EQ(matching(unsavedContext, key("createTime").in(many)), (std::vector<int64_t>{3, 4, 5}));
}

TEST(Predicate, SortOrdersNoneFirstThenIntegersThenTextsWithKeyAsTieBreak) {
    quillet::testing::TestEnvironment environment;
    auto container = testing::openNotes(environment.root() / "store");
    auto context = container->newBackgroundContext();
    for (const auto& n : kNotes) {
        context->insert<Note>()->update([&](NoteValues& v) {
            v.createTime = n.createTime;
            v.title = n.title;
            v.rank = n.rank;
        });
    }
    auto sorted = [&](std::vector<SortDescriptor> sort) {
        FetchRequest<Note> request;
        request.sortDescriptors = std::move(sort);
        std::vector<int64_t> out;
        for (const auto& n : context->fetch(request)) out.push_back(n->values().createTime);
        return out;
    };
    for (int pass = 0; pass < 2; ++pass) {  // unsaved, then saved
        // Note 3 has no title and 4 an empty one; "Banana", "apple" and "apple pie" follow by
        // bytes, a shorter text before a longer one it begins.
        EXPECT_EQ(sorted({{"title", true}}), (std::vector<int64_t>{3, 4, 2, 1, 5})) << pass;
        EXPECT_EQ(sorted({{"title", false}}), (std::vector<int64_t>{5, 1, 2, 4, 3})) << pass;
        // Ranks 9, 5, 5, 1, -3: the second descriptor puts note 3 before note 2, against insertion
        // order.
        EXPECT_EQ(sorted({{"rank", false}, {"createTime", false}}), (std::vector<int64_t>{4, 3, 2, 1, 5})) << pass;
        EXPECT_EQ(sorted({{"rank", true}}), (std::vector<int64_t>{5, 1, 2, 3, 4})) << "equal ranks by insertion";
        context->save();
    }
}

}  // namespace
}  // namespace quillet::Platform::Store
