#pragma once

#include <string>

#include "Platform/Foundation/Error.h"

namespace quillet::Platform::Connectivity {

// The errors of the link, in the domain "Connectivity".
enum class ConnectivityError {
    notActivated = 1,       // the session was not activated
    notReachable = 2,       // the peer is not connected, or the link dropped before the answer
    replyTimedOut = 3,      // the peer did not answer a message in time
    payloadTooLarge = 4,    // the dictionary does not fit in one frame
    socketUnavailable = 5,  // the socket path cannot be used
};

inline constexpr const char* kConnectivityErrorDomain = "Connectivity";

inline Error connectivityError(ConnectivityError code, std::string description) {
    return Error(kConnectivityErrorDomain, static_cast<int64_t>(code), std::move(description));
}

}  // namespace quillet::Platform::Connectivity
