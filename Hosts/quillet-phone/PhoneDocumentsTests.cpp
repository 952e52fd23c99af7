/*
 * Table-driven test of phoneDocumentFault: each row pairs a document kind and a text with the
 * fault expected, and one loop runs them all. The accepted texts come first, then the refused
 * ones, kind by kind. The same sample task and category are wrapped in different roots, so a text
 * that passes for one kind is also tried as another kind and must be refused there.
 */
#include "Hosts/quillet-phone/PhoneDocuments.h"

#include <gtest/gtest.h>

namespace quillet::hosts {
namespace {

// Faults are compared as whole strings, so rewording a message in phoneDocumentFault fails here,
// as does a change in which check runs first. Record numbers in the messages count from 0.
TEST(PhoneDocuments, EachDocumentMustHaveTheShapeTheWatchReadsForItsKey) {
    const std::string task = R"({"createTime": 1, "title": "a", "categoryName": "Work"})";
    const std::string category = R"({"categoryId": 2, "categoryName": "Work"})";
    // The same task list is the accepted full sync and, given as an update or as categories, a
    // refused one.
    const std::string taskList = R"({"widgetModelArr": [)" + task + "]}";
    const std::string categoryList = R"({"widgetModelArr": [)" + category + "]}";
    const std::string changes = R"({"addedTasks": [)" + task + "]}";
    using enum PhoneDocument;
    // No fault means the text is accepted. A byte-order mark followed by blanks alone counts as
    // empty, not as bad JSON. The PNG row gives its length of 12 because the text holds zero
    // bytes, at which a plain literal would end.
    struct Case {
        PhoneDocument kind;
        std::string text;
        std::optional<std::string> fault;
    } cases[] = {
        {fullSync, taskList, std::nullopt},
        {fullSync, "\xEF\xBB\xBF" + taskList, std::nullopt},
        {fullSync, R"({"widgetModelArr": []})", std::nullopt},
        // A number its field cannot hold is the watch's to refuse, record by record.
        {fullSync, R"({"widgetModelArr": [{"createTime": 1e300}]})", std::nullopt},
        {update, changes, std::nullopt},
        {update, R"({"updatedTasks": []})", std::nullopt},
        {categories, "\xEF\xBB\xBF" + categoryList, std::nullopt},

        {fullSync, "", "it is empty"},
        {fullSync, "\xEF\xBB\xBF \n", "it is empty"},
        {fullSync, std::string("\x89PNG\r\n\x1a\n\0\0\0", 12), "it is not JSON"},
        {fullSync, taskList + "}", "it is not JSON"},
        {fullSync, "[" + task + "]", "it is no task list the watch reads (a root that is no object, or too deep)"},
        // A createTime that reads as none (a text that is no number) is none.
        {fullSync, R"({"widgetModelArr": [{"createTime": "soon"}]})",
         "task 0 of \"widgetModelArr\" has no \"createTime\""},
        {fullSync, "{}", "it has no \"widgetModelArr\" task list"},
        {fullSync, changes, "it has no \"widgetModelArr\" task list"},
        {fullSync, categoryList, "task 0 of \"widgetModelArr\" has no \"createTime\""},
        {update, "", "it is empty"},
        {update, "[]", "its root is not an object"},
        {update, "{}", "it has neither \"addedTasks\" nor \"updatedTasks\""},
        {update, taskList, "it has neither \"addedTasks\" nor \"updatedTasks\""},
        {update, R"({"addedTasks": {}})", "\"addedTasks\" is not a list"},
        {update, R"({"addedTasks": [)" + category + "]}", "record 0 of \"addedTasks\" has no \"createTime\""},
        {categories, "\x01\x02", "it is not JSON"},
        {categories, "{}", "it has no \"widgetModelArr\" category list"},
        {categories, taskList, "record 0 of \"widgetModelArr\" has a \"createTime\": a task, not a category"},
        {categories, R"({"widgetModelArr": [1]})", "record 0 of \"widgetModelArr\" is not an object"},
        {categories, R"({"widgetModelArr": [{"categoryId": 3}]})",
         "record 0 of \"widgetModelArr\" has no \"categoryName\""},
    };
    // The text is printed with a failure, since the rows have no names.
    for (const auto& c : cases) EXPECT_EQ(phoneDocumentFault(c.kind, c.text), c.fault) << c.text;
}

}  // namespace
}  // namespace quillet::hosts
