/*
 * Registers Mandelbrot and Julia from their declarations, each as a final primitive class with its
 * own shape id.
 */
#include "python/fractals.hpp"

#include "python/declared_class.hpp"
#include "python/objects.hpp"
#include "shapes/primitive_declarations.hpp"

namespace korvel::py_bind {

void bind_mandelbrot(py::module_& m) { declared_primitive<shapes::kMandelbrot, prim::Mandelbrot>(m); }

void bind_julia(py::module_& m) { declared_primitive<shapes::kJulia, prim::Julia>(m); }

}  // namespace korvel::py_bind
