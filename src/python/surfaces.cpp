#include "python/surfaces.hpp"

#include "engine/checks.hpp"
#include "python/convert.hpp"
#include "python/objects.hpp"
#include "python/primitives.hpp"
#include "python/properties.hpp"

namespace korvel::py_bind {

Camera camera_of(py::handle camera, const char* arg) {
    return instance_of<PyThreeDCamera>(camera, arg, "ThreeDCamera").value;
}

void bind_three_d_camera(py::module_& m) {
    py::class_<PyThreeDCamera> cls(m, "ThreeDCamera", py::is_final(),
                                   "The view through which 3D surfaces are projected onto the scene.");
    cls.def(py::init([](py::handle yaw, py::handle pitch, py::handle distance, py::handle focal_length,
                        py::handle scale) {
                const Camera c{to_f32(yaw, "yaw"), to_f32(pitch, "pitch"), to_f32(distance, "distance"),
                               to_f32(focal_length, "focal_length"), to_f32(scale, "scale")};
                unwrap(check_camera(c));
                return PyThreeDCamera{c};
            }),
            py::arg("yaw") = 0.7, py::arg("pitch") = 0.6, py::arg("distance") = 3.0, py::arg("focal_length") = 1.6,
            py::arg("scale") = 1.0,
            signature_doc("__init__(self, yaw=0.7, pitch=0.6, distance=3.0, focal_length=1.6, scale=1.0)",
                          "Yaw about the vertical axis and pitch about the horizontal one (radians), the "
                          "distance to the origin, the perspective factor and the final scale.")
                .c_str());
    float_property(cls, "yaw", &Camera::yaw);
    float_property(cls, "pitch", &Camera::pitch);
    float_property(cls, "distance", &Camera::distance);
    float_property(cls, "focal_length", &Camera::focal_length);
    float_property(cls, "scale", &Camera::scale);
}

void bind_camera_preset(py::module_& m) {
    m.def(
        "camera_preset", [](py::handle name) { return PyThreeDCamera{unwrap(camera_preset(to_text(name, "name")))}; },
        py::arg("name"),
        signature_doc("camera_preset(name)",
                      "A new ThreeDCamera for \"front\", \"iso\", \"top\", \"side\" or \"three_quarter\".")
            .c_str());
}

void bind_sphere_surface(py::module_& m) {
    py::class_<PySphereSurface> cls(m, "SphereSurface", py::is_final(), "A wireframe sphere centred on the origin.");
    cls.def(py::init([](py::handle radius, py::handle color, py::handle u_steps, py::handle v_steps,
                        py::handle thickness) {
                prim::SphereSurface s{to_f32(radius, "radius"), to_color(color, "color"), to_u32(u_steps, "u_steps"),
                                      to_u32(v_steps, "v_steps"), to_f32(thickness, "thickness")};
                unwrap(check_sphere(s));
                return with_new_shape_id(std::move(s));
            }),
            py::arg("radius"), py::arg("color"), py::arg("u_steps") = 12, py::arg("v_steps") = 8,
            py::arg("thickness") = 0.01,
            signature_doc("__init__(self, radius, color, u_steps=12, v_steps=8, thickness=0.01)",
                          "u_steps meridians and v_steps latitude bands, drawn through the scene's camera.")
                .c_str());
    float_property(cls, "radius", &prim::SphereSurface::radius);
    color_property(cls);
    u32_property(cls, "u_steps", &prim::SphereSurface::u_steps);
    u32_property(cls, "v_steps", &prim::SphereSurface::v_steps);
    float_property(cls, "thickness", &prim::SphereSurface::thickness);
}

void bind_torus_surface(py::module_& m) {
    py::class_<PyTorusSurface> cls(m, "TorusSurface", py::is_final(),
                                   "A wireframe torus round the vertical axis through the origin.");
    cls.def(py::init([](py::handle major_radius, py::handle minor_radius, py::handle color, py::handle major_segments,
                        py::handle minor_segments, py::handle thickness) {
                prim::TorusSurface t{to_f32(major_radius, "major_radius"), to_f32(minor_radius, "minor_radius"),
                                     to_color(color, "color"), to_u32(major_segments, "major_segments"),
                                     to_u32(minor_segments, "minor_segments"), to_f32(thickness, "thickness")};
                unwrap(check_torus(t));
                return with_new_shape_id(std::move(t));
            }),
            py::arg("major_radius"), py::arg("minor_radius"), py::arg("color"), py::arg("major_segments") = 20,
            py::arg("minor_segments") = 12, py::arg("thickness") = 0.008,
            signature_doc("__init__(self, major_radius, minor_radius, color, major_segments=20, minor_segments=12, "
                          "thickness=0.008)",
                          "A ring of major_radius with a tube of minor_radius, drawn through the scene's camera.")
                .c_str());
    float_property(cls, "major_radius", &prim::TorusSurface::major_radius);
    float_property(cls, "minor_radius", &prim::TorusSurface::minor_radius);
    color_property(cls);
    u32_property(cls, "major_segments", &prim::TorusSurface::major_segments);
    u32_property(cls, "minor_segments", &prim::TorusSurface::minor_segments);
    float_property(cls, "thickness", &prim::TorusSurface::thickness);
}

}  // namespace korvel::py_bind
