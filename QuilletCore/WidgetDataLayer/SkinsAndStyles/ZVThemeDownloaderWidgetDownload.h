#pragma once

// The skin image service's process-wide state and its download path (used only outside an extension).

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "Platform/Foundation/HTTPClient.h"
#include "Platform/Foundation/MemoryCache.h"
#include "Platform/UI/Image.h"

namespace quillet {

struct ThemeDownloaderState {
    std::once_flag padOnce;
    bool pad = false;
    std::once_flag cacheOnce;
    std::unique_ptr<Platform::MemoryCache<Platform::UI::Image>> skinImageCache;
    std::mutex downloadingLock;
    std::set<std::string> downloadingImageKeys;
    std::mutex reloadLock;
    bool reloadPending = false;

    // The cache, created on first use with the limits of the kind of host it runs in.
    Platform::MemoryCache<Platform::UI::Image>& cache();

    static ThemeDownloaderState& shared();
    static ThemeDownloaderState*& current();
};

// The result box and semaphore of a synchronous preload.
class SynchronousDownload {
public:
    void finish(bool stored);
    // The result, or none when `timeout` seconds passed first.
    std::optional<bool> wait(double timeout);

private:
    std::mutex mutex_;
    std::condition_variable done_;
    std::optional<bool> result_;
};

// Downloads an image of a network skin and stores it; `completion` gets whether it was stored. The response
// and the completion run on the main queue.
void startDownload(const std::string& skinID, const std::string& imageName, std::function<void(bool)> completion);
void startSynchronousDownload(const std::string& skinID, const std::string& imageName,
                              std::shared_ptr<SynchronousDownload> waiter);
void downloadCoverImage(const std::string& skinID, const std::string& imageName);
void storeDownloadedSkinImage(const Platform::HTTP::DownloadResponse& response, const std::string& skinID,
                              const std::string& imageName, const std::function<void(bool)>& completion);

}  // namespace quillet
