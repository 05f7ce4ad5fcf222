"""Type stubs for korvel: scripted mathematical animations rendered into H.264 videos."""

from typing import Any, Callable, ClassVar, Iterable, List, Optional, Sequence, Tuple, TypeVar, Union, final

_T = TypeVar("_T")

__version__: str
__all__: list[str]

_Point = Tuple[float, float]
_Direction = Union[str, Tuple[float, float], Sequence[float]]

class _Layout:
    """Layout methods of the plain primitive classes; each returns a new object."""
    def copy(self: _T) -> _T: ...
    def set_color(self: _T, color: Color) -> _T: ...
    def set_opacity(self: _T, opacity: float) -> _T: ...
    def get_center(self) -> _Point: ...
    def get_width(self) -> float: ...
    def get_height(self) -> float: ...
    def get_left(self) -> _Point: ...
    def get_right(self) -> _Point: ...
    def get_top(self) -> _Point: ...
    def get_bottom(self) -> _Point: ...
    def shift(self: _T, dx: Any = None, dy: Optional[float] = None) -> _T: ...
    def move_to(self: _T, target: Any = None, y: Optional[float] = None) -> _T: ...
    def center(self: _T) -> _T: ...
    def scale(self: _T, factor: float, about: Any = None) -> _T: ...
    def rotate(self, angle: float, about: Any = None) -> Any: ...
    def to_edge(self: _T, direction: _Direction = "RIGHT", buff: float = 0.05, frame_width: float = 2.0,
                frame_height: float = 2.0) -> _T: ...
    def to_corner(self: _T, direction: _Direction = "UR", buff: float = 0.05, frame_width: float = 2.0,
                  frame_height: float = 2.0) -> _T: ...
    def next_to(self: _T, target: Any, direction: _Direction = "RIGHT", buff: float = 0.05) -> _T: ...
    def align_to(self: _T, target: Any, direction: _Direction = "LEFT") -> _T: ...

@final
class Color:
    RED: ClassVar[Color]
    BLACK: ClassVar[Color]
    WHITE: ClassVar[Color]
    def __init__(self, r: float, g: float, b: float, a: float) -> None: ...
    @staticmethod
    def from_srgb(r: float, g: float, b: float, a: float = 1.0) -> Color: ...
    @staticmethod
    def from_hex(hex: str) -> Color: ...
    @property
    def r(self) -> float: ...
    @property
    def g(self) -> float: ...
    @property
    def b(self) -> float: ...
    @property
    def a(self) -> float: ...

@final
class Circle(_Layout):
    x: float
    y: float
    radius: float
    color: Color
    def __init__(self, x: float, y: float, radius: float, color: Color) -> None: ...

@final
class Rectangle(_Layout):
    cx: float
    cy: float
    width: float
    height: float
    color: Color
    def __init__(self, cx: float, cy: float, width: float, height: float, color: Color) -> None: ...

def Square(cx: float = 0.0, cy: float = 0.0, side_length: float = 0.4, color: Optional[Color] = None) -> Rectangle: ...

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
        """The Mandelbrot set over the whole frame, centred on (cx, cy); the frame's height spans 2 / zoom."""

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
        """The Julia set of c = c_re + i c_im over the whole frame, centred on 0; the frame's height spans 2 / zoom."""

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
        """Yaw about the vertical axis and pitch about the horizontal one (radians), the distance to the origin, the perspective factor and the final scale."""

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
        """u_steps meridians and v_steps latitude bands, drawn through the scene's camera."""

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
        """A ring of major_radius with a tube of minor_radius, drawn through the scene's camera."""

def camera_preset(name: str) -> ThreeDCamera: ...

@final
class Line(_Layout):
    x1: float
    y1: float
    x2: float
    y2: float
    thickness: float
    color: Color
    def __init__(self, x1: float, y1: float, x2: float, y2: float, thickness: float, color: Color) -> None: ...
    def get_start(self) -> _Point: ...
    def get_end(self) -> _Point: ...
    def get_length(self) -> float: ...

@final
class Text(_Layout):
    cx: float
    cy: float
    size: float
    color: Color
    content: str
    origin: str
    def __init__(self, cx: float, cy: float, size: float, color: Color, content: str, origin: str = "center") -> None: ...

@final
class Tex(_Layout):
    cx: float
    cy: float
    size: float
    color: Color
    content: str
    align: str
    font_size: float
    allow_stub: bool
    origin: str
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
    ) -> None: ...

