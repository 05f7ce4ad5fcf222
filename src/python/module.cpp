// Module initialisation: names are added in a fixed order, each also appended to __all__;
// the prelude runs after the shape classes and aliases and before Scene.
#include <pybind11/pybind11.h>

#include <string>

#include "engine/version.hpp"
#include "python/animations.hpp"
#include "python/arc_shapes.hpp"
#include "python/axes.hpp"
#include "python/charts.hpp"
#include "python/composite.hpp"
#include "python/connectors.hpp"
#include "python/conway.hpp"
#include "python/fractals.hpp"
#include "python/grid_views.hpp"
#include "python/marks.hpp"
#include "python/numbers.hpp"
#include "python/packaged_ffmpeg.hpp"
#include "python/pieces.hpp"
#include "python/planes.hpp"
#include "python/primitives.hpp"
#include "python/scene.hpp"
#include "python/silence.hpp"
#include "python/state_objects.hpp"
#include "python/surfaces.hpp"
#include "python/text_shapes.hpp"
#include "python/values.hpp"
#include "python/vgroup.hpp"

// The prelude's bytes and length come from linked symbols; the length is passed explicitly, so the
// bytes need no terminator.
extern "C" const unsigned char korvel_prelude_source[];
extern "C" const unsigned long long korvel_prelude_source_size;

namespace py = pybind11;
using namespace korvel::py_bind;

namespace {

// Reads __all__ afresh each time and appends to it in place; the cast fails if __all__ is not a
// list.
void export_name(py::module_& m, const char* name) { m.attr("__all__").cast<py::list>().append(name); }

template <class Bind>
void add(py::module_& m, const char* name, Bind bind) {
    // The name is exported only after its binder returns, so a binder that throws leaves no entry
    // in __all__.
    bind(m);
    export_name(m, name);
}

void alias(py::module_& m, const char* name, const char* target) {
    // The alias is the same object as its target, so isinstance and identity checks cannot tell
    // the two apart, and both names appear in __all__.
    m.attr(name) = m.attr(target);
    export_name(m, name);
}

// A copy of the prelude is installed beside the module under this name (not an importable
// module name), so the interpreter's own traceback printer, which reads only files, shows its
// lines; they are also registered with linecache, so every other reader shows them even where
// the copy is missing.
constexpr const char* kPreludeFileName = "korvel-prelude.py";

std::string prelude_path(const py::module_& m) {
    // Without __file__ the bare name is used, and the linecache entry still serves it.
    if (!py::hasattr(m, "__file__")) return kPreludeFileName;
    const py::module_ path = py::module_::import("os.path");
    return path.attr("join")(path.attr("dirname")(m.attr("__file__")), kPreludeFileName).cast<std::string>();
}

void run_prelude(py::module_& m) {
    const std::string source(reinterpret_cast<const char*>(korvel_prelude_source), korvel_prelude_source_size);
    const std::string file = prelude_path(m);
    // No modification time: linecache.checkcache keeps such an entry instead of looking for the file.
    const py::str text(source);
    // The entry is (size, mtime, lines, fullname). splitlines(True) keeps each line ending, as
    // lines read from a file would have them, and the size here counts the characters of the text.
    py::module_::import("linecache").attr("cache")[py::str(file)] =
        py::make_tuple(py::len(text), py::none(), text.attr("splitlines")(true), file);
    // Compiling under the same path as the cache key lets tracebacks find these lines;
    // source.c_str() is terminated by std::string.
    py::object code = py::reinterpret_steal<py::object>(Py_CompileString(source.c_str(), file.c_str(), Py_file_input));
    if (!code) throw py::error_already_set();
    // Running in the module's own dict makes every prelude definition a module attribute; the same
    // dict also serves as locals, as it does for any module body.
    py::dict globals = m.attr("__dict__");
    py::object result = py::reinterpret_steal<py::object>(PyEval_EvalCode(code.ptr(), globals.ptr(), globals.ptr()));
    // A prelude that raises makes the import itself fail with that exception.
    if (!result) throw py::error_already_set();
}

}  // namespace

