#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Date.h"

// Every file of the programs is opened through these functions. A path inside the app group's shared container
// (Environment::sharedContainer) is resolved beneath the container, for reading and for writing: a symbolic link
// at any component below the container, or a "..", makes the operation fail, so that a link planted in the
// container (another program writes there too) never sends a read or a write outside it. Paths elsewhere are
// used as given.
namespace quillet::Platform::Files {

// An open file descriptor, closed when the object goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();

private:
    int fd_ = -1;
};

// Opens the path with open(2)'s flags and mode (O_CLOEXEC is always added), resolved beneath the shared
// container when it lies inside it (openat2 with RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS, or one component at a time
// with O_NOFOLLOW on kernels without it). An invalid descriptor, with errno set, when it cannot be opened.
Descriptor openFile(const std::filesystem::path& path, int flags, unsigned mode = 0);

// Resolves one component at a time even where the kernel has openat2 (tests cover both ways with it).
void setComponentWiseResolutionForTesting(bool on);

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

// The attributes of the file at the path (a symbolic link inside the container counts as no file); none when
// there is none.
std::optional<Attributes> attributes(const std::filesystem::path& path);

// A regular file opened for reading with its attributes. The open never blocks (a FIFO or a device in place of a
// file is refused, not waited on); none for anything but a regular file.
struct ReadableFile {
    Descriptor descriptor;
    Attributes attributes;
};
std::optional<ReadableFile> openForReading(const std::filesystem::path& path);

// Bytes [begin, end) of a file.
struct ByteRange {
    uint64_t begin = 0;
    uint64_t end = 0;

    bool operator==(const ByteRange&) const = default;
};

// Up to size bytes of the open file from the offset (fewer only at its end); -1 on a read error. A reader that reads
// a file in parts, or twice, sees the one version that is open even when the file is replaced meanwhile.
int64_t readAt(const ReadableFile& file, uint64_t offset, char* into, size_t size);

// The whole file with the attributes of exactly the file that was read (one open descriptor), or none, with errno
// telling why: EINVAL or EISDIR for what is not a regular file, EFBIG for a file over maxBytes, else the error of
// the open or the read.
struct Contents {
    std::string bytes;
    Attributes attributes;
};
std::optional<Contents> readWithAttributes(const std::filesystem::path& path, uint64_t maxBytes = UINT64_MAX);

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

// The longest file name writeAtomically can write: the name of its temporary (".<name>.<number>.tmp") is 18 bytes
// longer and must fit the file system's 255.
inline constexpr size_t kMaxAtomicallyWrittenNameBytes = 255 - 18;

// Replaces the file atomically: a temporary file in the same directory, flushed to disk, renamed over the
// target. Returns false (and leaves the old file as it was) when any step fails. beforeRename, when given, runs
// once the new content is on disk, just before the rename: false from it, or an exception (which goes on), leaves
// the old file as it was too.
bool writeAtomically(const std::filesystem::path& path, std::string_view bytes,
                     const std::function<bool()>& beforeRename = {});

// Removes the temporary files that writeAtomically left in the directory when their writer died: those of the
// targets (file names) that isTarget accepts, last modified more than `age` ago. Call it while holding the lock
// that serialises the writers of those files.
void removeStaleTemporaries(const std::filesystem::path& directory,
                            const std::function<bool(std::string_view target)>& isTarget, std::chrono::seconds age);

// Renames the file, within its directory, to "<name>.moved-aside-<seconds since 1970>" (with "-<n>" added when
// that name is taken), keeping its bytes. The new path, or none when it could not be moved.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path);

// Renames a file; false, with errno set, when either path cannot be resolved or the rename fails.
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Tests: a fault consulted before every rename of renameFile; an error number it gives fails that rename with it,
// 0 lets it happen. An empty function removes it. A forked child keeps the fault of its parent.
using RenameFault = std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)>;
void setRenameFaultForTesting(RenameFault fault);
// Removes a file (not a directory); false when it cannot.
bool removeFile(const std::filesystem::path& path);
// The names in the directory, "." and ".." left out; none when it cannot be read.
std::optional<std::vector<std::string>> directoryEntries(const std::filesystem::path& directory);
// Flushes the directory's entries (made by renames) to disk.
void syncDirectory(const std::filesystem::path& directory);

// Creates the directory with its intermediate directories. Returns an error description, or none.
std::optional<std::string> createDirectories(const std::filesystem::path& path);

// This user's private directory "quillet-<euid>" under the environment's temporary directory, created 0700;
// none when it is a link, belongs to another user or is open to others.
std::optional<std::filesystem::path> privateUserDirectory();

// A name is usable as one path component: not empty, no "/" or "\", not "." or "..", no NUL or control
// characters. Names made from data (skin ids, image names, category names) must pass this.
bool isSafePathComponent(std::string_view name);

}  // namespace quillet::Platform::Files
