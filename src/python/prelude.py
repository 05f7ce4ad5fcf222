# Runs once while the module initialises, with the module's namespace as globals.
# It gives the plain primitive classes a fluent set of layout methods that return new objects,
# and wraps the pieces() method of every composite class so that the i-th piece keeps the
# i-th stable shape id of its object across calls.
#
# Why the layout lives twice: the fluent methods here compute in Python floats (doubles) on the
# 32-bit values the properties return, and only the constructors round back to 32 bits, while
# VGroup's group methods (src/shapes/layout) compute every step in 32-bit floats. Both results
# are fixed to the last bit, and they differ there: one cannot be built on the other, so keep
# each to its own precision.

import math as _korvel_math


def _korvel_finite(value, name):
    value = float(value)
    if not _korvel_math.isfinite(value):
        raise ValueError(f"{name} must be finite")
    return value


def _korvel_positive(value, name):
    value = _korvel_finite(value, name)
    if value <= 0:
        raise ValueError(f"{name} must be > 0")
    return value


def _korvel_non_negative(value, name):
    value = _korvel_finite(value, name)
    if value < 0:
        raise ValueError(f"{name} must be >= 0")
    return value


def _korvel_color_with_opacity(color, opacity):
    opacity = _korvel_finite(opacity, "opacity")
    if opacity < 0 or opacity > 1:
        raise ValueError("opacity must be in [0, 1]")
    return Color(color.r, color.g, color.b, opacity)


def _korvel_direction(direction):
    if isinstance(direction, (tuple, list)):
        x, y = _korvel_point(direction)
        return (float((x > 0) - (x < 0)), float((y > 0) - (y < 0)))
    word = str(direction).strip().upper()
    for vector, words in (
        ((1.0, 0.0), ("RIGHT", "R")),
        ((-1.0, 0.0), ("LEFT", "L")),
        ((0.0, 1.0), ("UP", "U", "TOP")),
        ((0.0, -1.0), ("DOWN", "D", "BOTTOM")),
        ((1.0, 1.0), ("UR", "RU", "UP_RIGHT", "RIGHT_UP")),
        ((-1.0, 1.0), ("UL", "LU", "UP_LEFT", "LEFT_UP")),
        ((1.0, -1.0), ("DR", "RD", "DOWN_RIGHT", "RIGHT_DOWN")),
        ((-1.0, -1.0), ("DL", "LD", "DOWN_LEFT", "LEFT_DOWN")),
    ):
        if word in words:
            return vector
    raise ValueError(f"unknown direction {direction!r}")


def _korvel_text_bounds(cx, cy, size, content):
    glyphs = max(1, sum(1 for ch in str(content) if not ch.isspace()))
    half_w = min(max(size * 0.275 * glyphs, size * 0.25), size * 3.0)
    half_h = size * 0.5
    return (cx - half_w, cx + half_w, cy - half_h, cy + half_h)


def _korvel_merge(boxes):
    boxes = [b for b in boxes if b is not None]
    if not boxes:
        raise ValueError("object has no measurable primitive pieces")
    return (min(b[0] for b in boxes), max(b[1] for b in boxes), min(b[2] for b in boxes), max(b[3] for b in boxes))


def _korvel_bounds(obj):
    if isinstance(obj, Circle):
        return (obj.x - obj.radius, obj.x + obj.radius, obj.y - obj.radius, obj.y + obj.radius)
    if isinstance(obj, Rectangle):
        return (obj.cx - obj.width / 2, obj.cx + obj.width / 2, obj.cy - obj.height / 2, obj.cy + obj.height / 2)
    if isinstance(obj, Line):
        pad = obj.thickness / 2
        return (min(obj.x1, obj.x2) - pad, max(obj.x1, obj.x2) + pad, min(obj.y1, obj.y2) - pad, max(obj.y1, obj.y2) + pad)
    if isinstance(obj, Polygon):
        points = obj.points
        if len(points) < 3:
            raise ValueError("Polygon has no measurable area")
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        return (min(xs), max(xs), min(ys), max(ys))
    if isinstance(obj, Dot):
        return (obj.cx - obj.radius, obj.cx + obj.radius, obj.cy - obj.radius, obj.cy + obj.radius)
    if isinstance(obj, (Text, Tex, Svg)):
        return _korvel_text_bounds(obj.cx, obj.cy, obj.size, obj.content)
    if isinstance(obj, (tuple, list)):
        if len(obj) >= 2:
            try:
                x = _korvel_finite(obj[0], "point.x")
                y = _korvel_finite(obj[1], "point.y")
                return (x, x, y, y)
            except (TypeError, ValueError):
                pass
        return _korvel_merge([_korvel_bounds(item) for item in obj])
    pieces = getattr(obj, "pieces", None)
    if callable(pieces):
        return _korvel_merge([_korvel_bounds(item) for item in pieces()])
    raise TypeError("expected a korvel primitive, point tuple, iterable, or object with pieces()")


