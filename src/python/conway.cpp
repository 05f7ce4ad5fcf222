/*
 * Exposes a Conway board as the Python class Conway. The shared busy flag guards the board while
 * step and to_image_layer run native work through run_without_lock without holding the interpreter
 * lock. Readers go through idle_board, which raises RuntimeError while that work runs.
 * to_image_layer checks the scale and the allocation size before any rectangle is built, then
 * gives each rectangle a new shape id.
 */
#include "python/conway.hpp"

#include <optional>

#include "engine/allocation.hpp"
#include "engine/conway.hpp"
#include "python/convert.hpp"
#include "python/interrupts.hpp"
#include "python/objects.hpp"
#include "python/piece_objects.hpp"
#include "python/primitives.hpp"
#include "shapes/piece.hpp"

namespace korvel::py_bind {

namespace {

// The board, and whether native work runs on it without the interpreter lock: another thread
// could otherwise read or step the board halfway through a generation.
struct PyConway {
    ConwayBoard board;
    bool busy = false;
};

// Every board reader here except width and height goes through this check.
const ConwayBoard& idle_board(const PyConway& self) {
    if (self.busy) raise(Error{ErrorKind::Runtime, "Conway is in use by another thread"});
    return self.board;
}

// work(board, poller) without the lock, the board marked busy meanwhile.
template <class Work>
auto without_lock(PyConway& self, Work&& work) {
    // Called before the flag is set, so a second thread arriving mid-work raises instead of
    // sharing the board.
    idle_board(self);
    self.busy = true;
    // The destructor clears the flag on every exit, including an exception or an interrupt raised
    // from the work.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{self.busy};
    // The poller is passed to the work so that a long step can check for pending signals.
    return run_without_lock([&](InterruptPoller& poller) { return work(self.board, poller); });
}

py::list image_layer(PyConway& self, float scale, const Color& alive, const std::optional<Color>& dead) {
    const ConwayBoard& board = idle_board(self);
    unwrap(check_square_scale(scale));
    // With a dead colour every cell becomes a rectangle, otherwise only the alive ones; a 100x100
    // board with 7 alive cells is checked for 10000 or 7 pieces.
    const double drawn = dead ? static_cast<double>(board.cells.size()) : static_cast<double>(alive_count(board));
    // The size is checked before anything is allocated, at kPieceBytes per piece.
    unwrap(check_allocation("Conway.to_image_layer", drawn, shapes::kPieceBytes));
    std::vector<prim::Rectangle> squares = unwrap(without_lock(self, [&](const ConwayBoard& b, InterruptPoller& poller) {
        return cell_squares(b, scale, alive, dead, poller);
    }));
    // Each rectangle gets a fresh shape id as it becomes a Python object.
    return object_list(std::move(squares),
                       [](prim::Rectangle&& square) { return py::cast(with_new_shape_id(std::move(square))); });
}

}  // namespace

void bind_conway(py::module_& m) {
    py::class_<PyConway> cls(m, "Conway", py::is_final(), "Conway's Game of Life on a bounded grid.");
    // Arguments are converted in order, so an error names the first bad one; make_conway_board's
    // own checks raise through unwrap.
    cls.def(py::init([](py::handle width, py::handle height, py::handle seed, py::handle random_seed) {
                const std::uint32_t w = to_u32(width, "width");
                const std::uint32_t h = to_u32(height, "height");
                const std::string seed_name = to_text(seed, "seed");
                const std::uint32_t random = to_u32(random_seed, "random_seed");
                return PyConway{unwrap(make_conway_board(w, h, seed_name, random))};
            }),
            py::arg("width"), py::arg("height"), py::arg("seed") = "glider", py::arg("random_seed") = 0,
            signature_doc("__init__(self, width, height, seed='glider', random_seed=0)",
                          "A width x height grid seeded with 'empty', 'glider' or 'random' (from random_seed); "
                          "cells beyond the edges count as dead.")
                .c_str());
    cls.def_property_readonly("width", [](const PyConway& self) { return self.board.width; }, "The number of columns.");
    cls.def_property_readonly("height", [](const PyConway& self) { return self.board.height; }, "The number of rows.");
    // Raises RuntimeError while another thread is stepping the board.
    cls.def_property_readonly("generation", [](const PyConway& self) { return idle_board(self).generation; },
                              "The number of generations stepped since construction.");
    cls.def(
        "step",
        [](PyConway& self, py::handle n) {
            const std::uint32_t count = to_u32(n, "n");
            // The board is stepped in place with the lock released, and the method returns None.
            without_lock(self, [count](ConwayBoard& b, InterruptPoller& poller) { step_board(b, count, poller); });
        },
        py::arg("n"),
        signature_doc("step(self, n)", "Advances n generations.").c_str());
    cls.def(
        "cells",
        [](const PyConway& self) {
            const ConwayBoard& b = idle_board(self);
            // Copies the cell buffer into a new bytes object, so later steps do not change it.
            return py::bytes(reinterpret_cast<const char*>(b.cells.data()), b.cells.size());
        },
        signature_doc("cells(self)", "The current generation, row by row from the top: 1 alive, 0 dead.").c_str());
    cls.def(
        "alive_count", [](const PyConway& self) { return alive_count(idle_board(self)); },
        signature_doc("alive_count(self)", "The number of alive cells.").c_str());
    cls.def(
        "to_image_layer",
        [](PyConway& self, py::handle scale, py::handle color_alive, py::handle color_dead) {
            const float side = to_f32(scale, "scale");
            const Color alive = to_color_or_white(color_alive, "color_alive");
            // None means dead cells get no rectangles at all.
            const std::optional<Color> dead =
                color_dead.is_none() ? std::nullopt : std::optional(to_color(color_dead, "color_dead"));
            return image_layer(self, side, alive, dead);
        },
        py::arg("scale") = 0.02, py::arg("color_alive") = py::none(), py::arg("color_dead") = py::none(),
        signature_doc("to_image_layer(self, scale=0.02, color_alive=None, color_dead=None)",
                      "New Rectangles, scale wide, for the alive cells (white when color_alive is None) and, when "
                      "color_dead is given, the dead ones; the grid is centred on the origin, row 0 at the top.")
            .c_str());
}

}  // namespace korvel::py_bind
