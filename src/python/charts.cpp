#include "python/charts.hpp"

#include "python/composite_shape.hpp"
#include "shapes/chart_bar.hpp"
#include "shapes/chart_line.hpp"
#include "shapes/chart_slider.hpp"

namespace korvel::py_bind {

namespace {

using PyBarChart = PyComposite<BarChartSpec, 0>;
using PyLineChart = PyComposite<LineChartSpec, 0>;

// A slider holds its value source (an object with get_value()) by reference until set_value.
struct PyStateSlider {
    StateSliderSpec value;
    py::object source;
};

const Color kBarColor{0.2f, 0.55f, 1.0f, 0.85f};
const Color kLineColor{0.2f, 0.75f, 0.45f, 1.0f};
const Color kTrackColor{0.35f, 0.35f, 0.35f, 0.9f};
const Color kFillColor{0.2f, 0.65f, 1.0f, 1.0f};

// The items of a list or tuple, each converted by `convert`.
template <class T>
std::vector<T> to_list(py::handle value, const char* arg, const char* expected, T (*convert)(py::handle, const char*)) {
    if (!PyList_Check(value.ptr()) && !PyTuple_Check(value.ptr())) wrong_type(arg, expected, value);
    std::vector<T> items;
    items.reserve(static_cast<std::size_t>(PyObject_Length(value.ptr())));
    for (py::handle item : py::reinterpret_borrow<py::sequence>(value)) items.push_back(convert(item, arg));
    return items;
}

std::optional<float> to_optional_f32(py::handle value, const char* arg) {
    return value.is_none() ? std::nullopt : std::optional<float>(to_f32(value, arg));
}

// The slider's value argument: a number is stored; otherwise an object with a callable
// get_value() becomes the source, and its first result the stored value.
void take_slider_value(PyStateSlider& slider, py::handle value) {
    if (is_float_compatible(value)) {
        slider.value.value = to_f32(value, "value");
        return;
    }
    py::object get_value = py::getattr(value, "get_value", py::none());
    if (get_value.is_none() || !PyCallable_Check(get_value.ptr())) {
        throw py::type_error("StateSlider.value must be a float or an object with get_value()");
    }
    slider.value.value = to_f32(get_value(), "value");
    slider.source = py::reinterpret_borrow<py::object>(value);
}

// The value now: the source's, read anew at every call, or the stored one.
float current_value(const PyStateSlider& slider) {
    if (!slider.source) return slider.value.value;
    const float value = to_f32(slider.source.attr("get_value")(), "value");
    unwrap(check_slider_value(value));
    return value;
}

}  // namespace

void bind_bar_chart(py::module_& m) {
    auto cls = composite_class<PyBarChart>(m, "BarChart", "Bars over a baseline with labels, changed after construction.");
    cls.def(py::init([](py::handle values, py::handle labels, py::handle cx, py::handle cy, py::handle width,
                        py::handle height, py::handle max_value, py::handle bar_color, py::handle axis_color,
                        py::handle label_color, py::handle thickness, py::handle label_size, py::handle bar_gap,
                        py::handle show_values, py::handle title) {
                BarChartSpec chart{
                    to_list<float>(values, "values", "a list of float", to_f32),
                    labels.is_none() ? std::vector<std::string>{}
                                     : to_list<std::string>(labels, "labels", "a list of str", to_text),
                    to_text(title, "title"),
                    to_color_or(bar_color, "bar_color", kBarColor),
                    to_color_or_white(axis_color, "axis_color"),
                    to_color_or_white(label_color, "label_color"),
                    to_f32(cx, "cx"),
                    to_f32(cy, "cy"),
                    to_f32(width, "width"),
                    to_f32(height, "height"),
                    max_value.is_none() ? 0.0f : to_f32(max_value, "max_value"),
                    to_f32(thickness, "thickness"),
                    to_f32(label_size, "label_size"),
                    to_f32(bar_gap, "bar_gap"),
                    to_bool(show_values, "show_values"),
                    max_value.is_none()};
                return PyBarChart{unwrap(make_bar_chart(std::move(chart), !labels.is_none()))};
            }),
            py::arg("values"), py::arg("labels") = py::none(), py::arg("cx") = 0.0, py::arg("cy") = 0.0,
            py::arg("width") = 1.4, py::arg("height") = 0.8, py::arg("max_value") = py::none(),
            py::arg("bar_color") = py::none(), py::arg("axis_color") = py::none(), py::arg("label_color") = py::none(),
            py::arg("thickness") = 0.006, py::arg("label_size") = 0.045, py::arg("bar_gap") = 0.02,
            py::arg("show_values") = false, py::arg("title") = "",
            signature_doc("__init__(self, values, labels=None, cx=0.0, cy=0.0, width=1.4, height=0.8, max_value=None, "
                          "bar_color=None, axis_color=None, label_color=None, thickness=0.006, label_size=0.045, "
                          "bar_gap=0.02, show_values=False, title=\"\")",
                          "Non-negative values as bars in a width x height box centred on (cx, cy); labels default "
                          "to the bar indices, max_value to max(1, largest value), kept up to date as bars change.")
                .c_str());
    cls.def(
        "add_bar",
        [](PyBarChart& self, py::handle value, py::handle label) {
            const float v = to_f32(value, "value");
            std::optional<std::string> text;
            if (!label.is_none()) text = to_text(label, "label");
            unwrap(add_bar(self.value, v, std::move(text)));
        },
        py::arg("value"), py::arg("label") = py::none(),
        signature_doc("add_bar(self, value, label=None)",
                      "Appends a bar (labelled with its index by default); the bar stays even when the gaps then "
                      "leave no room.")
            .c_str());
    cls.def(
        "set_value",
        [](PyBarChart& self, py::handle index, py::handle value) {
            const std::uint64_t i = to_u64(index, "index");
            const float v = to_f32(value, "value");
            unwrap(set_bar_value(self.value, i, v));
        },
        py::arg("index"), py::arg("value"),
        signature_doc("set_value(self, index, value)", "Replaces the value of bar index.").c_str());
    cls.def(
        "change_title", [](PyBarChart& self, py::handle title) { self.value.title = to_text(title, "title"); },
        py::arg("title"), signature_doc("change_title(self, title)", "An empty title removes the title.").c_str());
    def_pieces(cls, bar_chart_pieces, "New primitives: the axes, the title, then each bar, its label and its value.");
}

void bind_line_chart(py::module_& m) {
    auto cls = composite_class<PyLineChart>(m, "LineChart", "Points joined by lines over two axes, with points added later.");
    cls.def(py::init([](py::handle points, py::handle cx, py::handle cy, py::handle width, py::handle height,
                        py::handle x_min, py::handle x_max, py::handle y_min, py::handle y_max, py::handle line_color,
                        py::handle axis_color, py::handle dot_color, py::handle thickness, py::handle dot_radius,
                        py::handle title) {
                const Color line = to_color_or(line_color, "line_color", kLineColor);
                LineChartSpec chart{to_points(points, "points"),
                                    to_text(title, "title"),
                                    line,
                                    to_color_or_white(axis_color, "axis_color"),
                                    to_color_or(dot_color, "dot_color", line),
                                    to_f32(cx, "cx"),
                                    to_f32(cy, "cy"),
                                    to_f32(width, "width"),
                                    to_f32(height, "height"),
                                    0.0f,
                                    0.0f,
                                    0.0f,
                                    0.0f,
                                    to_f32(thickness, "thickness"),
                                    to_f32(dot_radius, "dot_radius"),
                                    false};
                const LineChartBounds bounds{to_optional_f32(x_min, "x_min"), to_optional_f32(x_max, "x_max"),
                                             to_optional_f32(y_min, "y_min"), to_optional_f32(y_max, "y_max")};
                return PyLineChart{unwrap(make_line_chart(std::move(chart), bounds))};
            }),
            py::arg("points"), py::arg("cx") = 0.0, py::arg("cy") = 0.0, py::arg("width") = 1.4, py::arg("height") = 0.8,
            py::arg("x_min") = py::none(), py::arg("x_max") = py::none(), py::arg("y_min") = py::none(),
            py::arg("y_max") = py::none(), py::arg("line_color") = py::none(), py::arg("axis_color") = py::none(),
            py::arg("dot_color") = py::none(), py::arg("thickness") = 0.006, py::arg("dot_radius") = 0.018,
            py::arg("title") = "",
            signature_doc("__init__(self, points, cx=0.0, cy=0.0, width=1.4, height=0.8, x_min=None, x_max=None, "
                          "y_min=None, y_max=None, line_color=None, axis_color=None, dot_color=None, thickness=0.006, "
                          "dot_radius=0.018, title=\"\")",
                          "(x, y) points in a width x height box centred on (cx, cy); bounds left None follow the "
                          "data (y always spans 0 to 1 at least).")
                .c_str());
    cls.def(
        "add_data_point",
        [](PyLineChart& self, py::handle point, py::handle autoscale) {
            const Point p = to_point(point, "point");
            unwrap(add_data_point(self.value, p, to_bool(autoscale, "autoscale")));
        },
        py::arg("point"), py::arg("autoscale") = true,
        signature_doc("add_data_point(self, point, autoscale=True)",
                      "Appends an (x, y) point; bounds follow all points when autoscale is set or some bound was "
                      "left None.")
            .c_str());
    cls.def(
        "change_title", [](PyLineChart& self, py::handle title) { self.value.title = to_text(title, "title"); },
        py::arg("title"), signature_doc("change_title(self, title)", "An empty title removes the title.").c_str());
    def_pieces(cls, line_chart_pieces, "New primitives: the axes, the title, the segments, then a dot per point.");
}

void bind_state_slider(py::module_& m) {
    py::class_<PyStateSlider> cls(m, "StateSlider", py::dynamic_attr(),
                                  "A horizontal slider showing a value, set or followed from a value source.");
    cls.def(py::init([](py::handle value, py::handle min_value, py::handle max_value, py::handle cx, py::handle cy,
                        py::handle width, py::handle height, py::handle label, py::handle track_color,
                        py::handle fill_color, py::handle handle_color, py::handle label_color,
                        py::handle label_size) {
                PyStateSlider slider{StateSliderSpec{to_text(label, "label"),
                                                     0.0f,
                                                     to_f32(min_value, "min_value"),
                                                     to_f32(max_value, "max_value"),
                                                     to_f32(cx, "cx"),
                                                     to_f32(cy, "cy"),
                                                     to_f32(width, "width"),
                                                     to_f32(height, "height"),
                                                     to_f32(label_size, "label_size"),
                                                     to_color_or(track_color, "track_color", kTrackColor),
                                                     to_color_or(fill_color, "fill_color", kFillColor),
                                                     to_color_or_white(handle_color, "handle_color"),
                                                     to_color_or_white(label_color, "label_color")},
                                     py::object()};
                unwrap(check_state_slider(slider.value));
                take_slider_value(slider, value);
                unwrap(check_slider_value(slider.value.value));
                return slider;
            }),
            py::arg("value"), py::arg("min_value") = 0.0, py::arg("max_value") = 1.0, py::arg("cx") = 0.0,
            py::arg("cy") = 0.0, py::arg("width") = 1.0, py::arg("height") = 0.07, py::arg("label") = "",
            py::arg("track_color") = py::none(), py::arg("fill_color") = py::none(),
            py::arg("handle_color") = py::none(), py::arg("label_color") = py::none(), py::arg("label_size") = 0.05,
            signature_doc("__init__(self, value, min_value=0.0, max_value=1.0, cx=0.0, cy=0.0, width=1.0, height=0.07, "
                          "label=\"\", track_color=None, fill_color=None, handle_color=None, label_color=None, "
                          "label_size=0.05)",
                          "value is a number, or an object with get_value() (such as a ValueTracker) that the slider "
                          "follows until set_value.")
                .c_str());
    cls.def(
        "get_value", [](const PyStateSlider& self) { return current_value(self); },
        signature_doc("get_value(self)", "The value source's current value, else the stored value.").c_str());
    cls.def(
        "set_value",
        [](PyStateSlider& self, py::handle number) {
            const float value = to_f32(number, "value");
            unwrap(check_slider_value(value));
            self.value.value = value;
            self.source = py::object();
        },
        py::arg("value"),
        signature_doc("set_value(self, value)", "Stores the value; the slider stops following its value source.").c_str());
    cls.def(
        "pieces",
        [](const PyStateSlider& self) { return piece_list(state_slider_pieces(self.value, current_value(self))); },
        signature_doc("pieces(self)", "New primitives: track, fill, handle, then the label with the value.").c_str());
}

}  // namespace korvel::py_bind
