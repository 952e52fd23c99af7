#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"

namespace quillet::Platform::Files {

// What a file signature and a size-capped read need to know of a file.
struct Attributes {
    Date modificationDate;
    int64_t modificationNanoseconds = 0;  // exact modification time, for change detection
    uint64_t size = 0;
    uint64_t fileSystemNumber = 0;  // device id
    uint64_t fileNumber = 0;        // inode
    bool isDirectory = false;

    bool operator==(const Attributes&) const = default;
};

std::optional<Attributes> attributes(const std::filesystem::path& path);

// Bytes [begin, end) of a file.
struct ByteRange {
    uint64_t begin = 0;
    uint64_t end = 0;

    bool operator==(const ByteRange&) const = default;
};

// The whole file with the attributes of exactly the file that was read (one open descriptor), or none.
struct Contents {
    std::string bytes;
    Attributes attributes;
};
std::optional<Contents> readWithAttributes(const std::filesystem::path& path, uint64_t maxBytes = UINT64_MAX);

// A regular file open for reading, with the attributes of exactly the file that is open: a reader that reads it
// in parts, or twice, sees one version of it even when another process replaces the file meanwhile.
class ReadableFile {
public:
    enum class Failure { missing, unreadable };  // unreadable: not a regular file, too large, or refused

    // None, with the reason in *failure when given, when the file cannot be opened as a regular file of at most
    // maxBytes.
    static std::optional<ReadableFile> open(const std::filesystem::path& path, uint64_t maxBytes = UINT64_MAX,
                                            Failure* failure = nullptr);

    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    const Attributes& attributes() const { return attributes_; }
    // Up to size bytes from the offset (fewer only at the end of the file); -1 on a read error.
    int64_t readAt(uint64_t offset, char* into, size_t size) const;
    // The whole file from its start; none when it is larger than maxBytes (it grew) or a read fails.
    std::optional<std::string> readAll(uint64_t maxBytes = UINT64_MAX) const;

private:
    ReadableFile(int fd, Attributes attributes) : fd_(fd), attributes_(attributes) {}
    int fd_ = -1;
    Attributes attributes_;
};

// The whole file, or none when it is missing or unreadable.
std::optional<std::string> read(const std::filesystem::path& path);

// The whole file when it holds at most maxBytes; none when missing, unreadable or larger.
std::optional<std::string> readCapped(const std::filesystem::path& path, uint64_t maxBytes);

// Writes every byte to the descriptor (retrying short writes and interruptions).
bool writeFully(int fd, std::string_view bytes);

// A new file of the directory, created for writing and never through a link, named prefix + a random number +
// ".tmp" (another number when the name is taken, also by a process forked from this one): its open descriptor and
// file name. None when it cannot be created.
struct NewTemporaryFile {
    int fd = -1;
    std::string fileName;
};
std::optional<NewTemporaryFile> createTemporaryFile(const std::filesystem::path& directory, const std::string& prefix);

// Replaces the file atomically: a temporary file in the same directory, flushed to disk, renamed over the
// target. Returns false (and leaves the old file as it was) when any step fails.
bool writeAtomically(const std::filesystem::path& path, std::string_view bytes);

// Creates the directory with its intermediate directories. Returns an error description, or none.
std::optional<std::string> createDirectories(const std::filesystem::path& path);

// This user's private directory "quillet-<euid>" under the environment's temporary directory, created 0700;
// none when it is a link, belongs to another user or is open to others.
std::optional<std::filesystem::path> privateUserDirectory();

// A name is usable as one path component: not empty, no "/" or "\", not "." or "..", no NUL or control
// characters. Names made from data (skin ids, image names, category names) must pass this.
bool isSafePathComponent(std::string_view name);

}  // namespace quillet::Platform::Files
