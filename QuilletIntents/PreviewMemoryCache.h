#pragma once

#include <string>

#include "Platform/Foundation/MemoryCache.h"

namespace quillet {

// The process's cache of preview PNGs by cache key: at most 160 entries and 2 MiB of PNG bytes (an entry costs
// its length), the least recently used evicted first. Made on first use, safe for concurrent queries.
Platform::MemoryCache<std::string>& previewMemoryCache();

}  // namespace quillet
