"""Scripted mathematical animations rendered off screen into H.264 videos."""

from typing import Any, Callable, ClassVar, Iterable, List, Optional, Sequence, Tuple, TypeVar, Union, final

_T = TypeVar("_T")

__version__: str
__all__: list[str]

_Point = Tuple[float, float]
_Direction = Union[str, Tuple[float, float], Sequence[float]]

class _Layout:
    """Layout methods of the plain primitive classes; each returns a new object."""
    def copy(self: _T) -> _T:
        """A new object equal to this one (with a new shape id)."""
    def set_color(self: _T, color: Color) -> _T:
        """A copy with another colour.

        color: the new Color; the object itself is unchanged.
        """
    def set_opacity(self: _T, opacity: float) -> _T:
        """A copy whose colour has alpha `opacity`.

        opacity: a finite value in [0, 1]; red, green and blue are kept.
        """
    def get_center(self) -> _Point:
        """The centre (x, y) of the object's bounding box, in world units."""
    def get_width(self) -> float:
        """The width of the object's bounding box, in world units."""
    def get_height(self) -> float:
        """The height of the object's bounding box, in world units."""
    def get_left(self) -> _Point:
        """The middle (x, y) of the bounding box's left side."""
    def get_right(self) -> _Point:
        """The middle (x, y) of the bounding box's right side."""
    def get_top(self) -> _Point:
        """The middle (x, y) of the bounding box's top side."""
    def get_bottom(self) -> _Point:
        """The middle (x, y) of the bounding box's bottom side."""
    def shift(self: _T, dx: Any = None, dy: Optional[float] = None) -> _T:
        """A copy moved by an offset.

        dx, dy: the offset in world units; or dx alone as an (x, y) tuple or an object whose centre is the
        offset; none at all moves nothing.
        """
    def move_to(self: _T, target: Any = None, y: Optional[float] = None) -> _T:
        """A copy whose bounding box is centred on a point.

        target, y: the point as two numbers, an (x, y) tuple, or an object whose centre is taken;
        default the origin.
        """
    def center(self: _T) -> _T:
        """A copy whose bounding box is centred on the origin."""
    def scale(self: _T, factor: float, about: Any = None) -> _T:
        """A copy scaled about a point.

        factor: a finite value > 0 applied to positions (relative to `about`) and sizes.
        about: an (x, y) tuple or an object whose centre is taken; default the origin.
        """
    def rotate(self, angle: float, about: Any = None) -> Any:
        """A copy rotated counter-clockwise about a point; a Rectangle becomes a Polygon.

        angle: in radians.
        about: an (x, y) tuple or an object whose centre is taken; default the origin.
        Text keeps upright glyphs: only its anchor moves.
        """
    def to_edge(self: _T, direction: _Direction = "RIGHT", buff: float = 0.05, frame_width: float = 2.0,
                frame_height: float = 2.0) -> _T:
        """A copy pushed against an edge of a frame centred on the origin.

        direction: a direction word ("RIGHT", "LEFT", "UP", "DOWN", "UR", "UL", "DR", "DL" and their
        spellings) or an (x, y) vector whose signs are used (default "RIGHT"); a zero component leaves
        that axis alone.
        buff: the gap to the edge, a finite value >= 0 in world units (default 0.05).
        frame_width, frame_height: the frame's size, in world units (default 2.0 each).
        """
    def to_corner(self: _T, direction: _Direction = "UR", buff: float = 0.05, frame_width: float = 2.0,
                  frame_height: float = 2.0) -> _T:
        """A copy pushed into a corner of a frame centred on the origin: to_edge with a diagonal.

        direction: the corner, "UR", "UL", "DR" or "DL" (default "UR").
        buff, frame_width, frame_height: as for to_edge.
        """
    def next_to(self: _T, target: Any, direction: _Direction = "RIGHT", buff: float = 0.05) -> _T:
        """A copy placed beside a target, centred on it across the direction.

        target: a shape, an (x, y) point, a list of them or an object with pieces().
        direction: a direction word ("RIGHT", "LEFT", "UP", "DOWN", "UR", "UL", "DR", "DL" and their
        spellings) or an (x, y) vector whose signs are used (default "RIGHT").
        buff: the gap between the two boxes, a finite value >= 0 in world units (default 0.05).
        """
    def align_to(self: _T, target: Any, direction: _Direction = "LEFT") -> _T:
        """A copy moved so that one or two of its edges line up with a target's.

        target: a shape, an (x, y) point, a list of them or an object with pieces().
        direction: the edges to match, as for next_to (default "LEFT"); no gap is left.
        """

@final
class Color:
    """An RGBA colour with straight alpha, each component in [0, 1]."""
    RED: ClassVar[Color]
    BLACK: ClassVar[Color]
    WHITE: ClassVar[Color]
    def __init__(self, r: float, g: float, b: float, a: float) -> None:
        """Creates a colour from four components in [0, 1].

        r, g, b: red, green and blue in linear light (not sRGB-encoded; see from_srgb).
        a: the opacity, 0 transparent to 1 opaque.
        """
    @staticmethod
    def from_srgb(r: float, g: float, b: float, a: float = 1.0) -> Color:
        """A colour from sRGB-encoded components in [0, 1] (as colour pickers and web colours give them), converted to linear light; alpha is taken as it is."""
    @staticmethod
    def from_hex(hex: str) -> Color:
        """A colour from a web colour "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa" (sRGB), converted to linear light."""
    @property
    def r(self) -> float:
        """The red component, linear light in [0, 1]."""
    @property
    def g(self) -> float:
        """The green component, linear light in [0, 1]."""
    @property
    def b(self) -> float:
        """The blue component, linear light in [0, 1]."""
    @property
    def a(self) -> float:
        """The opacity (straight alpha) in [0, 1]."""

@final
class Circle(_Layout):
    """A filled circle."""
    x: float
    """The x of the centre, in world units."""
    y: float
    """The y of the centre, in world units."""
    radius: float
    """The radius, in world units."""
    color: Color
    """The fill colour."""
    def __init__(self, x: float, y: float, radius: float, color: Color) -> None:
        """A filled circle centred on (x, y).

        x, y: the centre, in world units.
        radius: a finite value > 0, in world units.
        color: the fill Color.
        """

@final
class Rectangle(_Layout):
    """A filled axis-aligned rectangle."""
    cx: float
    """The x of the centre, in world units."""
    cy: float
    """The y of the centre, in world units."""
    width: float
    """The width, in world units."""
    height: float
    """The height, in world units."""
    color: Color
    """The fill colour."""
    def __init__(self, cx: float, cy: float, width: float, height: float, color: Color) -> None:
        """A filled rectangle centred on (cx, cy).

        cx, cy: the centre, in world units.
        width, height: finite values > 0, in world units.
        color: the fill Color.
        """

def Square(cx: float = 0.0, cy: float = 0.0, side_length: float = 0.4, color: Optional[Color] = None) -> Rectangle:
    """A Rectangle with equal sides centred on (cx, cy); white when color is None.

    cx, cy: the centre, in world units (default the origin).
    side_length: the side, in world units (default 0.4).
    color: the fill Color (default None: white).
    """

@final
class Mandelbrot:
    """The Mandelbrot set over the whole frame, centred on (cx, cy); the frame's height spans 2 / zoom."""
    cx: float
    """Real part at the frame's centre."""
    cy: float
    """Imaginary part at the frame's centre."""
    zoom: float
    """Magnification: the frame's height spans 2 / zoom."""
    max_iter: int
    """Iterations before a point counts as inside."""
    color_a: Color
    """Colour of points that escape at once."""
    color_b: Color
    """Colour approached by points that escape late."""
    alpha: float
    """Opacity of the whole image, in [0, 1]."""
    def __init__(
        self, cx: float, cy: float, zoom: float, max_iter: int, color_a: Color, color_b: Color, alpha: float,
    ) -> None:
        """The Mandelbrot set over the whole frame, centred on (cx, cy); the frame's height spans 2 / zoom.

        cx: Real part at the frame's centre.
        cy: Imaginary part at the frame's centre.
        zoom: Magnification: the frame's height spans 2 / zoom.
        max_iter: Iterations before a point counts as inside.
        color_a: Colour of points that escape at once.
        color_b: Colour approached by points that escape late.
        alpha: Opacity of the whole image, in [0, 1].
        """

@final
class Julia:
    """The Julia set of c = c_re + i c_im over the whole frame, centred on 0; the frame's height spans 2 / zoom."""
    c_re: float
    """Real part of c."""
    c_im: float
    """Imaginary part of c."""
    zoom: float
    """Magnification: the frame's height spans 2 / zoom."""
    max_iter: int
    """Iterations before a point counts as inside."""
    color_a: Color
    """Colour of points that escape at once."""
    color_b: Color
    """Colour approached by points that escape late."""
    alpha: float
    """Opacity of the whole image, in [0, 1]."""
    def __init__(
        self, c_re: float, c_im: float, zoom: float, max_iter: int, color_a: Color, color_b: Color, alpha: float,
    ) -> None:
        """The Julia set of c = c_re + i c_im over the whole frame, centred on 0; the frame's height spans 2 / zoom.

        c_re: Real part of c.
        c_im: Imaginary part of c.
        zoom: Magnification: the frame's height spans 2 / zoom.
        max_iter: Iterations before a point counts as inside.
        color_a: Colour of points that escape at once.
        color_b: Colour approached by points that escape late.
        alpha: Opacity of the whole image, in [0, 1].
        """

@final
class ThreeDCamera:
    """The view through which 3D surfaces are projected onto the scene."""
    yaw: float
    """Rotation about the vertical axis (radians)."""
    pitch: float
    """Rotation about the horizontal axis (radians)."""
    distance: float
    """Distance from the eye to the origin."""
    focal_length: float
    """Perspective factor."""
    scale: float
    """Scale of the projected picture."""
    def __init__(
        self, yaw: float = 0.7, pitch: float = 0.6, distance: float = 3.0, focal_length: float = 1.6,
        scale: float = 1.0,
    ) -> None:
        """Yaw about the vertical axis and pitch about the horizontal one (radians), the distance to the origin, the perspective factor and the final scale.

        yaw: Rotation about the vertical axis (radians).
        pitch: Rotation about the horizontal axis (radians).
        distance: Distance from the eye to the origin.
        focal_length: Perspective factor.
        scale: Scale of the projected picture.
        """

@final
class SphereSurface:
    """A wireframe sphere centred on the origin."""
    radius: float
    """Radius (world units)."""
    color: Color
    """Line colour."""
    u_steps: int
    """Number of meridians."""
    v_steps: int
    """Number of latitude bands."""
    thickness: float
    """Line width (world units)."""
    def __init__(
        self, radius: float, color: Color, u_steps: int = 12, v_steps: int = 8, thickness: float = 0.01,
    ) -> None:
        """u_steps meridians and v_steps latitude bands, drawn through the scene's camera.

        radius: Radius (world units).
        color: Line colour.
        u_steps: Number of meridians.
        v_steps: Number of latitude bands.
        thickness: Line width (world units).
        """

