/*
 * Runs contexts against a real SQLite store opened from the notes test model and checks both what
 * they hold in memory and what reaches the file. Changes are made in one context and, after a
 * save, mostly read back through a new background context, which holds no objects yet and so has
 * to take its values from the store. Where the view context takes in a background save, the main
 * queue is drained before its objects are looked at.
 */
#include "Platform/Store/ObjectContext.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "Platform/Store/PersistentContainer.h"
#include "Platform/Store/StoreError.h"
#include "Platform/Store/StoreTestModel.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform::Store {
namespace {

using testing::Item;
using testing::Note;
using testing::NoteValues;
using testing::Tag;

// GoogleTest makes a new fixture for each test. The members are initialised in declaration order
// and each needs the one before it; they are destroyed in reverse, so the container goes while the
// environment still exists.
class ObjectContextTest : public ::testing::Test {
protected:
    quillet::testing::TestEnvironment environment;
    std::filesystem::path directory = environment.root() / "store";
    std::shared_ptr<PersistentContainer> container = testing::openNotes(directory);

    std::shared_ptr<Note> note(const std::shared_ptr<ObjectContext>& context, int64_t createTime,
                               const char* title = nullptr) {
        auto n = context->insert<Note>();
        n->update([&](NoteValues& v) {
            v.createTime = createTime;
            if (title) v.title = title;
        });
        return n;
    }
    // Tests often call front() on the result directly, which is undefined for an empty vector, so
    // the note must be known to match. With the limit of 1 a size check tells only found from not
    // found.
    static FetchRequest<Note> byCreateTime(int64_t createTime) {
        FetchRequest<Note> request;
        request.predicate = key("createTime") == createTime;
        request.fetchLimit = 1;
        return request;
    }
    static std::vector<int64_t> createTimes(const std::vector<std::shared_ptr<Note>>& notes) {
        std::vector<int64_t> out;
        for (const auto& n : notes) out.push_back(n->values().createTime);
        return out;
    }
};

TEST_F(ObjectContextTest, SavedObjectsKeepTheirValuesAndDefaults) {
    auto context = container->newBackgroundContext();
    auto n = context->insert<Note>();
    EXPECT_EQ(n->values().rank, 7);
    n->update([](NoteValues& v) {
        v.createTime = 1700000000123;
        v.body = "line\nwith \"quotes\" and 'apostrophes'";
        v.done = true;
    });
    context->save();
    EXPECT_FALSE(context->hasChanges());

    auto reader = testing::openNotes(environment.root() / "store2");  // another store stays empty
    EXPECT_TRUE(reader->newBackgroundContext()->fetch(FetchRequest<Note>()).empty());

    // Fetching in the first context would give back the instance n with its values in memory. A
    // new context has to build the object from the stored row.
    auto fresh = container->newBackgroundContext()->fetch(FetchRequest<Note>());
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]->values().createTime, 1700000000123);
    EXPECT_EQ(fresh[0]->values().title, std::nullopt) << "none stays none";
    EXPECT_EQ(fresh[0]->values().body, "line\nwith \"quotes\" and 'apostrophes'");
    EXPECT_TRUE(fresh[0]->values().done);
    EXPECT_EQ(fresh[0]->values().derived, 70) << "the will-save hook ran before the write";
}

TEST_F(ObjectContextTest, FetchesSeeUnsavedInsertionsChangesAndDeletions) {
    auto context = container->newBackgroundContext();
    note(context, 1, "stored");
    note(context, 2, "stored");
    context->save();

    auto inserted = note(context, 3);
    EXPECT_EQ(context->fetch(byCreateTime(3)).front(), inserted) << "an unsaved insertion is found";
    EXPECT_EQ(context->fetch(byCreateTime(3)).front(), context->fetch(byCreateTime(3)).front()) << "one instance";

    // The stored row of this note still says 1 after the change, so the store alone would match it
    // for 1 and find nothing for 10. The fetch has to correct both answers from memory.
    auto first = context->fetch(byCreateTime(1)).front();
    first->set(&NoteValues::createTime, int64_t{10});
    EXPECT_TRUE(context->fetch(byCreateTime(1)).empty()) << "matched by its value in memory";
    EXPECT_EQ(context->fetch(byCreateTime(10)).size(), 1u);

    context->deleteObject(context->fetch(byCreateTime(2)).front());
    EXPECT_TRUE(context->fetch(byCreateTime(2)).empty());

    FetchRequest<Note> all;
    all.sortDescriptors = {{"createTime", false}};
    EXPECT_EQ(createTimes(context->fetch(all)), (std::vector<int64_t>{10, 3}));
    // The limit has to count after the unsaved changes are applied: the highest stored createTime
    // is 2, and that note is deleted here, so the one best row of the store would be the wrong
    // answer.
    all.fetchLimit = 1;
    EXPECT_EQ(createTimes(context->fetch(all)), (std::vector<int64_t>{10}));

    EXPECT_EQ(createTimes(container->newBackgroundContext()->fetch(FetchRequest<Note>())), (std::vector<int64_t>{1, 2}))
        << "other contexts see only what was saved";
}

