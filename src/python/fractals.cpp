#include "python/fractals.hpp"

#include "engine/checks.hpp"
#include "python/convert.hpp"
#include "python/objects.hpp"
#include "python/primitives.hpp"
#include "python/properties.hpp"

namespace korvel::py_bind {

namespace {

// Mandelbrot and Julia share everything but the names of their first two fields and their checks.
template <class Fields>
void bind_fractal(py::module_& m, const char* name, const char* first, const char* second,
                  float Fields::*first_field, float Fields::*second_field, Status (*check)(const Fields&),
                  const char* signature, const char* help) {
    py::class_<PyShape<Fields>> cls(m, name, py::is_final(), help);
    cls.def(py::init([first, second, check](py::handle p0, py::handle p1, py::handle zoom, py::handle max_iter,
                                            py::handle color_a, py::handle color_b, py::handle alpha) {
                Fields f{to_f32(p0, first),          to_f32(p1, second),
                         to_f32(zoom, "zoom"),       to_u32(max_iter, "max_iter"),
                         to_color(color_a, "color_a"), to_color(color_b, "color_b"),
                         to_f32(alpha, "alpha")};
                unwrap(check(f));
                return with_new_shape_id(std::move(f));
            }),
            py::arg(first), py::arg(second), py::arg("zoom"), py::arg("max_iter"), py::arg("color_a"),
            py::arg("color_b"), py::arg("alpha"), signature_doc(signature, help).c_str());
    float_property(cls, first, first_field);
    float_property(cls, second, second_field);
    float_property(cls, "zoom", &Fields::zoom);
    u32_property(cls, "max_iter", &Fields::max_iter);
    color_property(cls, "color_a", &Fields::color_a);
    color_property(cls, "color_b", &Fields::color_b);
    float_property(cls, "alpha", &Fields::alpha);
}

}  // namespace

void bind_mandelbrot(py::module_& m) {
    bind_fractal<prim::Mandelbrot>(m, "Mandelbrot", "cx", "cy", &prim::Mandelbrot::cx, &prim::Mandelbrot::cy,
                                   check_mandelbrot,
                                   "__init__(self, cx, cy, zoom, max_iter, color_a, color_b, alpha)",
                                   "The Mandelbrot set over the whole frame, centred on (cx, cy); the frame's height "
                                   "spans 2 / zoom.");
}

void bind_julia(py::module_& m) {
    bind_fractal<prim::Julia>(m, "Julia", "c_re", "c_im", &prim::Julia::c_re, &prim::Julia::c_im, check_julia,
                              "__init__(self, c_re, c_im, zoom, max_iter, color_a, color_b, alpha)",
                              "The Julia set of c = c_re + i c_im over the whole frame, centred on 0; the frame's "
                              "height spans 2 / zoom.");
}

}  // namespace korvel::py_bind