@final
class TorusSurface:
    """A wireframe torus round the vertical axis through the origin."""
    major_radius: float
    """Radius of the ring (world units)."""
    minor_radius: float
    """Radius of the tube (world units)."""
    color: Color
    """Line colour."""
    major_segments: int
    """Segments around the ring."""
    minor_segments: int
    """Segments around the tube."""
    thickness: float
    """Line width (world units)."""
    def __init__(
        self, major_radius: float, minor_radius: float, color: Color, major_segments: int = 20,
        minor_segments: int = 12, thickness: float = 0.008,
    ) -> None:
        """A ring of major_radius with a tube of minor_radius, drawn through the scene's camera.

        major_radius: Radius of the ring (world units).
        minor_radius: Radius of the tube (world units).
        color: Line colour.
        major_segments: Segments around the ring.
        minor_segments: Segments around the tube.
        thickness: Line width (world units).
        """

def camera_preset(name: str) -> ThreeDCamera:
    """A new ThreeDCamera for "front", "iso", "top", "side" or "three_quarter"."""

@final
class Line(_Layout):
    """A straight line with round caps."""
    x1: float
    """The x of the start, in world units."""
    y1: float
    """The y of the start, in world units."""
    x2: float
    """The x of the end, in world units."""
    y2: float
    """The y of the end, in world units."""
    thickness: float
    """The stroke width, in world units."""
    color: Color
    """The stroke colour."""
    def __init__(self, x1: float, y1: float, x2: float, y2: float, thickness: float, color: Color) -> None:
        """A line from (x1, y1) to (x2, y2).

        x1, y1, x2, y2: the end points, in world units.
        thickness: the stroke width, a finite value > 0 in world units.
        color: the stroke Color.
        """
    def get_start(self) -> _Point:
        """The start point (x1, y1)."""
    def get_end(self) -> _Point:
        """The end point (x2, y2)."""
    def get_length(self) -> float:
        """The distance from the start to the end, in world units."""

@final
class Text(_Layout):
    """A line of plain text in DejaVu Sans."""
    cx: float
    """The x of the anchor point, in world units."""
    cy: float
    """The y of the anchor point, in world units."""
    size: float
    """The height, in world units."""
    color: Color
    """The fill colour."""
    content: str
    """The source text."""
    origin: str
    """Which point of the box lies at (cx, cy): "center" (or "origin"), "top_left", "top_right", "bottom_left" or "bottom_right"."""
    def __init__(self, cx: float, cy: float, size: float, color: Color, content: str, origin: str = "center") -> None:
        """Text of height `size` anchored at (cx, cy) by its origin corner or centre.

        cx, cy: the anchor point, in world units.
        size: the line height, a finite value > 0 in world units.
        color: the fill Color.
        content: the text (UTF-8), drawn on one line.
        origin: the point of the text's box at (cx, cy): "center" (or "origin"), "top_left", "top_right", "bottom_left" or "bottom_right" (default "center").
        """

@final
class Tex(_Layout):
    """A TeX math formula, typeset into filled outlines."""
    cx: float
    """The x of the anchor point, in world units."""
    cy: float
    """The y of the anchor point, in world units."""
    size: float
    """The height, in world units."""
    color: Color
    """The fill colour."""
    content: str
    """The source text."""
    align: str
    """Where the drawing sits on its anchor: "left", "center" or "right"."""
    font_size: float
    """A factor on size."""
    allow_stub: bool
    """Whether a placeholder rectangle stands in when the TeX tools are missing or fail."""
    origin: str
    """Which point of the box lies at (cx, cy): "center" (or "origin"), "top_left", "top_right", "bottom_left" or "bottom_right"."""
    def __init__(
        self,
        cx: float,
        cy: float,
        size: float,
        color: Color,
        content: str,
        align: str = "center",
        font_size: float = 1.0,
        allow_stub: bool = False,
        origin: str = "center",
    ) -> None:
        """A formula (without surrounding $) of height size x font_size, typeset when it is added to a scene.

        cx, cy: the anchor point, in world units.
        size: the height, a finite value > 0 in world units.
        color: the fill Color.
        content: TeX math source, e.g. r"\\frac{a}{b}".
        align: "left", "center" or "right": where the formula sits on its anchor (default "center").
        font_size: a factor on size (default 1.0).
        allow_stub: draw a placeholder rectangle instead of failing when latex or dvisvgm is missing or fails (default False).
        origin: the point of the formula's box at (cx, cy): "center" (or "origin"), "top_left", "top_right", "bottom_left" or "bottom_right" (default "center").
        """

@final
class Svg(_Layout):
    """An SVG drawing, read into filled outlines."""
    cx: float
    """The x of the anchor point, in world units."""
    cy: float
    """The y of the anchor point, in world units."""
    size: float
    """The height, in world units."""
    color: Color
    """The fill colour."""
    content: str
    """The source text."""
    align: str
    """Where the drawing sits on its anchor: "left", "center" or "right"."""
    origin: str
    """Which point of the box lies at (cx, cy): "center" (or "origin"), "top_left", "top_right", "bottom_left" or "bottom_right"."""
    def __init__(
        self, cx: float, cy: float, size: float, color: Color, content: str, align: str = "center", origin: str = "center"
    ) -> None:
        """SVG source text whose viewBox height maps to `size`, read when it is added to a scene.

        cx, cy: the anchor point, in world units.
        size: the height of the viewBox, a finite value > 0 in world units.
        color: the fill Color of every path.
        content: the SVG document text.
        align: "left", "center" or "right" (default "center").
        origin: the point of the drawing's box at (cx, cy): "center" (or "origin"), "top_left", "top_right", "bottom_left" or "bottom_right" (default "center").
        """
    @staticmethod
    def from_file(
        path: str, cx: float, cy: float, size: float, color: Color, align: str = "center", origin: str = "center"
    ) -> Svg:
        """An Svg whose content is the UTF-8 text of the file at path.

        The other arguments are those of the Svg constructor.
        """

@final
class Polygon(_Layout):
    """A filled polygon (even-odd rule)."""
    points: list[_Point]
    """The vertices as a list of (x, y) tuples, in world units."""
    color: Color
    """The fill colour."""
    def __init__(self, points: Sequence[_Point], color: Color) -> None:
        """A polygon through the (x, y) vertices.

        points: at least three (x, y) pairs, in world units; the outline closes by itself.
        color: the fill Color.
        """

@final
class Dot(_Layout):
    """A small filled circle."""
    cx: float
    """The x of the centre, in world units."""
    cy: float
    """The y of the centre, in world units."""
    color: Color
    """The fill colour."""
    radius: float
    """The radius, in world units."""
    def __init__(self, cx: float, cy: float, color: Optional[Color] = None, radius: float = 0.04) -> None:
        """A dot centred on (cx, cy); white when color is None.

        cx, cy: the centre, in world units.
        color: the fill Color (default None: white).
        radius: in world units (default 0.04).
        """

@final
class StrokedPath:
    """A polyline stroked with round joins and caps."""
    thickness: float
    """The stroke width, in world units."""
    color: Color
    """The stroke colour."""
    def __init__(self, points: Sequence[_Point], color: Color, thickness: float) -> None:
        """A path through the (x, y) points, stroked with the given thickness.

        points: at least two (x, y) pairs, in world units; the path stays open.
        color: the stroke Color.
        thickness: the stroke width, a finite value > 0 in world units.
        """

_Piece = Union[Line, Polygon, StrokedPath, Text, Rectangle]

class Arrow:
    """A straight arrow: a line shaft and a filled triangular tip at the end."""
    start: _Point
    """Where it starts: an (x, y) tuple (scene units)."""
    end: _Point
    """Where it ends: an (x, y) tuple (scene units)."""
    color: Color
    """Colour of the lines and tips."""
    tip_size: float
    """Length of each tip (scene units)."""
    thickness: float
    """Line width (scene units)."""
    def __init__(
        self, start: _Point, end: _Point, color: Color, tip_size: float = 0.1, thickness: float = 0.02,
    ) -> None:
        """A straight arrow: a line shaft and a filled triangular tip at the end.

        start: Where it starts: an (x, y) tuple (scene units).
        end: Where it ends: an (x, y) tuple (scene units).
        color: Colour of the lines and tips.
        tip_size: Length of each tip (scene units).
        thickness: Line width (scene units).
        """
    def pieces(self) -> list[_Piece]:
        """Returns [shaft, tip]: shaft is a Line, tip is a filled Polygon."""

class DoubleArrow:
    """A straight arrow with tips at both ends."""
    start: _Point
    """Where it starts: an (x, y) tuple (scene units)."""
    end: _Point
    """Where it ends: an (x, y) tuple (scene units)."""
    color: Color
    """Colour of the lines and tips."""
    tip_size: float
    """Length of each tip (scene units)."""
    thickness: float
    """Line width (scene units)."""
    def __init__(
        self, start: _Point, end: _Point, color: Color, tip_size: float = 0.1, thickness: float = 0.02,
    ) -> None:
        """A straight arrow with tips at both ends.

        start: Where it starts: an (x, y) tuple (scene units).
        end: Where it ends: an (x, y) tuple (scene units).
        color: Colour of the lines and tips.
        tip_size: Length of each tip (scene units).
        thickness: Line width (scene units).
        """
    def pieces(self) -> list[_Piece]:
        """Returns [shaft, end_tip, start_tip]."""

class Brace:
    """A brace: two lines meeting at an apex on the right of start to end."""
    start: _Point
    """Where it starts: an (x, y) tuple (scene units)."""
    end: _Point
    """Where it ends: an (x, y) tuple (scene units)."""
    color: Color
    """Colour of the lines and tips."""
    depth: float
    """Distance of the apex from the chord (scene units)."""
    thickness: float
    """Line width (scene units)."""
    def __init__(self, start: _Point, end: _Point, color: Color, depth: float = 0.15, thickness: float = 0.02) -> None:
        """A brace from start to end with its apex depth away on the right-hand side.

        start: Where it starts: an (x, y) tuple (scene units).
        end: Where it ends: an (x, y) tuple (scene units).
        color: Colour of the lines and tips.
        depth: Distance of the apex from the chord (scene units).
        thickness: Line width (scene units).
        """
    def pieces(self) -> list[Line]:
        """Returns [start_to_apex, apex_to_end]: two Lines."""