TEST_F(ObjectContextTest, ValuesOfAFewKeysAreReadWithoutTheObjects) {
    auto context = container->newBackgroundContext();
    note(context, 1, "one");
    note(context, 2, "two");
    context->save();
    auto reader = container->newBackgroundContext();
    FetchRequest<Note> all;
    all.sortDescriptors = {{"createTime", false}};
    auto values = reader->fetchValues(all, {"title", "createTime"});
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].second, (Row{std::string("two"), int64_t{2}})) << "in the fetch's order, the keys' order";
    EXPECT_EQ(reader->object(values[0].first), reader->fetch(byCreateTime(2)).front()) << "the identity of the object";
    EXPECT_EQ(container->newBackgroundContext()->count(all), 2u);
    EXPECT_EQ(container->newBackgroundContext()->count(byCreateTime(2)), 1u);

    // Sorted descending, the notes are now 3, 2, 1, so the inserted note is row 0 and the one
    // changed in memory is row 2.
    reader->fetch(byCreateTime(1)).front()->set(&NoteValues::title, std::optional<std::string>("changed"));
    note(reader, 3, "new");
    values = reader->fetchValues(all, {"title"});
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].second, Row{std::string("new")}) << "unsaved changes count";
    EXPECT_EQ(values[2].second, Row{std::string("changed")});
    EXPECT_EQ(reader->count(all), 3u) << "unsaved changes count";
    all.fetchLimit = 1;
    EXPECT_EQ(reader->count(all), 1u) << "the fetch's limit";
    EXPECT_THROW(reader->fetchValues(all, {"nothing"}), Error);
}

