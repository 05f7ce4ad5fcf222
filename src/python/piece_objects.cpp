#include "python/piece_objects.hpp"

#include "engine/overloaded.hpp"
#include "python/interrupts.hpp"
#include "python/objects.hpp"

namespace korvel::py_bind {

py::object piece_object(shapes::Piece&& piece) {
    return std::visit(
        Overloaded{
            [](prim::Text&& t) {
                // Pieces of text are centred on their point.
                return py::cast(with_new_shape_id(TextFields{t.cx, t.cy, t.size, t.color, std::move(t.content), "center"}));
            },
            [](shapes::Dot&& d) { return py::cast(with_new_shape_id(DotFields{d.cx, d.cy, d.radius, d.color})); },
            [](auto&& fields) { return py::cast(with_new_shape_id(std::move(fields))); },
        },
        std::move(piece));
}

py::list piece_list(shapes::Pieces&& pieces) {
    InterruptPoller poller(signal_check());
    py::list out(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (poller.poll()) raise_if_stopped(poller);
        out[i] = piece_object(std::move(pieces[i]));
    }
    return out;
}

}  // namespace korvel::py_bind
