/*
 * Keeps the cache in a function-local static, so concurrent first calls construct it once.
 */
#include "QuilletIntents/PreviewMemoryCache.h"

namespace quillet {

Platform::MemoryCache<std::string>& previewMemoryCache() {
    static Platform::MemoryCache<std::string> cache(160, 2097152);
    return cache;
}

}  // namespace quillet
