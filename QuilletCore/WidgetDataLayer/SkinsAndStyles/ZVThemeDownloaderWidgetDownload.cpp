/*
 * Fetches one skin image over HTTP, stores it in the container and tells the rest of the program.
 * The start functions differ only in their completion; the response goes to
 * storeDownloadedSkinImage on the main queue, which moves the file to the caches folder, writes it
 * to its target and then calls the completion, posts a notification and asks for a timeline
 * reload. SynchronousDownload carries the result from that queue to a thread blocked in wait.
 * Names must already have been accepted by skinFiles, since they become part of the target path.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidgetDownload.h"

#include <chrono>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"

namespace quillet {

using Platform::Console::log;

// The result is set under the mutex so a waiter cannot miss it between its test and its sleep.
// Notifying after the unlock spares the woken thread from blocking on the mutex again.
void SynchronousDownload::finish(bool stored) {
    {
        std::lock_guard lock(mutex_);
        result_ = stored;
    }
    done_.notify_all();
}

// The predicate covers a finish that came before the wait as well as spurious wake-ups. A negative
// timeout counts as 0, which just reports whether a result is already there. The steady clock
// keeps changes of the system time from altering the wait.
std::optional<bool> SynchronousDownload::wait(double timeout) {
    std::unique_lock lock(mutex_);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(std::max(timeout, 0.0)));
    done_.wait_until(lock, deadline, [this] { return result_.has_value(); });
    return result_;
}

void startDownload(const std::string& skinID, const std::string& imageName, std::function<void(bool)> completion) {
    Platform::HTTP::DownloadRequest request;
    request.url = ZVThemeDownloaderWidget::downloadURL(skinID, imageName);
    request.progress = [](int64_t completed, int64_t total) {
        log(std::to_string(completed) + "----" + std::to_string(total));
    };
    Platform::HTTP::download(
        std::move(request), Platform::DispatchQueue::main(),
        [skinID, imageName, completion = std::move(completion)](const Platform::HTTP::DownloadResponse& response) {
            storeDownloadedSkinImage(response, skinID, imageName, completion);
        });
}

void startSynchronousDownload(const std::string& skinID, const std::string& imageName,
                              std::shared_ptr<SynchronousDownload> waiter) {
    startDownload(skinID, imageName, [waiter](bool stored) {
        log(std::string("【同步预加载】下载完成: ") + (stored ? "true" : "false"));
        waiter->finish(stored);
    });
}

void downloadCoverImage(const std::string& skinID, const std::string& imageName) {
    startDownload(skinID, imageName, [](bool stored) {
        if (stored) log("下载主题图片成功");
    });
}

// Each way out calls the completion exactly once. preloadImage needs that to release its key, and
// a synchronous preload to wake before its timeout.
void storeDownloadedSkinImage(const Platform::HTTP::DownloadResponse& response, const std::string& skinID,
                              const std::string& imageName, const std::function<void(bool)>& completion) {
    if (response.error) {
        log("【Widget图片下载】下载失败: " + *response.error);
        completion(false);
        return;
    }
    auto fail = [&](const std::string& error) {
        log("【Widget图片下载】保存失败: " + error);
        completion(false);
    };
    auto caches = Platform::Environment::current().homeDirectory / "Library" / "Caches";
    auto temporary = caches / response.fileURL.filename();
    log("【Widget图片下载】下载成功，临时路径: " + temporary.string());
    std::error_code ec;
    // The folder must exist before the rename, which does not create missing parents.
    if (auto error = Platform::Files::createDirectories(caches)) return fail(*error);
    std::filesystem::rename(response.fileURL, temporary, ec);
    if (ec) {
        // Another file system: copy, then drop the download.
        ec.clear();
        std::filesystem::copy_file(response.fileURL, temporary, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return fail(ec.message());
        std::filesystem::remove(response.fileURL, ec);
    }

    // Always the phone folder under the plain skin id, on tablets too.
    auto target = ZVThemeDownloaderWidget::resourcePath("skin/" + skinID + "/" + imageName + ".webp");
    log("【Widget图片下载】目标保存路径: " + target.string());
    auto directory = target.parent_path();
    if (auto found = Platform::Files::attributes(directory); !found || !found->isDirectory) {
        if (auto error = Platform::Files::createDirectories(directory)) return fail(*error);
        log("【Widget图片下载】创建目录成功: " + directory.string());
    }
    // The old file is replaced in one step, so a reader sees either the old picture or the new one.
    auto bytes = Platform::Files::read(temporary);
    if (!bytes) return fail("cannot read the downloaded file");
    if (!Platform::Files::writeAtomically(target, *bytes)) return fail("cannot write " + target.string());

    log("【Widget图片下载】文件复制成功");
    // The error code is ignored: the image is already stored, so a leftover temporary file does
    // not turn success into failure.
    std::filesystem::remove(temporary, ec);
    // Called before the notification, so the key is free or the waiter is released by the time
    // observers react.
    completion(true);
    Platform::NotificationCenter::defaultCenter().post("xiazai");
    log("【Widget图片下载】触发Widget刷新（合并）");
    // Several images finishing close together share one reload.
    ZVThemeDownloaderWidget::scheduleTimelineReload();
}

}  // namespace quillet
