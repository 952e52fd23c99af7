/*
 * Runs a sectioned fetch against a real store and checks that it groups notes by rank and stays
 * current as its view context changes. One fetch is taken through a merged background save, a new
 * sort order and predicate, an unsaved insert, a rollback and an unrelated save. The steps build
 * on one another, because the notes and the change counter carry over from each to the next.
 */
#include "Platform/Store/SectionedFetchResults.h"

#include <gtest/gtest.h>

#include <atomic>

#include "Platform/Store/StoreTestModel.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform::Store {
namespace {

using testing::Note;
using testing::NoteValues;
using testing::Tag;
using testing::TagValues;

// Sections as "rank: createTime createTime | rank: ...".
std::string describe(const SectionedFetch<Note>& fetch) {
    std::string out;
    for (const auto& section : fetch.sections()) {
        if (!out.empty()) out += " | ";
        // std::get throws when the key holds anything but an integer, so this works for sections
        // by an integer attribute such as rank.
        out += std::to_string(std::get<int64_t>(section.key)) + ":";
        for (const auto& n : section.objects) out += " " + std::to_string(n->values().createTime);
    }
    return out;
}

TEST(SectionedFetch, GroupsByKeyAndFollowsSavesMergesAndRollbacks) {
    quillet::testing::TestEnvironment environment;
    auto container = testing::openNotes(environment.root() / "store");
    auto view = container->viewContext();
    // didSave passes over contexts without this setting, so the background saves would not reach
    // the view.
    view->setAutomaticallyMergesChangesFromParent(true);
    auto background = container->newBackgroundContext();
    for (auto pair : {std::pair{1, 5}, {2, 1}, {3, 5}, {4, 1}, {5, 9}}) {
        background->insert<Note>()->update([&](NoteValues& v) {
            v.createTime = pair.first;
            v.rank = pair.second;
        });
    }
    background->save();
    testing::drainMainQueue();  // the view context has merged that save before the fetch watches it

    FetchRequest<Note> request;
    // Leaves out the one note of rank 9, so no section 9 may appear.
    request.predicate = key("createTime") != 5;
    SectionedFetch<Note> fetch(view, request, "rank");
    std::atomic<int> changes = 0;
    fetch.setChangeHandler([&] { ++changes; });
    view->performAndWait([&] { fetch.performFetch(); });
    EXPECT_EQ(describe(fetch), "1: 2 4 | 5: 1 3") << "sections by key, objects in fetch order";

    background->performAndWait([&] {
        auto notes = background->fetch(FetchRequest<Note>());
        // The text expected below needs notes[0] to be createTime 1, which moves from section 5 to
        // section 1.
        notes[0]->set(&NoteValues::rank, int64_t{1});
        // The new note keeps the default rank 7, which opens a third section.
        background->insert<Note>()->set(&NoteValues::createTime, int64_t{6});
        background->save();
    });
    testing::drainMainQueue();
    EXPECT_EQ(describe(fetch), "1: 1 2 4 | 5: 3 | 7: 6") << "a merged save shows";
    EXPECT_EQ(changes, 1);

    fetch.setSortDescriptors({{"createTime", false}});
    fetch.setPredicate(key("rank") == 1);
    view->performAndWait([&] {
        auto n = view->insert<Note>();
        n->update([](NoteValues& v) {
            v.createTime = 7;
            v.rank = 1;
        });
        view->processPendingChanges();
    });
    EXPECT_EQ(describe(fetch), "1: 7 4 2 1") << "unsaved changes show once processed";
    view->performAndWait([&] { view->rollback(); });
    EXPECT_EQ(describe(fetch), "1: 4 2 1");
    // Two more than after the merge, for the processed insert and its rollback.
    EXPECT_EQ(changes, 3);
    view->performAndWait([&] {
        view->insert<Tag>()->set(&TagValues::name, std::string("errands"));
        view->save();
    });
    EXPECT_EQ(changes, 3) << "another entity's objects cannot change what it finds";

    // Note has no attribute of this name; the constructor itself throws, before any fetch is
    // performed.
    EXPECT_THROW(SectionedFetch<Note>(view, request, "nothing"), Error);
}

}  // namespace
}  // namespace quillet::Platform::Store
