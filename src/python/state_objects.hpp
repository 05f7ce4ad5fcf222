#pragma once
#include <pybind11/pybind11.h>

#include "engine/dynamic_circle.hpp"
#include "engine/state_expr.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

struct PyStateExpr {
    StateExpr expr;
};

// Holds the latest value of a named state; the scene writes it whenever state is synchronised.
struct PyStateValue {
    float value;
};

struct PyDynamicCircle {
    DynamicCircle definition;
};

void bind_state_expr(py::module_& m);
void bind_state_value(py::module_& m);
void bind_dynamic_circle(py::module_& m);

// A StateExpr, or a number as a constant; TypeError "expected a StateExpr or float-compatible value".
StateExpr to_state_expr(py::handle value);

}  // namespace korvel::py_bind
