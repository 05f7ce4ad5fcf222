/*
 * Turns an anchor point into a box centre. A corner origin shifts the centre half the box in each
 * direction away from that corner. The centre origin uses align instead, shifting only
 * horizontally.
 */
#include "typeset/placement.hpp"

namespace korvel {

Point anchored_centre(Anchor origin, Align align, float cx, float cy, float width, float height) {
    const float half_w = width / 2.0f;
    const float half_h = height / 2.0f;
    switch (origin) {
        // Example: TopLeft at (0, 0) with a 4 x 2 box gives the centre (2, -1).
        case Anchor::TopLeft: return {cx + half_w, cy - half_h};
        case Anchor::TopRight: return {cx - half_w, cy - half_h};
        case Anchor::BottomLeft: return {cx + half_w, cy + half_h};
        case Anchor::BottomRight: return {cx - half_w, cy + half_h};
        case Anchor::Center: break;
    }
    // Only reached with the centre origin. Left alignment puts the anchor on the box's left edge:
    // with width 4 at (0, 0) the centre is (2, 0).
    switch (align) {
        case Align::Left: return {cx + half_w, cy};
        case Align::Right: return {cx - half_w, cy};
        case Align::Center: break;
    }
    return {cx, cy};
}

}  // namespace korvel
