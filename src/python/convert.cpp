/*
 * Converts Python objects into engine values through the CPython API. Each converter checks the
 * object's type first and reports a mismatch through wrong_type, naming the argument and the
 * actual type. The integer converters go through as_int and then range-check, raising
 * OverflowError. raise maps an engine ErrorKind to the matching Python exception, and errors
 * raised by the object's own __index__ or __float__ propagate unchanged.
 */
#include "python/convert.hpp"

#include "python/objects.hpp"

namespace korvel::py_bind {

namespace {

// The pending exception is set first, so pybind11 rethrows it into Python unchanged when it
// catches error_already_set.
[[noreturn]] void raise_with(PyObject* kind, const std::string& message) {
    PyErr_SetString(kind, message.c_str());
    throw py::error_already_set();
}

std::string type_name(py::handle value) { return Py_TYPE(value.ptr())->tp_name; }

// The exact integer value of an int-like object, or a TypeError naming the argument.
py::int_ as_int(py::handle value, const char* arg) {
    // A float is neither an int nor has __index__, so 2.0 is rejected with a TypeError instead of
    // being truncated.
    if (!PyLong_Check(value.ptr()) && !PyIndex_Check(value.ptr())) wrong_type(arg, "an integer", value);
    PyObject* number = PyNumber_Index(value.ptr());
    // A null result means __index__ raised, and that exception is already pending.
    if (!number) throw py::error_already_set();
    // PyNumber_Index returns a new reference, so the int_ takes ownership of it.
    return py::reinterpret_steal<py::int_>(number);
}

[[noreturn]] void out_of_range(const char* arg, const char* range) {
    raise_with(PyExc_OverflowError, std::string("argument '") + arg + "' is out of range for " + range);
}

}  // namespace

void raise(const Error& error) {
    switch (error.kind) {
        case ErrorKind::Value: raise_with(PyExc_ValueError, error.message);
        case ErrorKind::Type: raise_with(PyExc_TypeError, error.message);
        case ErrorKind::Overflow: raise_with(PyExc_OverflowError, error.message);
        case ErrorKind::OS: raise_with(PyExc_OSError, error.message);
        case ErrorKind::Runtime: raise_with(PyExc_RuntimeError, error.message);
    }
    // Reached only for a kind outside the listed enumerators, which still yields a RuntimeError.
    raise_with(PyExc_RuntimeError, error.message);
}

void wrong_type(const char* arg, const char* expected, py::handle value) {
    raise_with(PyExc_TypeError,
               std::string("argument '") + arg + "' must be " + expected + ", not '" + type_name(value) + "'");
}

bool is_float_compatible(py::handle value) {
    PyNumberMethods* number = Py_TYPE(value.ptr())->tp_as_number;
    // The slot test also admits objects that are neither float nor int but implement __float__ or
    // __index__.
    return PyFloat_Check(value.ptr()) || PyLong_Check(value.ptr()) || (number && (number->nb_float || number->nb_index));
}

float to_f32(py::handle value, const char* arg) {
    // An exact float skips the slot check and any __float__ call; subclasses of float take the
    // general path below.
    if (PyFloat_CheckExact(value.ptr())) return static_cast<float>(PyFloat_AS_DOUBLE(value.ptr()));
    if (!is_float_compatible(value)) wrong_type(arg, "a number", value);
    const double d = PyFloat_AsDouble(value.ptr());
    // -1.0 is a valid result, so only a pending error marks a failure.
    if (d == -1.0 && PyErr_Occurred()) throw py::error_already_set();
    // Values beyond the float range, such as 1e39, become infinite here rather than raising.
    return static_cast<float>(d);
}

std::uint32_t to_u32(py::handle value, const char* arg) {
    py::int_ number = as_int(value, arg);
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    // For example, 4294967296 and -1 both raise OverflowError; an int too large even for long long
    // sets overflow.
    if (overflow != 0 || v < 0 || v > 0xFFFFFFFFLL) out_of_range(arg, "an unsigned 32-bit integer");
    return static_cast<std::uint32_t>(v);
}

Result<std::int32_t> try_i32(py::handle value, const char* arg) {
    // The type check is repeated here so that a wrong type is returned as an error value instead
    // of raising through as_int.
    if (!PyLong_Check(value.ptr()) && !PyIndex_Check(value.ptr())) {
        return type_error(std::string("argument '") + arg + "' must be an integer, not '" + type_name(value) + "'");
    }
    py::int_ number = as_int(value, arg);
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    // For example, 2147483648 yields an Overflow error value, not an exception.
    if (overflow != 0 || v < INT32_MIN || v > INT32_MAX) {
        return fail(ErrorKind::Overflow, std::string("argument '") + arg + "' is out of range for a signed 32-bit integer");
    }
    return static_cast<std::int32_t>(v);
}

std::int32_t to_i32(py::handle value, const char* arg) { return unwrap(try_i32(value, arg)); }

std::int64_t to_i64(py::handle value, const char* arg) {
    py::int_ number = as_int(value, arg);
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    if (overflow != 0) out_of_range(arg, "a signed 64-bit integer");
    return v;
}

std::uint64_t to_u64(py::handle value, const char* arg) {
    py::int_ number = as_int(value, arg);
    // For a negative or too large int the call returns all ones with an error set; that error is
    // cleared and replaced by one naming the argument.
    const unsigned long long v = PyLong_AsUnsignedLongLong(number.ptr());
    if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
        PyErr_Clear();
        out_of_range(arg, "an unsigned 64-bit integer");
    }
    return v;
}

