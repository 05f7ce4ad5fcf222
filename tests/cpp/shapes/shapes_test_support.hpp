/*
 * Holds helpers shared by the shapes tests: point and line comparisons with a 1e-6 tolerance,
 * typed access to pieces, and one static interrupt poller.
 */
#pragma once
#include <gtest/gtest.h>

#include <variant>

#include "os/interrupt.hpp"
#include "shapes/piece.hpp"

namespace korvel::shapes {

inline void expect_point(Point p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-6f);
    EXPECT_NEAR(p.y, y, 1e-6f);
}

inline void expect_line(const Piece& piece, float x1, float y1, float x2, float y2) {
    // std::get throws std::bad_variant_access if the piece is not a Line, failing the test.
    const auto& l = std::get<prim::Line>(piece);
    expect_point({l.x1, l.y1}, x1, y1);
    expect_point({l.x2, l.y2}, x2, y2);
}

// For builds that nothing interrupts.
inline InterruptPoller& never_interrupted() {
    // A function-local static, so every caller shares one poller.
    static InterruptPoller never{InterruptCheck{}};
    return never;
}

inline const std::vector<Point>& polygon_points(const Piece& piece) { return std::get<prim::Polygon>(piece).points; }

}  // namespace korvel::shapes
