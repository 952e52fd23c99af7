#pragma once

#include <optional>
#include <string>

#include "Platform/Intents/Intent.h"

namespace quillet::Platform::Intents {

// The activity a response hands to the app when it continues there.
struct UserActivity {
    std::string activityType;
    bool operator==(const UserActivity&) const = default;
};

// A response to an intent. The base holds only the user activity.
class IntentResponse {
public:
    const std::optional<UserActivity>& userActivity() const { return userActivity_; }
    void setUserActivity(std::optional<UserActivity> activity) { userActivity_ = std::move(activity); }

    // {"userActivity": {"activityType": text}}, the activity left out when absent.
    Archive archive() const;
    // Refuses (false) an archive that is not an object; an activity without a text type reads as absent.
    bool restore(const Archive& archive);

private:
    std::optional<UserActivity> userActivity_;
};

// A response whose code is an enumeration of its own intent with the cases unspecified (0), ready,
// continueInApp, inProgress, success, failure and failureRequiringAppLaunch (6).
template <typename Code>
class CodedIntentResponse : public IntentResponse {
public:
    CodedIntentResponse() = default;
    CodedIntentResponse(Code code, std::optional<UserActivity> userActivity) : code_(code) {
        setUserActivity(std::move(userActivity));
    }

    Code code() const { return code_; }
    void setCode(Code code) { code_ = code; }

private:
    Code code_ = Code::unspecified;
};

// A response decoded from an archive: its code is unspecified, the base decodes the rest; none when refused.
template <typename R>
std::optional<R> responseFromArchive(const Archive& archive) {
    R response;
    if (!response.restore(archive)) return std::nullopt;
    return response;
}

}  // namespace quillet::Platform::Intents
