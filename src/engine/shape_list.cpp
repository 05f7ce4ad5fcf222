#include "engine/shape_list.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace korvel {

namespace {

// Records per chunk: a changed record copies at most this many. Chunks under half of it are
// copied into their neighbours when the next list is made, so lists do not fragment.
constexpr std::size_t kChunkRecords = 32;
constexpr std::size_t kShareableRecords = kChunkRecords / 2;

}  // namespace

ShapeList ShapeList::sharing(const ShapeList& before, std::span<const ShapeRecord> records) {
    // The chunks worth sharing, by the id of their first record (the first such chunk for an id).
    std::unordered_map<std::uint64_t, const Chunk*> by_first_id;
    by_first_id.reserve(before.chunks().size());
    for (const Chunk& chunk : before.chunks()) {
        if (chunk->size() >= kShareableRecords) by_first_id.try_emplace(chunk->front().shape_id, &chunk);
    }
    const auto shared_chunk_at = [&](std::size_t at) -> const Chunk* {
        const auto found = by_first_id.find(records[at].shape_id);
        if (found == by_first_id.end()) return nullptr;
        const std::vector<ShapeRecord>& chunk = **found->second;
        if (records.size() - at < chunk.size()) return nullptr;
        return std::ranges::equal(chunk, records.subspan(at, chunk.size())) ? found->second : nullptr;
    };

    auto list = std::make_shared<Chunks>();
    list->size = records.size();
    std::vector<ShapeRecord> fresh;
    const auto close_fresh = [&] {
        if (fresh.empty()) return;
        list->chunks.push_back(std::make_shared<const std::vector<ShapeRecord>>(std::move(fresh)));
        fresh = {};
    };
    for (std::size_t at = 0; at < records.size();) {
        if (const Chunk* shared = shared_chunk_at(at)) {
            close_fresh();
            list->chunks.push_back(*shared);
            at += (*shared)->size();
            continue;
        }
        if (fresh.empty()) fresh.reserve(kChunkRecords);
        fresh.push_back(records[at++]);
        if (fresh.size() == kChunkRecords) close_fresh();
    }
    close_fresh();
    ShapeList result;
    if (list->size > 0) result.list_ = std::move(list);
    return result;
}

std::vector<ShapeRecord> ShapeList::records() const {
    std::vector<ShapeRecord> out;
    out.reserve(size());
    for (const Chunk& chunk : chunks()) out.insert(out.end(), chunk->begin(), chunk->end());
    return out;
}

std::size_t ShapeList::records_shared_with(const ShapeList& other) const {
    std::unordered_set<const std::vector<ShapeRecord>*> theirs;
    for (const Chunk& chunk : other.chunks()) theirs.insert(chunk.get());
    std::size_t shared = 0;
    for (const Chunk& chunk : chunks()) {
        if (theirs.contains(chunk.get())) shared += chunk->size();
    }
    return shared;
}

}  // namespace korvel
