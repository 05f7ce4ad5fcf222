/*
 * Binds BarChart, LineChart and StateSlider. Each wrapper has a static from_arguments that builds
 * its params record from the parsed arguments and a trailing Python object. Chart methods change
 * the record in place through the shape functions, and pieces are built from whatever the record
 * holds when asked. A slider may instead hold a source object whose get_value is read again at
 * every get_value and pieces call, until set_value replaces it with a number.
 */
#include "python/charts.hpp"

#include "python/composite_shape.hpp"
#include "python/declared_class.hpp"
#include "shapes/chart_bar.hpp"
#include "shapes/chart_line.hpp"
#include "shapes/chart_slider.hpp"

namespace korvel::py_bind {

namespace {

// A chart is made from its arguments by its own checks.
struct PyBarChart {
    BarChartParams value;

    // The trailing object is discarded; make_bar_chart checks the arguments, and unwrap turns a
    // failed check into the Python error.
    static PyBarChart from_arguments(BarChartArguments&& a, py::object&&) { return {unwrap(make_bar_chart(std::move(a)))}; }
};

struct PyLineChart {
    LineChartParams value;

    static PyLineChart from_arguments(LineChartArguments&& a, py::object&&) {
        return {unwrap(make_line_chart(std::move(a)))};
    }
};

// Declared ahead because from_arguments calls take_slider_value, whose body needs the complete
// struct.
struct PyStateSlider;
void take_slider_value(PyStateSlider& slider, py::handle value);

// A slider holds its value source (an object with get_value()) by reference until set_value;
// the value argument is read once the other fields are checked.
struct PyStateSlider {
    StateSliderParams value;
    // An empty object means the stored number is used. take_slider_value sets it, and set_value
    // clears it.
    py::object source;

    static PyStateSlider from_arguments(StateSliderParams&& params, py::object&& value) {
        PyStateSlider slider{std::move(params), py::object()};
        take_slider_value(slider, value);
        // The check applies to the stored value whichever path set it: a plain number, or the
        // source's first result.
        unwrap(check_slider_value(slider.value.value));
        return slider;
    }
};

// The slider's value argument: a number is stored; otherwise an object with a callable
// get_value() becomes the source, and its first result the stored value.
void take_slider_value(PyStateSlider& slider, py::handle value) {
    // Numbers are tested first, so a float-compatible object that also has get_value is stored as
    // a number and never polled.
    if (is_float_compatible(value)) {
        slider.value.value = to_f32(value, "value");
        return;
    }
    py::object get_value = py::getattr(value, "get_value", py::none());
    if (get_value.is_none() || !PyCallable_Check(get_value.ptr())) {
        throw py::type_error("StateSlider.value must be a float or an object with get_value()");
    }
    // The first result is stored, and the source is set only after it converts, so a failing
    // get_value leaves no source behind.
    slider.value.value = to_f32(get_value(), "value");
    // reinterpret_borrow takes a new reference, so the slider keeps the source alive.
    slider.source = py::reinterpret_borrow<py::object>(value);
}

// The value now: the source's, read anew at every call, or the stored one.
float current_value(const PyStateSlider& slider) {
    // With no source, the stored number is returned without a recheck, since it was checked when
    // stored.
    if (!slider.source) return slider.value.value;
    // get_value is called anew and checked each time, and the stored number is left as it was. A
    // source that returns 0.2 and later 0.7 yields 0.7 on the later call.
    const float value = to_f32(slider.source.attr("get_value")(), "value");
    unwrap(check_slider_value(value));
    return value;
}

}  // namespace

void bind_bar_chart(py::module_& m) {
    static constexpr auto& decl = kBarChart;
    auto cls = declared_class<decl, PyBarChart>(m);
    cls.def(
        "add_bar",
        [](PyBarChart& self, py::handle value, py::handle label) {
            const float v = to_f32(value, "value");
            std::optional<std::string> text;
            // A None label leaves the bar without text.
            if (!label.is_none()) text = to_text(label, "label");
            unwrap(add_bar(self.value, v, std::move(text)));
        },
        py::arg("value"), py::arg("label") = py::none(),
        signature_doc("add_bar(self, value, label=None)", decl.member_doc("add_bar"))
            .c_str());
    cls.def(
        "set_value",
        [](PyBarChart& self, py::handle index, py::handle value) {
            const std::uint64_t i = to_u64(index, "index");
            const float v = to_f32(value, "value");
            unwrap(set_bar_value(self.value, i, v));
        },
        py::arg("index"), py::arg("value"),
        signature_doc("set_value(self, index, value)", decl.member_doc("set_value")).c_str());
    // Titles are assigned directly, with no check beyond conversion to text.
    cls.def(
        "change_title", [](PyBarChart& self, py::handle title) { self.value.title = to_text(title, "title"); },
        py::arg("title"), signature_doc("change_title(self, title)", decl.member_doc("change_title")).c_str());
    def_declared_pieces<decl>(cls, &bar_chart_pieces);
}

void bind_line_chart(py::module_& m) {
    static constexpr auto& decl = kLineChart;
    auto cls = declared_class<decl, PyLineChart>(m);
    cls.def(
        "add_data_point",
        [](PyLineChart& self, py::handle point, py::handle autoscale) {
            const Point p = to_point(point, "point");
            unwrap(add_data_point(self.value, p, to_bool(autoscale, "autoscale")));
        },
        py::arg("point"), py::arg("autoscale") = true,
        signature_doc("add_data_point(self, point, autoscale=True)", decl.member_doc("add_data_point"))
            .c_str());
    cls.def(
        "change_title", [](PyLineChart& self, py::handle title) { self.value.title = to_text(title, "title"); },
        py::arg("title"), signature_doc("change_title(self, title)", decl.member_doc("change_title")).c_str());
    def_declared_pieces<decl>(cls, &line_chart_pieces);
}

void bind_state_slider(py::module_& m) {
    static constexpr auto& decl = kStateSlider;
    auto cls = declared_class<decl, PyStateSlider>(m);
    cls.def(
        "get_value", [](const PyStateSlider& self) { return current_value(self); },
        signature_doc("get_value(self)", decl.member_doc("get_value")).c_str());
    cls.def(
        "set_value",
        [](PyStateSlider& self, py::handle number) {
            const float value = to_f32(number, "value");
            unwrap(check_slider_value(value));
            self.value.value = value;
            // Dropping the source makes later reads return this number instead of polling the
            // object.
            self.source = py::object();
        },
        py::arg("value"),
        signature_doc("set_value(self, value)", decl.member_doc("set_value")).c_str());
    cls.def(
        "pieces",
        [](const PyStateSlider& self) { return piece_list(state_slider_pieces(self.value, current_value(self))); },
        signature_doc("pieces(self)", decl.member_doc("pieces")).c_str());
}

}  // namespace korvel::py_bind
