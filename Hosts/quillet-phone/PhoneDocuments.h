#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillet::hosts {

// The documents the phone sends the watch, each of the shape the watch reads for its key.
enum class PhoneDocument {
    fullSync,    // {"widgetModelArr": [task, ...]}, every task with its "createTime"
    update,      // {"addedTasks": [task, ...], "updatedTasks": [task, ...]}, at least one of the two lists
    categories,  // {"widgetModelArr": [category, ...]}, every category with its "categoryName" and no "createTime"
};

// Why the text is not such a document, in words: empty, not JSON, or not its shape (the root, the list, a record
// without its identity or of the other kind); none when it is one. One leading UTF-8 byte-order mark is skipped.
// Fields are read as the watch reads them (a value of the wrong type is the field's default), and a number its
// field cannot hold is no fault of the shape: the watch refuses that record alone.
std::optional<std::string> phoneDocumentFault(PhoneDocument kind, std::string_view text);

}  // namespace quillet::hosts