@final
class Svg(_Layout):
    cx: float
    cy: float
    size: float
    color: Color
    content: str
    align: str
    origin: str
    def __init__(
        self, cx: float, cy: float, size: float, color: Color, content: str, align: str = "center", origin: str = "center"
    ) -> None: ...
    @staticmethod
    def from_file(
        path: str, cx: float, cy: float, size: float, color: Color, align: str = "center", origin: str = "center"
    ) -> Svg: ...

@final
class Polygon(_Layout):
    points: list[_Point]
    color: Color
    def __init__(self, points: Sequence[_Point], color: Color) -> None: ...

@final
class Dot(_Layout):
    cx: float
    cy: float
    radius: float
    color: Color
    def __init__(self, cx: float, cy: float, color: Optional[Color] = None, radius: float = 0.04) -> None: ...

@final
class StrokedPath:
    thickness: float
    color: Color
    def __init__(self, points: Sequence[_Point], color: Color, thickness: float) -> None: ...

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
        """A straight arrow: a line shaft and a filled triangular tip at the end."""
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
        """A straight arrow with tips at both ends."""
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
        """A brace from start to end with its apex depth away on the right-hand side."""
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
        """A brace from start to end with a centred Text label further out beyond its apex."""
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
        """A curved line: single stroked-path with no arrowhead."""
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
        """A curved arrow: single stroked-path shaft and a filled triangular tip."""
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
        """A curved arrow with tips at both ends."""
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
        """An arc around (cx, cy) from start_angle to end_angle (radians, counter-clockwise)."""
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
        """The diagonals of the square of side size centred on (cx, cy)."""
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
        """A check mark centred on (cx, cy) filling a square of side size."""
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
        """The top and right sides of a square of side size placed by (cx, cy) as origin says."""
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
        """An ellipse centred on (cx, cy) with radii rx and ry."""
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
        """A ring around (cx, cy) from start_angle to end_angle (a full turn, 2 pi, by default)."""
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
        """A sector (apex and arc) whose bounding box, not its apex, is centred on (cx, cy)."""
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
        """n vertices on a circle around (cx, cy), the first at angle rotation."""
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
        """A star of n_points points around (cx, cy), alternating outer and inner radius."""
    def pieces(self) -> list[Polygon]:
        """Returns [polygon] with 2 x n_points vertices."""

class VGroup:
    @property
    def items(self) -> list[Any]: ...
    def __init__(self, *args: Any) -> None: ...
    def add(self, *args: Any) -> None: ...
    def pieces(self) -> list[Any]: ...
    def origin(self) -> _Point: ...
    def get_center(self) -> _Point: ...
    def get_width(self) -> float: ...
    def get_height(self) -> float: ...
    def get_left(self) -> _Point: ...
    def get_right(self) -> _Point: ...
    def get_top(self) -> _Point: ...
    def get_bottom(self) -> _Point: ...
    def center(self) -> list[Any]: ...
    def move_to(self, x: float = 0.0, y: float = 0.0) -> list[Any]: ...
    def shift(self, dx: float, dy: float) -> list[Any]: ...
    def arrange(self, direction: str = "RIGHT", buff: float = 0.05, center: bool = True) -> list[Any]: ...
    def next_to(self, target: Any, direction: str = "RIGHT", buff: float = 0.05) -> list[Any]: ...
    def align_to(self, target: Any, direction: str = "LEFT") -> list[Any]: ...
    def to_edge(
        self, direction: str = "RIGHT", buff: float = 0.05, frame_width: float = 2.0, frame_height: float = 2.0
    ) -> list[Any]: ...
    def to_corner(
        self, direction: str = "UR", buff: float = 0.05, frame_width: float = 2.0, frame_height: float = 2.0
    ) -> list[Any]: ...
    def surrounding_rectangle(self, buff: float = 0.05, color: Optional[Color] = None, thickness: float = 0.006) -> list[Line]: ...
    def underline(
        self, buff: float = 0.03, color: Optional[Color] = None, thickness: float = 0.006, stretch_factor: float = 1.1
    ) -> Line: ...
    def scale(self, factor: float, about: _Point = ...) -> list[Any]: ...
    def rotate(self, angle: float, about: _Point = ...) -> list[Any]: ...

class BackgroundRectangle:
    """A translucent filled box behind a target, measured when its pieces are built."""
    def __init__(
        self, target: Any, buff: float = 0.0, color: Optional[Color] = None, fill_opacity: float = 0.75,
    ) -> None:
        """A rectangle over the target's box padded by buff, its colour's alpha scaled by fill_opacity (black when color is None)."""
    def pieces(self) -> list[Rectangle]:
        """Returns [rectangle] over the target as it is now."""