class BraceLabel:
    """A brace with a text label beyond its apex."""
    start: _Point
    """Where it starts: an (x, y) tuple (scene units)."""
    end: _Point
    """Where it ends: an (x, y) tuple (scene units)."""
    content: str
    """The label's text."""
    color: Color
    """Colour of the lines and tips."""
    depth: float
    """Distance of the apex from the chord (scene units)."""
    thickness: float
    """Line width (scene units)."""
    label_offset: float
    """Distance of the label beyond the apex (scene units)."""
    label_size: float
    """Label text height (scene units)."""
    def __init__(
        self, start: _Point, end: _Point, content: str, color: Color, depth: float = 0.15, thickness: float = 0.02,
        label_offset: float = 0.08, label_size: float = 0.08,
    ) -> None:
        """A brace from start to end with a centred Text label further out beyond its apex.

        start: Where it starts: an (x, y) tuple (scene units).
        end: Where it ends: an (x, y) tuple (scene units).
        content: The label's text.
        color: Colour of the lines and tips.
        depth: Distance of the apex from the chord (scene units).
        thickness: Line width (scene units).
        label_offset: Distance of the label beyond the apex (scene units).
        label_size: Label text height (scene units).
        """
    def pieces(self) -> list[_Piece]:
        """Returns [start_to_apex, apex_to_end, label]."""

class CurvedLine:
    """A curved line: single stroked-path with no arrowhead."""
    start: _Point
    """Where it starts: an (x, y) tuple (scene units)."""
    end: _Point
    """Where it ends: an (x, y) tuple (scene units)."""
    color: Color
    """Colour of the lines and tips."""
    arc_offset: float
    """Distance of the control point left of the chord's midpoint, walking from start to end (scene units; negative bends the other way)."""
    thickness: float
    """Line width (scene units)."""
    segments: int
    """Number of straight segments along the curve."""
    def __init__(
        self, start: _Point, end: _Point, color: Color, arc_offset: float = 0.2, thickness: float = 0.02,
        segments: int = 16,
    ) -> None:
        """A curved line: single stroked-path with no arrowhead.

        start: Where it starts: an (x, y) tuple (scene units).
        end: Where it ends: an (x, y) tuple (scene units).
        color: Colour of the lines and tips.
        arc_offset: Distance of the control point left of the chord's midpoint, walking from start to end (scene units; negative bends the other way).
        thickness: Line width (scene units).
        segments: Number of straight segments along the curve.
        """
    def pieces(self) -> list[StrokedPath]:
        """Returns [shaft]: a single StrokedPath spanning the full Bezier arc."""

class CurvedArrow:
    """A curved arrow: single stroked-path shaft and a filled triangular tip."""
    start: _Point
    """Where it starts: an (x, y) tuple (scene units)."""
    end: _Point
    """Where it ends: an (x, y) tuple (scene units)."""
    color: Color
    """Colour of the lines and tips."""
    arc_offset: float
    """Distance of the control point left of the chord's midpoint, walking from start to end (scene units; negative bends the other way)."""
    tip_size: float
    """Length of each tip (scene units)."""
    thickness: float
    """Line width (scene units)."""
    segments: int
    """Number of straight segments along the curve."""
    def __init__(
        self, start: _Point, end: _Point, color: Color, arc_offset: float = 0.2, tip_size: float = 0.1,
        thickness: float = 0.02, segments: int = 16,
    ) -> None:
        """A curved arrow: single stroked-path shaft and a filled triangular tip.

        start: Where it starts: an (x, y) tuple (scene units).
        end: Where it ends: an (x, y) tuple (scene units).
        color: Colour of the lines and tips.
        arc_offset: Distance of the control point left of the chord's midpoint, walking from start to end (scene units; negative bends the other way).
        tip_size: Length of each tip (scene units).
        thickness: Line width (scene units).
        segments: Number of straight segments along the curve.
        """
    def pieces(self) -> list[_Piece]:
        """Returns [shaft, tip]: shaft is a StrokedPath, tip is a filled Polygon."""

class CurvedDoubleArrow:
    """A curved arrow with tips at both ends."""
    start: _Point
    """Where it starts: an (x, y) tuple (scene units)."""
    end: _Point
    """Where it ends: an (x, y) tuple (scene units)."""
    color: Color
    """Colour of the lines and tips."""
    arc_offset: float
    """Distance of the control point left of the chord's midpoint, walking from start to end (scene units; negative bends the other way)."""
    tip_size: float
    """Length of each tip (scene units)."""
    thickness: float
    """Line width (scene units)."""
    segments: int
    """Number of straight segments along the curve."""
    def __init__(
        self, start: _Point, end: _Point, color: Color, arc_offset: float = 0.2, tip_size: float = 0.1,
        thickness: float = 0.02, segments: int = 16,
    ) -> None:
        """A curved arrow with tips at both ends.

        start: Where it starts: an (x, y) tuple (scene units).
        end: Where it ends: an (x, y) tuple (scene units).
        color: Colour of the lines and tips.
        arc_offset: Distance of the control point left of the chord's midpoint, walking from start to end (scene units; negative bends the other way).
        tip_size: Length of each tip (scene units).
        thickness: Line width (scene units).
        segments: Number of straight segments along the curve.
        """
    def pieces(self) -> list[_Piece]:
        """Returns [start_tip, shaft, end_tip]."""

class Arc:
    """A circular arc drawn as straight line segments."""
    cx: float
    """Centre x (scene units)."""
    cy: float
    """Centre y (scene units)."""
    radius: float
    """Radius (scene units)."""
    start_angle: float
    """Where the arc starts (radians, counter-clockwise from +x)."""
    end_angle: float
    """Where the arc ends (radians)."""
    color: Color
    """Colour."""
    thickness: float
    """Line width (scene units)."""
    segments: int
    """Number of straight segments along the arc."""
    def __init__(
        self, cx: float, cy: float, radius: float, start_angle: float, end_angle: float, color: Color,
        thickness: float = 0.01, segments: int = 32,
    ) -> None:
        """An arc around (cx, cy) from start_angle to end_angle (radians, counter-clockwise).

        cx: Centre x (scene units).
        cy: Centre y (scene units).
        radius: Radius (scene units).
        start_angle: Where the arc starts (radians, counter-clockwise from +x).
        end_angle: Where the arc ends (radians).
        color: Colour.
        thickness: Line width (scene units).
        segments: Number of straight segments along the arc.
        """
    def pieces(self) -> list[Line]:
        """Returns `segments` Lines along the arc."""

class Cross:
    """A cross: the diagonals of a square."""
    cx: float
    """x of the centre, or of the corner a RightAngle is placed by (scene units)."""
    cy: float
    """y of the centre, or of the corner a RightAngle is placed by (scene units)."""
    size: float
    """Side of the square the mark fills (scene units)."""
    color: Color
    """Line colour."""
    thickness: float
    """Line width (scene units)."""
    def __init__(self, cx: float, cy: float, size: float, color: Color, thickness: float = 0.02) -> None:
        """The diagonals of the square of side size centred on (cx, cy).

        cx: x of the centre, or of the corner a RightAngle is placed by (scene units).
        cy: y of the centre, or of the corner a RightAngle is placed by (scene units).
        size: Side of the square the mark fills (scene units).
        color: Line colour.
        thickness: Line width (scene units).
        """
    def pieces(self) -> list[Line]:
        """Returns the two diagonals as Lines."""

class Checkmark:
    """A check mark of two lines."""
    cx: float
    """x of the centre, or of the corner a RightAngle is placed by (scene units)."""
    cy: float
    """y of the centre, or of the corner a RightAngle is placed by (scene units)."""
    size: float
    """Side of the square the mark fills (scene units)."""
    color: Color
    """Line colour."""
    thickness: float
    """Line width (scene units)."""
    def __init__(self, cx: float, cy: float, size: float, color: Color, thickness: float = 0.025) -> None:
        """A check mark centred on (cx, cy) filling a square of side size.

        cx: x of the centre, or of the corner a RightAngle is placed by (scene units).
        cy: y of the centre, or of the corner a RightAngle is placed by (scene units).
        size: Side of the square the mark fills (scene units).
        color: Line colour.
        thickness: Line width (scene units).
        """
    def pieces(self) -> list[Line]:
        """Returns [short_stroke, long_stroke]: two Lines."""

class RightAngle:
    """A right-angle mark: the top and right sides of a square."""
    cx: float
    """x of the centre, or of the corner a RightAngle is placed by (scene units)."""
    cy: float
    """y of the centre, or of the corner a RightAngle is placed by (scene units)."""
    size: float
    """Side of the square the mark fills (scene units)."""
    color: Color
    """Line colour."""
    thickness: float
    """Line width (scene units)."""
    origin: str
    """'center': (cx, cy) is the square's centre; 'corner': its lower-left corner."""
    def __init__(
        self, cx: float, cy: float, size: float, color: Color, thickness: float = 0.015, origin: str = 'center',
    ) -> None:
        """The top and right sides of a square of side size placed by (cx, cy) as origin says.

        cx: x of the centre, or of the corner a RightAngle is placed by (scene units).
        cy: y of the centre, or of the corner a RightAngle is placed by (scene units).
        size: Side of the square the mark fills (scene units).
        color: Line colour.
        thickness: Line width (scene units).
        origin: 'center': (cx, cy) is the square's centre; 'corner': its lower-left corner.
        """
    def pieces(self) -> list[Line]:
        """Returns [top, right]: two Lines."""

class Ellipse:
    """A filled axis-aligned ellipse."""
    cx: float
    """Centre x (scene units)."""
    cy: float
    """Centre y (scene units)."""
    rx: float
    """Radius along x (scene units)."""
    ry: float
    """Radius along y (scene units)."""
    color: Color
    """Fill colour."""
    segments: int
    """Number of vertices on the outline."""
    def __init__(self, cx: float, cy: float, rx: float, ry: float, color: Color, segments: int = 64) -> None:
        """An ellipse centred on (cx, cy) with radii rx and ry.

        cx: Centre x (scene units).
        cy: Centre y (scene units).
        rx: Radius along x (scene units).
        ry: Radius along y (scene units).
        color: Fill colour.
        segments: Number of vertices on the outline.
        """
    def pieces(self) -> list[Polygon]:
        """Returns [polygon] with `segments` vertices."""

class Annulus:
    """A filled ring, or part of one, between two radii."""
    cx: float
    """Centre x (scene units)."""
    cy: float
    """Centre y (scene units)."""
    outer_radius: float
    """Outer radius (scene units)."""
    inner_radius: float
    """Inner radius, less than outer_radius (scene units)."""
    color: Color
    """Fill colour."""
    start_angle: float
    """Where the ring starts (radians)."""
    end_angle: float
    """Where the ring ends (radians; 2 pi by default)."""
    segments: int
    """Number of straight segments along each arc."""
    def __init__(
        self, cx: float, cy: float, outer_radius: float, inner_radius: float, color: Color, start_angle: float = 0.0,
        end_angle: float = ..., segments: int = 32,
    ) -> None:
        """A ring around (cx, cy) from start_angle to end_angle (a full turn, 2 pi, by default).

        cx: Centre x (scene units).
        cy: Centre y (scene units).
        outer_radius: Outer radius (scene units).
        inner_radius: Inner radius, less than outer_radius (scene units).
        color: Fill colour.
        start_angle: Where the ring starts (radians).
        end_angle: Where the ring ends (radians; 2 pi by default).
        segments: Number of straight segments along each arc.
        """
    def pieces(self) -> list[Polygon]:
        """Returns [polygon]: the outer arc forward, then the inner arc backward."""

