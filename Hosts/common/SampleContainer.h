#pragma once

#include <filesystem>
#include <optional>

namespace quillet::hosts {

// Where this user's copy of the bundled sample container lives: <state>/quillet/sample-container, <state> being
// $XDG_STATE_HOME when it is an absolute path, else $HOME/.local/state. None when neither is usable.
std::optional<std::filesystem::path> userSampleContainerPath(const char* xdgStateHome, const char* home);

// Makes `copy` a copy of the directory `bundled` unless it already exists. The copy is made in a private
// directory beside it and renamed into place, so a half-made copy is never used and two hosts starting at once
// end with one. Returns whether this call made it; throws std::runtime_error with a readable message when it
// cannot (the bundled sample is missing, `copy` is not a directory, a file system error).
bool ensureSampleCopy(const std::filesystem::path& bundled, const std::filesystem::path& copy);

// The container a host works on without --container: this user's copy of the bundled sample (samples/container
// in the bundled data directory beside the executable), made on first use (its path is then printed once on
// stderr). The bundled sample itself is never written.
std::filesystem::path defaultContainer();

}  // namespace quillet::hosts