TEST_F(ObjectContextTest, RollbackForgetsEveryUnsavedChange) {
    auto context = container->newBackgroundContext();
    auto kept = note(context, 1, "kept");
    context->save();
    // This change is written by the save below, so it becomes the value later rollbacks return to.
    // When the first rollback runs, the deletion is the one unsaved change.
    kept->set(&NoteValues::title, std::optional<std::string>("changed"));
    auto inserted = note(context, 2);
    auto deleted = note(context, 3);
    context->save();
    context->deleteObject(deleted);

    context->rollback();
    EXPECT_FALSE(context->hasChanges());
    EXPECT_EQ(kept->values().title, "changed") << "saved before the rollback";
    EXPECT_FALSE(deleted->isDeleted());

    auto added = note(context, 4);
    kept->set(&NoteValues::title, std::optional<std::string>("again"));
    context->rollback();
    EXPECT_EQ(kept->values().title, "changed");
    EXPECT_EQ(added->managedObjectContext(), nullptr);
    EXPECT_EQ(createTimes(context->fetch(FetchRequest<Note>())), (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(ObjectContextTest, WillSaveRunsUntilNothingChangesAndNotForDeletions) {
    auto context = container->newBackgroundContext();
    auto n = note(context, 1);
    context->save();
    // A change made by a hook can call for another run, so the hooks repeat until a run changes
    // nothing.
    EXPECT_EQ(n->willSaveRuns, 2) << "the first run changes derived, the second finds nothing to change";
    EXPECT_EQ(n->values().derived, 70);

    n->set(&NoteValues::rank, int64_t{3});
    context->save();
    EXPECT_EQ(n->values().derived, 30);

    int runs = n->willSaveRuns;
    context->deleteObject(n);
    context->save();
    EXPECT_EQ(n->willSaveRuns, runs);
}

TEST_F(ObjectContextTest, HookThatNeverSettlesFailsTheSaveAndWritesNothing) {
    auto context = container->newBackgroundContext();
    auto n = note(context, 1);
    // With this flag the hook changes the note on each run, so a save without a limit on its runs
    // would loop for ever.
    n->restless = true;
    try {
        context->save();
        FAIL() << "the save should fail";
    } catch (const Error& e) {
        EXPECT_EQ(e.code, int64_t(StoreError::willSaveDidNotSettle));
    }
    EXPECT_TRUE(context->hasChanges());
    EXPECT_TRUE(container->newBackgroundContext()->fetch(FetchRequest<Note>()).empty());
}

TEST_F(ObjectContextTest, ToManyRelationshipIsTheInverseOfItsToOne) {
    auto context = container->newBackgroundContext();
    auto n = note(context, 1);
    auto a = context->insert<Item>();
    auto b = context->insert<Item>();
    auto c = context->insert<Item>();
    // Setting the to-many side changes the to-one of the items, which is why a->note() answers at
    // once. Nothing is saved yet, so items() has to find its members among the unsaved objects.
    n->setItems({a, b});
    EXPECT_EQ(a->note(), n);
    EXPECT_EQ(n->items().size(), 2u) << "unsaved members are found";
    context->save();

    n->setItems({c});
    EXPECT_EQ(a->note(), nullptr) << "members that leave the set are detached";
    EXPECT_EQ(c->note(), n);
    context->save();

    auto reread = container->newBackgroundContext();
    auto stored = reread->fetch(byCreateTime(1)).front();
    ASSERT_EQ(stored->items().size(), 1u);
    EXPECT_EQ(stored->items()[0]->objectID(), c->objectID());
    FetchRequest<Item> items;
    EXPECT_EQ(reread->fetch(items).size(), 3u) << "detached items are not deleted";

    n->setItems({});
    context->save();
    EXPECT_TRUE(n->items().empty()) << "an empty set replaces the members";
}

TEST_F(ObjectContextTest, DeletingAnObjectClearsTheRelationshipsThatNameIt) {
    auto context = container->newBackgroundContext();
    auto n = note(context, 1);
    auto tag = context->insert<Tag>();
    auto item = context->insert<Item>();
    n->setTag(tag);
    item->setNote(n);
    context->save();

    auto other = container->newBackgroundContext();
    other->deleteObject(other->fetch(FetchRequest<Tag>()).front());
    // The item that names this note is never fetched in this context, so clearing only the objects
    // in memory would leave its reference pointing at a deleted row. The tag goes in the same save
    // as the note that names it.
    other->deleteObject(other->fetch(byCreateTime(1)).front());
    other->save();

    auto reread = container->newBackgroundContext();
    EXPECT_TRUE(reread->fetch(FetchRequest<Note>()).empty());
    auto items = reread->fetch(FetchRequest<Item>());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->note(), nullptr);
}

TEST_F(ObjectContextTest, RefreshingAnObjectForgetsItsChangesOnly) {
    auto context = container->newBackgroundContext();
    note(context, 1, "stored");
    note(context, 2, "other");
    context->save();
    auto first = context->fetch(byCreateTime(1)).front();
    auto second = context->fetch(byCreateTime(2)).front();
    // Two attributes change, and one is the key the fetches below match on. Refreshing must bring
    // back the values and also make fetches stop finding the note under createTime 9 or the title
    // "changed".
    first->update([](NoteValues& v) {
        v.title = "changed";
        v.createTime = 9;
    });
    second->set(&NoteValues::title, std::string("kept"));
    auto added = note(context, 3, "new");
    context->refreshObject(first);
    context->refreshObject(added);
    EXPECT_EQ(first->values().title, "stored");
    EXPECT_EQ(context->fetch(byCreateTime(1)).front()->values().title, "stored") << "fetches see it as stored";
    EXPECT_TRUE(context->fetch(byCreateTime(9)).empty());
    FetchRequest<Note> changed;
    changed.predicate = key("title") == std::string("changed");
    EXPECT_TRUE(context->fetch(changed).empty());
    context->save();
    auto reread = container->newBackgroundContext();
    EXPECT_EQ(reread->fetch(byCreateTime(1)).front()->values().title, "stored");
    EXPECT_EQ(reread->fetch(byCreateTime(2)).front()->values().title, "kept");
    EXPECT_EQ(reread->fetch(byCreateTime(3)).size(), 1u) << "an inserted object stays";
}

TEST_F(ObjectContextTest, FailedSaveKeepsTheChangesForTheNextSave) {
    // A container of its own with a busy timeout of 20 ms, since the default of 5000 ms would make
    // the failing save wait that long.
    auto impatient = std::make_shared<PersistentContainer>(
        testing::noteModel(), PersistentContainer::Options{.directory = directory / "impatient", .busyTimeoutMs = 20});
    ASSERT_FALSE(impatient->loadPersistentStores());
    auto context = impatient->newBackgroundContext();
    note(context, 1);
    {
        // Another connection holds the write lock, so the save gives up after the busy timeout.
        SQLite::Database blocker(impatient->storeURL().string(), SQLite::OPEN_READWRITE);
        // IMMEDIATE takes the write lock right away; a plain BEGIN would take it only at the first
        // write and block nothing here.
        blocker.exec("BEGIN IMMEDIATE");
        try {
            context->save();
            FAIL() << "the store is locked";
        } catch (const Error& e) {
            EXPECT_EQ(e.code, int64_t(StoreError::saveFailed));
        }
        blocker.exec("ROLLBACK");
    }
    EXPECT_TRUE(context->hasChanges());
    context->save();
    EXPECT_EQ(impatient->newBackgroundContext()->fetch(FetchRequest<Note>()).size(), 1u);
}

TEST_F(ObjectContextTest, ViewContextMergesBackgroundSavesKeepingItsOwnChangedAttributes) {
    auto view = container->viewContext();
    view->setAutomaticallyMergesChangesFromParent(true);
    auto background = container->newBackgroundContext();
    note(background, 1, "first");
    background->save();

    std::shared_ptr<Note> shown;
    view->performAndWait([&] { shown = view->fetch(byCreateTime(1)).front(); });
    view->performAndWait([&] { shown->set(&NoteValues::body, std::string("edited on the view")); });

    background->performAndWait([&] {
        auto n = background->fetch(byCreateTime(1)).front();
        n->update([](NoteValues& v) {
            v.title = "from the background";
            v.body = "background body";
            v.rank = 2;
        });
        background->save();
    });
    // The background save is merged on the view's queue, the main one, so the queued work has to
    // run before the check.
    testing::drainMainQueue();

    view->performAndWait([&] {
        EXPECT_EQ(shown->values().title, "from the background");
        EXPECT_EQ(shown->values().rank, 2);
        EXPECT_EQ(shown->values().body, "edited on the view") << "the value in memory wins";
        // Body is the one attribute the view changed itself, so this save overwrites the
        // background's body and leaves its title and rank as stored.
        view->save();
    });
    auto stored = container->newBackgroundContext()->fetch(byCreateTime(1)).front();
    EXPECT_EQ(stored->values().body, "edited on the view");
    EXPECT_EQ(stored->values().title, "from the background") << "only changed attributes are written";

    background->performAndWait([&] {
        background->deleteObject(background->fetch(byCreateTime(1)).front());
        background->save();
    });
    testing::drainMainQueue();
    EXPECT_EQ(shown->managedObjectContext(), nullptr) << "a merged deletion leaves the view context";
}

TEST_F(ObjectContextTest, ContextsSaveAtTheSameTimeWhileTheirSavesAreMerged) {
    auto view = container->viewContext();
    view->setAutomaticallyMergesChangesFromParent(true);
    auto background = container->newBackgroundContext();
    // Each context merges the saves of the other, so a save calls for work in a context that may
    // be saving itself. Saves that held their own context while waiting for the other would lock
    // up here.
    background->setAutomaticallyMergesChangesFromParent(true);
    constexpr int kRounds = 200;
    std::thread other([&] {
        for (int i = 0; i < kRounds; ++i) {
            background->performAndWait([&] {
                // The background notes get 1000 to 1199 and the view's 0 to 199, so no createTime
                // occurs twice and 400 notes must be stored.
                note(background, 1000 + i);
                background->save();
            });
        }
    });
    for (int i = 0; i < kRounds; ++i) {
        view->performAndWait([&] {
            note(view, i);
            view->save();
        });
    }
    other.join();
    testing::drainMainQueue();
    EXPECT_EQ(container->newBackgroundContext()->fetch(FetchRequest<Note>()).size(), size_t(2 * kRounds));
}

TEST_F(ObjectContextTest, PerformRunsBlocksInOrderAndPerformAndWaitRethrows) {
    auto context = container->newBackgroundContext();
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) context->perform([&order, i] { order.push_back(i); });
    // It waits behind the five queued blocks, so order is complete and no longer written to when
    // the test reads it. The inner call would wait for itself for ever if it were queued as well.
    context->performAndWait([&] {
        context->performAndWait([&] { order.push_back(5); });  // already on the queue: runs at once
    });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_THROW(context->performAndWait([] { throw storeError(StoreError::fetchFailed, "x"); }), Error);

    // A context may be released by its own last block.
    auto last = container->newBackgroundContext();
    std::promise<void> done;
    // The block holds its own reference to the context. Once last is reset that can be the final
    // one, so the context may be destroyed from within its own queue, where waiting for the queue
    // to finish would never end.
    last->perform([last, &done] { done.set_value(); });
    last.reset();
    done.get_future().wait();
}

// A trigger in the store's file that makes SQLite refuse to insert a note of the createTime.
void refuseNote(const std::filesystem::path& store, int64_t createTime) {
    // Creating a trigger needs the write lock, so call this while no context has a transaction
    // open.
    SQLite::Database db(store.string(), SQLite::OPEN_READWRITE);
    // ABORT undoes the refused statement alone and leaves the surrounding transaction open with
    // its earlier writes.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"Note\" WHEN NEW.\"createTime\" = " + std::to_string(createTime) +
            " BEGIN SELECT RAISE(ABORT, 'refused'); END");
}

