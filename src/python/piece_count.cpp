#include "python/piece_count.hpp"

#include <unordered_map>

namespace korvel::py_bind {

namespace {

// Filled while the module initialises, read on the interpreter's thread.
std::unordered_map<PyTypeObject*, PieceCounter>& counters() {
    static std::unordered_map<PyTypeObject*, PieceCounter> by_type;
    return by_type;
}

}  // namespace

void register_piece_count(py::handle type, PieceCounter count) {
    counters()[reinterpret_cast<PyTypeObject*>(type.ptr())] = count;
}

std::optional<double> known_piece_count(py::handle object) {
    const auto found = counters().find(Py_TYPE(object.ptr()));
    if (found == counters().end()) return std::nullopt;
    return found->second(object);
}

}  // namespace korvel::py_bind
