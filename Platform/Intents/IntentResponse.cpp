/*
 * Writes a response's user activity to JSON and reads it back; the code held by a
 * CodedIntentResponse takes no part in either direction.
 */
#include "Platform/Intents/IntentResponse.h"

#include <nlohmann/json.hpp>

namespace quillet::Platform::Intents {

Archive IntentResponse::archive() const {
    Archive out = Archive::object();
    if (userActivity_) out["userActivity"] = Archive{{"activityType", userActivity_->activityType}};
    return out;
}

bool IntentResponse::restore(const Archive& archive) {
    if (!archive.is_object()) return false;
    // Resetting first makes a missing or malformed activity read as absent instead of leaving the
    // previous one in place.
    userActivity_.reset();
    auto activity = archive.find("userActivity");
    if (activity != archive.end() && activity->is_object()) {
        auto type = activity->find("activityType");
        if (type != activity->end() && type->is_string()) userActivity_ = UserActivity{type->get<std::string>()};
    }
    return true;
}

}  // namespace quillet::Platform::Intents
