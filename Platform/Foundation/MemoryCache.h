#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace quillet::Platform {

// A thread-safe in-memory cache from text keys to values, each stored with a cost. When the number of entries
// or their total cost goes over a limit, the least recently used entries are evicted (an entry costlier than
// the whole limit is not kept). A limit of 0 means no limit.
template <typename Value>
class MemoryCache {
public:
    MemoryCache(size_t countLimit, uint64_t totalCostLimit) : countLimit_(countLimit), costLimit_(totalCostLimit) {}

    std::optional<Value> object(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = index_.find(key);
        if (it == index_.end()) return std::nullopt;
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->value;
    }

    void setObject(const std::string& key, Value value, uint64_t cost) {
        std::lock_guard lock(mutex_);
        if (auto it = index_.find(key); it != index_.end()) erase(it->second);
        entries_.push_front({key, std::move(value), cost});
        index_[key] = entries_.begin();
        totalCost_ += cost;
        while (!entries_.empty() &&
               ((countLimit_ && entries_.size() > countLimit_) || (costLimit_ && totalCost_ > costLimit_))) {
            erase(std::prev(entries_.end()));
        }
    }

    void removeAllObjects() {
        std::lock_guard lock(mutex_);
        entries_.clear();
        index_.clear();
        totalCost_ = 0;
    }

    size_t count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }
    uint64_t totalCost() const {
        std::lock_guard lock(mutex_);
        return totalCost_;
    }
    size_t countLimit() const { return countLimit_; }
    uint64_t totalCostLimit() const { return costLimit_; }

private:
    struct Entry {
        std::string key;
        Value value;
        uint64_t cost;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void erase(Iterator it) {
        totalCost_ -= it->cost;
        index_.erase(it->key);
        entries_.erase(it);
    }

    const size_t countLimit_;
    const uint64_t costLimit_;
    mutable std::mutex mutex_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, Iterator> index_;
    uint64_t totalCost_ = 0;
};

}  // namespace quillet::Platform