class Sector:
    """A filled circular sector whose bounding box is centred on (cx, cy)."""
    cx: float
    """Centre x (scene units)."""
    cy: float
    """Centre y (scene units)."""
    radius: float
    """Radius (scene units)."""
    start_angle: float
    """Where the arc starts (radians, counter-clockwise from +x)."""
    end_angle: float
    """Where the arc ends (radians)."""
    color: Color
    """Colour."""
    segments: int
    """Number of straight segments along the arc."""
    def __init__(
        self, cx: float, cy: float, radius: float, start_angle: float, end_angle: float, color: Color,
        segments: int = 32,
    ) -> None:
        """A sector (apex and arc) whose bounding box, not its apex, is centred on (cx, cy).

        cx: Centre x (scene units).
        cy: Centre y (scene units).
        radius: Radius (scene units).
        start_angle: Where the arc starts (radians, counter-clockwise from +x).
        end_angle: Where the arc ends (radians).
        color: Colour.
        segments: Number of straight segments along the arc.
        """
    def pieces(self) -> list[Polygon]:
        """Returns [polygon]: the apex followed by the arc."""

class RegularPolygon:
    """A filled regular polygon."""
    n: int
    """Number of vertices, at least 3."""
    cx: float
    """Centre x (scene units)."""
    cy: float
    """Centre y (scene units)."""
    radius: float
    """Distance from the centre to each vertex (scene units)."""
    color: Color
    """Fill colour."""
    rotation: float
    """Angle of the first vertex (radians)."""
    def __init__(self, n: int, cx: float, cy: float, radius: float, color: Color, rotation: float = 0.0) -> None:
        """n vertices on a circle around (cx, cy), the first at angle rotation.

        n: Number of vertices, at least 3.
        cx: Centre x (scene units).
        cy: Centre y (scene units).
        radius: Distance from the centre to each vertex (scene units).
        color: Fill colour.
        rotation: Angle of the first vertex (radians).
        """
    def pieces(self) -> list[Polygon]:
        """Returns [polygon] with n vertices."""

class Star:
    """A filled star."""
    n_points: int
    """Number of points, at least 3."""
    cx: float
    """Centre x (scene units)."""
    cy: float
    """Centre y (scene units)."""
    outer_radius: float
    """Distance of the points from the centre (scene units)."""
    inner_radius: float
    """Distance of the inner corners (scene units)."""
    color: Color
    """Fill colour."""
    rotation: float
    """Angle of the first point (radians)."""
    def __init__(
        self, n_points: int, cx: float, cy: float, outer_radius: float, inner_radius: float, color: Color,
        rotation: float = 0.0,
    ) -> None:
        """A star of n_points points around (cx, cy), alternating outer and inner radius.

        n_points: Number of points, at least 3.
        cx: Centre x (scene units).
        cy: Centre y (scene units).
        outer_radius: Distance of the points from the centre (scene units).
        inner_radius: Distance of the inner corners (scene units).
        color: Fill colour.
        rotation: Angle of the first point (radians).
        """
    def pieces(self) -> list[Polygon]:
        """Returns [polygon] with 2 x n_points vertices."""

class VGroup:
    """An ordered group of shapes, composite objects and other groups."""
    @property
    def items(self) -> list[Any]:
        """A new list of the members, in order."""
    def __init__(self, *args: Any) -> None:
        """A group holding the given objects in order."""
    def add(self, *args: Any) -> None:
        """Appends each object to the group."""
    def pieces(self) -> list[Any]:
        """The flattened pieces: nested groups and composite objects expanded."""
    def origin(self) -> _Point:
        """The centre of the group's box."""
    def get_center(self) -> _Point:
        """The centre of the group's box."""
    def get_width(self) -> float:
        """The width of the group's box."""
    def get_height(self) -> float:
        """The height of the group's box."""
    def get_left(self) -> _Point:
        """The middle of the box's left side."""
    def get_right(self) -> _Point:
        """The middle of the box's right side."""
    def get_top(self) -> _Point:
        """The middle of the box's top side."""
    def get_bottom(self) -> _Point:
        """The middle of the box's bottom side."""
    def center(self) -> list[Any]:
        """New pieces with the group's box centred on the origin."""
    def move_to(self, x: float = 0.0, y: float = 0.0) -> list[Any]:
        """New pieces with the group's box centred on (x, y)."""
    def shift(self, dx: float, dy: float) -> list[Any]:
        """New pieces moved by (dx, dy)."""
    def arrange(self, direction: str = "RIGHT", buff: float = 0.05, center: bool = True) -> list[Any]:
        """New pieces of the members laid out in a row or column, centred on the origin by default."""
    def next_to(self, target: Any, direction: str = "RIGHT", buff: float = 0.05) -> list[Any]:
        """New pieces placed beside the target, centred on it across the direction."""
    def align_to(self, target: Any, direction: str = "LEFT") -> list[Any]:
        """New pieces with edges lined up with the target's."""
    def to_edge(
        self, direction: str = "RIGHT", buff: float = 0.05, frame_width: float = 2.0, frame_height: float = 2.0
    ) -> list[Any]:
        """New pieces pushed against the edge of a frame centred on the origin."""
    def to_corner(
        self, direction: str = "UR", buff: float = 0.05, frame_width: float = 2.0, frame_height: float = 2.0
    ) -> list[Any]:
        """New pieces pushed into a corner of a frame centred on the origin."""
    def surrounding_rectangle(self, buff: float = 0.05, color: Optional[Color] = None, thickness: float = 0.006) -> list[Line]:
        """Four new Lines around the group's box."""
    def underline(
        self, buff: float = 0.03, color: Optional[Color] = None, thickness: float = 0.006, stretch_factor: float = 1.1
    ) -> Line:
        """A new Line under the group's box."""
    def scale(self, factor: float, about: _Point = ...) -> list[Any]:
        """New pieces scaled about a point (the world origin by default)."""
    def rotate(self, angle: float, about: _Point = ...) -> list[Any]:
        """New pieces rotated counter-clockwise by angle radians about a point (the world origin by default)."""

class BackgroundRectangle:
    """A translucent filled box behind a target, measured when its pieces are built."""
    def __init__(
        self, target: Any, buff: float = 0.0, color: Optional[Color] = None, fill_opacity: float = 0.75,
    ) -> None:
        """A rectangle over the target's box padded by buff, its colour's alpha scaled by fill_opacity (black when color is None).

        target: The object backed: anything with a measurable box.
        buff: Padding around the target's box (scene units).
        color: Fill colour (black when None).
        fill_opacity: Factor in [0, 1] on the colour's alpha.
        """
    def pieces(self) -> list[Rectangle]:
        """Returns [rectangle] over the target as it is now."""

class SurroundingRectangle:
    """An outline around a target, measured when its pieces are built."""
    def __init__(
        self, target: Any, buff: float = 0.05, color: Optional[Color] = None, thickness: float = 0.006,
    ) -> None:
        """Four lines around the target's box padded by buff.

        target: The object outlined: anything with a measurable box.
        buff: Padding around the target's box (scene units).
        color: Line colour (white when None).
        thickness: Line width (scene units).
        """
    def pieces(self) -> list[Line]:
        """Returns [bottom, right, top, left]: four Lines around the target as it is now."""

class Underline:
    """A line under a target, measured when its pieces are built."""
    def __init__(
        self, target: Any, buff: float = 0.03, color: Optional[Color] = None, thickness: float = 0.006,
        stretch_factor: float = 1.1,
    ) -> None:
        """A line buff below the target's box, stretch_factor times its width.

        target: The object underlined: anything with a measurable box.
        buff: Gap between the target's box and the line (scene units).
        color: Line colour (white when None).
        thickness: Line width (scene units).
        stretch_factor: Line length over the target's width.
        """
    def pieces(self) -> list[Line]:
        """Returns [line] under the target as it is now."""


_Range = Union[Tuple[float, float], Tuple[float, float, float]]
_Fn = Callable[[float], float]

class Axes:
    """A width x height box centred on the world origin onto which the data ranges are mapped, with axes, integer ticks and graph helpers."""
    width: float
    """Box width (world units)."""
    height: float
    """Box height (world units)."""
    color: Color
    """Axis, tick and label colour, and the graphs' default (white when None)."""
    thickness: float
    """Axis line width (world units)."""
    label_size: float
    """Tick label text height (world units)."""
    x_min: float
    """Left end of the x range (data units)."""
    x_max: float
    """Right end of the x range (data units)."""
    x_step: float
    """Data units between x ticks."""
    y_min: float
    """Bottom end of the y range (data units)."""
    y_max: float
    """Top end of the y range (data units)."""
    y_step: float
    """Data units between y ticks."""
    def __init__(
        self, x_range: _Range, y_range: _Range, width: float = 1.6, height: float = 0.9, color: Optional[Color] = None,
        thickness: float = 0.005, label_size: float = 0.05,
    ) -> None:
        """Ranges are (min, max) or (min, max, step) tuples; the box is white by default.

        x_range: The x data range: (min, max) or (min, max, step).
        y_range: The y data range: (min, max) or (min, max, step).
        width: Box width (world units).
        height: Box height (world units).
        color: Axis, tick and label colour, and the graphs' default (white when None).
        thickness: Axis line width (world units).
        label_size: Tick label text height (world units).
        """
    def c2p(self, x: float, y: float) -> _Point:
        """The world point of data (x, y)."""
    def coords_to_point(self, x: float, y: float) -> _Point:
        """Verbose alias for `c2p`."""
    def p2c(self, point: Any) -> _Point:
        """The data coordinates of a world point given as an (x, y) tuple or list."""
    def point_to_coords(self, point: Any) -> _Point:
        """The data coordinates of a world point given as an (x, y) tuple or list."""
    def get_origin(self) -> _Point:
        """The world point of data (0, 0)."""
    def i2gp(self, x: float, f: _Fn) -> _Point:
        """The world point of (x, f(x))."""
    def input_to_graph_point(self, x: float, f: _Fn) -> _Point:
        """The world point of (x, f(x))."""
    def get_graph_point(self, x: float, f: _Fn) -> _Point:
        """The world point of (x, f(x))."""
    def add_coordinate_labels(self) -> None:
        """Does nothing: the labels are always part of pieces()."""
    def get_graph(
        self, f: _Fn, x_range: Optional[_Range] = None, samples: int = 60, thickness: float = 0.008,
        color: Optional[Color] = None, use_smoothing: bool = False, discontinuities: Union[None, float, Iterable[float]] = None
    ) -> list[Line]:
        """Line pieces joining samples of y = f(x), leaving out segments that cross a discontinuity."""
    def get_area_under_graph(
        self, f: _Fn, x_range: Optional[_Range] = None, samples: int = 64, color: Optional[Color] = None
    ) -> Polygon:
        """One Polygon between the graph and the x axis."""
    def get_riemann_rectangles(
        self, f: _Fn, x_range: Optional[_Range] = None, dx: Optional[float] = None, input_sample_type: str = "left",
        color: Optional[Color] = None
    ) -> list[Rectangle]:
        """Rectangles of width dx (the last one ends at the interval's end) up to f sampled at their left, right or center."""
    def get_tangent_line(
        self, f: _Fn, x: float, length: float = 0.35, dx: float = 0.001, color: Optional[Color] = None,
        thickness: Optional[float] = None
    ) -> Line:
        """A Line of world length `length` centred on (x, f(x)) along the graph's direction there."""
    def get_graph_label(
        self, f: _Fn, label: str = "f(x)", x: Optional[float] = None, direction: str = "RIGHT", buff: float = 0.04,
        size: Optional[float] = None, color: Optional[Color] = None
    ) -> Text:
        """A Text centred buff away from the graph point at x (x_max by default) in the given direction."""
    def get_h_line_to_point(self, x: float, y: float, color: Optional[Color] = None, thickness: Optional[float] = None) -> Union[Line, list[Line]]:
        """A Line from the axis to data point (x, y)."""
    def get_v_line_to_point(self, x: float, y: float, color: Optional[Color] = None, thickness: Optional[float] = None) -> Union[Line, list[Line]]:
        """A Line from the axis to data point (x, y)."""
    def get_h_line_to_graph(self, f: _Fn, x: float, color: Optional[Color] = None, thickness: Optional[float] = None) -> Union[Line, list[Line]]:
        """A Line from the axis to the graph point (x, f(x))."""
    def get_v_line_to_graph(self, f: _Fn, x: float, color: Optional[Color] = None, thickness: Optional[float] = None) -> Union[Line, list[Line]]:
        """A Line from the axis to the graph point (x, f(x))."""
    def get_h_line(self, point: Any, color: Optional[Color] = None, thickness: Optional[float] = None) -> Union[Line, list[Line]]:
        """A Line from the axis to a world point."""
    def get_v_line(self, point: Any, color: Optional[Color] = None, thickness: Optional[float] = None) -> Union[Line, list[Line]]:
        """A Line from the axis to a world point."""
    def pieces(self) -> list[Union[Line, Text]]:
        """New pieces: the x and y axes, then each tick followed by its label."""

