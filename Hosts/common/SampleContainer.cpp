/*
 * Finds the per-user place for the working copy of the sample container, makes that copy on first
 * use and gives its path to the host. defaultContainer reads the environment,
 * userSampleContainerPath turns the two values into a path, and ensureSampleCopy fills it. The
 * copy appears by a single rename, so later runs take an existing directory as complete and leave
 * it alone.
 */
#include "Hosts/common/SampleContainer.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "Platform/Foundation/Environment.h"

namespace quillet::hosts {

namespace fs = std::filesystem;

std::optional<fs::path> userSampleContainerPath(const char* xdgStateHome, const char* home) {
    // The base directory specification ignores relative values.
    fs::path state;
    // An empty value is not absolute either, so XDG_STATE_HOME="" falls through to HOME just as an
    // unset one does.
    if (xdgStateHome && fs::path(xdgStateHome).is_absolute()) {
        state = xdgStateHome;
    } else if (home && fs::path(home).is_absolute()) {
        state = fs::path(home) / ".local" / "state";
    } else {
        return std::nullopt;
    }
    return state / "quillet" / "sample-container";
}

bool ensureSampleCopy(const fs::path& bundled, const fs::path& copy) {
    std::error_code ec;
    if (fs::exists(copy, ec)) {
        if (!fs::is_directory(copy, ec)) throw std::runtime_error(copy.string() + " is not a directory");
        return false;
    }
    // Reached only while there is no copy yet; with one in place the bundled sample is not needed.
    if (!fs::is_directory(bundled, ec)) {
        throw std::runtime_error("the bundled sample container is missing: " + bundled.string() +
                                 " (name a container with --container DIR)");
    }
    const auto fail = [&](const std::string& what, const std::error_code& error) {
        return std::runtime_error("cannot " + what + " " + copy.string() + ": " + error.message());
    };
    fs::create_directories(copy.parent_path(), ec);
    if (ec) throw fail("make the directory of", ec);

    // A sibling of the copy, so the rename stays within one directory. mkdtemp replaces the X's in
    // this very string.
    std::string pattern = (copy.parent_path() / (copy.filename().string() + ".new-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw fail("make a directory beside", std::error_code(errno, std::generic_category()));
    const fs::path staging = pattern;
    fs::copy(bundled, staging, fs::copy_options::recursive, ec);
    // Fails when another host's filled directory already stands there; the fallback below relies
    // on that.
    if (!ec) fs::rename(staging, copy, ec);
    if (ec) {
        std::error_code ignored;
        // The separate error code keeps the cause in ec for the message.
        fs::remove_all(staging, ignored);
        // Another host made the copy meanwhile: use theirs.
        if (fs::is_directory(copy, ignored)) return false;
        throw fail("copy the sample container to", ec);
    }
    return true;
}

fs::path defaultContainer() {
    auto copy = userSampleContainerPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (!copy) {
        throw std::runtime_error(
            "no place for the copy of the sample container: set HOME or XDG_STATE_HOME, or "
            "name a container with --container DIR");
    }
    if (ensureSampleCopy(Platform::Environment::current().sampleContainer, *copy)) {
        std::cerr << "made a copy of the sample container to work on: " << copy->string() << std::endl;
    }
    return *copy;
}

}  // namespace quillet::hosts
