// Chunked full syncs as the watch receives them, joined and merged into its store (kept in memory, on /dev/shm
// where there is one). The input is a list of chunk transfers, each 1 byte of index, 1 byte of total, 2 bytes of
// length (big-endian) and that many bytes of the slice. Whatever the order, the store may only hold tasks of
// payloads the phone sent whole: chunks 0 to total - 1 of one total, one after the other (a payload that is no
// document, even one that breaks off after many tasks, leaves none). The seeds cut
// samples/watch/full-sync.json into chunks, in order and mixed with the chunks of an altered copy.
#include <cstdlib>
#include <set>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "ZuvoWatch/WatchDataSync/Base64.h"
#include "ZuvoWatch/WatchDataSync/PayloadMerge.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"
#include "fuzz/support/FuzzEnvironment.h"

using namespace quillet;

namespace {

constexpr size_t kMaxChunks = 64;

struct Chunk {
    int64_t index = 0;
    int64_t total = 0;
    std::string bytes;
};

std::vector<Chunk> chunksOf(const uint8_t* data, size_t size) {
    std::vector<Chunk> chunks;
    size_t at = 0;
    while (at + 4 <= size && chunks.size() < kMaxChunks) {
        size_t length = std::min<size_t>((size_t(data[at + 2]) << 8) | data[at + 3], size - at - 4);
        chunks.push_back({data[at], data[at + 1], fuzzing::text(data + at + 4, length)});
        at += 4 + length;
    }
    return chunks;
}

// The titles of the tasks of every payload sent whole, in order; a task without a title is stored with "".
std::set<std::string> titlesSent(const std::vector<Chunk>& chunks) {
    std::set<std::string> titles;
    std::string payload;
    int64_t next = 0, total = 0;
    for (const auto& chunk : chunks) {
        if (chunk.index == 0 && chunk.total >= 1) {
            payload.clear();
            next = 0;
            total = chunk.total;
        } else if (next == 0 || chunk.total != total || chunk.index != next) {
            next = 0;
            continue;
        }
        payload += chunk.bytes;
        if (++next < total) continue;
        next = 0;
        // The watch passes over one leading byte-order mark, as the decode does.
        if (auto document = decodeWatchDocument<ZVWatchCacheModelArrModel>(payload)) {
            for (const auto& task : document->widgetModelArr) titles.insert(task.title.value_or(""));
        }
    }
    return titles;
}

void emptyStore() {
    auto context = persistentContainer()->newBackgroundContext();
    context->performAndWait([&] {
        for (const auto& o : context->fetch(ZVWTaskModel::fetchRequest())) context->deleteObject(o);
        for (const auto& o : context->fetch(ZVWSubTaskModel::fetchRequest())) context->deleteObject(o);
        for (const auto& o : context->fetch(ZVWRepeatConditionModel::fetchRequest())) context->deleteObject(o);
        context->save();
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzzing::setUp();
        auto& env = Platform::Environment::current();
        env.isExtension = false;
        std::string shm = "/dev/shm/quillet-fuzz-store-XXXXXX";
        if (std::filesystem::is_directory("/dev/shm") && ::mkdtemp(shm.data())) {
            env.applicationSupportDirectories = {shm};
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(Platform::Environment::current().applicationSupportDirectories.front(), ec);
            });
        }
        return true;
    }();
    (void)ready;
    Platform::Console::Capture quiet;  // the watch's console lines, kept from the fuzzer's output
    emptyStore();

    auto chunks = chunksOf(data, size);
    auto manager = WatchSessionManager::make();
    for (const auto& chunk : chunks) {
        manager->handleUserInfo({{"is_chunked", true},
                                 {"chunk_data", Base64::encode(chunk.bytes)},
                                 {"chunk_index", chunk.index},
                                 {"total_chunks", chunk.total}});
        // Each merge finishes before the next chunk, as transfers seconds apart do.
        if (!WatchWork::waitUntilSettled(std::chrono::seconds(30))) fuzzing::fail("a merge did not settle");
    }

    auto sent = titlesSent(chunks);
    std::set<int64_t> createTimes;
    for (const auto& task : persistentContainer()->newBackgroundContext()->fetch(ZVWTaskModel::fetchRequest())) {
        if (!sent.count(task->values().title.value_or(""))) fuzzing::fail("a task the phone did not send is stored");
        if (!createTimes.insert(task->values().createTime).second) fuzzing::fail("a createTime is stored twice");
    }
    return 0;
}