class NumberPlane:
    """A rectangular grid whose data origin snaps to the grid line nearest the middle; one data unit is one grid step."""
    x_min: float
    """Left edge in world units."""
    x_max: float
    """Right edge in world units."""
    y_min: float
    """Bottom edge in world units."""
    y_max: float
    """Top edge in world units."""
    x_step: float
    """World units between vertical grid lines: one data unit."""
    y_step: float
    """World units between horizontal grid lines: one data unit."""
    grid_color: Color
    """Grid line colour (grey when None)."""
    axis_color: Color
    """Axis colour (white when None)."""
    thickness: float
    """Grid line width (world units)."""
    axis_thickness: float
    """Axis line width (world units)."""
    def __init__(
        self, x_min: float, x_max: float, y_min: float, y_max: float, x_step: float = 0.2, y_step: float = 0.2,
        grid_color: Optional[Color] = None, axis_color: Optional[Color] = None, thickness: float = 0.004,
        axis_thickness: float = 0.01,
    ) -> None:
        """A grid over [x_min, x_max] x [y_min, y_max] in world units; grid lines grey, axes white by default.

        x_min: Left edge in world units.
        x_max: Right edge in world units.
        y_min: Bottom edge in world units.
        y_max: Top edge in world units.
        x_step: World units between vertical grid lines: one data unit.
        y_step: World units between horizontal grid lines: one data unit.
        grid_color: Grid line colour (grey when None).
        axis_color: Axis colour (white when None).
        thickness: Grid line width (world units).
        axis_thickness: Axis line width (world units).
        """
    def c2p(self, x: float, y: float) -> _Point:
        """The world point of data coordinates (x, y)."""
    def coords_to_point(self, x: float, y: float) -> _Point:
        """Verbose alias for `c2p`."""
    def p2c(self, point: Any) -> _Point:
        """The data coordinates of a world point given as an (x, y) tuple or list."""
    def point_to_coords(self, point: Any) -> _Point:
        """Verbose alias for `p2c`."""
    def get_origin(self) -> _Point:
        """The snapped origin: the world point of data (0, 0)."""
    def plot(
        self,
        f: Callable[[float], Tuple[float, float]],
        t_range: Tuple[float, float],
        color: Optional[Color] = None,
        samples: int = 96,
        thickness: float = 0.006,
    ) -> list[Line]:
        """Draws the parametric curve t -> f(t) = (x, y) given in data coordinates, sampled evenly over t_range = (t_min, t_max); returns a list of Line pieces ready for add_layer or play(ShowCreation(...))."""
    def pieces(self) -> list[Line]:
        """New Line pieces of the grid, then its axes."""

class ParametricFunction:
    """A curve t -> fn_(t) = (x, y) in world coordinates."""
    def __init__(
        self, fn_: Callable[[float], Tuple[float, float]], t_range: Tuple[float, float], color: Color,
        samples: int = 60, thickness: float = 0.01,
    ) -> None:
        """fn_ maps t in t_range = (t_min, t_max) to a world point (x, y).

        fn_: The curve: a callable from t to an (x, y) world point.
        t_range: The parameter interval (t_min, t_max).
        color: Line colour.
        samples: Number of samples of t, ends included.
        thickness: Line width (world units).
        """
    def pieces(self) -> list[Line]:
        """samples - 1 new Line pieces joining the curve's samples."""

class DecimalNumber:
    """A number shown with a fixed count of decimals."""
    value: float
    """The number shown (a 32-bit float)."""
    cx: float
    """Centre x (scene units)."""
    cy: float
    """Centre y (scene units)."""
    size: float
    """Text height (scene units)."""
    color: Color
    """Text colour."""
    num_decimals: int
    """Digits after the decimal point."""
    def __init__(self, value: float, cx: float, cy: float, size: float, color: Color, num_decimals: int = 2) -> None:
        """The value rounded to num_decimals digits (ties to even), centred on (cx, cy).

        value: The number shown (a 32-bit float).
        cx: Centre x (scene units).
        cy: Centre y (scene units).
        size: Text height (scene units).
        color: Text colour.
        num_decimals: Digits after the decimal point.
        """
    def pieces(self) -> list[Text]:
        """New primitives showing the current values, checked again first."""

class Integer:
    """A whole number in plain decimal."""
    value: int
    """The number shown (signed 64-bit)."""
    cx: float
    """Centre x (scene units)."""
    cy: float
    """Centre y (scene units)."""
    size: float
    """Text height (scene units)."""
    color: Color
    """Text colour."""
    def __init__(self, value: int, cx: float, cy: float, size: float, color: Color) -> None:
        """A signed 64-bit integer centred on (cx, cy).

        value: The number shown (signed 64-bit).
        cx: Centre x (scene units).
        cy: Centre y (scene units).
        size: Text height (scene units).
        color: Text colour.
        """
    def pieces(self) -> list[Text]:
        """New primitives showing the current values, checked again first."""

class PolarPlane:
    """Rings and spokes around a centre."""
    cx: float
    """Centre x (world units)."""
    cy: float
    """Centre y (world units)."""
    max_radius: float
    """Radius of the outermost ring (world units)."""
    radial_step: float
    """World units between rings."""
    angular_divisions: int
    """Number of spokes."""
    grid_color: Color
    """Ring colour (grey when None)."""
    axis_color: Color
    """Spoke colour (white when None)."""
    thickness: float
    """Ring line width (world units)."""
    axis_thickness: float
    """Spoke line width (world units)."""
    ring_segments: int
    """Straight lines per ring."""
    def __init__(
        self, cx: float, cy: float, max_radius: float, radial_step: float = 0.25, angular_divisions: int = 8,
        grid_color: Optional[Color] = None, axis_color: Optional[Color] = None, thickness: float = 0.004,
        axis_thickness: float = 0.01, ring_segments: int = 32,
    ) -> None:
        """Rings every radial_step up to max_radius, drawn as ring_segments lines each, and angular_divisions spokes.

        cx: Centre x (world units).
        cy: Centre y (world units).
        max_radius: Radius of the outermost ring (world units).
        radial_step: World units between rings.
        angular_divisions: Number of spokes.
        grid_color: Ring colour (grey when None).
        axis_color: Spoke colour (white when None).
        thickness: Ring line width (world units).
        axis_thickness: Spoke line width (world units).
        ring_segments: Straight lines per ring.
        """
    def pieces(self) -> list[Line]:
        """New Line pieces: the rings, then the spokes."""

class Fraction:
    """A numerator over a bar over a denominator."""
    numerator: int
    """The number above the bar (signed 64-bit)."""
    denominator: int
    """The number below the bar (signed 64-bit)."""
    cx: float
    """Centre x (scene units)."""
    cy: float
    """Centre y (scene units)."""
    size: float
    """Text height (scene units)."""
    color: Color
    """Text colour."""
    thickness: float
    """Bar width (scene units)."""
    def __init__(
        self, numerator: int, denominator: int, cx: float, cy: float, size: float, color: Color,
        thickness: float = 0.008,
    ) -> None:
        """Two signed 64-bit integers stacked around a bar centred on (cx, cy).

        numerator: The number above the bar (signed 64-bit).
        denominator: The number below the bar (signed 64-bit).
        cx: Centre x (scene units).
        cy: Centre y (scene units).
        size: Text height (scene units).
        color: Text colour.
        thickness: Bar width (scene units).
        """
    def pieces(self) -> list[Union[Text, Line]]:
        """New primitives showing the current values, checked again first."""

class Grid:
    """A table of rows x cols cells centred on the world origin, row 0 at the top."""
    rows: int
    """Number of rows."""
    cols: int
    """Number of columns."""
    width: float
    """Total width (world units)."""
    height: float
    """Total height (world units)."""
    color: Color
    """Line colour, and the default of the cells' fills and texts (white when None)."""
    thickness: float
    """Line width (world units)."""
    def __init__(
        self, rows: int, cols: int, width: float = 1.6, height: float = 0.9, color: Optional[Color] = None,
        thickness: float = 0.005,
    ) -> None:
        """Grid lines of rows x cols equal cells over width x height, white by default.

        rows: Number of rows.
        cols: Number of columns.
        width: Total width (world units).
        height: Total height (world units).
        color: Line colour, and the default of the cells' fills and texts (white when None).
        thickness: Line width (world units).
        """
    def cell_center(self, row: int, col: int) -> _Point:
        """The cell's centre (x, y)."""
    def cell_rect(self, row: int, col: int, color: Optional[Color] = None, padding: float = 0.0) -> Rectangle:
        """A new Rectangle filling the cell less `padding` (a fraction of the cell, at most 0.49) on each side; the grid colour by default."""
    def cell_text(
        self, row: int, col: int, content: str, size: float = 0.08, color: Optional[Color] = None
    ) -> Text:
        """A new Text centred in the cell; the grid colour by default."""
    def pieces(self) -> list[Line]:
        """New Line pieces: the horizontal lines top to bottom, then the vertical ones."""

