/*
 * Downloads a URL into a temporary file with libcurl and tells whether a usable network interface
 * exists. A download runs perform on the global queue; libcurl calls back into writeBody and
 * reportProgress on that same thread, with a Transfer on perform's stack as their shared state.
 * Progress and the final response are then handed to the caller's queue. The library is loaded
 * once and shared by later downloads, and the reachability override is shared state kept behind a
 * mutex.
 */
#include "Platform/Foundation/HTTPClient.h"

// Calls go through the loaded library's function pointers, never libcurl's type-checking macros.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/URL.h"

namespace quillet::Platform::HTTP {

namespace {

// Must be held for any access to reachabilityOverride. Both are function-local statics, so they
// are constructed on first use, whatever the initialisation order of other files.
std::mutex& overrideMutex() {
    static std::mutex m;
    return m;
}
std::optional<bool>& reachabilityOverride() {
    static std::optional<bool> value;
    return value;
}

// libcurl with its TLS and protocol libraries is loaded when the first download starts, not at process start: a
// widget extension never downloads, and mapping them would cost it several megabytes of its memory ceiling.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// The types come from curl's own declarations, so each pointer keeps its exact signature,
// including the variadic easySetopt.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
};

// F is deduced from the field passed in, so the symbol is cast to the type that field declares.
// False when the library lacks the symbol.
template <typename F>
bool bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    return function != nullptr;
}

// The loaded and initialised library, kept for the life of the process; none when it cannot be loaded.
const Curl* curl() {
    // The static initialiser runs once even when several downloads start together; the others wait
    // for it. A failure is remembered too: later calls get null without another attempt.
    static const Curl* loaded = [] () -> const Curl* {
        void* library = ::dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        auto* c = new Curl;
        bool complete = bind(library, "curl_global_init", c->globalInit) &&
                        bind(library, "curl_easy_init", c->easyInit) &&
                        bind(library, "curl_easy_setopt", c->easySetopt) &&
                        bind(library, "curl_easy_perform", c->easyPerform) &&
                        bind(library, "curl_easy_getinfo", c->easyGetinfo) &&
                        bind(library, "curl_easy_cleanup", c->easyCleanup) &&
                        bind(library, "curl_easy_strerror", c->easyStrerror);
        // globalInit is reached only when each symbol was found, so a null pointer is never
        // called.
        if (!complete || c->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            delete c;
            return nullptr;
        }
        return c;
    }();
    return loaded;
}

struct Transfer {
    int fd = -1;
    // The byte count last passed on, so that an unchanged count is not reported again.
    int64_t lastReported = -1;
    DispatchQueue* callbackQueue = nullptr;
    std::function<void(int64_t, int64_t)> progress;
};

// curl takes a return value other than the size it offered as a failed transfer. A write may
// accept only a part: of 16384 bytes it may take 10000, and the next round writes the remaining
// 6384 from that position.
size_t writeBody(char* data, size_t size, size_t count, void* userData) {
    auto* transfer = static_cast<Transfer*>(userData);
    size_t total = size * count, written = 0;
    while (written < total) {
        ssize_t n = ::write(transfer->fd, data + written, total - written);
        if (n <= 0) return 0;  // makes curl fail the transfer
        written += static_cast<size_t>(n);
    }
    return total;
}

int reportProgress(void* userData, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(userData);
    // curl calls this repeatedly, also while nothing arrives. Counts of 0, 4096, 4096 and 8192
    // lead to two reports, 4096 and 8192.
    if (transfer->progress && now > 0 && now != transfer->lastReported) {
        transfer->lastReported = now;
        // The closure holds its own copy of the function, because the queue may run it after
        // perform has returned and its Transfer is gone.
        transfer->callbackQueue->async([progress = transfer->progress, now, total] { progress(now, total); });
    }
    // A value other than 0 would make curl abort the transfer.
    return 0;
}

