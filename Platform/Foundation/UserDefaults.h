#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/PropertyList.h"

namespace quillet::Platform {

// A settings suite stored as a property-list file. Every read sees the newest file (within one RequestScope, the
// file as the request first found it or as the process last wrote it, with the request's deferred changes); every
// write is a read-modify-write under an advisory lock on "<file>.lock", so writers in other processes that change
// other keys lose nothing. A request's deferred changes of a suite are written together when it ends: one lock, one
// file written and flushed, one rename. A file that does
// not parse, is larger than kMaxFileBytes or is not a regular file reads as empty; the next write moves it aside whole
// ("<file>.moved-aside-<seconds>", with a console line) before it writes a new one (while a read fails for a passing
// reason, such as no free descriptor, writes fail instead). Under the lock a write also removes the temporaries that
// dead writers left (older than a minute). The file and its lock are never reached through a symbolic link inside the
// container (Files.h).
class UserDefaults {
public:
    using Dictionary = PropertyValue::Dictionary;

    // Settings are a few kilobytes; a file beyond this is not read at all.
    static constexpr uint64_t kMaxFileBytes = 8 * 1024 * 1024;

    explicit UserDefaults(std::filesystem::path plistPath);

    // The suite "<name>.plist" under "<directory>/Library/Preferences"; one object per path in the process.
    static std::shared_ptr<UserDefaults> suite(const std::string& name, const std::filesystem::path& directory);
    // The process's object of the file (the one suite() gives for it).
    static std::shared_ptr<UserDefaults> forPath(const std::filesystem::path& plistPath);

    std::optional<PropertyValue> object(const std::string& key) const;
    // A text value; none for a missing key or any other type (a number is not a text).
    std::optional<std::string> string(const std::string& key) const;
    // Numbers truncate, booleans give 0 or 1, texts give their leading integer; anything else gives 0.
    int64_t integer(const std::string& key) const;
    // What integer() reads from a stored value (0 for none).
    static int64_t integerValue(const std::optional<PropertyValue>& value);
    double doubleValue(const std::string& key) const;
    // Booleans as stored; numbers are true when non-zero; a text is true when it starts with Y, y, T, t or a
    // digit 1-9; anything else (and a missing key) is false.
    bool boolean(const std::string& key) const;
    std::optional<PropertyValue::Data> data(const std::string& key) const;
    std::optional<PropertyValue::Array> array(const std::string& key) const;
    std::optional<Dictionary> dictionary(const std::string& key) const;
    Dictionary dictionaryRepresentation() const;

    // Each returns false when the file could not be written (nothing changed then). A set of the value the key holds
    // already, or a remove of a missing key, writes nothing.
    bool set(const std::string& key, PropertyValue value);
    bool remove(const std::string& key);
    // Runs change on the newest stored values under the suite's file lock and writes the result when change
    // returns true. Returns false when the lock could not be taken or the write failed. beforeReplace, when given,
    // runs once the new file is written aside and flushed, just before it replaces the stored one, still under the
    // lock: an exception from it leaves the stored file as it was, and goes on.
    bool update(const std::function<bool(Dictionary&)>& change, const std::function<void()>& beforeReplace = {});
    // One key's read-modify-write under the same lock: change gets the newest stored value (none when the key is
    // missing) and gives the value to store (nothing is written when it is the stored one). Two updates, in one
    // process or two, never lose each other's change.
    bool update(const std::string& key,
                const std::function<PropertyValue(const std::optional<PropertyValue>&)>& change);
    // Within a RequestScope a change is deferred: it shows at once in what the request reads of the suite (through
    // any handle), and is written when the request ends, with the request's other deferred changes of the suite, in
    // one locked read-modify-write (each runs again, in order, on the newest stored values; the file is written when
    // any of them returns true). A change deferred under a name the request holds already replaces that one; the
    // name is the key it changes. Outside a request it is an update at once.
    void deferUpdate(const std::string& name, std::function<bool(Dictionary&)> change);
    // A deferred set that writes nothing when the key holds the value already.
    void deferSet(const std::string& key, PropertyValue value);
    // Drops the request's deferred change of that name (its caller writes it some other way).
    void cancelDeferredUpdate(const std::string& name);
    // Other writes happen at once; this only re-reads the file.
    bool synchronize();

    const std::filesystem::path& path() const { return path_; }

private:
    // newest looks at the file; request does so once per RequestScope and handle, then keeps what it found.
    enum class Freshness { newest, request };
    const Dictionary& load(Freshness freshness) const;  // callers hold mutex_
    // What the request reads: the file as load(request) gives it, with the request's deferred changes applied.
    const Dictionary& requestValues() const;  // callers hold mutex_

    std::filesystem::path path_;
    std::filesystem::path lockPath_;
    const uint64_t identity_;  // tells handles apart within a request
    mutable std::mutex mutex_;
    mutable std::optional<Files::Attributes> cachedSignature_;
    mutable Dictionary cached_;
    mutable uint64_t cachedGeneration_ = 0;  // moves whenever cached_ is replaced
    // What the last load found: a file it read (or none), one it can never read, or one whose read failed.
    enum class FileState { usable, unusable, unread };
    mutable FileState fileState_ = FileState::usable;
};

}  // namespace quillet::Platform
