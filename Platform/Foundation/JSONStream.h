#pragma once

// Reading a JSON document whose root is an object in bounded memory: a window of the file's bytes is kept, each
// member of the root is parsed alone, and the elements of the arrays a reader asks for are parsed one at a time
// (and, where it asks, the members of those elements in turn). A document of any size costs its largest single
// value (a row of a list), not its size. Only sources that decode include it (simdjson comes with JSONMapping.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/JSONMapping.h"

namespace quillet::Platform::JSON {

// Where a value lies in the document, for a writer that copies the document with some values replaced.
using Span = Files::ByteRange;

// The keys from the root to a value: {"a"} is the root's member "a"; {"a", "b"} the member "b" of an element of
// the array "a".
using Path = std::vector<std::string>;

// What a streamed reader does with the document. A member or element handed over is parsed alone and lives only
// during the call; its decoder is given the depth it has in the document (a root member 1, an element of a root
// array 2, a member of such an element 3, and so on).
class ObjectStreamReader {
public:
    virtual ~ObjectStreamReader() = default;
    // Whether the array at the path is handed element by element (else it is a member handed whole).
    virtual bool streamsElements(const Path& array) const = 0;
    // Whether the elements of that streamed array that are objects are handed member by member in turn.
    virtual bool opensElements(const Path&) const { return false; }
    // A member handed whole (the path ends with its key). Anything but ok ends the reading with that status.
    virtual Status member(const Path& path, detail::Value& value, Span span) = 0;
    // A streamed array begins; a later array of the same path replaces what an earlier one gave, as in a decode.
    virtual void arrayBegins(const Path& array) = 0;
    // One element handed whole. Anything but ok ends the reading with that status; an element that gives broken
    // or mismatch must have changed nothing in the reader (it may be handed again); one that gives ok was read
    // whole (as a decode reads it). Elements are mostly handed before their end is known: a span's end is then 0,
    // and valueEnd gives it to a reader that needs it.
    virtual Status element(const Path& array, detail::Value& value, Span span) = 0;
    // An element handed member by member begins, and ends (with where it lies; anything but ok ends the reading).
    virtual void elementBegins(const Path&) {}
    virtual Status elementEnds(const Path&, Span) { return Status::ok; }
};

// The most bytes one value may take (a member or an element handed whole); a larger one makes the document
// unreadable. No application writes a single row or setting of this size.
inline constexpr size_t kMaxStreamedValueBytes = 64 * 1024 * 1024;

// Reads the document from the file's start (after one leading byte-order mark, if there is one): ok when it is well
// formed with an object at its root and nothing but white space after it, and every call gave ok; mismatch when the
// root is not an object; broken when the text is not JSON, cannot be read, or a value is larger than
// kMaxStreamedValueBytes; else the status a call gave.
Status streamObject(const Files::ReadableFile& file, ObjectStreamReader& reader);
// The same over bytes in memory.
Status streamObject(std::string_view text, ObjectStreamReader& reader);

// Where the value that starts at `begin` (a span's begin) ends; none when the document ends inside it.
std::optional<uint64_t> valueEnd(const Files::ReadableFile& file, uint64_t begin);
std::optional<uint64_t> valueEnd(std::string_view text, uint64_t begin);

}  // namespace quillet::Platform::JSON
