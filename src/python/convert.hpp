#pragma once
// Argument conversion for the binding layer. Every failure raises the Python exception
// of its kind (TypeError for the wrong kind of object, OverflowError for integers out of
// range) and names the argument.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/error.hpp"
#include "engine/shape_record.hpp"

namespace korvel::py_bind {

namespace py = pybind11;

// Raises the Python exception that an engine error stands for.
[[noreturn]] void raise(const Error& error);

// Unwraps a result, raising its error.
template <class T>
T unwrap(Result<T>&& r) {
    if (!r) raise(r.error());
    return std::move(*r);
}
inline void unwrap(Status&& s) {
    if (!s) raise(s.error());
}

// The Python type of a bound class, looked up once.
template <class Object>
PyTypeObject* type_of() {
    static PyTypeObject* type = reinterpret_cast<PyTypeObject*>(py::type::of<Object>().ptr());
    return type;
}

// TypeError "argument '{arg}' must be {expected}, not '{type}'".
[[noreturn]] void wrong_type(const char* arg, const char* expected, py::handle value);

// The C++ value of an instance of a bound class, else wrong_type naming the class.
template <class T>
T& instance_of(py::handle value, const char* arg, const char* class_name) {
    if (!py::isinstance<T>(value)) wrong_type(arg, class_name, value);
    return value.cast<T&>();
}

// Whether to_f32 accepts the object: a float, an int, or anything with __float__/__index__.
bool is_float_compatible(py::handle value);
// A Python number (float, int, or anything with __float__/__index__) narrowed to 32 bits;
// values beyond the 32-bit range become infinite.
float to_f32(py::handle value, const char* arg);
std::uint32_t to_u32(py::handle value, const char* arg);
std::int32_t to_i32(py::handle value, const char* arg);
std::int64_t to_i64(py::handle value, const char* arg);
std::uint64_t to_u64(py::handle value, const char* arg);
// As to_i32, but a non-integer or an out-of-range value is returned as an error value
// (errors raised by the object's own __index__ still propagate as exceptions).
Result<std::int32_t> try_i32(py::handle value, const char* arg);
std::string to_text(py::handle value, const char* arg);
bool to_bool(py::handle value, const char* arg);  // a bool, nothing else
Color to_color(py::handle value, const char* arg);
// None means opaque white.
Color to_color_or_white(py::handle value, const char* arg);
// None means the fallback colour.
Color to_color_or(py::handle value, const char* arg, const Color& fallback);
// A tuple of exactly two numbers.
Point to_point(py::handle value, const char* arg);
// A list or tuple whose items are 2-tuples of numbers.
std::vector<Point> to_points(py::handle value, const char* arg);

}  // namespace korvel::py_bind