class SurroundingRectangle:
    """An outline around a target, measured when its pieces are built."""
    def __init__(
        self, target: Any, buff: float = 0.05, color: Optional[Color] = None, thickness: float = 0.006,
    ) -> None:
        """Four lines around the target's box padded by buff."""
    def pieces(self) -> list[Line]:
        """Returns [bottom, right, top, left]: four Lines around the target as it is now."""

class Underline:
    """A line under a target, measured when its pieces are built."""
    def __init__(
        self, target: Any, buff: float = 0.03, color: Optional[Color] = None, thickness: float = 0.006,
        stretch_factor: float = 1.1,
    ) -> None:
        """A line buff below the target's box, stretch_factor times its width."""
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
        """Ranges are (min, max) or (min, max, step) tuples; the box is white by default."""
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
        """A grid over [x_min, x_max] x [y_min, y_max] in world units; grid lines grey, axes white by default."""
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
        """fn_ maps t in t_range = (t_min, t_max) to a world point (x, y)."""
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
        """The value rounded to num_decimals digits (ties to even), centred on (cx, cy)."""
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
        """A signed 64-bit integer centred on (cx, cy)."""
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
        """Rings every radial_step up to max_radius, drawn as ring_segments lines each, and angular_divisions spokes."""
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
        """Two signed 64-bit integers stacked around a bar centred on (cx, cy)."""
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
        """Grid lines of rows x cols equal cells over width x height, white by default."""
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
    def __init__(self, value: float) -> None: ...
    def get_value(self) -> float: ...

@final
class AnimateValue:
    def __init__(self, tracker: ValueTracker, to_value: float) -> None: ...

@final
class AnimateCamera:
    def __init__(self, to: ThreeDCamera) -> None: ...

@final
class CompositeScene:
    def __init__(self) -> None: ...
    def add_layer(self, items: ShapeTarget) -> None: ...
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
    ) -> None: ...
    def move_child(self, name: str, x: float, y: float) -> None: ...
    def show_child(self, name: str, visible: bool) -> None: ...
    def set_child_opacity(self, name: str, opacity: float) -> None: ...
    def set_child_transform(
        self, name: str, x: float, y: float, scale: float = 1.0, opacity: Optional[float] = None, angle: float = 0.0
    ) -> None: ...
    def layer_count(self) -> int: ...
    def shape_count(self) -> int: ...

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
        """Data point (x, y) is drawn at ((x - center_x) * zoom + cx, (y - center_y) * zoom + cy) inside a width x height box centred on (cx, cy)."""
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
    @staticmethod
    def var(name: str) -> StateExpr: ...
    @staticmethod
    def const_(value: float) -> StateExpr: ...
    @staticmethod
    def min(lhs: _Operand, rhs: _Operand) -> StateExpr: ...
    @staticmethod
    def max(lhs: _Operand, rhs: _Operand) -> StateExpr: ...
    @staticmethod
    def clamp(value: _Operand, min: _Operand, max: _Operand) -> StateExpr: ...
    @staticmethod
    def select(condition: _Operand, if_true: _Operand, if_false: _Operand) -> StateExpr: ...
    @staticmethod
    def where_(condition: _Operand, if_true: _Operand, if_false: _Operand) -> StateExpr: ...
    @staticmethod
    def lerp(from_: _Operand, to: _Operand, t: _Operand) -> StateExpr: ...
    def eq_expr(self, other: _Operand) -> StateExpr: ...
    def __eq__(self, other: _Operand) -> StateExpr: ...  # type: ignore[override]
    def __ne__(self, other: _Operand) -> StateExpr: ...  # type: ignore[override]
    def __lt__(self, other: _Operand) -> StateExpr: ...
    def __le__(self, other: _Operand) -> StateExpr: ...
    def __gt__(self, other: _Operand) -> StateExpr: ...
    def __ge__(self, other: _Operand) -> StateExpr: ...
    def __add__(self, other: _Operand) -> StateExpr: ...
    def __radd__(self, other: float) -> StateExpr: ...
    def __sub__(self, other: _Operand) -> StateExpr: ...
    def __rsub__(self, other: float) -> StateExpr: ...
    def __mul__(self, other: _Operand) -> StateExpr: ...
    def __rmul__(self, other: float) -> StateExpr: ...
    def __truediv__(self, other: _Operand) -> StateExpr: ...
    def __rtruediv__(self, other: float) -> StateExpr: ...
    def __neg__(self) -> StateExpr: ...
    def sin(self) -> StateExpr: ...
    def cos(self) -> StateExpr: ...
    def abs(self) -> StateExpr: ...
    def smoothstep(self) -> StateExpr: ...

