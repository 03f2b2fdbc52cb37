#pragma once
// Values kept from frame to frame (layouts, textures): each entry remembers the last frame
// that used it; entries unused for a while, and the least recently used ones beyond a byte
// budget, go.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hexaletra {

template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class FrameCache {
public:
    struct Limits {
        unsigned long long maxIdleFrames = 600;
        std::size_t maxBytes = 96u << 20;
    };

    explicit FrameCache(Limits limits = {}) : limits_(limits) {}

    // The entry for the key, marked used in this frame; null when absent. With a Hash and
    // an Equal that are transparent, `key` may be a view of a Key (no Key made to look up).
    template <class Look>
    Value* find(const Look& key, unsigned long long frame)
    {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        it->second.lastUsed = frame;
        return &it->second.value;
    }
    Value& insert(const Key& key, Value value, std::size_t bytes, unsigned long long frame)
    {
        auto& e = map_[key];
        bytes_ -= e.bytes;
        e = Entry{std::move(value), frame, bytes};
        bytes_ += bytes;
        return e.value;
    }
    void erase(const Key& key)
    {
        auto it = map_.find(key);
        if (it == map_.end()) return;
        bytes_ -= it->second.bytes;
        map_.erase(it);
    }
    // Drops idle entries, then the oldest ones while over the byte budget (never one used in this frame).
    void trim(unsigned long long frame)
    {
        for (auto it = map_.begin(); it != map_.end();) {
            if (frame - it->second.lastUsed > limits_.maxIdleFrames) {
                bytes_ -= it->second.bytes;
                it = map_.erase(it);
            } else {
                ++it;
            }
        }
        if (bytes_ <= limits_.maxBytes) return;
        std::vector<std::pair<unsigned long long, const Key*>> byAge;
        for (auto& [k, e] : map_)
            if (e.lastUsed != frame) byAge.emplace_back(e.lastUsed, &k);
        std::sort(byAge.begin(), byAge.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<Key> doomed;
        std::size_t bytes = bytes_;
        for (auto& [age, k] : byAge) {
            if (bytes <= limits_.maxBytes) break;
            bytes -= map_.at(*k).bytes;
            doomed.push_back(*k);
        }
        for (auto& k : doomed) erase(k);
    }
    void clear()
    {
        map_.clear();
        bytes_ = 0;
    }
    std::size_t size() const { return map_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        Value value{};
        unsigned long long lastUsed = 0;
        std::size_t bytes = 0;
    };
    Limits limits_;
    std::unordered_map<Key, Entry, Hash, Equal> map_;
    std::size_t bytes_ = 0;
};

}  // namespace hexaletra
