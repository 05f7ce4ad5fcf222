#include "python/fractals.hpp"

#include "python/declared_class.hpp"
#include "python/objects.hpp"
#include "shapes/primitive_declarations.hpp"

namespace korvel::py_bind {

namespace {

// A fractal is a primitive: final, with a shape id.
template <const auto& Decl, class Fields>
void bind_fractal(py::module_& m) {
    py::class_<PyShape<Fields>> cls(m, Decl.name, py::is_final(), Decl.doc);
    def_declared<Decl>(cls);
}

}  // namespace

void bind_mandelbrot(py::module_& m) { bind_fractal<shapes::kMandelbrot, prim::Mandelbrot>(m); }

void bind_julia(py::module_& m) { bind_fractal<shapes::kJulia, prim::Julia>(m); }

}  // namespace korvel::py_bind
