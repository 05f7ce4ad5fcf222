#include "python/piece_objects.hpp"

#include "engine/overloaded.hpp"
#include "python/objects.hpp"

namespace korvel::py_bind {

namespace {

// The placement word a text anchor reads back as.
const char* origin_word(std::uint8_t anchor) {
    switch (static_cast<Anchor>(anchor)) {
        case Anchor::TopLeft: return "top_left";
        case Anchor::TopRight: return "top_right";
        case Anchor::BottomLeft: return "bottom_left";
        case Anchor::BottomRight: return "bottom_right";
        default: return "center";
    }
}

template <class Fields>
py::object new_object(Fields fields) {
    return py::cast(with_new_shape_id(std::move(fields)));
}

}  // namespace

py::object piece_object(const Primitive& piece) {
    return std::visit(
        Overloaded{
            [](const prim::Text& t) {
                return new_object(TextFields{t.cx, t.cy, t.size, t.color, t.content, origin_word(t.origin)});
            },
            [](const auto& p) { return new_object(p); },
        },
        piece);
}

py::list piece_list(const std::vector<Primitive>& pieces) {
    py::list list(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) list[i] = piece_object(pieces[i]);
    return list;
}

}  // namespace korvel::py_bind