Primitive = Union[Circle, Rectangle, Line, Mandelbrot, Julia, SphereSurface, TorusSurface, Text, Tex, Svg, Polygon, Dot,
                  StrokedPath]
ShapeTarget = Union[Primitive, Tuple[Primitive, int], Iterable[Any], Any]

@final
class ValueTracker:
    """A number that AnimateValue moves; updaters and bound state read it."""
    def __init__(self, value: float) -> None:
        """A tracker starting at value, a finite number."""
    def get_value(self) -> float:
        """The tracker's current value."""

@final
class AnimateValue:
    """Moves a ValueTracker from where it stands to a target value."""
    def __init__(self, tracker: ValueTracker, to_value: float) -> None:
        """Animates tracker to to_value, a finite number, when passed to Scene.play."""

@final
class AnimateCamera:
    """Moves the scene's 3D camera to another camera."""
    def __init__(self, to: ThreeDCamera) -> None:
        """Animates the camera to the values of `to`."""

@final
class CompositeScene:
    """A picture built from layers and named children, copied into a scene with Scene.add_composite."""
    def __init__(self) -> None:
        """An empty composite."""
    def add_layer(self, items: ShapeTarget) -> None:
        """Appends a layer; bare shapes take the layer's index."""
    def add_child(
        self,
        name: Optional[str],
        items: ShapeTarget,
        x: float = 0.0,
        y: float = 0.0,
        scale: float = 1.0,
        opacity: float = 1.0,
        angle: float = 0.0,
        layer: Optional[int] = None,
    ) -> None:
        """Appends a child drawn at (x, y), scaled, rotated by angle and faded by opacity; name None makes it anonymous.

        name: a str unique among the children, or None.
        items: shapes, (shape, layer) tuples or lists of them.
        x, y: the child's offset, in world units (default 0.0).
        scale: a finite value > 0 (default 1.0).
        opacity: in [0, 1] (default 1.0).
        angle: radians, counter-clockwise; Text cannot be rotated (default 0.0).
        layer: the layer of bare shapes (default None: above everything already added).
        """
    def move_child(self, name: str, x: float, y: float) -> None:
        """Moves the named child to (x, y)."""
    def show_child(self, name: str, visible: bool) -> None:
        """Shows or hides the named child."""
    def set_child_opacity(self, name: str, opacity: float) -> None:
        """Sets the named child's opacity."""
    def set_child_transform(
        self, name: str, x: float, y: float, scale: float = 1.0, opacity: Optional[float] = None, angle: float = 0.0
    ) -> None:
        """Sets the named child's position, scale, rotation and (unless None) opacity."""
    def layer_count(self) -> int:
        """The number of layers plus the number of children."""
    def shape_count(self) -> int:
        """The number of shapes the composite shows now (hidden children excluded)."""

_Operand = Union[StateExpr, float]

class CoordinateScene:
    """A pannable, zoomable view of data coordinates with grid, axes and labels."""
    center_x: float
    """Data x shown at the box's centre."""
    center_y: float
    """Data y shown at the box's centre."""
    zoom: float
    """World units per data unit."""
    cx: float
    """Box centre x (world units)."""
    cy: float
    """Box centre y (world units)."""
    width: float
    """Box width (world units)."""
    height: float
    """Box height (world units)."""
    x_step: float
    """Data units between vertical grid lines."""
    y_step: float
    """Data units between horizontal grid lines."""
    grid_color: Color
    """Grid line colour (translucent grey when None)."""
    axis_color: Color
    """Axis colour (white when None)."""
    label_color: Color
    """Label colour (white when None)."""
    thickness: float
    """Grid line width (world units)."""
    axis_thickness: float
    """Axis line width (world units)."""
    label_size: float
    """Label text height (world units)."""
    show_labels: bool
    """Whether grid lines carry their values."""
    def __init__(
        self, center_x: float = 0.0, center_y: float = 0.0, zoom: float = 1.0, cx: float = 0.0, cy: float = 0.0,
        width: float = 1.8, height: float = 1.2, x_step: float = 1.0, y_step: float = 1.0,
        grid_color: Optional[Color] = None, axis_color: Optional[Color] = None, label_color: Optional[Color] = None,
        thickness: float = 0.003, axis_thickness: float = 0.008, label_size: float = 0.045, show_labels: bool = True,
    ) -> None:
        """Data point (x, y) is drawn at ((x - center_x) * zoom + cx, (y - center_y) * zoom + cy) inside a width x height box centred on (cx, cy).

        center_x: Data x shown at the box's centre.
        center_y: Data y shown at the box's centre.
        zoom: World units per data unit.
        cx: Box centre x (world units).
        cy: Box centre y (world units).
        width: Box width (world units).
        height: Box height (world units).
        x_step: Data units between vertical grid lines.
        y_step: Data units between horizontal grid lines.
        grid_color: Grid line colour (translucent grey when None).
        axis_color: Axis colour (white when None).
        label_color: Label colour (white when None).
        thickness: Grid line width (world units).
        axis_thickness: Axis line width (world units).
        label_size: Label text height (world units).
        show_labels: Whether grid lines carry their values.
        """
    def set_view(self, center_x: float, center_y: float, zoom: float) -> None:
        """Pans and zooms the view after checking it."""
    def c2p(self, x: float, y: float) -> _Point:
        """The world point of data point (x, y)."""
    def pixel_to_point(self, px: float, py: float, pixel_width: int, pixel_height: int) -> _Point:
        """The data point under pixel (px, py) of an image of the view's box, rows growing downwards."""
    def point_to_pixel(self, x: float, y: float, pixel_width: int, pixel_height: int) -> _Point:
        """The pixel (px, py) of data point (x, y) in an image of the view's box."""
    def pieces(self) -> list[Union[Line, Text]]:
        """New pieces: vertical lines (each followed by its label), then horizontal lines; the lines through zero are the axes."""

@final
class StateExpr:
    """An immutable expression over named state, evaluated by the engine every frame."""
    @staticmethod
    def var(name: str) -> StateExpr:
        """The value of a named state: a constant, a bound ValueTracker or another expression defined with Scene.add_state."""
    @staticmethod
    def const_(value: float) -> StateExpr:
        """A constant, stored as a 32-bit float."""
    @staticmethod
    def min(lhs: _Operand, rhs: _Operand) -> StateExpr:
        """The smaller operand."""
    @staticmethod
    def max(lhs: _Operand, rhs: _Operand) -> StateExpr:
        """The larger operand."""
    @staticmethod
    def clamp(value: _Operand, min: _Operand, max: _Operand) -> StateExpr:
        """value limited to [min, max]; evaluating it fails when max < min."""
    @staticmethod
    def select(condition: _Operand, if_true: _Operand, if_false: _Operand) -> StateExpr:
        """if_true where condition is not 0, else if_false."""
    @staticmethod
    def where_(condition: _Operand, if_true: _Operand, if_false: _Operand) -> StateExpr:
        """if_true where condition is not 0, else if_false."""
    @staticmethod
    def lerp(from_: _Operand, to: _Operand, t: _Operand) -> StateExpr:
        """from + (to - from) * t: t = 0 gives from, t = 1 gives to."""
    def eq_expr(self, other: _Operand) -> StateExpr:
        """1 where the operands differ by at most 1.1920929e-7, else 0."""
    def __eq__(self, other: _Operand) -> StateExpr:  # type: ignore[override]
        """1 where self and other differ by at most 1.1920929e-7, else 0.

        other: a StateExpr or a number.
        """
    def __ne__(self, other: _Operand) -> StateExpr:  # type: ignore[override]
        """0 where self and other differ by at most 1.1920929e-7, else 1.

        other: a StateExpr or a number.
        """
    def __lt__(self, other: _Operand) -> StateExpr:
        """1 where self < other, else 0.

        other: a StateExpr or a number.
        """
    def __le__(self, other: _Operand) -> StateExpr:
        """1 where self <= other, else 0.

        other: a StateExpr or a number.
        """
    def __gt__(self, other: _Operand) -> StateExpr:
        """1 where self > other, else 0.

        other: a StateExpr or a number.
        """
    def __ge__(self, other: _Operand) -> StateExpr:
        """1 where self >= other, else 0.

        other: a StateExpr or a number.
        """
    def __add__(self, other: _Operand) -> StateExpr:
        """self + other.

        other: a StateExpr or a number.
        """
    def __radd__(self, other: float) -> StateExpr:
        """other + self.

        other: a StateExpr or a number.
        """
    def __sub__(self, other: _Operand) -> StateExpr:
        """self - other.

        other: a StateExpr or a number.
        """
    def __rsub__(self, other: float) -> StateExpr:
        """other - self.

        other: a StateExpr or a number.
        """
    def __mul__(self, other: _Operand) -> StateExpr:
        """self * other.

        other: a StateExpr or a number.
        """
    def __rmul__(self, other: float) -> StateExpr:
        """other * self.

        other: a StateExpr or a number.
        """
    def __truediv__(self, other: _Operand) -> StateExpr:
        """self / other; evaluating it fails when other is 0.

        other: a StateExpr or a number.
        """
    def __rtruediv__(self, other: float) -> StateExpr:
        """other / self; evaluating it fails when self is 0.

        other: a StateExpr or a number.
        """
    def __neg__(self) -> StateExpr:
        """-self."""
    def sin(self) -> StateExpr:
        """The sine of this expression, taken in radians."""
    def cos(self) -> StateExpr:
        """The cosine of this expression, taken in radians."""
    def abs(self) -> StateExpr:
        """The absolute value of this expression."""
    def smoothstep(self) -> StateExpr:
        """u * u * (3 - 2 * u) with u this expression clamped to [0, 1]: an eased step from 0 to 1."""

@final
class StateValue:
    """The latest value of a named state."""
    def __init__(self, value: float) -> None:
        """Holds value; Scene.add_state returns the ones that follow a named state."""
    def get_value(self) -> float:
        """The value held."""

@final
class DynamicCircle:
    """A circle whose centre and radius are state expressions."""
    def __init__(self, x: _Operand, y: _Operand, radius: _Operand, color: Color) -> None:
        """x, y and radius are StateExprs or numbers; add it with Scene.add_dynamic_expr.

        x, y: the centre, in world units (pixels in a pixel-mode scene).
        radius: in the same units; evaluated every frame.
        color: the fill Color.
        """