TEST_F(ObjectContextTest, ATransactionIsSeenByItsContextAloneUntilItsCommitStoresItAtOnce) {
    auto view = container->viewContext();
    view->setAutomaticallyMergesChangesFromParent(true);
    auto seed = container->newBackgroundContext();
    note(seed, 1, "old");
    note(seed, 2, "doomed");
    seed->save();
    std::shared_ptr<Note> shown;
    std::vector<ObjectsDidChange> heard;
    view->performAndWait([&] {
        shown = view->fetch(byCreateTime(1)).front();
        view->addObserver([&](const ObjectsDidChange& change) { heard.push_back(change); });
    });

    auto context = container->newBackgroundContext();
    context->beginTransaction();
    context->fetch(byCreateTime(1)).front()->set(&NoteValues::title, std::optional<std::string>("new"));
    auto added = note(context, 3, "added");
    context->save();
    // Three deletions that must be told apart at the commit: note 2 was stored before the
    // transaction, note 4 is deleted before any save has written it, and note 5 is written by one
    // save and deleted by the next. Only the first is news to other contexts.
    context->deleteObject(context->fetch(byCreateTime(2)).front());
    context->deleteObject(note(context, 4, "gone"));
    auto passing = note(context, 5, "passing");
    context->save();
    context->deleteObject(passing);
    context->save();

    EXPECT_EQ(createTimes(context->fetch(FetchRequest<Note>())), (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(context->count(FetchRequest<Note>()), 2u);
    EXPECT_EQ(context->fetch(byCreateTime(1)).front()->values().title, "new");
    EXPECT_EQ(createTimes(container->newBackgroundContext()->fetch(FetchRequest<Note>())), (std::vector<int64_t>{1, 2}))
        << "other contexts see the store as it was";
    // A read-only container on the same directory has a coordinator and a store of its own, so it
    // sees the file as another process would.
    PersistentContainer beside(testing::noteModel(), {.directory = directory, .readOnly = true});
    ASSERT_FALSE(beside.loadPersistentStores());
    EXPECT_EQ(createTimes(beside.newBackgroundContext()->fetch(FetchRequest<Note>())), (std::vector<int64_t>{1, 2}))
        << "and so do other processes";
    testing::drainMainQueue();
    EXPECT_TRUE(heard.empty()) << "nothing is handed over before the commit";

    context->commitTransaction();
    testing::drainMainQueue();
    EXPECT_EQ(createTimes(beside.newBackgroundContext()->fetch(FetchRequest<Note>())), (std::vector<int64_t>{1, 3}));
    view->performAndWait([&] { EXPECT_EQ(shown->values().title, "new") << "the view reads what it holds anew"; });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].inserted, std::vector<ObjectID>{added->objectID()}) << "one passing through is not told";
    EXPECT_EQ(heard[0].updated, std::vector<ObjectID>{shown->objectID()});
    // This is note 2; notes 4 and 5 were never stored as far as others can tell. The view held
    // note 1 alone, so observers are also told of objects their context does not hold.
    EXPECT_EQ(heard[0].deleted.size(), 1u);
    EXPECT_EQ(added->managedObjectContext(), context) << "the committing context keeps its objects";
}

