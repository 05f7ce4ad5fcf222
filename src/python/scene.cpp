/*
 * Binds the Scene class over SceneObject, which gathers shapes, animations, a camera, named state
 * and per-frame Python callbacks onto a timeline that is then rendered. Each method converts its
 * Python arguments first, then takes a Borrow on the scene before touching it: shared for reads,
 * exclusive for anything that changes or runs the scene. A nested use of the same scene during a
 * running method, such as a callback invoked while render holds it, is therefore refused, as is
 * any call from a thread other than the creating one. play and wait re-check the size and frame
 * rate, extend the timeline, then synchronise state values. The type takes part in garbage
 * collection, because stored callbacks can close over their scene.
 */
#include "python/scene.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/composite.hpp"
#include "engine/frame_count.hpp"
#include "engine/rate_function.hpp"
#include "engine/registry.hpp"
#include "engine/scene_config.hpp"
#include "python/animations.hpp"
#include "python/convert.hpp"
#include "python/flatten.hpp"
#include "python/objects.hpp"
#include "python/primitives.hpp"
#include "python/scene_render.hpp"
#include "python/scene_values.hpp"
#include "python/state_objects.hpp"
#include "python/surfaces.hpp"
#include "python/values.hpp"

namespace korvel::py_bind {

namespace {

// Shared borrows are counted upward in borrows, while an Exclusive borrow needs the count at zero
// and marks it with -1.
enum class Access { Shared, Exclusive };

// A new Python list of the values.
template <class T>
py::list to_list(const std::vector<T>& values) {
    // The list is created at full size, and each slot is filled with the cast value.
    py::list list(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) list[i] = py::cast(values[i]);
    return list;
}

// Refuses a foreign thread and a second use of a scene that a running method holds.
class Borrow {
public:
    // The thread check comes first, so a foreign thread is refused even when the scene is free.
    Borrow(SceneObject& scene, Access access) : scene_(scene), access_(access) {
        if (PyThread_get_thread_ident() != scene.owner_thread) {
            raise(Error{ErrorKind::Runtime, "Scene objects can only be used from the thread that created them"});
        }
        // For example, with borrows at 2 (two readers), a shared borrow succeeds and makes it 3,
        // but an exclusive one is refused. At -1, both kinds are refused.
        const bool free = access == Access::Exclusive ? scene.borrows == 0 : scene.borrows >= 0;
        if (!free) raise(Error{ErrorKind::Runtime, "Scene is already in use by a running Scene method"});
        scene.borrows = access == Access::Exclusive ? -1 : scene.borrows + 1;
    }
    // Runs when the method returns or raises, so a failing method still frees the scene. If the
    // constructor raised, the count was never changed and no destructor runs.
    ~Borrow() { scene_.borrows = access_ == Access::Exclusive ? 0 : scene_.borrows - 1; }
    // A copy would release the same borrow twice and corrupt the count.
    Borrow(const Borrow&) = delete;
    Borrow& operator=(const Borrow&) = delete;

private:
    SceneObject& scene_;
    Access access_;
};

// None gives nullopt; any other value must be text.
std::optional<std::string> optional_text(py::handle value, const char* arg) {
    if (value.is_none()) return std::nullopt;
    return to_text(value, arg);
}

// The getter borrows shared and the setter exclusive. The setter converts first, so a bad value
// raises without borrowing. It stores the value with no range check: a width of 0 is accepted here
// and is refused later by check_scene_size in play and wait.
template <std::uint32_t SceneObject::*field>
void u32_property(py::class_<SceneObject>& cls, const char* name, const char* doc) {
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
        },
        doc);
}

// The Animation one play() records: a single visual animation or a list/tuple of them.
Animation play_animation(std::span<const ShapeRecord> registry, py::handle animation, float lag_ratio) {
    // A list or tuple becomes one grouped animation staggered by lag_ratio. A single value must be
    // a visual animation and ignores lag_ratio.
    if (PyList_Check(animation.ptr()) || PyTuple_Check(animation.ptr())) {
        std::vector<PlayItem> items;
        // Every item is converted before anything is built, so one bad item leaves nothing
        // partially recorded.
        for (py::handle item : animation) items.push_back(play_item_of(item));
        return unwrap(build_grouped_animation(registry, items, lag_ratio));
    }
    PlayItem item = play_item_of(animation);
    if (!std::holds_alternative<VisualAnimation>(item)) raise(not_an_animation_error().error());
    return unwrap(build_animation(registry, std::get<VisualAnimation>(item)));
}