@final
class FadeIn:
    """Adds a shape while raising its opacity."""
    def __init__(self, target: Union[Primitive, Tuple[Primitive, int]]) -> None:
        """Fades the shape in.

        target: a shape, or a (shape, layer) tuple.
        """

@final
class FadeOut:
    """Lowers a shape's opacity, then removes it."""
    def __init__(self, target: Union[Primitive, Tuple[Primitive, int]]) -> None:
        """Fades the shape out.

        target: a shape, or a (shape, layer) tuple.
        """

@final
class ShowCreation:
    """Draws shapes progressively, staggered."""
    def __init__(self, target: ShapeTarget) -> None:
        """Draws every shape of the target progressively.

        target: a shape, a (shape, layer) tuple, or a list or composite object of them.
        """

@final
class Transform:
    """Morphs a shape into another, keeping the first one's identity."""
    def __init__(self, from_: Union[Primitive, Tuple[Primitive, int]], to: Union[Primitive, Tuple[Primitive, int]]) -> None:
        """Morphs `from_` into `to`; the scene keeps `from_`'s id.

        from_, to: shapes, or (shape, layer) tuples; shapes of different kinds swap halfway.
        """

@final
class Conway:
    """Conway's Game of Life on a bounded grid."""
    def __init__(self, width: int, height: int, seed: str = "glider", random_seed: int = 0) -> None:
        """A width x height grid seeded with 'empty', 'glider' or 'random' (from random_seed); cells beyond the edges count as dead."""
    @property
    def width(self) -> int:
        """The number of columns."""
    @property
    def height(self) -> int:
        """The number of rows."""
    @property
    def generation(self) -> int:
        """The number of generations stepped since construction."""
    def step(self, n: int) -> None:
        """Advances n generations."""
    def cells(self) -> bytes:
        """The current generation, row by row from the top: 1 alive, 0 dead."""
    def alive_count(self) -> int:
        """The number of alive cells."""
    def to_image_layer(
        self, scale: float = 0.02, color_alive: Optional[Color] = None, color_dead: Optional[Color] = None
    ) -> list[Rectangle]:
        """New Rectangles, scale wide, for the alive cells (white when color_alive is None) and, when color_dead is given, the dead ones; the grid is centred on the origin, row 0 at the top."""

class TickMarks:
    """Evenly spaced ticks across a segment (the segment is not drawn)."""
    x1: float
    """Segment start x (scene units)."""
    y1: float
    """Segment start y (scene units)."""
    x2: float
    """Segment end x (scene units)."""
    y2: float
    """Segment end y (scene units)."""
    count: int
    """Number of ticks, at least 2; the first and last sit on the ends."""
    tick_size: float
    """Tick length across the segment (scene units)."""
    color: Color
    """Tick colour (white when None)."""
    thickness: float
    """Tick width (scene units)."""
    def __init__(
        self, x1: float, y1: float, x2: float, y2: float, count: int, tick_size: float = 0.04,
        color: Optional[Color] = None, thickness: float = 0.008,
    ) -> None:
        """count ticks from (x1, y1) to (x2, y2), each tick_size long across the segment.

        x1: Segment start x (scene units).
        y1: Segment start y (scene units).
        x2: Segment end x (scene units).
        y2: Segment end y (scene units).
        count: Number of ticks, at least 2; the first and last sit on the ends.
        tick_size: Tick length across the segment (scene units).
        color: Tick colour (white when None).
        thickness: Tick width (scene units).
        """
    def pieces(self) -> list[Line]:
        """Returns one Line per tick, from start to end."""

class AngleMarker:
    """An arc marking an angle, with an optional label on its bisector."""
    cx: float
    """Vertex x (scene units)."""
    cy: float
    """Vertex y (scene units)."""
    radius: float
    """Arc radius (scene units)."""
    start_angle: float
    """Angle where the arc starts (radians)."""
    end_angle: float
    """Angle where the arc ends (radians)."""
    color: Color
    """Arc colour (a warm yellow when None)."""
    thickness: float
    """Arc width (scene units)."""
    segments: int
    """Number of straight segments along the arc."""
    label: Optional[str]
    """Text drawn on the bisector, or None for no label."""
    label_size: float
    """Label text height (scene units)."""
    label_color: Color
    """Label colour (the arc's colour when None)."""
    label_offset: float
    """Distance of the label beyond the arc (scene units)."""
    def __init__(
        self, cx: float, cy: float, radius: float, start_angle: float, end_angle: float, color: Optional[Color] = None,
        thickness: float = 0.006, segments: int = 32, label: Optional[str] = None, label_size: float = 0.05,
        label_color: Optional[Color] = None, label_offset: float = 0.06,
    ) -> None:
        """An arc of the given radius around (cx, cy); the label sits label_offset beyond it on the bisector.

        cx: Vertex x (scene units).
        cy: Vertex y (scene units).
        radius: Arc radius (scene units).
        start_angle: Angle where the arc starts (radians).
        end_angle: Angle where the arc ends (radians).
        color: Arc colour (a warm yellow when None).
        thickness: Arc width (scene units).
        segments: Number of straight segments along the arc.
        label: Text drawn on the bisector, or None for no label.
        label_size: Label text height (scene units).
        label_color: Label colour (the arc's colour when None).
        label_offset: Distance of the label beyond the arc (scene units).
        """
    def pieces(self) -> list[_Piece]:
        """Returns [arc] or [arc, label]: a StrokedPath and a Text."""

class Flash:
    """A burst of short radial lines around a point."""
    def __init__(
        self, cx: float, cy: float, color: Optional[Color] = None, n_lines: int = 8, inner_radius: float = 0.035,
        outer_radius: float = 0.12, thickness: float = 0.006,
    ) -> None:
        """n_lines lines from inner_radius to outer_radius around (cx, cy).

        cx: Centre x (scene units).
        cy: Centre y (scene units).
        color: Line colour (white when None).
        n_lines: Number of lines, at least 2.
        inner_radius: Where each line starts (scene units).
        outer_radius: Where each line ends (scene units).
        thickness: Line width (scene units).
        """
    def pieces(self) -> list[Line]:
        """Returns n_lines Lines, the first along +x."""

class NumberLine:
    """A horizontal axis with ticks at multiples of step."""
    cx: float
    """Centre x (world units)."""
    cy: float
    """Centre y (world units)."""
    x_min: float
    """Value at the left end."""
    x_max: float
    """Value at the right end."""
    length: float
    """Drawn length (world units)."""
    step: float
    """Value between ticks; ticks sit on its whole multiples."""
    color: Color
    """Line and tick colour (white when None)."""
    thickness: float
    """Line width (world units)."""
    tick_size: float
    """Tick length (world units)."""
    include_labels: bool
    """Whether each tick gets its value as a label."""
    label_size: float
    """Label text height (world units)."""
    label_color: Color
    """Label colour (the line colour when None)."""
    def __init__(
        self, cx: float, cy: float, x_min: float, x_max: float, length: float = 1.6, step: float = 1.0,
        color: Optional[Color] = None, thickness: float = 0.008, tick_size: float = 0.04, include_labels: bool = False,
        label_size: float = 0.04, label_color: Optional[Color] = None,
    ) -> None:
        """The values x_min..x_max drawn over `length` world units centred on (cx, cy); white by default, labels in the line colour.

        cx: Centre x (world units).
        cy: Centre y (world units).
        x_min: Value at the left end.
        x_max: Value at the right end.
        length: Drawn length (world units).
        step: Value between ticks; ticks sit on its whole multiples.
        color: Line and tick colour (white when None).
        thickness: Line width (world units).
        tick_size: Tick length (world units).
        include_labels: Whether each tick gets its value as a label.
        label_size: Label text height (world units).
        label_color: Label colour (the line colour when None).
        """
    def pieces(self) -> list[Union[Line, Text]]:
        """New pieces: the axis, then each tick followed by its label."""

class ComplexPlane:
    """A number plane labelled "Re" and "Im"."""
    x_min: float
    """Left edge in world units."""
    x_max: float
    """Right edge in world units."""
    y_min: float
    """Bottom edge in world units."""
    y_max: float
    """Top edge in world units."""
    x_step: float
    """World units between vertical grid lines: one data unit."""
    y_step: float
    """World units between horizontal grid lines: one data unit."""
    grid_color: Color
    """Grid line colour (grey when None)."""
    axis_color: Color
    """Axis colour (white when None)."""
    thickness: float
    """Grid line width (world units)."""
    axis_thickness: float
    """Axis line width (world units)."""
    label_size: float
    """Height of the Re and Im labels (world units)."""
    label_color: Color
    """Label colour (the axis colour when None)."""
    def __init__(
        self, x_min: float, x_max: float, y_min: float, y_max: float, x_step: float = 0.5, y_step: float = 0.5,
        grid_color: Optional[Color] = None, axis_color: Optional[Color] = None, thickness: float = 0.004,
        axis_thickness: float = 0.012, label_size: float = 0.06, label_color: Optional[Color] = None,
    ) -> None:
        """A grid like NumberPlane with "Re" and "Im" labels in the axis colour by default.

        x_min: Left edge in world units.
        x_max: Right edge in world units.
        y_min: Bottom edge in world units.
        y_max: Top edge in world units.
        x_step: World units between vertical grid lines: one data unit.
        y_step: World units between horizontal grid lines: one data unit.
        grid_color: Grid line colour (grey when None).
        axis_color: Axis colour (white when None).
        thickness: Grid line width (world units).
        axis_thickness: Axis line width (world units).
        label_size: Height of the Re and Im labels (world units).
        label_color: Label colour (the axis colour when None).
        """
    def pieces(self) -> list[Union[Line, Text]]:
        """New Line pieces of the grid and axes, then the Re and Im labels."""

class Matrix:
    """A table of text entries between square brackets."""
    rows: int
    """Number of rows."""
    cols: int
    """Number of columns."""
    cx: float
    """Centre x (scene units)."""
    cy: float
    """Centre y (scene units)."""
    cell_w: float
    """Width of each cell (scene units)."""
    cell_h: float
    """Height of each cell (scene units)."""
    text_size: float
    """Entry text height (scene units)."""
    color: Color
    """Entry colour (white when None)."""
    bracket_color: Color
    """Bracket colour (the entries' colour when None)."""
    bracket_thickness: float
    """Bracket line width (scene units)."""
    bracket_pad: float
    """Gap between the entries and the brackets (scene units)."""
    bracket_lip: float
    """Length of the brackets' top and bottom strokes (scene units)."""
    def __init__(
        self, rows: int, cols: int, entries: Sequence[Sequence[str]], cx: float = 0.0, cy: float = 0.0,
        cell_w: float = 0.18, cell_h: float = 0.14, text_size: float = 0.07, color: Optional[Color] = None,
        bracket_color: Optional[Color] = None, bracket_thickness: float = 0.012, bracket_pad: float = 0.04,
        bracket_lip: float = 0.04,
    ) -> None:
        """rows x cols text entries (a list of rows of str) centred on (cx, cy) in square brackets; colours default to white and to the entries' colour.

        rows: Number of rows.
        cols: Number of columns.
        entries: The texts, a list of rows of str.
        cx: Centre x (scene units).
        cy: Centre y (scene units).
        cell_w: Width of each cell (scene units).
        cell_h: Height of each cell (scene units).
        text_size: Entry text height (scene units).
        color: Entry colour (white when None).
        bracket_color: Bracket colour (the entries' colour when None).
        bracket_thickness: Bracket line width (scene units).
        bracket_pad: Gap between the entries and the brackets (scene units).
        bracket_lip: Length of the brackets' top and bottom strokes (scene units).
        """
    def pieces(self) -> list[Union[Text, Line]]:
        """New Text entries row by row, then the six bracket lines."""

