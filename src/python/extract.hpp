#pragma once
// Shape extraction: one Python primitive (or (primitive, layer) tuple) becomes one ShapeRecord.
#include <pybind11/pybind11.h>

#include <cstdint>

#include "engine/error.hpp"
#include "engine/shape_record.hpp"
#include "python/text_fields.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// A field validation failure is a ValueError; an object that is no primitive a TypeError.
// Exceptions raised by Python code the conversion runs propagate as exceptions. With a
// deferral, a Tex that needs the TeX tools is handed over to its batch (see tex_primitive).
Result<ShapeRecord> extract_shape(py::handle obj, TexDeferral* deferral = nullptr);

// Overwrites the shape id of a primitive object in place; false when obj is no primitive.
bool set_shape_id(py::handle obj, std::uint64_t id);

inline bool is_layered_pair(py::handle obj) {
    return PyTuple_Check(obj.ptr()) && PyTuple_GET_SIZE(obj.ptr()) == 2;
}

}  // namespace korvel::py_bind
