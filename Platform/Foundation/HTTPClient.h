#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "Platform/Foundation/DispatchQueue.h"

namespace quillet::Platform::HTTP {

struct DownloadResponse {
    std::optional<std::string> error;  // transport failure, a text that is not a URL, or a status outside 2xx
    long statusCode = 0;
    std::filesystem::path fileURL;  // the downloaded body in a temporary file (only without error)
};

struct DownloadRequest {
    std::string url;
    double timeoutSeconds = 60;
    // Bytes received so far and the total announced by the server (0 when unknown).
    std::function<void(int64_t completed, int64_t total)> progress;
};

// Starts a GET download of the URL (http or https only, redirects followed, no local cache) into a new file in
// the environment's temporary directory. The transfer runs on the global queue; progress reports and the
// response are delivered on `callbackQueue`.
void download(DownloadRequest request, DispatchQueue& callbackQueue, std::function<void(DownloadResponse)> completion);

// Whether the device has a network path to the internet: an interface that is up, running and not loopback,
// unless the hosts or tests have decided it (setReachabilityOverride).
bool isNetworkReachable();
void setReachabilityOverride(std::optional<bool> reachable);

}  // namespace quillet::Platform::HTTP
