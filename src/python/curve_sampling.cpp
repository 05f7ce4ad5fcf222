/*
 * Samples a Python callable at plot.samples parameter values to build a list of world points. Each
 * result must be a 2-tuple of finite numbers; it is mapped through to_world and, when
 * world_context is given, checked finite again. Errors carry the who text.
 */
#include "python/curve_sampling.hpp"

#include <string>

#include "engine/checks.hpp"
#include "python/convert.hpp"
#include "python/point_argument.hpp"

namespace korvel::py_bind {

std::vector<Point> sample_curve(py::handle f, const PlotParams& plot, std::string_view who,
                                const std::function<Point(Point)>& to_world, const char* world_context) {
    const std::string name(who);
    std::vector<Point> points;
    points.reserve(plot.samples);
    for (std::uint32_t i = 0; i < plot.samples; ++i) {
        // Exceptions raised by the callable propagate unchanged and end the sampling.
        py::object result = f(plot_time(plot, i));
        if (!PyTuple_Check(result.ptr()) || PyTuple_GET_SIZE(result.ptr()) != 2) {
            raise(Error{ErrorKind::Type, name + ": callable must return (x, y) tuple"});
        }
        const Point p{to_f32(PyTuple_GET_ITEM(result.ptr(), 0), "x"), to_f32(PyTuple_GET_ITEM(result.ptr(), 1), "y")};
        unwrap(check_finite(p.x, name + " callable x"));
        unwrap(check_finite(p.y, name + " callable y"));
        const Point world = to_world(p);
        // A null world_context skips the finiteness check after mapping.
        if (world_context) unwrap(check_point_finite(world, world_context));
        points.push_back(world);
    }
    return points;
}

}  // namespace korvel::py_bind
