#pragma once
// Text drawn frame after frame: what a frame uses is kept for the next one, so an unchanged label
// is rasterised (and, on a GPU, uploaded) once; what a frame does not use is released when it
// ends, so the cache never holds more than the text of two frames. Both backends keep their
// prepared text here, keyed by everything its pixels depend on (a TextKey, or a key that adds
// to it).
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/color.hpp"
#include "text/text_bitmap.hpp"

namespace korvel::text {

// The text, its colour, its pixel height, and the window of its bitmap that the frame shows.
struct TextKey {
    std::string content;
    Color color;
    float px;
    PixelWindow window;
    friend bool operator==(const TextKey&, const TextKey&) = default;
};
struct TextKeyHash {
    std::size_t operator()(const TextKey& key) const;
};

// Folds `value` into `seed`, for hashes of keys made of several fields.
inline void hash_combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class Value, class Key = TextKey, class KeyHash = TextKeyHash>
class TextCache {
public:
    // This frame's value for `key`, taken over from the last frame if it had one; null otherwise.
    // Values stay at their address until the frame after the next ends.
    Value* find(const Key& key) {
        if (auto it = current_.find(key); it != current_.end()) return &it->second;
        if (auto kept = previous_.extract(key); !kept.empty()) return &current_.insert(std::move(kept)).position->second;
        return nullptr;
    }

    Value& add(Key key, Value value) { return current_.emplace(std::move(key), std::move(value)).first->second; }

    // Ends a frame: the values of the frame before that it did not take over are released.
    void end_frame() {
        previous_ = std::move(current_);
        current_.clear();
    }

private:
    using Values = std::unordered_map<Key, Value, KeyHash>;
    Values current_, previous_;
};

}  // namespace korvel::text
