#include "python/numbers.hpp"

#include "python/composite_shape.hpp"
#include "python/properties.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel::py_bind {

namespace {

using PyDecimalNumber = PyComposite<DecimalNumberSpec, 0>;
using PyInteger = PyComposite<IntegerSpec, 0>;
using PyFraction = PyComposite<FractionSpec, 0>;
using PyMatrix = PyComposite<MatrixSpec, 0>;

constexpr const char* kPiecesDoc = "New primitives showing the current values, checked again first.";

// The anchor and size attributes every number display has.
template <class Fields>
void anchor_properties(py::class_<PyComposite<Fields, 0>>& cls) {
    float_property(cls, "cx", &Fields::cx);
    float_property(cls, "cy", &Fields::cy);
    float_property(cls, "size", &Fields::size);
    color_property(cls);
}

std::vector<std::vector<std::string>> to_text_rows(py::handle value, const char* arg) {
    if (!PyList_Check(value.ptr()) && !PyTuple_Check(value.ptr())) wrong_type(arg, "a list of lists of str", value);
    std::vector<std::vector<std::string>> rows;
    for (py::handle row : py::reinterpret_borrow<py::sequence>(value)) {
        if (!PyList_Check(row.ptr()) && !PyTuple_Check(row.ptr())) wrong_type(arg, "a list of lists of str", row);
        std::vector<std::string>& texts = rows.emplace_back();
        for (py::handle entry : py::reinterpret_borrow<py::sequence>(row)) texts.push_back(to_text(entry, arg));
    }
    return rows;
}

}  // namespace

void bind_decimal_number(py::module_& m) {
    auto cls = composite_class<PyComposite<DecimalNumberSpec, 0>>(m, "DecimalNumber",
                                    "A number shown with a fixed count of decimals.");
    cls.def(py::init([](py::handle value, py::handle cx, py::handle cy, py::handle size, py::handle color,
                        py::handle num_decimals) {
                DecimalNumberSpec d{to_f32(value, "value"), to_f32(cx, "cx"),          to_f32(cy, "cy"),
                                    to_f32(size, "size"),   to_color(color, "color"), to_u32(num_decimals, "num_decimals")};
                unwrap(check_decimal_number(d));
                return PyDecimalNumber{d};
            }),
            py::arg("value"), py::arg("cx"), py::arg("cy"), py::arg("size"), py::arg("color"),
            py::arg("num_decimals") = 2,
            signature_doc("__init__(self, value, cx, cy, size, color, num_decimals=2)",
                          "The value rounded to num_decimals digits (ties to even), centred on (cx, cy).")
                .c_str());
    float_property(cls, "value", &DecimalNumberSpec::value);
    anchor_properties(cls);
    u32_property(cls, "num_decimals", &DecimalNumberSpec::num_decimals);
    def_pieces(cls, decimal_number_pieces, kPiecesDoc);
}

void bind_integer(py::module_& m) {
    auto cls = composite_class<PyComposite<IntegerSpec, 0>>(m, "Integer", "A whole number in plain decimal.");
    cls.def(py::init([](py::handle value, py::handle cx, py::handle cy, py::handle size, py::handle color) {
                IntegerSpec i{to_i64(value, "value"), to_f32(cx, "cx"), to_f32(cy, "cy"), to_f32(size, "size"),
                              to_color(color, "color")};
                unwrap(check_integer(i));
                return PyInteger{i};
            }),
            py::arg("value"), py::arg("cx"), py::arg("cy"), py::arg("size"), py::arg("color"),
            signature_doc("__init__(self, value, cx, cy, size, color)",
                          "A signed 64-bit integer centred on (cx, cy).")
                .c_str());
    i64_property(cls, "value", &IntegerSpec::value);
    anchor_properties(cls);
    def_pieces(cls, integer_pieces, kPiecesDoc);
}

