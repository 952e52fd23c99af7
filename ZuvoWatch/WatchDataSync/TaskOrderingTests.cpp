#include "ZuvoWatch/WatchDataSync/TaskOrdering.h"

#include <gtest/gtest.h>

#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

struct Row {
    const char* name;
    std::optional<std::string> title;
    int64_t trigger = 0;
    int64_t createTime = 0;
    int64_t manual = 0;
    std::optional<std::string> symbol;
};

// The names of the rows in the order sortTasks gives for the sort type.
std::vector<std::string> order(const std::vector<Row>& rows, int64_t sortType) {
    auto context = persistentContainer()->newBackgroundContext();
    std::vector<std::shared_ptr<ZVWTaskModel>> tasks;
    for (const auto& r : rows) {
        auto task = context->insert<ZVWTaskModel>();
        task->update([&](ZVWTaskValues& v) {
            v.title = r.title;
            v.notesJson = r.name;
            v.triggerTime = r.trigger;
            v.createTime = r.createTime;
            v.sortIndex = r.manual;
            v.tasksymbol = r.symbol;
        });
        tasks.push_back(task);
    }
    std::vector<std::string> names;
    for (const auto& task : sortTasks(tasks, sortType)) names.push_back(*task->values().notesJson);
    return names;
}

using Names = std::vector<std::string>;

TEST(TaskOrdering, SortTypes) {
    testing::TestEnvironment environment;
    std::vector<Row> rows = {
        {"a", "banana", 300, 1, 2, "Flag_2"},
        {"b", "Apple", 100, 2, 1, "Number_1"},
        {"c", "cherry", 200, 3, 1, std::nullopt},
        {"d", "apple", 100, 4, 3, "Flag_1"},
    };
    struct Case {
        int64_t sortType;
        Names expected;
    } cases[] = {
        {0, {"d", "b", "c", "a"}},  // by time; the tie at 100 by flag rank (Flag_1 before none)
        {7, {"d", "b", "c", "a"}}, {-1, {"d", "b", "c", "a"}}, {1, {"d", "c", "b", "a"}},  // newest first
        {2, {"d", "b", "a", "c"}},  // Apple and apple compare equal: the tie chain puts Flag_1 first
        {3, {"c", "a", "d", "b"}},  // descending titles; the tie chain is not reversed
        {4, {"c", "b", "a", "d"}},  // manual, equal indexes newer first
        {5, {"d", "a", "b", "c"}},  // flag rank, then number rank
        {6, {"b", "d", "a", "c"}},  // number rank, then flag rank
    };
    for (const auto& c : cases) EXPECT_EQ(order(rows, c.sortType), c.expected) << "sort type " << c.sortType;
    EXPECT_TRUE(order({}, 0).empty());
}

TEST(TaskOrdering, TiesKeepTheFetchOrder) {
    testing::TestEnvironment environment;
    std::vector<Row> same = {{"first", "x", 5, 9, 1, "Flag_3"}, {"second", "x", 5, 9, 1, "Flag_3"}};
    for (int64_t sortType : {0, 1, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(order(same, sortType), (Names{"first", "second"})) << sortType;
    }
    // Under the manual sort the symbols play no part.
    EXPECT_EQ(order({{"flagged", "t", 0, 1, 1, "Flag_1"}, {"newer", "t", 0, 2, 1, std::nullopt}}, 4),
              (Names{"newer", "flagged"}));
}

TEST(TaskOrdering, SymbolRanks) {
    struct Case {
        std::optional<std::string> symbol;
        int flag, number;
    } cases[] = {
        {"Flag_1", 1, 6},     {"Flag_5", 5, 6},  {"Number_5", 6, 5}, {"Flag_0", 6, 6},
        {"Flag_6", 6, 6},     {"Flag_12", 6, 6}, {"Flag_a", 6, 6},   {"Flag_", 6, 6},
        {std::nullopt, 6, 6}, {"Flag_+2", 2, 6}, {"Flag_ 2", 6, 6},  {"flag_1", 6, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(symbolRank(c.symbol, "Flag_"), c.flag) << c.symbol.value_or("none");
        EXPECT_EQ(symbolRank(c.symbol, "Number_"), c.number) << c.symbol.value_or("none");
    }
}

TEST(TaskOrdering, TitleComparison) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"apple", "APPLE", 0}, {"café", "cafe", 0},   {"", "a", -1},
        {"zebra", "北京", -1},  // a mixed pair compares the stored characters: Latin letters come first
        {"北京", "上海", -1},   // bei jing before shang hai
        {"上海", "北京", 1},   {"李白", "Li Bai", 1},  // a mixed pair again: ideographs come after Latin letters
        {"一", "壹", -1},                              // the same Latin form ("yi"): the stored characters decide
    };
    for (const auto& c : cases) EXPECT_EQ(compareTitles(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(TaskOrdering, CJKTestLooksAtTheFirstScalar) {
    struct Case {
        const char* text;
        bool cjk;
    } cases[] = {
        {"北", true},
        {"㐀", true},
        {"\xF0\xA0\x80\x80", true},  // U+20000
        {"\xF0\xB0\x80\x80", true},  // U+30000
        {"\xEF\xA4\x80", false},     // U+F900, a compatibility ideograph
        {"か", false},
        {"한", false},
        {"a北", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(beginsWithCJKIdeograph(c.text), c.cjk) << c.text;
}

}  // namespace
}  // namespace quillet
