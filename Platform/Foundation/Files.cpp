#include "Platform/Foundation/Files.h"

#include "Platform/Foundation/Environment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace quillet::Platform::Files {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Reserves a little spare capacity so JSON parsers can read the bytes in place.
constexpr size_t kSpareCapacity = 64;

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
        if (out.size() + static_cast<uint64_t>(n) > limit) return std::nullopt;
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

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

}  // namespace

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
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return fromStat(st);
}

std::optional<ReadableFile> ReadableFile::open(const std::filesystem::path& path, uint64_t maxBytes, Failure* failure) {
    auto fail = [&](Failure reason) {
        if (failure) *failure = reason;
        return std::nullopt;
    };
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return fail(errno == ENOENT ? Failure::missing : Failure::unreadable);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return fail(Failure::unreadable);
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return fail(Failure::unreadable);
    return ReadableFile(fd.release(), fromStat(st));
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), attributes_(other.attributes_) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        attributes_ = other.attributes_;
    }
    return *this;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

int64_t ReadableFile::readAt(uint64_t offset, char* into, size_t size) const {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd_, into + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

std::optional<std::string> ReadableFile::readAll(uint64_t maxBytes) const {
    if (::lseek(fd_, 0, SEEK_SET) != 0) return std::nullopt;
    return readFrom(fd_, maxBytes, attributes_.size);
}

std::optional<Contents> readWithAttributes(const std::filesystem::path& path, uint64_t maxBytes) {
    auto file = ReadableFile::open(path, maxBytes);
    if (!file) return std::nullopt;
    auto bytes = file->readAll(maxBytes);
    if (!bytes) return std::nullopt;
    return Contents{std::move(*bytes), file->attributes()};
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
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The process id keeps forked children, which share the generator's state, apart.
        auto number = (rng() ^ (static_cast<uint64_t>(::getpid()) << 20)) % 1000000000000;
        auto fileName = prefix + std::to_string(number) + ".tmp";
        int fd = ::open((directory / fileName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) return NewTemporaryFile{fd, std::move(fileName)};
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

bool writeAtomically(const std::filesystem::path& path, std::string_view bytes) {
    auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    auto created = createTemporaryFile(dir, "." + path.filename().string() + ".");
    if (!created) return false;
    auto temp = dir / created->fileName;
    FileDescriptor fd(created->fd);
    bool ok = writeFully(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    ok = (::close(fd.release()) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    FileDescriptor dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0) ::fsync(dirFd.get());
    return true;
}

std::optional<std::string> createDirectories(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return ec.message();
    if (!std::filesystem::is_directory(path, ec)) return std::string("Not a directory");
    return std::nullopt;
}

std::optional<std::filesystem::path> privateUserDirectory() {
    auto directory = Environment::current().temporaryDirectory / ("quillet-" + std::to_string(::geteuid()));
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat info {};
    if (::lstat(directory.c_str(), &info) != 0) return std::nullopt;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) return std::nullopt;
    return directory;
}

bool isSafePathComponent(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace quillet::Platform::Files
