#pragma once

#include <filesystem>
#include <string>

#include "Platform/Foundation/Environment.h"

namespace quillet::testing {

// A fresh temporary container and a fixed environment for one test; everything is restored and removed when
// the object goes away. Defaults: 2026-03-15 10:00 UTC, zone UTC, locale en_US, system 17.0, an extension, the
// source tree's resources.
class TestEnvironment {
public:
    // Adds a reset of a layer's process-wide state that depends on the environment (a resolved container): it runs
    // when a test environment is made, when its container is dropped and when it goes away. The layers above the
    // platform register theirs (core/AppGroupTestReset.cpp).
    static void addReset(void (*reset)());

    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    Platform::Environment& env() { return Platform::Environment::current(); }
    // The temporary directory holding container/, home/, support/ and tmp/.
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path container() const { return root_ / "container"; }

    // Writes a file under the container (parent directories created).
    void writeFile(const std::string& relativePath, const std::string& bytes) const;
    // Drops the shared container: the process behaves as without the app-group entitlement.
    void removeSharedContainer();
    // Sets the clock to a local date-time "yyyy-MM-dd HH:mm:ss" in the environment's zone.
    void setNow(const std::string& localDateTime);

private:
    Platform::Environment saved_;
    std::filesystem::path root_;
};

}  // namespace quillet::testing
