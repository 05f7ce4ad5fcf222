#pragma once
// Where a typeset outline goes: the anchor point, the height and which point of the
// outline's box sits on the anchor.
#include <cstdint>

#include "engine/shape_record.hpp"

namespace korvel {

// Horizontal anchoring, used only with the centre origin.
enum class Align : std::uint8_t { Left = 0, Center = 1, Right = 2 };

struct SvgPlacement {
    float cx = 0.0f;
    float cy = 0.0f;
    float size = 1.0f;       // world height the viewBox height maps to
    float font_size = 1.0f;  // multiplier of size
    Anchor origin = Anchor::Center;
    Align align = Align::Center;
};

// The centre of a box of the given width and height placed so that the point chosen by
// origin (and align, with the centre origin) lies at (cx, cy).
Point anchored_centre(Anchor origin, Align align, float cx, float cy, float width, float height);

}  // namespace korvel
