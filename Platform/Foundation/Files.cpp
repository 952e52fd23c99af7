/*
 * Opens, reads, replaces, moves and removes files, resolving paths below the shared container
 * without following links there. openFile makes that choice: container paths go through
 * openBeneath, all others through a plain open. Renames and removals open the parent directory
 * this way and then act on the last component relative to that descriptor. writeAtomically
 * combines the pieces: a temporary beside the target, flush, rename, then a flush of the
 * directory. Two pieces of state are shared by the whole process: the flag that selects the
 * component-wise walk, and the rename fault for tests, which a mutex guards.
 */
#include "Platform/Foundation/Files.h"

#include "Platform/Foundation/Environment.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <utility>

namespace quillet::Platform::Files {

namespace {

// Set when the kernel turned out to have no openat2, or by tests.
std::atomic<bool> componentWise{false};

// Reserves a little spare capacity so JSON parsers can read the bytes in place.
constexpr size_t kSpareCapacity = 64;

// The expected size only guides the reservation. Reading goes on until the end of the file, so a
// file that grew or shrank since it was measured is returned as it is now.
std::optional<std::string> readFrom(int fd, uint64_t limit, uint64_t expected) {
    std::string out;
    if (expected < limit) out.reserve(static_cast<size_t>(expected) + kSpareCapacity);
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        // Checked before appending, so the result never exceeds the limit. With a limit of 10, ten
        // bytes pass and an eleventh fails with EFBIG.
        if (out.size() + static_cast<uint64_t>(n) > limit) {
            errno = EFBIG;
            return std::nullopt;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

// The date is a double and rounds present-day times to a fraction of a microsecond; the nanosecond
// count is exact and is the one to compare for changes. 2 s and 500000000 ns become 2.5 and
// 2500000000.
Attributes fromStat(const struct stat& st) {
    Attributes a;
    a.modificationDate = Date{static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9};
    a.modificationNanoseconds = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    a.size = static_cast<uint64_t>(st.st_size);
    a.fileSystemNumber = static_cast<uint64_t>(st.st_dev);
    a.fileNumber = static_cast<uint64_t>(st.st_ino);
    a.isDirectory = S_ISDIR(st.st_mode);
    return a;
}

// The path's components, "." and empty ones left out.
std::vector<std::string> significantComponents(const std::filesystem::path& path) {
    // ".." is kept, so that callers can refuse it. "/a/./b/" gives "/", "a" and "b".
    std::vector<std::string> components;
    for (const auto& component : path) {
        auto text = component.string();
        if (!text.empty() && text != ".") components.push_back(std::move(text));
    }
    return components;
}

// The components of the path below the shared container; none when the path does not lie inside it.
std::optional<std::vector<std::string>> componentsBelowContainer(const std::filesystem::path& path) {
    const auto& container = Environment::current().sharedContainer;
    if (!container || container->empty()) return std::nullopt;
    auto root = significantComponents(*container);
    auto components = significantComponents(path);
    // Whole components are compared, as text: with the container /data/group, /data/group2/x lies
    // outside, /data/group/x gives "x", and the container itself gives an empty list, which is not
    // the same as none.
    if (components.size() < root.size() || !std::equal(root.begin(), root.end(), components.begin())) {
        return std::nullopt;
    }
    components.erase(components.begin(), components.begin() + static_cast<std::ptrdiff_t>(root.size()));
    return components;
}

// A link at the last component is refused even where O_NOFOLLOW with O_PATH would open the link itself.
Descriptor refusingLink(Descriptor fd) {
    struct stat st {};
    // A descriptor that failed to open passes through unchanged, with errno still telling why.
    if (fd && ::fstat(fd.get(), &st) == 0 && S_ISLNK(st.st_mode)) {
        errno = ELOOP;
        return Descriptor();
    }
    return fd;
}

// Tries openat2, which lets the kernel enforce the rules in one call, and falls back to opening
// one component after another where the kernel lacks it. Both ways refuse links at every component
// below the container.
Descriptor openBeneath(const std::filesystem::path& container, const std::vector<std::string>& components, int flags,
                       unsigned mode) {
    for (const auto& component : components) {
        // Refused before either way is tried, because the component-wise walk would otherwise
        // climb out through it. EXDEV is also what openat2 reports for a path that leaves its
        // root.
        if (component == "..") {
            errno = EXDEV;
            return Descriptor();
        }
    }
    // Links in the container's own path are followed; the restrictions begin below it.
    Descriptor root(::open(container.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root) return root;
    if (components.empty()) return Descriptor(::openat(root.get(), ".", flags, static_cast<mode_t>(mode)));
    if (!componentWise.load(std::memory_order_relaxed)) {
        std::string relative;
        for (const auto& component : components) relative += (relative.empty() ? "" : "/") + component;
        struct open_how how {};
        how.flags = static_cast<uint64_t>(flags);
        how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
        long fd = ::syscall(SYS_openat2, root.get(), relative.c_str(), &how, sizeof how);
        // Any answer but ENOSYS is final, failures included: falling back after a refusal would
        // try the refused path a second time.
        if (fd >= 0 || errno != ENOSYS) return Descriptor(static_cast<int>(fd));
        // Remembered for the process. Relaxed order is enough, since a thread that still sees the
        // old value merely makes one more call that fails.
        componentWise.store(true, std::memory_order_relaxed);
    }
    Descriptor directory = std::move(root);
    // Opens all components but the last, each relative to the one before: for a/b/c it enters a,
    // then b, and c is opened below with the caller's flags. Holding the descriptor means that
    // renaming a directory meanwhile cannot redirect the walk.
    for (size_t i = 0; i + 1 < components.size(); ++i) {
        Descriptor next(
            ::openat(directory.get(), components[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next) return next;
        directory = std::move(next);
    }
    return refusingLink(Descriptor(
        ::openat(directory.get(), components.back().c_str(), flags | O_NOFOLLOW, static_cast<mode_t>(mode))));
}

std::filesystem::path directoryOf(const std::filesystem::path& path) {
    // A bare file name has no parent path, and an empty path could not be opened as a directory.
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The last component of a path that names an entry of a directory; none for "", "." or "..".
std::optional<std::string> entryName(const std::filesystem::path& path) {
    auto name = path.filename().string();
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return name;
}

// The file's directory, opened for use with the *at calls.
Descriptor openDirectoryOf(const std::filesystem::path& path) {
    return openFile(directoryOf(path), O_PATH | O_DIRECTORY);
}

// The name writeAtomically gives the temporaries of a target: "." + target + "." + digits + ".tmp".
std::string temporaryPrefix(const std::string& target) {
    return "." + target + ".";
}

// The target of a temporary of writeAtomically; none for any other name.
std::optional<std::string_view> temporaryTarget(std::string_view entry) {
    // ".a.json.123.tmp" loses its suffix, the last dot is found at index 7, "123" is the number
    // and "a.json" the target. A transaction's ".a.json.docs-123.tmp" gives none, because
    // "docs-123" is not all digits.
    constexpr std::string_view suffix = ".tmp";
    if (entry.size() < 2 || entry.front() != '.' || !entry.ends_with(suffix)) return std::nullopt;
    entry.remove_suffix(suffix.size());
    auto dot = entry.rfind('.');
    // A last dot at index 0 or 1 leaves no room for a target, as in "..5.tmp".
    if (dot == std::string_view::npos || dot < 2) return std::nullopt;
    auto number = entry.substr(dot + 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return entry.substr(1, dot - 1);
}

}  // namespace

// The source is left with -1, so exactly one object closes the descriptor.
Descriptor::Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first, or it would leak. The check for
        // self-assignment keeps that from closing the one being kept.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

// The caller must close the returned descriptor; the destructor no longer does.
int Descriptor::release() {
    return std::exchange(fd_, -1);
}

Descriptor openFile(const std::filesystem::path& path, int flags, unsigned mode) {
    // Keeps the descriptor from being inherited by programs this process starts.
    flags |= O_CLOEXEC;
    if (auto below = componentsBelowContainer(path)) {
        return openBeneath(*Environment::current().sharedContainer, *below, flags, mode);
    }
    return Descriptor(::open(path.c_str(), flags, static_cast<mode_t>(mode)));
}

// On forces the component-wise walk even where openat2 exists; off lets openat2 be tried again.
void setComponentWiseResolutionForTesting(bool on) {
    componentWise.store(on, std::memory_order_relaxed);
}

// A write may take fewer bytes than offered: if 4 of 10 are taken, the next call offers the
// remaining 6. After a false result part of the bytes may be in the file, so the target should be
// one that can be discarded.
bool writeFully(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::optional<Attributes> attributes(const std::filesystem::path& path) {
    // O_PATH needs no read permission on the file itself, and opening a pipe or device this way
    // has no effect on it.
    auto fd = openFile(path, O_PATH);
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0) return std::nullopt;
    return fromStat(st);
}

std::optional<ReadableFile> openForReading(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer before the check below
    // could turn it down.
    auto fd = openFile(path, O_RDONLY | O_NONBLOCK);
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    // The attributes come from the open descriptor, so they belong to the file that will be read
    // even if its name has been given to another since.
    return ReadableFile{std::move(fd), fromStat(st)};
}

// Uses pread, which leaves the descriptor's own position alone. Fewer bytes than asked for mean
// the end of the file: at offset 8 of a 10-byte file, a request for 4 returns 2. -1 is an error,
// and the buffer may then be partly filled.
int64_t readAt(const ReadableFile& file, uint64_t offset, char* into, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(file.descriptor.get(), into + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

std::optional<Contents> readWithAttributes(const std::filesystem::path& path, uint64_t maxBytes) {
    auto file = openForReading(path);
    if (!file) return std::nullopt;
    // Turns a file that is too large away before any of it is read; readFrom checks again, since
    // the file can grow after it was measured.
    if (file->attributes.size > maxBytes) {
        errno = EFBIG;
        return std::nullopt;
    }
    auto bytes = readFrom(file->descriptor.get(), maxBytes, file->attributes.size);
    if (!bytes) return std::nullopt;
    return Contents{std::move(*bytes), file->attributes};
}

std::optional<std::string> read(const std::filesystem::path& path) {
    return readCapped(path, UINT64_MAX);
}

std::optional<std::string> readCapped(const std::filesystem::path& path, uint64_t maxBytes) {
    auto contents = readWithAttributes(path, maxBytes);
    if (!contents) return std::nullopt;
    return std::move(contents->bytes);
}

std::optional<NewTemporaryFile> createTemporaryFile(const std::filesystem::path& directory, const std::string& prefix) {
    // One generator for each thread, so no lock is needed.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The process id keeps forked children, which share the generator's state, apart.
        auto number = (rng() ^ (static_cast<uint64_t>(::getpid()) << 20)) % 1000000000000;
        auto fileName = prefix + std::to_string(number) + ".tmp";
        // O_EXCL makes a name already in use fail with EEXIST, so another writer's temporary is
        // never opened or truncated; the loop then draws a new number. Any other error would only
        // repeat and ends the attempts.
        auto fd = openFile(directory / fileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        // The descriptor passes to the caller as a plain number, and the caller has to close it.
        if (fd) return NewTemporaryFile{fd.release(), std::move(fileName)};
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

bool writeAtomically(const std::filesystem::path& path, std::string_view bytes,
                     const std::function<bool()>& beforeRename) {
    auto name = entryName(path);
    if (!name) return false;
    auto dir = directoryOf(path);
    // Placed beside the target because a rename works only within one file system.
    auto created = createTemporaryFile(dir, temporaryPrefix(*name));
    if (!created) return false;
    auto temp = dir / created->fileName;
    Descriptor fd(created->fd);
    // The content has to be on disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    bool ok = writeFully(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    // close stands first so that it runs even after a failed write, and an error it reports counts
    // as a failure too.
    ok = (::close(fd.release()) == 0) && ok;
    try {
        // Called once the content is complete and flushed, as the last chance to cancel: false, or
        // an exception, removes the temporary and leaves the target as it was.
        ok = ok && (!beforeRename || beforeRename());
    } catch (...) {
        removeFile(temp);
        throw;
    }
    if (!ok || !renameFile(temp, path)) {
        removeFile(temp);
        return false;
    }
    syncDirectory(dir);  // makes the rename itself durable
    return true;
}

void removeStaleTemporaries(const std::filesystem::path& directory,
                            const std::function<bool(std::string_view target)>& isTarget, std::chrono::seconds age) {
    auto dir = openFile(directory, O_RDONLY | O_DIRECTORY);
    auto entries = directoryEntries(directory);
    if (!dir || !entries) return;
    const auto now = std::time(nullptr);
    for (const auto& entry : *entries) {
        auto target = temporaryTarget(entry);
        if (!target || !isTarget(*target)) continue;
        struct stat st {};
        // The entry itself is examined, not what a link points to, and anything but a regular file
        // is left alone.
        if (::fstatat(dir.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        // A young temporary may belong to a writer still at work. The age must be exceeded: with
        // 60 seconds, a file 60 seconds old stays and one of 61 goes. A modification time in the
        // future gives a negative age and stays.
        if (now - st.st_mtim.tv_sec > age.count()) ::unlinkat(dir.get(), entry.c_str(), 0);
    }
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path) {
    auto name = entryName(path);
    auto dir = openDirectoryOf(path);
    if (!name || !dir) return std::nullopt;
    auto stem = *name + ".moved-aside-" + std::to_string(std::time(nullptr));
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The first attempt uses the bare stem and later ones append -1, -2 and so on, for several
        // moves of one name within the same second.
        auto aside = stem + (attempt ? "-" + std::to_string(attempt) : "");
        // RENAME_NOREPLACE checks and renames in one step, so a file moved aside earlier is never
        // overwritten, not even when two processes do this at once.
        if (::renameat2(dir.get(), name->c_str(), dir.get(), aside.c_str(), RENAME_NOREPLACE) == 0) {
            return directoryOf(path) / aside;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

namespace {

std::mutex renameFaultMutex;
RenameFault renameFault;

// The error number the test fault gives this rename; 0 without one.
int renameFaultFor(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::lock_guard lock(renameFaultMutex);
    // The fault runs while the mutex is held, so it must not itself call renameFile or
    // setRenameFaultForTesting: either would lock the mutex again.
    return renameFault ? renameFault(from, to) : 0;
}

}  // namespace

void setRenameFaultForTesting(RenameFault fault) {
    std::lock_guard lock(renameFaultMutex);
    renameFault = std::move(fault);
}

bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The fault is consulted before anything else, so a refused rename touches nothing and reports
    // the given error in errno.
    if (int error = renameFaultFor(from, to)) {
        errno = error;
        return false;
    }
    auto fromName = entryName(from);
    auto toName = entryName(to);
    if (!fromName || !toName) return false;
    auto fromDirectory = openDirectoryOf(from);
    auto toDirectory = openDirectoryOf(to);
    // Both names are taken relative to open directories and the last component is not followed: a
    // link is moved or replaced as a link. An existing target is replaced in one step.
    return fromDirectory && toDirectory &&
           ::renameat(fromDirectory.get(), fromName->c_str(), toDirectory.get(), toName->c_str()) == 0;
}

bool removeFile(const std::filesystem::path& path) {
    auto name = entryName(path);
    auto dir = name ? openDirectoryOf(path) : Descriptor();
    // With flags 0 this removes files and links but refuses directories.
    return dir && ::unlinkat(dir.get(), name->c_str(), 0) == 0;
}

std::optional<std::vector<std::string>> directoryEntries(const std::filesystem::path& directory) {
    auto fd = openFile(directory, O_RDONLY | O_DIRECTORY);
    DIR* stream = fd ? ::fdopendir(fd.get()) : nullptr;
    if (!stream) return std::nullopt;
    // fdopendir takes the descriptor over only when it succeeds; after a failure it still belongs
    // to fd, whose destructor closes it.
    fd.release();  // the stream owns it now
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(stream)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(stream);
    return names;
}

void syncDirectory(const std::filesystem::path& directory) {
    if (auto fd = openFile(directory, O_RDONLY | O_DIRECTORY)) ::fsync(fd.get());
}

// The result is the reverse of a bool: none means the directory is there, a string says why it is
// not.
std::optional<std::string> createDirectories(const std::filesystem::path& path) {
    auto below = componentsBelowContainer(path);
    if (!below) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec) return ec.message();
        if (!std::filesystem::is_directory(path, ec)) return std::string("Not a directory");
        return std::nullopt;
    }
    // The container itself is the system's; below it every directory is made and entered without following links.
    const auto& container = *Environment::current().sharedContainer;
    std::error_code ec;
    // The error is not looked at here, because the open that follows fails if the container is not
    // there.
    std::filesystem::create_directories(container, ec);
    Descriptor directory(::open(container.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!directory) return std::string(std::strerror(errno));
    for (const auto& component : *below) {
        if (component == "..") return std::string(std::strerror(EXDEV));
        // A name that exists already is accepted for now; the open below then refuses it if it is
        // a link or not a directory.
        if (::mkdirat(directory.get(), component.c_str(), 0755) != 0 && errno != EEXIST) {
            return std::string(std::strerror(errno));
        }
        Descriptor next(::openat(directory.get(), component.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next) return std::string(std::strerror(errno));
        directory = std::move(next);
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> privateUserDirectory() {
    auto directory = Environment::current().temporaryDirectory / ("quillet-" + std::to_string(::geteuid()));
    // The directory may be left from an earlier run or may have been made by someone else, so an
    // existing one is accepted only after the checks below.
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat info {};
    if (::lstat(directory.c_str(), &info) != 0) return std::nullopt;
    // lstat does not follow a link, so a link fails the directory test. The mode must give nothing
    // to group or others: 0700 & 077 is 0 and passes, 0750 & 077 is 050 and does not.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) return std::nullopt;
    return directory;
}

bool isSafePathComponent(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The bytes are taken as unsigned so that those of UTF-8 characters, 0x80 and above, pass; as
    // signed values they would be negative and fall under the test for control characters.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace quillet::Platform::Files