std::string to_text(py::handle value, const char* arg) {
    if (!PyUnicode_Check(value.ptr())) wrong_type(arg, "str", value);
    Py_ssize_t size = 0;
    // Fails, for example, for a str holding lone surrogates, which cannot be encoded as UTF-8; the
    // explicit size keeps embedded NUL characters.
    const char* data = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
    if (!data) throw py::error_already_set();
    return std::string(data, static_cast<std::size_t>(size));
}

bool to_bool(py::handle value, const char* arg) {
    // Only True and False pass; 0 and 1 are rejected.
    if (!PyBool_Check(value.ptr())) wrong_type(arg, "bool", value);
    // True is a singleton, so comparing pointers is enough.
    return value.ptr() == Py_True;
}

Color to_color(py::handle value, const char* arg) {
    if (!py::isinstance<PyColor>(value)) wrong_type(arg, "Color", value);
    return value.cast<const PyColor&>().value;
}

Color to_color_or_white(py::handle value, const char* arg) { return to_color_or(value, arg, kWhite); }

Color to_color_or(py::handle value, const char* arg, const Color& fallback) {
    return value.is_none() ? fallback : to_color(value, arg);
}

Point to_point(py::handle value, const char* arg) {
    // Lists and tuples of any other length are rejected; a bad coordinate's error names the same
    // argument.
    if (!PyTuple_Check(value.ptr()) || PyTuple_GET_SIZE(value.ptr()) != 2) wrong_type(arg, "a tuple (x, y)", value);
    return {to_f32(PyTuple_GET_ITEM(value.ptr(), 0), arg), to_f32(PyTuple_GET_ITEM(value.ptr(), 1), arg)};
}

std::vector<Point> to_points(py::handle value, const char* arg) {
    // Only lists and tuples are accepted, so other iterables are rejected before any item is read.
    if (!PyList_Check(value.ptr()) && !PyTuple_Check(value.ptr())) wrong_type(arg, "a list or tuple of (x, y) tuples", value);
    py::sequence items = py::reinterpret_borrow<py::sequence>(value);
    std::vector<Point> points;
    points.reserve(items.size());
    for (py::handle item : items) {
        // A bad item's error reports that item's type, not the container's.
        if (!PyTuple_Check(item.ptr()) || PyTuple_GET_SIZE(item.ptr()) != 2) {
            wrong_type(arg, "a list or tuple of (x, y) tuples", item);
        }
        points.push_back({to_f32(PyTuple_GET_ITEM(item.ptr(), 0), arg), to_f32(PyTuple_GET_ITEM(item.ptr(), 1), arg)});
    }
    return points;
}

}  // namespace korvel::py_bind