TEST_F(ObjectContextTest, ATransactionDroppedLeavesTheStoreAsItWasAndItsContextEmpty) {
    auto seed = container->newBackgroundContext();
    note(seed, 1, "old");
    seed->save();
    auto stored = [&] {
        std::vector<std::string> out;
        for (const auto& n : container->newBackgroundContext()->fetch(FetchRequest<Note>()))
            out.push_back(std::to_string(n->values().createTime) + ":" + n->values().title.value_or("-"));
        return out;
    };
    const std::vector<std::string> before = {"1:old"};
    // Returns with the transaction still open. The caller has to end it, since a store has one at
    // a time and the next beginTransaction() would wait.
    auto changeEverything = [&](ObjectContext& context) {
        context.beginTransaction();
        context.fetch(byCreateTime(1)).front()->set(&NoteValues::title, std::optional<std::string>("new"));
        note(context.shared_from_this(), 2, "added");
        context.save();
    };

    auto rolledBack = container->newBackgroundContext();
    changeEverything(*rolledBack);
    auto held = rolledBack->fetch(byCreateTime(2)).front();
    rolledBack->rollbackTransaction();
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(held->managedObjectContext(), nullptr) << "what the context held is let go";
    EXPECT_EQ(rolledBack->fetch(byCreateTime(1)).front()->values().title, "old");

    auto ended = container->newBackgroundContext();
    changeEverything(*ended);
    // Were the transaction to outlive its context, the next changeEverything() would wait for it.
    ended.reset();
    EXPECT_EQ(stored(), before) << "a context that ends drops its transaction";

    // A save the store refuses inside the transaction leaves its earlier saves in it; a commit then stores them.
    refuseNote(container->storeURL(), 99);
    auto partly = container->newBackgroundContext();
    changeEverything(*partly);
    note(partly, 99, "refused");
    // The refusal has to undo this save without ending the transaction, which still holds the new
    // title and note 2.
    EXPECT_THROW(partly->save(), Error);
    EXPECT_TRUE(partly->hasChanges()) << "the refused save stays unsaved";
    partly->commitTransaction();
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:new", "2:added"}));
}