def _korvel_center_from_bounds(b):
    return ((b[0] + b[1]) * 0.5, (b[2] + b[3]) * 0.5)


def _korvel_point(value=None, y=None):
    if y is not None:
        return (_korvel_finite(value, "point.x"), _korvel_finite(y, "point.y"))
    if value is None:
        return (0.0, 0.0)
    if isinstance(value, (tuple, list)) and len(value) >= 2:
        return (_korvel_finite(value[0], "point.x"), _korvel_finite(value[1], "point.y"))
    return _korvel_center_from_bounds(_korvel_bounds(value))


def _korvel_rebuild(obj, color=None):
    if color is None:
        color = obj.color
    if isinstance(obj, Circle):
        return Circle(obj.x, obj.y, obj.radius, color)
    if isinstance(obj, Rectangle):
        return Rectangle(obj.cx, obj.cy, obj.width, obj.height, color)
    if isinstance(obj, Line):
        return Line(obj.x1, obj.y1, obj.x2, obj.y2, obj.thickness, color)
    if isinstance(obj, Polygon):
        return Polygon(list(obj.points), color)
    if isinstance(obj, Dot):
        return Dot(obj.cx, obj.cy, color=color, radius=obj.radius)
    if isinstance(obj, Text):
        return Text(obj.cx, obj.cy, obj.size, color, obj.content, obj.origin)
    if isinstance(obj, Tex):
        return Tex(obj.cx, obj.cy, obj.size, color, obj.content, obj.align, obj.font_size, obj.allow_stub, obj.origin)
    if isinstance(obj, Svg):
        return Svg(obj.cx, obj.cy, obj.size, color, obj.content, obj.align, obj.origin)
    raise TypeError(f"unsupported primitive type {type(obj).__name__}")


def _korvel_transform(obj, pos_fn, size_scale=1.0):
    color = obj.color
    if isinstance(obj, Circle):
        x, y = pos_fn(obj.x, obj.y)
        return Circle(x, y, obj.radius * size_scale, color)
    if isinstance(obj, Rectangle):
        x, y = pos_fn(obj.cx, obj.cy)
        return Rectangle(x, y, obj.width * size_scale, obj.height * size_scale, color)
    if isinstance(obj, Line):
        x1, y1 = pos_fn(obj.x1, obj.y1)
        x2, y2 = pos_fn(obj.x2, obj.y2)
        return Line(x1, y1, x2, y2, obj.thickness * size_scale, color)
    if isinstance(obj, Polygon):
        return Polygon([pos_fn(px, py) for px, py in obj.points], color)
    if isinstance(obj, Dot):
        x, y = pos_fn(obj.cx, obj.cy)
        return Dot(x, y, color=color, radius=obj.radius * size_scale)
    if isinstance(obj, Text):
        x, y = pos_fn(obj.cx, obj.cy)
        return Text(x, y, obj.size * size_scale, color, obj.content, obj.origin)
    if isinstance(obj, Tex):
        x, y = pos_fn(obj.cx, obj.cy)
        return Tex(x, y, obj.size * size_scale, color, obj.content, obj.align, obj.font_size, obj.allow_stub, obj.origin)
    if isinstance(obj, Svg):
        x, y = pos_fn(obj.cx, obj.cy)
        return Svg(x, y, obj.size * size_scale, color, obj.content, obj.align, obj.origin)
    raise TypeError(f"unsupported primitive type {type(obj).__name__}")