DownloadResponse perform(const DownloadRequest& request, DispatchQueue& callbackQueue) {
    DownloadResponse response;
    // Checked before the temporary file is made, so a refused URL leaves nothing to clean up.
    if (!URL::isValid(request.url)) {
        response.error = "unsupported URL: " + request.url;
        return response;
    }
    auto pattern = (Environment::current().temporaryDirectory / "download-XXXXXX").string();
    // mkstemp replaces the X's in place, so from here on pattern holds the real path, used below
    // for both the result and the removal.
    Transfer transfer{::mkstemp(pattern.data()), -1, &callbackQueue, request.progress};
    if (transfer.fd < 0) {
        response.error = "cannot create a temporary file for the download";
        return response;
    }
    const Curl* lib = curl();
    char message[CURL_ERROR_SIZE] = {0};
    // Stays in force when the library or the handle is unavailable, which leads both cases into
    // the error branch below.
    CURLcode code = CURLE_FAILED_INIT;
    if (!lib) {
        std::snprintf(message, sizeof message, "cannot load %s", kCurlLibrary);
    } else if (std::unique_ptr<CURL, decltype(lib->easyCleanup)> handle(lib->easyInit(), lib->easyCleanup); handle) {
        CURL* c = handle.get();
        // easySetopt is variadic and converts nothing, so numbers must be passed as long: hence 1L
        // and the cast of the timeout, where 60 seconds become 60000 milliseconds for the whole
        // transfer. The message buffer and the Transfer must outlive the handle's use, as curl
        // keeps their addresses.
        auto set = lib->easySetopt;
        set(c, CURLOPT_URL, request.url.c_str());
        set(c, CURLOPT_PROTOCOLS_STR, "http,https");
        set(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(c, CURLOPT_FOLLOWLOCATION, 1L);
        set(c, CURLOPT_MAXREDIRS, 10L);
        set(c, CURLOPT_NOSIGNAL, 1L);
        set(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
        set(c, CURLOPT_ERRORBUFFER, message);
        set(c, CURLOPT_WRITEFUNCTION, writeBody);
        set(c, CURLOPT_WRITEDATA, &transfer);
        set(c, CURLOPT_NOPROGRESS, 0L);
        set(c, CURLOPT_XFERINFOFUNCTION, reportProgress);
        set(c, CURLOPT_XFERINFODATA, &transfer);
        code = lib->easyPerform(c);
        lib->easyGetinfo(c, CURLINFO_RESPONSE_CODE, &response.statusCode);
    }
    // Flushed while the descriptor is still open, but judged last, so a transfer or HTTP error is
    // reported in preference to a failed flush.
    bool flushed = ::fsync(transfer.fd) == 0;
    ::close(transfer.fd);
    if (code != CURLE_OK) {
        // The buffer's text is more specific, but curl may leave it empty; then the general text
        // for the code is used.
        response.error = *message ? std::string(message)
                                  : std::string(lib ? lib->easyStrerror(code) : "libcurl is not available");
    } else if (response.statusCode < 200 || response.statusCode > 299) {
        // A server's error page is no download.
        response.error = "HTTP status " + std::to_string(response.statusCode);
    } else if (!flushed) {
        response.error = "cannot write the downloaded file";
    }
    if (response.error) {
        ::unlink(pattern.c_str());
    } else {
        // The file now belongs to the receiver of the response; nothing here deletes it later.
        response.fileURL = pattern;
    }
    return response;
}

}  // namespace

// callbackQueue is captured by reference and must outlive the download and its callbacks. The
// completion is queued once, after perform has returned, so behind the progress reports of the
// same download.
void download(DownloadRequest request, DispatchQueue& callbackQueue, std::function<void(DownloadResponse)> completion) {
    DispatchQueue::global().async([request = std::move(request), &callbackQueue, completion = std::move(completion)] {
        auto response = perform(request, callbackQueue);
        callbackQueue.async([completion, response = std::move(response)] { completion(response); });
    });
}

// An override wins outright; without one the interfaces are inspected, and no packet is sent. A
// failure to list them counts as unreachable.
bool isNetworkReachable() {
    {
        std::lock_guard lock(overrideMutex());
        if (reachabilityOverride()) return *reachabilityOverride();
    }
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool reachable = false;
    // Stops at the first match. An interface appears once per address, so one device can supply
    // several entries.
    for (ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
        bool usable = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
        // The address can be null for an interface that has none, so it is tested before its
        // family is read; entries of other families, such as link-layer ones, do not count.
        reachable = usable && i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    }
    ::freeifaddrs(list);
    return reachable;
}

// nullopt lifts the override and brings back the interface check.
void setReachabilityOverride(std::optional<bool> reachable) {
    std::lock_guard lock(overrideMutex());
    reachabilityOverride() = reachable;
}

}  // namespace quillet::Platform::HTTP
