/*
 * Answers for the watch with one shared device, which reads its version from the environment and
 * keeps played haptics in a list guarded by a mutex.
 */
#include "Platform/WatchKit/InterfaceDevice.h"

#include "Platform/Foundation/Environment.h"

namespace quillet::Platform::WatchKit {

std::string_view name(HapticType type) {
    // Indexed by the raw value, so the order must follow the enum: failure is 4 and names[4] is
    // "failure".
    static constexpr std::string_view names[] = {"notification", "directionUp", "directionDown", "success", "failure",
                                                 "retry",        "start",       "stop",          "click"};
    return names[static_cast<int>(type)];
}

InterfaceDevice& InterfaceDevice::current() {
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static auto* device = new InterfaceDevice();
    return *device;
}

std::string InterfaceDevice::systemVersion() const {
    return Environment::current().systemVersion.text();
}

void InterfaceDevice::play(HapticType type) {
    std::lock_guard lock(mutex_);
    played_.push_back(type);
}

std::vector<HapticType> InterfaceDevice::playedHaptics() const {
    std::lock_guard lock(mutex_);
    return played_;
}

void InterfaceDevice::clearPlayedHaptics() {
    std::lock_guard lock(mutex_);
    played_.clear();
}

}  // namespace quillet::Platform::WatchKit