def _korvel_copy(self):
    """A new object equal to this one (with a new shape id)."""
    return _korvel_rebuild(self)


def _korvel_set_color(self, color):
    """A copy with another colour.

    color: the new Color; the object itself is unchanged.
    """
    return _korvel_rebuild(self, color)


def _korvel_set_opacity(self, opacity):
    """A copy whose colour has alpha `opacity`.

    opacity: a finite value in [0, 1]; red, green and blue are kept.
    """
    return _korvel_rebuild(self, _korvel_color_with_opacity(self.color, opacity))


def _korvel_get_center(self):
    """The centre (x, y) of the object's bounding box, in world units."""
    return _korvel_center_from_bounds(_korvel_bounds(self))


def _korvel_get_width(self):
    """The width of the object's bounding box, in world units."""
    b = _korvel_bounds(self)
    return b[1] - b[0]


def _korvel_get_height(self):
    """The height of the object's bounding box, in world units."""
    b = _korvel_bounds(self)
    return b[3] - b[2]


def _korvel_get_left(self):
    """The middle (x, y) of the bounding box's left side."""
    b = _korvel_bounds(self)
    return (b[0], (b[2] + b[3]) * 0.5)


def _korvel_get_right(self):
    """The middle (x, y) of the bounding box's right side."""
    b = _korvel_bounds(self)
    return (b[1], (b[2] + b[3]) * 0.5)


def _korvel_get_top(self):
    """The middle (x, y) of the bounding box's top side."""
    b = _korvel_bounds(self)
    return ((b[0] + b[1]) * 0.5, b[3])


def _korvel_get_bottom(self):
    """The middle (x, y) of the bounding box's bottom side."""
    b = _korvel_bounds(self)
    return ((b[0] + b[1]) * 0.5, b[2])


def _korvel_shift(self, dx=None, dy=None):
    """A copy moved by an offset.

    dx, dy: the offset in world units; or dx alone as an (x, y) tuple or an object whose centre is the
    offset; none at all moves nothing.
    """
    dx, dy = _korvel_point(dx, dy)
    return _korvel_transform(self, lambda x, y: (x + dx, y + dy))


def _korvel_move_to(self, target=None, y=None):
    """A copy whose bounding box is centred on a point.

    target, y: the point as two numbers, an (x, y) tuple, or an object whose centre is taken;
    default the origin.
    """
    tx, ty = _korvel_point(target, y)
    cx, cy = _korvel_center_from_bounds(_korvel_bounds(self))
    return _korvel_shift(self, tx - cx, ty - cy)


def _korvel_center(self):
    """A copy whose bounding box is centred on the origin."""
    return _korvel_move_to(self)


def _korvel_scale(self, factor, about=None):
    """A copy scaled about a point.

    factor: a finite value > 0 applied to positions (relative to `about`) and sizes.
    about: an (x, y) tuple or an object whose centre is taken; default the origin.
    """
    factor = _korvel_positive(factor, "scale.factor")
    ax, ay = _korvel_point(about)
    return _korvel_transform(self, lambda x, y: (ax + (x - ax) * factor, ay + (y - ay) * factor), factor)


def _korvel_rotate_point(x, y, ax, ay, cos_a, sin_a):
    dx = x - ax
    dy = y - ay
    return (ax + dx * cos_a - dy * sin_a, ay + dx * sin_a + dy * cos_a)