// The callable is checked before it is stored. The borrowed handle becomes an owning reference,
// which keeps the callable alive inside the scene.
void register_callable(std::vector<py::object>& list, py::handle callable, const char* not_callable) {
    if (!PyCallable_Check(callable.ptr())) raise(Error{ErrorKind::Type, not_callable});
    list.push_back(py::reinterpret_borrow<py::object>(callable));
}

// Callbacks often refer to their scene (a closure over it), so the scene takes part in
// garbage collection: it reports the callables it holds and can drop them to break a cycle.
void enable_garbage_collection(PyHeapTypeObject* heap_type) {
    // Called while the heap type is being set up, so the flag and the slots are in place before
    // any Scene exists.
    auto* type = &heap_type->ht_type;
    type->tp_flags |= Py_TPFLAGS_HAVE_GC;
    type->tp_traverse = [](PyObject* self, visitproc visit, void* arg) {
        // A heap type's instances must visit their type.
        Py_VISIT(Py_TYPE(self));
        // An instance can be traversed before its SceneObject has been constructed, and casting
        // then would be invalid.
        if (!py::detail::is_holder_constructed(self)) return 0;
        const SceneObject& scene = py::cast<const SceneObject&>(py::handle(self));
        // Only these two lists are visited and cleared. Any new member holding Python callables
        // has to be added both here and in tp_clear.
        for (const auto* list : {&scene.dynamic_factories, &scene.updaters}) {
            for (const py::object& callable : *list) Py_VISIT(callable.ptr());
        }
        return 0;
    };
    type->tp_clear = [](PyObject* self) {
        if (py::detail::is_holder_constructed(self)) {
            SceneObject& scene = py::cast<SceneObject&>(py::handle(self));
            // Dropping the callables breaks a scene-callback-scene cycle so the collector can free
            // both.
            scene.dynamic_factories.clear();
            scene.updaters.clear();
        }
        return 0;
    };
}

}  // namespace