TEST_F(ObjectContextTest, SavesOfOtherContextsWaitForAnOpenTransaction) {
    auto owner = container->newBackgroundContext();
    owner->beginTransaction();
    note(owner, 1);
    owner->save();
    auto other = container->newBackgroundContext();
    // launch::async forces a separate thread. The default policy may put the call off until get(),
    // and wait_for() would then report deferred instead of timeout.
    auto saved = std::async(std::launch::async, [&] {
        note(other, 2);
        other->save();
    });
    EXPECT_EQ(saved.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    owner->commitTransaction();
    // get() also rethrows what the save threw, so a save that gave up instead of waiting fails the
    // test.
    saved.get();
    EXPECT_EQ(createTimes(container->newBackgroundContext()->fetch(FetchRequest<Note>())),
              (std::vector<int64_t>{1, 2}));
}

TEST_F(ObjectContextTest, BadRequestsAreErrors) {
    auto context = container->newBackgroundContext();
    FetchRequest<Note> unknown;
    // The store is empty here, so the errors come from checking the request and not from meeting a
    // bad row.
    unknown.predicate = key("nothing") == 1;
    EXPECT_THROW(context->fetch(unknown), Error);
    FetchRequest<Note> mistyped;
    mistyped.predicate = key("title") == 1;
    EXPECT_THROW(context->fetch(mistyped), Error);
    FetchRequest<Note> toMany;
    // items is a to-many relationship: its members are found through the to-one of the items, so
    // the note has no single value to compare.
    toMany.predicate = key("items") == 1;
    EXPECT_THROW(context->fetch(toMany), Error);
}

}  // namespace
}  // namespace quillet::Platform::Store
