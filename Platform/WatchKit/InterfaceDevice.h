#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::Platform::WatchKit {

// The watch's haptic patterns, with the platform's raw values.
enum class HapticType {
    notification = 0,
    directionUp = 1,
    directionDown = 2,
    success = 3,
    failure = 4,
    retry = 5,
    start = 6,
    stop = 7,
    click = 8,
};

std::string_view name(HapticType type);

// The watch itself: its system version and its haptic engine. Haptics played are kept in order, so hosts and
// tests can tell what the user felt.
class InterfaceDevice {
public:
    static InterfaceDevice& current();

    // The system version as text, "major.minor" (from the environment).
    std::string systemVersion() const;

    void play(HapticType type);
    std::vector<HapticType> playedHaptics() const;
    void clearPlayedHaptics();

private:
    InterfaceDevice() = default;
    mutable std::mutex mutex_;
    std::vector<HapticType> played_;
};

}  // namespace quillet::Platform::WatchKit