@final
class StateValue:
    def __init__(self, value: float) -> None: ...
    def get_value(self) -> float: ...

@final
class DynamicCircle:
    def __init__(self, x: _Operand, y: _Operand, radius: _Operand, color: Color) -> None: ...

@final
class FadeIn:
    def __init__(self, target: Union[Primitive, Tuple[Primitive, int]]) -> None: ...

@final
class FadeOut:
    def __init__(self, target: Union[Primitive, Tuple[Primitive, int]]) -> None: ...

@final
class ShowCreation:
    def __init__(self, target: ShapeTarget) -> None: ...

@final
class Transform:
    def __init__(self, from_: Union[Primitive, Tuple[Primitive, int]], to: Union[Primitive, Tuple[Primitive, int]]) -> None: ...

@final
class Conway:
    def __init__(self, width: int, height: int, seed: str = "glider", random_seed: int = 0) -> None: ...
    @property
    def width(self) -> int: ...
    @property
    def height(self) -> int: ...
    @property
    def generation(self) -> int: ...
    def step(self, n: int) -> None: ...
    def cells(self) -> bytes: ...
    def alive_count(self) -> int: ...
    def to_image_layer(
        self, scale: float = 0.02, color_alive: Optional[Color] = None, color_dead: Optional[Color] = None
    ) -> list[Rectangle]: ...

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
        """count ticks from (x1, y1) to (x2, y2), each tick_size long across the segment."""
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
        """An arc of the given radius around (cx, cy); the label sits label_offset beyond it on the bisector."""
    def pieces(self) -> list[_Piece]:
        """Returns [arc] or [arc, label]: a StrokedPath and a Text."""

class Flash:
    """A burst of short radial lines around a point."""
    def __init__(
        self, cx: float, cy: float, color: Optional[Color] = None, n_lines: int = 8, inner_radius: float = 0.035,
        outer_radius: float = 0.12, thickness: float = 0.006,
    ) -> None:
        """n_lines lines from inner_radius to outer_radius around (cx, cy)."""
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
        """The values x_min..x_max drawn over `length` world units centred on (cx, cy); white by default, labels in the line colour."""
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
        """A grid like NumberPlane with "Re" and "Im" labels in the axis colour by default."""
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
        """rows x cols text entries (a list of rows of str) centred on (cx, cy) in square brackets; colours default to white and to the entries' colour."""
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
        """Non-negative values as bars in a width x height box centred on (cx, cy); labels default to the bar indices, max_value to max(1, largest value), kept up to date as bars change."""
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
        """(x, y) points in a width x height box centred on (cx, cy); bounds left None follow the data (y always spans 0 to 1 at least)."""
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
        """value is a number, or an object with get_value() (such as a ValueTracker) that the slider follows until set_value."""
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
    width: int
    height: int
    fps: int
    background: Color
    def __init__(self, width: int, height: int, fps: int, background: Color, coord_mode: Optional[str] = None) -> None: ...
    def set_camera(self, camera: ThreeDCamera) -> None: ...
    def set_camera_preset(self, name: str) -> None: ...
    def add_dynamic(self, factory: Callable[[], ShapeTarget]) -> None: ...
    def add_dynamic_lambda(self, factory: Callable[[], ShapeTarget]) -> None: ...
    def add_dynamic_expr(self, expr: DynamicCircle) -> None: ...
    def add_updater(self, callback: Callable[[float, float], Optional[ShapeTarget]]) -> None: ...
    def add_layer(self, items: ShapeTarget) -> None: ...
    def add_composite(self, composite: CompositeScene) -> None: ...
    def bind_state_value(self, name: str, source: Union[ValueTracker, float]) -> None: ...
    def add_state(self, name: str, expr: Union[StateExpr, float]) -> StateValue: ...
    def state_value(self, name: str) -> float: ...
    def play(
        self,
        animation: Union[Animation, AnimateValue, AnimateCamera, Sequence[Animation]],
        run_time: float = 1.0,
        rate_func: str = "linear",
        lag_ratio: float = 0.0,
    ) -> None: ...
    def wait(self, duration: float) -> None: ...
    def render(self, path: str) -> None: ...
    def save_frame(self, path: str, t: Optional[float] = None) -> None: ...
    def frame_count(self) -> int: ...
    def segment_starts(self) -> List[int]: ...
    def render_range(self, path: str, start: int, stop: int) -> None: ...
    def frame_digests(self, start: int, stop: int) -> List[str]: ...
    def _repr_html_(self) -> str: ...

def render_silence_to(path: str) -> None: ...