def _korvel_rotate(self, angle, about=None):
    """A copy rotated counter-clockwise about a point; a Rectangle becomes a Polygon.

    angle: in radians.
    about: an (x, y) tuple or an object whose centre is taken; default the origin.
    Text keeps upright glyphs: only its anchor moves.
    """
    angle = _korvel_finite(angle, "rotate.angle")
    ax, ay = _korvel_point(about)
    cos_a = _korvel_math.cos(angle)
    sin_a = _korvel_math.sin(angle)
    if isinstance(self, Rectangle):
        hw = self.width / 2
        hh = self.height / 2
        corners = [(self.cx - hw, self.cy - hh), (self.cx + hw, self.cy - hh), (self.cx + hw, self.cy + hh),
                   (self.cx - hw, self.cy + hh)]
        return Polygon([_korvel_rotate_point(x, y, ax, ay, cos_a, sin_a) for x, y in corners], self.color)
    return _korvel_transform(self, lambda x, y: _korvel_rotate_point(x, y, ax, ay, cos_a, sin_a))


def _korvel_to_edge(self, direction="RIGHT", buff=0.05, frame_width=2.0, frame_height=2.0):
    """A copy pushed against an edge of a frame centred on the origin.

    direction: a direction word ("RIGHT", "LEFT", "UP", "DOWN", "UR", "UL", "DR", "DL" and their
    spellings) or an (x, y) vector whose signs are used (default "RIGHT"); a zero component leaves
    that axis alone.
    buff: the gap to the edge, a finite value >= 0 in world units (default 0.05).
    frame_width, frame_height: the frame's size, in world units (default 2.0 each).
    """
    buff = _korvel_non_negative(buff, "to_edge.buff")
    frame_width = _korvel_positive(frame_width, "to_edge.frame_width")
    frame_height = _korvel_positive(frame_height, "to_edge.frame_height")
    b = _korvel_bounds(self)
    dx, dy = _korvel_direction(direction)
    shift_x = 0.0
    if dx > 0:
        shift_x = frame_width / 2 - buff - b[1]
    elif dx < 0:
        shift_x = -frame_width / 2 + buff - b[0]
    shift_y = 0.0
    if dy > 0:
        shift_y = frame_height / 2 - buff - b[3]
    elif dy < 0:
        shift_y = -frame_height / 2 + buff - b[2]
    return _korvel_shift(self, shift_x, shift_y)


def _korvel_to_corner(self, direction="UR", buff=0.05, frame_width=2.0, frame_height=2.0):
    """A copy pushed into a corner of a frame centred on the origin: to_edge with a diagonal.

    direction: the corner, "UR", "UL", "DR" or "DL" (default "UR").
    buff, frame_width, frame_height: as for to_edge.
    """
    return _korvel_to_edge(self, direction, buff, frame_width, frame_height)


def _korvel_next_to(self, target, direction="RIGHT", buff=0.05):
    """A copy placed beside a target, centred on it across the direction.

    target: a shape, an (x, y) point, a list of them or an object with pieces().
    direction: a direction word ("RIGHT", "LEFT", "UP", "DOWN", "UR", "UL", "DR", "DL" and their
    spellings) or an (x, y) vector whose signs are used (default "RIGHT").
    buff: the gap between the two boxes, a finite value >= 0 in world units (default 0.05).
    """
    buff = _korvel_non_negative(buff, "next_to.buff")
    own = _korvel_bounds(self)
    other = _korvel_bounds(target)
    dx, dy = _korvel_direction(direction)
    if dx > 0:
        shift_x = other[1] + buff - own[0]
    elif dx < 0:
        shift_x = other[0] - buff - own[1]
    else:
        shift_x = (other[0] + other[1]) * 0.5 - (own[0] + own[1]) * 0.5
    if dy > 0:
        shift_y = other[3] + buff - own[2]
    elif dy < 0:
        shift_y = other[2] - buff - own[3]
    else:
        shift_y = (other[2] + other[3]) * 0.5 - (own[2] + own[3]) * 0.5
    return _korvel_shift(self, shift_x, shift_y)


def _korvel_align_to(self, target, direction="LEFT"):
    """A copy moved so that one or two of its edges line up with a target's.

    target: a shape, an (x, y) point, a list of them or an object with pieces().
    direction: the edges to match, as for next_to (default "LEFT"); no gap is left.
    """
    own = _korvel_bounds(self)
    other = _korvel_bounds(target)
    dx, dy = _korvel_direction(direction)
    shift_x = 0.0
    if dx > 0:
        shift_x = other[1] - own[1]
    elif dx < 0:
        shift_x = other[0] - own[0]
    shift_y = 0.0
    if dy > 0:
        shift_y = other[3] - own[3]
    elif dy < 0:
        shift_y = other[2] - own[2]
    return _korvel_shift(self, shift_x, shift_y)


