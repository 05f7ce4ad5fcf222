/*
 * Binds ThreeDCamera from its shared declaration, the camera_preset factory, and the sphere and
 * torus surface primitives. It also supplies camera_of, which other bindings use to read a camera
 * argument.
 */
#include "python/surfaces.hpp"

#include "python/convert.hpp"
#include "python/declared_class.hpp"
#include "python/objects.hpp"
#include "python/primitives.hpp"
#include "shapes/primitive_declarations.hpp"

namespace korvel::py_bind {

// instance_of checks the type under the caller's argument name. The Camera is returned by value,
// so callers hold a copy.
Camera camera_of(py::handle camera, const char* arg) {
    return instance_of<PyThreeDCamera>(camera, arg, "ThreeDCamera").value;
}

void bind_three_d_camera(py::module_& m) {
    static constexpr auto& decl = shapes::kThreeDCamera;
    py::class_<PyThreeDCamera> cls(m, decl.name, py::is_final(), decl.doc);
    def_declared<decl>(cls);
}

void bind_camera_preset(py::module_& m) {
    // A preset name that is not recognised goes back through unwrap instead of producing a camera.
    m.def(
        "camera_preset", [](py::handle name) { return PyThreeDCamera{unwrap(camera_preset(to_text(name, "name")))}; },
        py::arg("name"),
        signature_doc("camera_preset(name)",
                      "A new ThreeDCamera for \"front\", \"iso\", \"top\", \"side\" or \"three_quarter\".")
            .c_str());
}

void bind_sphere_surface(py::module_& m) { declared_primitive<shapes::kSphereSurface, prim::SphereSurface>(m); }

void bind_torus_surface(py::module_& m) { declared_primitive<shapes::kTorusSurface, prim::TorusSurface>(m); }

}  // namespace korvel::py_bind
