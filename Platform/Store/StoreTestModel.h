/*
 * Gives the store's tests their entities, from plain value structs up to a loaded container. The
 * attribute tables tie column names to struct members, the object classes add typed access to
 * relationships, and noteModel declares those same relationships to the store. Names are matched
 * as strings, so an attribute or relationship renamed in one place must be renamed in the others
 * and in the tests' predicates. Tests open a container with openNotes and call drainMainQueue
 * before they look at merged changes.
 */
#pragma once

// A small model for the store's tests: notes with items (to-many with inverse) and a tag (to-one, no inverse).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Store/ManagedObject.h"
#include "Platform/Store/PersistentContainer.h"

namespace quillet::Platform::Store::testing {

struct NoteValues {
    int64_t createTime = 0;
    std::optional<std::string> title;
    std::string body;
    bool done = false;
    // Not zero, so a note whose rank was never set is told apart from one set to 0; tests see it
    // as section 7.
    int64_t rank = 7;
    int64_t derived = 0;  // set by the will-save hook: rank * 10
    bool operator==(const NoteValues&) const = default;
};

struct ItemValues {
    std::optional<std::string> text;
    int64_t position = 0;
    bool operator==(const ItemValues&) const = default;
};

struct TagValues {
    std::string name;
    bool operator==(const TagValues&) const = default;
};

}  // namespace quillet::Platform::Store::testing

namespace quillet::Platform::Store {
// The strings are the keys that predicates, sort descriptors and section names use, as in
// key("createTime").
template <>
inline constexpr auto attributes<testing::NoteValues> = table(attribute("createTime", &testing::NoteValues::createTime),
                                                              attribute("title", &testing::NoteValues::title),
                                                              attribute("body", &testing::NoteValues::body),
                                                              attribute("done", &testing::NoteValues::done),
                                                              attribute("rank", &testing::NoteValues::rank),
                                                              attribute("derived", &testing::NoteValues::derived));
template <>
inline constexpr auto attributes<testing::ItemValues> = table(attribute("text", &testing::ItemValues::text),
                                                              attribute("position", &testing::ItemValues::position));
template <>
inline constexpr auto attributes<testing::TagValues> = table(attribute("name", &testing::TagValues::name));
}  // namespace quillet::Platform::Store

namespace quillet::Platform::Store::testing {

class Tag : public Object<TagValues> {
public:
    static constexpr std::string_view entityName = "Tag";
};

// Note and Item name each other, so Item is declared first and the Note methods that need its full
// definition follow it.
class Item;

class Note : public Object<NoteValues> {
public:
    static constexpr std::string_view entityName = "Note";
    // Counts its runs; a hook that never settles can be switched on.
    int willSaveRuns = 0;
    // While true, willSave changes the object on every run, the case that
    // StoreError::willSaveDidNotSettle describes.
    bool restless = false;

    std::vector<std::shared_ptr<Item>> items() const;
    void setItems(const std::vector<std::shared_ptr<Item>>& items);
    // The unchecked cast relies on noteModel giving "tag" the target entity Tag; a null result
    // stays null.
    std::shared_ptr<Tag> tag() const { return std::static_pointer_cast<Tag>(relatedObject("tag")); }
    void setTag(const std::shared_ptr<Tag>& tag) { setRelatedObject("tag", tag); }

    void willSave() override {
        ++willSaveRuns;
        if (restless) {
            // Counts up instead of computing a fixed value, so no run leaves the object as it
            // found it.
            update([](NoteValues& v) { ++v.derived; });
            return;
        }
        set(&NoteValues::derived, values().rank * 10);
    }
};

class Item : public Object<ItemValues> {
public:
    static constexpr std::string_view entityName = "Item";
    std::shared_ptr<Note> note() const { return std::static_pointer_cast<Note>(relatedObject("note")); }
    void setNote(const std::shared_ptr<Note>& note) { setRelatedObject("note", note); }
};

inline std::vector<std::shared_ptr<Item>> Note::items() const {
    return downcast<Item>(relatedObjects("items"));
}

inline void Note::setItems(const std::vector<std::shared_ptr<Item>>& items) {
    // The braces build a new list from the range, turning each Item pointer into the pointer type
    // that setRelatedObjects takes.
    setRelatedObjects("items", {items.begin(), items.end()});
}

inline Model noteModel(int64_t version = 1) {
    // The flag marks a to-many relationship and the last string names its inverse. "items" and
    // "note" must name each other, while the empty string leaves "tag" without an inverse.
    return Model("Notes", version,
                 {describe<Note>({{"items", "Item", true, "note"}, {"tag", "Tag", false, ""}}, {"createTime"}),
                  describe<Item>({{"note", "Note", false, "items"}}), describe<Tag>()});
}

// A loaded container of the note model in the directory.
inline std::shared_ptr<PersistentContainer> openNotes(const std::filesystem::path& directory, int64_t version = 1) {
    auto container =
        std::make_shared<PersistentContainer>(noteModel(version), PersistentContainer::Options{.directory = directory});
    // Loading reports failure by returning an error; throwing it stops the test here instead of at
    // its first fetch.
    if (auto error = container->loadPersistentStores()) throw *error;
    return container;
}

// Waits until the main queue has run everything queued so far (merges into view contexts land there).
inline void drainMainQueue() {
    // Covers the main queue only; work on a background context's queue has to be waited for
    // separately, for instance with performAndWait.
    DispatchQueue::main().waitUntilIdle();
}

}  // namespace quillet::Platform::Store::testing
