/*
 * Hashes a TextKey for the cache's maps. It starts from the hash of the content, then folds in
 * each colour channel, the pixel height and the four window fields with hash_combine, so every
 * field that equality compares also feeds the hash.
 */
#include "text/text_cache.hpp"

#include <functional>

namespace korvel::text {

std::size_t TextKeyHash::operator()(const TextKey& key) const {
    std::size_t hash = std::hash<std::string>{}(key.content);
    // std::hash<float> gives 0 and -0 the same hash, as equality requires.
    for (const float value : {key.color.r, key.color.g, key.color.b, key.color.a, key.px}) {
        hash_combine(hash, std::hash<float>{}(value));
    }
    for (const std::uint32_t value : {key.window.left, key.window.top, key.window.width, key.window.height}) {
        hash_combine(hash, value);
    }
    return hash;
}

}  // namespace korvel::text
