#pragma once
// The shapes a timeline segment starts from, held in reference-counted chunks of records. A list
// made from an earlier one shares every chunk whose records it holds unchanged, so thousands of
// plays over thousands of shapes keep each unchanged record once: a play costs what it changes.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/shape_record.hpp"

namespace korvel {

class ShapeList {
public:
    ShapeList() = default;
    explicit ShapeList(std::span<const ShapeRecord> records) : ShapeList(sharing({}, records)) {}

    // The list of `records`, sharing with `before` each of its chunks that `records` holds whole
    // and in order.
    static ShapeList sharing(const ShapeList& before, std::span<const ShapeRecord> records);

    std::size_t size() const { return list_ ? list_->size : 0; }
    bool empty() const { return size() == 0; }

    // The records in order, as one plain list.
    std::vector<ShapeRecord> records() const;

    // How many of this list's records sit in chunks `other` holds too.
    std::size_t records_shared_with(const ShapeList& other) const;

private:
    using Chunk = std::shared_ptr<const std::vector<ShapeRecord>>;
    struct Chunks {
        std::vector<Chunk> chunks;
        std::size_t size = 0;
    };

    std::span<const Chunk> chunks() const {
        return list_ ? std::span<const Chunk>(list_->chunks) : std::span<const Chunk>();
    }

    std::shared_ptr<const Chunks> list_;
};

}  // namespace korvel
