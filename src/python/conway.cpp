#include "python/conway.hpp"

#include <optional>

#include "engine/conway.hpp"
#include "python/convert.hpp"
#include "python/objects.hpp"
#include "python/primitives.hpp"

namespace korvel::py_bind {

void bind_conway(py::module_& m) {
    py::class_<ConwayBoard> cls(m, "Conway", py::is_final(), "Conway's Game of Life on a bounded grid.");
    cls.def(py::init([](py::handle width, py::handle height, py::handle seed, py::handle random_seed) {
                const std::uint32_t w = to_u32(width, "width");
                const std::uint32_t h = to_u32(height, "height");
                const std::string seed_name = to_text(seed, "seed");
                const std::uint32_t random = to_u32(random_seed, "random_seed");
                return unwrap(make_conway_board(w, h, seed_name, random));
            }),
            py::arg("width"), py::arg("height"), py::arg("seed") = "glider", py::arg("random_seed") = 0,
            signature_doc("__init__(self, width, height, seed='glider', random_seed=0)",
                          "A width x height grid seeded with 'empty', 'glider' or 'random' (from random_seed); "
                          "cells beyond the edges count as dead.")
                .c_str());
    cls.def_property_readonly("width", [](const ConwayBoard& b) { return b.width; });
    cls.def_property_readonly("height", [](const ConwayBoard& b) { return b.height; });
    cls.def_property_readonly("generation", [](const ConwayBoard& b) { return b.generation; });
    cls.def(
        "step", [](ConwayBoard& b, py::handle n) { step_board(b, to_u32(n, "n")); }, py::arg("n"),
        signature_doc("step(self, n)", "Advances n generations.").c_str());
    cls.def(
        "cells",
        [](const ConwayBoard& b) {
            return py::bytes(reinterpret_cast<const char*>(b.cells.data()), b.cells.size());
        },
        signature_doc("cells(self)", "The current generation, row by row from the top: 1 alive, 0 dead.").c_str());
    cls.def(
        "alive_count", [](const ConwayBoard& b) { return alive_count(b); },
        signature_doc("alive_count(self)", "The number of alive cells.").c_str());
    cls.def(
        "to_image_layer",
        [](const ConwayBoard& b, py::handle scale, py::handle color_alive, py::handle color_dead) {
            const float side = to_f32(scale, "scale");
            const Color alive = to_color_or_white(color_alive, "color_alive");
            const std::optional<Color> dead =
                color_dead.is_none() ? std::nullopt : std::optional(to_color(color_dead, "color_dead"));
            std::vector<prim::Rectangle> squares = unwrap(cell_squares(b, side, alive, dead));
            py::list out(squares.size());
            for (std::size_t i = 0; i < squares.size(); ++i) {
                out[i] = py::cast(with_new_shape_id(std::move(squares[i])));
            }
            return out;
        },
        py::arg("scale") = 0.02, py::arg("color_alive") = py::none(), py::arg("color_dead") = py::none(),
        signature_doc("to_image_layer(self, scale=0.02, color_alive=None, color_dead=None)",
                      "New Rectangles, scale wide, for the alive cells (white when color_alive is None) and, when "
                      "color_dead is given, the dead ones; the grid is centred on the origin, row 0 at the top.")
            .c_str());
}

}  // namespace korvel::py_bind
