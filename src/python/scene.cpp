#include "python/scene.hpp"

#include <optional>
#include <string>

#include "engine/registry.hpp"
#include "engine/scene_config.hpp"
#include "python/convert.hpp"
#include "python/flatten.hpp"
#include "python/objects.hpp"
#include "python/primitives.hpp"
#include "python/scene_render.hpp"

namespace korvel::py_bind {

namespace {

enum class Access { Shared, Exclusive };

// Refuses a foreign thread and a second use of a scene that a running method holds.
class Borrow {
public:
    Borrow(SceneObject& scene, Access access) : scene_(scene), access_(access) {
        if (PyThread_get_thread_ident() != scene.owner_thread) {
            raise(Error{ErrorKind::Runtime, "Scene objects can only be used from the thread that created them"});
        }
        const bool free = access == Access::Exclusive ? scene.borrows == 0 : scene.borrows >= 0;
        if (!free) raise(Error{ErrorKind::Runtime, "Scene is already in use by a running Scene method"});
        scene.borrows = access == Access::Exclusive ? -1 : scene.borrows + 1;
    }
    ~Borrow() { scene_.borrows = access_ == Access::Exclusive ? 0 : scene_.borrows - 1; }
    Borrow(const Borrow&) = delete;
    Borrow& operator=(const Borrow&) = delete;

private:
    SceneObject& scene_;
    Access access_;
};

std::optional<std::string> optional_text(py::handle value, const char* arg) {
    if (value.is_none()) return std::nullopt;
    return to_text(value, arg);
}

template <std::uint32_t SceneObject::*field>
void u32_property(py::class_<SceneObject>& cls, const char* name) {
    cls.def_property(
        name,
        [](SceneObject& self) {
            Borrow borrow(self, Access::Shared);
            return self.*field;
        },
        [name](SceneObject& self, py::handle v) {
            const std::uint32_t value = to_u32(v, name);
            Borrow borrow(self, Access::Exclusive);
            self.*field = value;
        });
}

}  // namespace

void bind_scene(py::module_& m) {
    py::class_<SceneObject> cls(m, "Scene", py::is_final(), "A video of a fixed size and frame rate, built with play and wait.");
    cls.def(py::init([](py::handle width, py::handle height, py::handle fps, py::handle background,
                        py::handle coord_mode) {
                SceneObject scene;
                scene.width = to_u32(width, "width");
                scene.height = to_u32(height, "height");
                scene.fps = to_u32(fps, "fps");
                scene.background = to_color(background, "background");
                const std::optional<std::string> mode = optional_text(coord_mode, "coord_mode");
                unwrap(check_scene_size(scene.width, scene.height, scene.fps));
                scene.pixel_mode = unwrap(parse_coord_mode(mode));
                scene.owner_thread = PyThread_get_thread_ident();
                return scene;
            }),
            py::arg("width"), py::arg("height"), py::arg("fps"), py::arg("background"),
            py::arg("coord_mode") = py::none(),
            signature_doc("__init__(self, width, height, fps, background, coord_mode=None)",
                          "A scene of width x height pixels at fps frames per second. coord_mode is None, "
                          "\"world\" or \"pixel\".")
                .c_str());

    u32_property<&SceneObject::width>(cls, "width");
    u32_property<&SceneObject::height>(cls, "height");
    u32_property<&SceneObject::fps>(cls, "fps");
    cls.def_property(
        "background",
        [](SceneObject& self) {
            Borrow borrow(self, Access::Shared);
            return py::cast(PyColor{self.background});
        },
        [](SceneObject& self, py::handle v) {
            const Color c = to_color(v, "background");
            Borrow borrow(self, Access::Exclusive);
            self.background = c;
        });

    cls.def(
        "add_layer",
        [](SceneObject& self, py::handle items) {
            Borrow borrow(self, Access::Exclusive);
            const std::int32_t layer = unwrap(default_layer(self.timeline.current_shapes));
            unwrap(add_to_registry(self.timeline.current_shapes, flatten_layer_target(items, layer)));
        },
        py::arg("items"),
        signature_doc("add_layer(self, items)",
                      "Adds shapes to the scene: bare shapes on a new top layer, (shape, layer) tuples on theirs.")
            .c_str());

    cls.def(
        "wait",
        [](SceneObject& self, py::handle duration) {
            const float seconds = to_f32(duration, "duration");
            Borrow borrow(self, Access::Exclusive);
            unwrap(check_scene_size(self.width, self.height, self.fps));
            unwrap(wait(self.timeline, self.fps, seconds));
        },
        py::arg("duration"),
        signature_doc("wait(self, duration)", "Holds the current shapes for duration seconds.").c_str());

    cls.def(
        "render",
        [](SceneObject& self, py::handle path) {
            const std::string output = to_text(path, "path");
            Borrow borrow(self, Access::Exclusive);
            render_scene(self, output);
        },
        py::arg("path"),
        signature_doc("render(self, path)", "Renders every frame and writes the H.264 video to path.").c_str());
}

}  // namespace korvel::py_bind