void bind_scene(py::module_& m) {
    py::class_<SceneObject> cls(m, "Scene", py::is_final(), py::custom_type_setup(enable_garbage_collection),
                                "A video of a fixed size and frame rate, built with play and wait.");
    cls.def(py::init([](py::handle width, py::handle height, py::handle fps, py::handle background,
                        py::handle coord_mode) {
                // All arguments are converted before the size check, and coord_mode is parsed only
                // after the size passes. A coord_mode of None reaches parse_coord_mode as nullopt.
                SceneObject scene;
                scene.width = to_u32(width, "width");
                scene.height = to_u32(height, "height");
                scene.fps = to_u32(fps, "fps");
                scene.background = to_color(background, "background");
                const std::optional<std::string> mode = optional_text(coord_mode, "coord_mode");
                unwrap(check_scene_size(scene.width, scene.height, scene.fps));
                scene.pixel_mode = unwrap(parse_coord_mode(mode));
                // Every later Borrow compares the calling thread against this value.
                scene.owner_thread = PyThread_get_thread_ident();
                return scene;
            }),
            py::arg("width"), py::arg("height"), py::arg("fps"), py::arg("background"),
            py::arg("coord_mode") = py::none(),
            signature_doc("__init__(self, width, height, fps, background, coord_mode=None)",
                          "A scene of width x height pixels at fps frames per second. coord_mode is None, "
                          "\"world\" or \"pixel\".\n\n"
                          "width, height, fps: whole numbers > 0.\n"
                          "background: the Color every frame is cleared to.\n"
                          "coord_mode: \"world\" (None means the same) puts the origin at the frame's centre, y "
                          "up, the shorter side spanning -1 to 1; \"pixel\" takes coordinates and lengths in "
                          "pixels from the top-left corner, y down.")
                .c_str());

    // The three sizes share the u32_property pattern: shared read, converted and unchecked write.
    u32_property<&SceneObject::width>(cls, "width", "The frame width, in pixels.");
    u32_property<&SceneObject::height>(cls, "height", "The frame height, in pixels.");
    u32_property<&SceneObject::fps>(cls, "fps", "The frame rate, in frames per second.");
    cls.def_property(
        "background",
        [](SceneObject& self) {
            Borrow borrow(self, Access::Shared);
            return py::cast(PyColor{self.background});
        },
        [](SceneObject& self, py::handle v) {
            // The colour is converted before the exclusive borrow, following the same pattern as
            // the size setters.
            const Color c = to_color(v, "background");
            Borrow borrow(self, Access::Exclusive);
            self.background = c;
        },
        "The Color every frame is cleared to.");

    cls.def(
        "set_camera",
        [](SceneObject& self, py::handle camera) {
            // The camera is converted before borrowing. set_camera receives both the camera track
            // and the current camera.
            const Camera c = camera_of(camera, "camera");
            Borrow borrow(self, Access::Exclusive);
            unwrap(set_camera(self.camera_track, self.camera, c));
        },
        py::arg("camera"),
        signature_doc("set_camera(self, camera)", "Views every frame through this ThreeDCamera.").c_str());
    cls.def(
        "set_camera_preset",
        [](SceneObject& self, py::handle name) {
            const std::string preset = to_text(name, "name");
            Borrow borrow(self, Access::Exclusive);
            // The preset is resolved under the borrow, and an unknown name raises through unwrap
            // before the camera changes.
            const Camera c = unwrap(camera_preset(preset));
            unwrap(set_camera(self.camera_track, self.camera, c));
        },
        py::arg("name"),
        signature_doc("set_camera_preset(self, name)", "Views every frame through a named camera preset.").c_str());

    constexpr const char* kFactoryHelp = "Registers a callable called with no arguments every frame; what it returns "
                                         "is drawn in that frame.";
    // Both names bind the same function, and the not-callable message names add_dynamic for either
    // of them.
    for (const char* name : {"add_dynamic", "add_dynamic_lambda"}) {
        cls.def(
            name,
            [](SceneObject& self, py::handle factory) {
                Borrow borrow(self, Access::Exclusive);
                register_callable(self.dynamic_factories, factory, "add_dynamic expects a callable");
            },
            py::arg("factory"), signature_doc(std::string(name) + "(self, factory)", kFactoryHelp).c_str());
    }
    cls.def(
        "add_dynamic_expr",
        [](SceneObject& self, py::handle expr) {
            Borrow borrow(self, Access::Exclusive);
            // Any object other than a DynamicCircle is refused, and the error points to
            // add_dynamic as the route for Python callbacks.
            if (!py::isinstance<PyDynamicCircle>(expr)) {
                raise(Error{ErrorKind::Type, "expected a DynamicCircle expression object; use add_dynamic(lambda) "
                                             "for Python slow-path callbacks"});
            }
            // Only the expression's definition is stored on the scene.
            self.dynamic_exprs.push_back(expr.cast<const PyDynamicCircle&>().definition);
        },
        py::arg("expr"),
        signature_doc("add_dynamic_expr(self, expr)",
                      "Draws a DynamicCircle in every frame, evaluated by the engine without calling Python.")
            .c_str());
    cls.def(
        "add_updater",
        [](SceneObject& self, py::handle callback) {
            Borrow borrow(self, Access::Exclusive);
            // Updaters go into their own list, kept apart from dynamic factories, and both lists
            // are visited and cleared by the garbage-collection hooks.
            register_callable(self.updaters, callback,
                              "add_updater expects a callable (t, dt) -> shape | list[shape] | None");
        },
        py::arg("callback"),
        signature_doc("add_updater(self, callback)",
                      "Registers a callable called as callback(t, dt) every frame; it may return shapes to draw.\n\n"
                      "t: the frame's time in seconds; dt: the time since the previous frame (1 / fps).")
            .c_str());

    cls.def(
        "add_layer",
        [](SceneObject& self, py::handle items) {
            Borrow borrow(self, Access::Exclusive);
            // The layer for bare shapes is derived from the current shapes before any are added.
            // Shapes given as (shape, layer) tuples keep their own layers.
            const std::int32_t layer = unwrap(default_layer(self.timeline.current_shapes));
            unwrap(add_to_registry(self.timeline.current_shapes.mutate(), flatten_layer_target(items, layer)));
        },
        py::arg("items"),
        signature_doc("add_layer(self, items)",
                      "Adds shapes to the scene: bare shapes on a new top layer, (shape, layer) tuples on theirs.")
            .c_str());

    cls.def(
        "add_composite",
        [](SceneObject& self, const CompositeScene& composite) {
            Borrow borrow(self, Access::Exclusive);
            // Adds the composite's current content to the scene's current shapes.
            unwrap(add_composite_to_registry(self.timeline.current_shapes.mutate(), current_content(composite)));
        },
        py::arg("composite"),
        signature_doc("add_composite(self, composite)", "Adds a copy of the composite's current content.").c_str());

    cls.def(
        "bind_state_value",
        [](SceneObject& self, py::handle name, py::handle source) {
            // The name is converted before the exclusive borrow; add_state and state_value follow
            // the same order.
            const std::string key = to_text(name, "name");
            Borrow borrow(self, Access::Exclusive);
            bind_state(self, key, source);
        },
        py::arg("name"), py::arg("source"),
        signature_doc("bind_state_value(self, name, source)",
                      "Binds a state name to a ValueTracker (following its animation) or a constant.")
            .c_str());
    cls.def(
        "add_state",
        [](SceneObject& self, py::handle name, py::handle expr) {
            const std::string key = to_text(name, "name");
            Borrow borrow(self, Access::Exclusive);
            // Returns the StateValue produced by add_state.
            return add_state(self, key, expr);
        },
        py::arg("name"), py::arg("expr"),
        signature_doc("add_state(self, name, expr)",
                      "Defines a named state expression; the StateValue returned always holds its latest value.")
            .c_str());
    cls.def(
        "state_value",
        [](SceneObject& self, py::handle name) {
            const std::string key = to_text(name, "name");
            Borrow borrow(self, Access::Exclusive);
            return state_value(self, key);
        },
        py::arg("name"), signature_doc("state_value(self, name)", "The current value of a named state.").c_str());

    cls.def(
        "play",
        [](SceneObject& self, py::handle animation, py::handle run_time, py::handle rate_func, py::handle lag_ratio) {
            // run_time, rate_func and lag_ratio are converted in that order before borrowing.
            // rate_func must be text, so passing a callable raises a type error.
            const float seconds = to_f32(run_time, "run_time");
            const std::string rate_name = to_text(rate_func, "rate_func");
            const float lag = to_f32(lag_ratio, "lag_ratio");
            Borrow borrow(self, Access::Exclusive);
            // The setters store sizes unchecked, so this is where an invalid width, height or fps
            // is refused.
            unwrap(check_scene_size(self.width, self.height, self.fps));
            // An unknown rate name raises here, before any frames are added.
            const RateFunction rate = unwrap(parse_rate_func(rate_name));
            // A bare AnimateValue or AnimateCamera takes one of these branches and does not use
            // lag_ratio.
            if (py::isinstance<PyAnimateValue>(animation)) {
                play_value(self, animation.cast<const PyAnimateValue&>(), unwrap(frame_count_for(self.fps, seconds)),
                           rate);
            } else if (py::isinstance<PyAnimateCamera>(animation)) {
                play_camera(self, animation.cast<const PyAnimateCamera&>().to,
                            unwrap(frame_count_for(self.fps, seconds)), rate);
            } else {
                // The animation is built against the current shapes before the frame count is
                // computed. Either step can raise before append changes the timeline.
                Animation built = play_animation(self.timeline.current_shapes, animation, lag);
                const std::uint32_t frames = unwrap(frame_count_for(self.fps, seconds));
                unwrap(append(self.timeline, std::move(built), frames, rate));
            }
            // Runs after every branch, so state values reflect the frames just added, and a
            // failure raises.
            sync_state_or_raise(self.state);
        },
        py::arg("animation"), py::arg("run_time") = 1.0, py::arg("rate_func") = "linear", py::arg("lag_ratio") = 0.0,
        signature_doc("play(self, animation, run_time=1.0, rate_func='linear', lag_ratio=0.0)",
                      "Plays an animation, or a list of them staggered by lag_ratio, over run_time seconds.\n\n"
                      "animation: FadeIn, FadeOut, ShowCreation, Transform, AnimateValue, AnimateCamera, or a "
                      "list or tuple of the first four.\n"
                      "run_time: seconds, finite and >= 0; at least one frame (default 1.0).\n"
                      "rate_func: the easing of progress: \"linear\" (default), \"smooth\", "
                      "\"there_and_back\", \"rush_into\", \"rush_from\", \"slow_into\", "
                      "\"there_and_back_with_pause\", \"wiggle\", \"lingering\", \"exponential_decay\", or "
                      "a family \"quad\", \"cubic\", \"quart\", \"quint\", \"sine\", \"expo\", \"circ\", "
                      "\"back\", \"bounce\", \"elastic\" with the suffix \"_in\", \"_out\" or \"_in_out\" "
                      "(a bare family name is _in_out).\n"
                      "lag_ratio: for a list, how far into one animation's window the next one starts, as a "
                      "fraction of the window; finite and >= 0 (default 0.0: all at once; 1: one after "
                      "another).")
            .c_str());

    cls.def(
        "wait",
        [](SceneObject& self, py::handle duration) {
            const float seconds = to_f32(duration, "duration");
            Borrow borrow(self, Access::Exclusive);
            // Same size re-check as in play. wait then extends the timeline with the current
            // shapes held.
            unwrap(check_scene_size(self.width, self.height, self.fps));
            unwrap(wait(self.timeline, self.fps, seconds));
            sync_state_or_raise(self.state);
        },
        py::arg("duration"),
        signature_doc("wait(self, duration)", "Holds the current shapes for duration seconds.\n\n"
                      "duration: seconds, finite and >= 0; at least one frame.").c_str());

    cls.def(
        "render",
        [](SceneObject& self, py::handle path) {
            // Rendering runs under the exclusive borrow, so a callback that uses this scene during
            // the render is refused.
            const std::string output = to_text(path, "path");
            Borrow borrow(self, Access::Exclusive);
            render_scene(self, output);
        },
        py::arg("path"),
        signature_doc("render(self, path)",
                      "Renders every frame and writes the H.264 video to path (QuickTime for a .mov path, else "
                      "MP4). An earlier file at path is replaced only by a whole video.")
            .c_str());

    cls.def(
        "save_frame",
        [](SceneObject& self, py::handle path, py::handle t) {
            const std::string output = to_text(path, "path");
            // A t of None becomes nullopt, which saves the last frame.
            const std::optional<float> seconds = t.is_none() ? std::nullopt : std::optional(to_f32(t, "t"));
            Borrow borrow(self, Access::Exclusive);
            save_scene_frame(self, output, seconds);
        },
        py::arg("path"), py::arg("t") = py::none(),
        signature_doc("save_frame(self, path, t=None)",
                      "Writes the frame shown at t seconds (None: the last frame) to path as an RGBA PNG image; "
                      "callbacks run for every earlier frame as render runs them.")
            .c_str());

    cls.def(
        "frame_count",
        [](SceneObject& self) {
            // A read-only query, so it takes only a shared borrow.
            Borrow borrow(self, Access::Shared);
            return self.timeline.total_frames;
        },
        signature_doc("frame_count(self)", "The number of frames render writes.").c_str());

    cls.def(
        "segment_starts",
        [](SceneObject& self) {
            Borrow borrow(self, Access::Shared);
            return to_list(scene_segment_starts(self));
        },
        signature_doc("segment_starts(self)", "The first frame of every play and wait, in order.").c_str());

    cls.def(
        "render_range",
        [](SceneObject& self, py::handle path, py::handle start, py::handle stop) {
            const std::string output = to_text(path, "path");
            // start and stop bound the half-open frame range [start, stop) and are converted
            // before borrowing.
            const std::uint32_t first = to_u32(start, "start");
            const std::uint32_t end = to_u32(stop, "stop");
            Borrow borrow(self, Access::Exclusive);
            render_scene_range(self, output, first, end);
        },
        py::arg("path"), py::arg("start"), py::arg("stop"),
        signature_doc("render_range(self, path, start, stop)",
                      "Writes frames [start, stop) to path as a video of their own, with the encoder arguments of "
                      "render; each frame has exactly its pixels in the whole video, callbacks run for every "
                      "earlier frame.")
            .c_str());

    cls.def(
        "frame_digests",
        [](SceneObject& self, py::handle start, py::handle stop) {
            const std::uint32_t first = to_u32(start, "start");
            const std::uint32_t end = to_u32(stop, "stop");
            // Borrowed exclusively even though nothing is drawn, because computing the digests
            // runs the callbacks.
            Borrow borrow(self, Access::Exclusive);
            return to_list(scene_frame_digests(self, first, end));
        },
        py::arg("start"), py::arg("stop"),
        signature_doc("frame_digests(self, start, stop)",
                      "One digest (32 hex digits) per frame of [start, stop) of everything that decides its pixels: "
                      "equal digests mean equal frames. Runs callbacks as render does and draws nothing.")
            .c_str());

    // Notebook display lives in the pure-Python tools, imported only when a notebook asks, so
    // importing korvel needs neither them nor IPython.
    cls.def(
        "_repr_html_",
        [](py::object self) { return py::module_::import("korvel_tools.notebook").attr("scene_html")(self); },
        signature_doc("_repr_html_(self)",
                      "HTML that shows the scene in a notebook: a draft video, or a still frame when the "
                      "video is too big to embed.")
            .c_str());
}

}  // namespace korvel::py_bind