void bind_fraction(py::module_& m) {
    auto cls = composite_class<PyComposite<FractionSpec, 0>>(m, "Fraction", "A numerator over a bar over a denominator.");
    cls.def(py::init([](py::handle numerator, py::handle denominator, py::handle cx, py::handle cy, py::handle size,
                        py::handle color, py::handle thickness) {
                FractionSpec f{to_i64(numerator, "numerator"), to_i64(denominator, "denominator"),
                               to_f32(cx, "cx"),
                               to_f32(cy, "cy"),
                               to_f32(size, "size"),
                               to_color(color, "color"),
                               to_f32(thickness, "thickness")};
                unwrap(check_fraction(f));
                return PyFraction{f};
            }),
            py::arg("numerator"), py::arg("denominator"), py::arg("cx"), py::arg("cy"), py::arg("size"),
            py::arg("color"), py::arg("thickness") = 0.008,
            signature_doc("__init__(self, numerator, denominator, cx, cy, size, color, thickness=0.008)",
                          "Two signed 64-bit integers stacked around a bar centred on (cx, cy).")
                .c_str());
    i64_property(cls, "numerator", &FractionSpec::numerator);
    i64_property(cls, "denominator", &FractionSpec::denominator);
    anchor_properties(cls);
    float_property(cls, "thickness", &FractionSpec::thickness);
    def_pieces(cls, fraction_pieces, kPiecesDoc);
}

void bind_matrix(py::module_& m) {
    auto cls = composite_class<PyComposite<MatrixSpec, 0>>(m, "Matrix", "A table of text entries between square brackets.");
    cls.def(py::init([](py::handle rows, py::handle cols, py::handle entries, py::handle cx, py::handle cy,
                        py::handle cell_w, py::handle cell_h, py::handle text_size, py::handle color,
                        py::handle bracket_color, py::handle bracket_thickness, py::handle bracket_pad,
                        py::handle bracket_lip) {
                MatrixSpec s{to_u32(rows, "rows"),
                             to_u32(cols, "cols"),
                             to_text_rows(entries, "entries"),
                             to_f32(cx, "cx"),
                             to_f32(cy, "cy"),
                             to_f32(cell_w, "cell_w"),
                             to_f32(cell_h, "cell_h"),
                             to_f32(text_size, "text_size"),
                             to_color_or_white(color, "color"),
                             kWhite,
                             to_f32(bracket_thickness, "bracket_thickness"),
                             to_f32(bracket_pad, "bracket_pad"),
                             to_f32(bracket_lip, "bracket_lip")};
                s.bracket_color = bracket_color.is_none() ? s.color : to_color(bracket_color, "bracket_color");
                unwrap(check_matrix(s));
                return PyMatrix{std::move(s)};
            }),
            py::arg("rows"), py::arg("cols"), py::arg("entries"), py::arg("cx") = 0.0, py::arg("cy") = 0.0,
            py::arg("cell_w") = 0.18, py::arg("cell_h") = 0.14, py::arg("text_size") = 0.07,
            py::arg("color") = py::none(), py::arg("bracket_color") = py::none(), py::arg("bracket_thickness") = 0.012,
            py::arg("bracket_pad") = 0.04, py::arg("bracket_lip") = 0.04,
            signature_doc("__init__(self, rows, cols, entries, cx=0.0, cy=0.0, cell_w=0.18, cell_h=0.14, "
                          "text_size=0.07, color=None, bracket_color=None, bracket_thickness=0.012, "
                          "bracket_pad=0.04, bracket_lip=0.04)",
                          "rows x cols text entries (a list of rows of str) centred on (cx, cy) in square "
                          "brackets; colours default to white and to the entries' colour.")
                .c_str());
    readonly(cls, "cx", &MatrixSpec::cx);
    readonly(cls, "cy", &MatrixSpec::cy);
    readonly(cls, "rows", &MatrixSpec::rows);
    readonly(cls, "cols", &MatrixSpec::cols);
    readonly(cls, "cell_w", &MatrixSpec::cell_w);
    readonly(cls, "cell_h", &MatrixSpec::cell_h);
    readonly(cls, "text_size", &MatrixSpec::text_size);
    readonly(cls, "color", &MatrixSpec::color);
    readonly(cls, "bracket_color", &MatrixSpec::bracket_color);
    readonly(cls, "bracket_thickness", &MatrixSpec::bracket_thickness);
    readonly(cls, "bracket_pad", &MatrixSpec::bracket_pad);
    readonly(cls, "bracket_lip", &MatrixSpec::bracket_lip);
    def_piece_count<matrix_piece_count>(cls);
    def_pieces(cls, matrix_pieces, "New Text entries row by row, then the six bracket lines.");
}

}  // namespace korvel::py_bind
