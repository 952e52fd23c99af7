// quillet-bare-rewrite DIR FILE...: the floor of a widget completion's writes, for bench/whole-process.sh. Each named
// file of DIR is read whole into a buffer, written to a temporary file beside it and flushed to disk; then every
// temporary is renamed over its file and the directory is flushed once. No parsing, no locks, no settings: as
// little as rewriting those files safely can cost.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool readWhole(const std::string& path, std::vector<char>& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    bytes.resize(ok ? size_t(st.st_size) : 0);
    size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) ok = false;
        done += n > 0 ? size_t(n) : 0;
    }
    ::close(fd);
    return ok;
}

bool writeSynced(const std::string& path, const std::vector<char>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) ok = false;
        done += n > 0 ? size_t(n) : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIR FILE...\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    std::vector<char> buffer;
    for (int i = 2; i < argc; ++i) {
        std::string path = directory + "/" + argv[i];
        if (!readWhole(path, buffer) || !writeSynced(path + ".bare-tmp", buffer)) {
            std::fprintf(stderr, "%s: cannot rewrite %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    for (int i = 2; i < argc; ++i) {
        std::string path = directory + "/" + argv[i];
        if (::rename((path + ".bare-tmp").c_str(), path.c_str()) != 0) return 1;
    }
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) return 1;
    ::close(fd);
    return 0;
}