class BarChart:
    """Bars over a baseline with labels, changed after construction."""
    def __init__(
        self, values: Sequence[float], labels: Optional[Sequence[str]] = None, cx: float = 0.0, cy: float = 0.0,
        width: float = 1.4, height: float = 0.8, max_value: Optional[float] = None, bar_color: Optional[Color] = None,
        axis_color: Optional[Color] = None, label_color: Optional[Color] = None, thickness: float = 0.006,
        label_size: float = 0.045, bar_gap: float = 0.02, show_values: bool = False, title: str = '',
    ) -> None:
        """Non-negative values as bars in a width x height box centred on (cx, cy); labels default to the bar indices, max_value to max(1, largest value), kept up to date as bars change.

        values: Bar heights in data units, non-negative.
        labels: One label per value (the indices when None).
        cx: Box centre x (world units).
        cy: Box centre y (world units).
        width: Box width (world units).
        height: Box height (world units).
        max_value: The value of a full-height bar (max(1, largest value), kept up to date, when None).
        bar_color: Bar colour (a translucent blue when None).
        axis_color: Axis colour (white when None).
        label_color: Label and title colour (white when None).
        thickness: Axis line width (world units).
        label_size: Text height (world units).
        bar_gap: Gap between bars (world units).
        show_values: Whether each bar shows its value.
        title: Title above the chart (none when empty).
        """
    def add_bar(self, value: float, label: Optional[str] = None) -> None:
        """Appends a bar (labelled with its index by default); the bar stays even when the gaps then leave no room."""
    def set_value(self, index: int, value: float) -> None:
        """Replaces the value of bar index."""
    def change_title(self, title: str) -> None:
        """An empty title removes the title."""
    def pieces(self) -> list[Union[Line, Text, Rectangle]]:
        """New primitives: the axes, the title, then each bar, its label and its value."""

class LineChart:
    """Points joined by lines over two axes, with points added later."""
    def __init__(
        self, points: Sequence[_Point], cx: float = 0.0, cy: float = 0.0, width: float = 1.4, height: float = 0.8,
        x_min: Optional[float] = None, x_max: Optional[float] = None, y_min: Optional[float] = None,
        y_max: Optional[float] = None, line_color: Optional[Color] = None, axis_color: Optional[Color] = None,
        dot_color: Optional[Color] = None, thickness: float = 0.006, dot_radius: float = 0.018, title: str = '',
    ) -> None:
        """(x, y) points in a width x height box centred on (cx, cy); bounds left None follow the data (y always spans 0 to 1 at least).

        points: The (x, y) data points in order.
        cx: Box centre x (world units).
        cy: Box centre y (world units).
        width: Box width (world units).
        height: Box height (world units).
        x_min: Left bound (from the data when None).
        x_max: Right bound (from the data when None).
        y_min: Bottom bound (from the data when None).
        y_max: Top bound (from the data when None).
        line_color: Line colour (green when None).
        axis_color: Axis and title colour (white when None).
        dot_color: Dot colour (the line colour when None).
        thickness: Line width (world units).
        dot_radius: Dot radius (world units).
        title: Title above the chart (none when empty).
        """
    def add_data_point(self, point: _Point, autoscale: bool = True) -> None:
        """Appends an (x, y) point; bounds follow all points when autoscale is set or some bound was left None."""
    def change_title(self, title: str) -> None:
        """An empty title removes the title."""
    def pieces(self) -> list[Union[Line, Text, Dot]]:
        """New primitives: the axes, the title, the segments, then a dot per point."""

class StateSlider:
    """A horizontal slider showing a value, set or followed from a value source."""
    def __init__(
        self, value: Any, min_value: float = 0.0, max_value: float = 1.0, cx: float = 0.0, cy: float = 0.0,
        width: float = 1.0, height: float = 0.07, label: str = '', track_color: Optional[Color] = None,
        fill_color: Optional[Color] = None, handle_color: Optional[Color] = None, label_color: Optional[Color] = None,
        label_size: float = 0.05,
    ) -> None:
        """value is a number, or an object with get_value() (such as a ValueTracker) that the slider follows until set_value.

        value: A number, or an object with get_value() to follow.
        min_value: Value at the track's left end.
        max_value: Value at the track's right end.
        cx: Track centre x (world units).
        cy: Track centre y (world units).
        width: Track width (world units).
        height: Track height (world units).
        label: Text shown before the value (none when empty).
        track_color: Track colour (grey when None).
        fill_color: Fill colour (blue when None).
        handle_color: Handle colour (white when None).
        label_color: Label colour (white when None).
        label_size: Label text height (world units).
        """
    def get_value(self) -> float:
        """The value source's current value, else the stored value."""
    def set_value(self, value: float) -> None:
        """Stores the value; the slider stops following its value source."""
    def pieces(self) -> list[Union[Rectangle, Line, Text]]:
        """New primitives: track, fill, handle, then the label with the value."""

Write = ShowCreation
Create = ShowCreation
ReplacementTransform = Transform
IntegerMatrix = Matrix
Sphere = SphereSurface
Torus = TorusSurface

Animation = Union[FadeIn, FadeOut, ShowCreation, Transform]

@final
class Scene:
    """A video of a fixed size and frame rate, built with play and wait."""
    width: int
    """The frame width, in pixels."""
    height: int
    """The frame height, in pixels."""
    fps: int
    """The frame rate, in frames per second."""
    background: Color
    """The Color every frame is cleared to."""
    def __init__(self, width: int, height: int, fps: int, background: Color, coord_mode: Optional[str] = None) -> None:
        """A scene of width x height pixels at fps frames per second. coord_mode is None, "world" or "pixel".

        width, height, fps: whole numbers > 0.
        background: the Color every frame is cleared to.
        coord_mode: "world" (None means the same) puts the origin at the frame's centre, y up, the shorter side spanning -1 to 1; "pixel" takes coordinates and lengths in pixels from the top-left corner, y down.
        """
    def set_camera(self, camera: ThreeDCamera) -> None:
        """Views every frame through this ThreeDCamera."""
    def set_camera_preset(self, name: str) -> None:
        """Views every frame through a named camera preset."""
    def add_dynamic(self, factory: Callable[[], ShapeTarget]) -> None:
        """Registers a callable called with no arguments every frame; what it returns is drawn in that frame."""
    def add_dynamic_lambda(self, factory: Callable[[], ShapeTarget]) -> None:
        """Registers a callable called with no arguments every frame; what it returns is drawn in that frame."""
    def add_dynamic_expr(self, expr: DynamicCircle) -> None:
        """Draws a DynamicCircle in every frame, evaluated by the engine without calling Python."""
    def add_updater(self, callback: Callable[[float, float], Optional[ShapeTarget]]) -> None:
        """Registers a callable called as callback(t, dt) every frame; it may return shapes to draw.

        t: the frame's time in seconds; dt: the time since the previous frame (1 / fps).
        """
    def add_layer(self, items: ShapeTarget) -> None:
        """Adds shapes to the scene: bare shapes on a new top layer, (shape, layer) tuples on theirs."""
    def add_composite(self, composite: CompositeScene) -> None:
        """Adds a copy of the composite's current content."""
    def bind_state_value(self, name: str, source: Union[ValueTracker, float]) -> None:
        """Binds a state name to a ValueTracker (following its animation) or a constant."""
    def add_state(self, name: str, expr: Union[StateExpr, float]) -> StateValue:
        """Defines a named state expression; the StateValue returned always holds its latest value."""
    def state_value(self, name: str) -> float:
        """The current value of a named state."""
    def play(
        self,
        animation: Union[Animation, AnimateValue, AnimateCamera, Sequence[Animation]],
        run_time: float = 1.0,
        rate_func: str = "linear",
        lag_ratio: float = 0.0,
    ) -> None:
        """Plays an animation, or a list of them staggered by lag_ratio, over run_time seconds.

        animation: FadeIn, FadeOut, ShowCreation, Transform, AnimateValue, AnimateCamera, or a list or tuple of the first four.
        run_time: seconds, finite and >= 0; at least one frame (default 1.0).
        rate_func: the easing of progress: "linear" (default), "smooth", "there_and_back", "rush_into", "rush_from", "slow_into", "there_and_back_with_pause", "wiggle", "lingering", "exponential_decay", or a family "quad", "cubic", "quart", "quint", "sine", "expo", "circ", "back", "bounce", "elastic" with the suffix "_in", "_out" or "_in_out" (a bare family name is _in_out).
        lag_ratio: for a list, how far into one animation's window the next one starts, as a fraction of the window; finite and >= 0 (default 0.0: all at once; 1: one after another).
        """
    def wait(self, duration: float) -> None:
        """Holds the current shapes for duration seconds.

        duration: seconds, finite and >= 0; at least one frame.
        """
    def render(self, path: str) -> None:
        """Renders every frame and writes the H.264 video to path (QuickTime for a .mov path, else MP4). An earlier file at path is replaced only by a whole video."""
    def save_frame(self, path: str, t: Optional[float] = None) -> None:
        """Writes the frame shown at t seconds (None: the last frame) to path as an RGBA PNG image; callbacks run for every earlier frame as render runs them."""
    def frame_count(self) -> int:
        """The number of frames render writes."""
    def segment_starts(self) -> List[int]:
        """The first frame of every play and wait, in order."""
    def render_range(self, path: str, start: int, stop: int) -> None:
        """Writes frames [start, stop) to path as a video of their own, with the encoder arguments of render; each frame has exactly its pixels in the whole video, callbacks run for every earlier frame."""
    def frame_digests(self, start: int, stop: int) -> List[str]:
        """One digest (32 hex digits) per frame of [start, stop) of everything that decides its pixels: equal digests mean equal frames. Runs callbacks as render does and draws nothing."""
    def _repr_html_(self) -> str:
        """HTML that shows the scene in a notebook: a draft video, or a still frame when the video is too big to embed."""

def render_silence_to(path: str) -> None:
    """Writes one second of black 640x480 video at 30 fps to path: a self-test of the video path."""