PYBIND11_MODULE(korvel, m) {
    py::options options;
    // pybind11 then stops prepending its generated signatures to docstrings; the bindings supply
    // their own first line through signature_doc.
    options.disable_function_signatures();
    m.doc() = "Scripted mathematical animations rendered off screen into H.264 videos.";

    // __all__ starts empty and grows in binding order, so its order follows the calls below.
    m.attr("__all__") = py::list();
    // __version__ is both set and exported, ahead of every class.
    m.attr("__version__") = std::string(korvel::kModuleVersion);
    export_name(m, "__version__");

    add(m, "Color", bind_color);
    add(m, "Circle", bind_circle);
    add(m, "Rectangle", bind_rectangle);
    add(m, "Square", bind_square);
    // Although the name begins with an underscore, it is still appended to __all__ and so is
    // exported by a star import.
    add(m, "_korvel_stabilize_pieces", bind_stabilize_pieces);
    add(m, "Mandelbrot", bind_mandelbrot);
    add(m, "Julia", bind_julia);
    add(m, "ThreeDCamera", bind_three_d_camera);
    add(m, "SphereSurface", bind_sphere_surface);
    add(m, "TorusSurface", bind_torus_surface);
    add(m, "camera_preset", bind_camera_preset);
    add(m, "Line", bind_line);
    add(m, "Text", bind_text);
    add(m, "Tex", bind_tex);
    add(m, "Svg", bind_svg);
    add(m, "Polygon", bind_polygon);
    add(m, "Dot", bind_dot);
    add(m, "StrokedPath", bind_stroked_path);
    add(m, "Axes", bind_axes);
    add(m, "Arrow", bind_arrow);
    add(m, "Brace", bind_brace);
    add(m, "DoubleArrow", bind_double_arrow);
    add(m, "BraceLabel", bind_brace_label);
    add(m, "CurvedArrow", bind_curved_arrow);
    add(m, "CurvedDoubleArrow", bind_curved_double_arrow);
    add(m, "NumberPlane", bind_number_plane);
    add(m, "ParametricFunction", bind_parametric_function);
    add(m, "CurvedLine", bind_curved_line);
    add(m, "DecimalNumber", bind_decimal_number);
    add(m, "Integer", bind_integer);
    add(m, "Arc", bind_arc);
    add(m, "Cross", bind_cross);
    add(m, "Checkmark", bind_checkmark);
    add(m, "RightAngle", bind_right_angle);
    add(m, "PolarPlane", bind_polar_plane);
    add(m, "Ellipse", bind_ellipse);
    add(m, "Annulus", bind_annulus);
    add(m, "Sector", bind_sector);
    add(m, "RegularPolygon", bind_regular_polygon);
    add(m, "Star", bind_star);
    add(m, "Fraction", bind_fraction);
    add(m, "VGroup", bind_vgroup);
    add(m, "BackgroundRectangle", bind_background_rectangle);
    add(m, "SurroundingRectangle", bind_surrounding_rectangle);
    add(m, "Underline", bind_underline);
    add(m, "Grid", bind_grid);
    add(m, "ValueTracker", bind_value_tracker);
    add(m, "AnimateValue", bind_animate_value);
    add(m, "AnimateCamera", bind_animate_camera);
    add(m, "CompositeScene", bind_composite_scene);
    add(m, "CoordinateScene", bind_coordinate_scene);
    add(m, "StateExpr", bind_state_expr);
    add(m, "StateValue", bind_state_value);
    add(m, "DynamicCircle", bind_dynamic_circle);
    add(m, "FadeIn", bind_fade_in);
    add(m, "FadeOut", bind_fade_out);
    add(m, "ShowCreation", bind_show_creation);
    add(m, "Transform", bind_transform);
    add(m, "Conway", bind_conway);
    add(m, "NumberLine", bind_number_line);
    add(m, "TickMarks", bind_tick_marks);
    add(m, "AngleMarker", bind_angle_marker);
    add(m, "ComplexPlane", bind_complex_plane);
    add(m, "Matrix", bind_matrix);
    add(m, "BarChart", bind_bar_chart);
    add(m, "LineChart", bind_line_chart);
    add(m, "Flash", bind_flash);
    add(m, "StateSlider", bind_state_slider);

    // Aliases come after the classes they name, because alias reads the target attribute and fails
    // if that attribute is not yet bound.
    alias(m, "Write", "ShowCreation");
    alias(m, "Create", "ShowCreation");
    alias(m, "ReplacementTransform", "Transform");
    alias(m, "IntegerMatrix", "Matrix");
    alias(m, "Sphere", "SphereSurface");
    alias(m, "Torus", "TorusSurface");

    run_prelude(m);

    add(m, "Scene", bind_scene);
    add(m, "render_silence_to", bind_render_silence_to);
    // Installs the imageio-ffmpeg lookup as the packaged-ffmpeg finder; the lookup itself runs
    // only when the finder is called.
    use_packaged_ffmpeg();
}