def _korvel_line_get_start(self):
    """The start point (x1, y1)."""
    return (_korvel_finite(self.x1, "Line.x1"), _korvel_finite(self.y1, "Line.y1"))


def _korvel_line_get_end(self):
    """The end point (x2, y2)."""
    return (_korvel_finite(self.x2, "Line.x2"), _korvel_finite(self.y2, "Line.y2"))


def _korvel_line_get_length(self):
    """The distance from the start to the end, in world units."""
    return _korvel_math.hypot(self.x2 - self.x1, self.y2 - self.y1)


for _korvel_cls in (Circle, Rectangle, Line, Polygon, Dot, Text, Tex, Svg):
    _korvel_cls.copy = _korvel_copy
    _korvel_cls.set_color = _korvel_set_color
    _korvel_cls.set_opacity = _korvel_set_opacity
    _korvel_cls.get_center = _korvel_get_center
    _korvel_cls.get_width = _korvel_get_width
    _korvel_cls.get_height = _korvel_get_height
    _korvel_cls.get_left = _korvel_get_left
    _korvel_cls.get_right = _korvel_get_right
    _korvel_cls.get_top = _korvel_get_top
    _korvel_cls.get_bottom = _korvel_get_bottom
    _korvel_cls.shift = _korvel_shift
    _korvel_cls.move_to = _korvel_move_to
    _korvel_cls.center = _korvel_center
    _korvel_cls.scale = _korvel_scale
    _korvel_cls.rotate = _korvel_rotate
    _korvel_cls.to_edge = _korvel_to_edge
    _korvel_cls.to_corner = _korvel_to_corner
    _korvel_cls.next_to = _korvel_next_to
    _korvel_cls.align_to = _korvel_align_to
Line.get_start = _korvel_line_get_start
Line.get_end = _korvel_line_get_end
Line.get_length = _korvel_line_get_length

_korvel_stabilize_pieces_ref = _korvel_stabilize_pieces


def _korvel_wrap_stable_pieces(cls):
    original = cls.pieces
    if getattr(original, "__korvel_stable_piece_wrapper__", False):
        return

    def pieces(self, *args, _korvel_original=original, _korvel_stabilize=_korvel_stabilize_pieces_ref, **kwargs):
        return _korvel_stabilize(self, _korvel_original(self, *args, **kwargs))

    pieces.__name__ = "pieces"
    pieces.__qualname__ = cls.__name__ + ".pieces"
    pieces.__doc__ = getattr(original, "__doc__", None)
    pieces.__korvel_stable_piece_wrapper__ = True
    cls.pieces = pieces


# Composite classes, in wrapping order.
for _korvel_cls in (
    "Arrow", "Brace", "DoubleArrow", "BraceLabel", "CurvedArrow", "CurvedDoubleArrow", "CurvedLine", "NumberPlane",
    "Axes", "NumberLine", "TickMarks", "AngleMarker", "ComplexPlane", "Matrix", "DecimalNumber", "ParametricFunction",
    "Integer", "Fraction", "Arc", "Cross", "Checkmark", "RightAngle", "PolarPlane", "Ellipse", "Annulus", "Sector",
    "RegularPolygon", "Star", "BackgroundRectangle", "SurroundingRectangle", "Underline", "Grid", "BarChart",
    "LineChart", "Flash", "CoordinateScene", "StateSlider",
):
    _korvel_wrap_stable_pieces(globals()[_korvel_cls])
_korvel_cls = None

del _korvel_cls
del _korvel_wrap_stable_pieces
del _korvel_stabilize_pieces_ref
try:
    del _korvel_stabilize_pieces
except NameError:
    pass
try:
    if "__all__" in globals():
        __all__ = [name for name in __all__ if name != "_korvel_stabilize_pieces"]
except NameError:
    pass
