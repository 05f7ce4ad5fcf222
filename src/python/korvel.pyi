"""Type stubs for korvel: scripted mathematical animations rendered into H.264 videos."""

from typing import Any, Callable, ClassVar, Iterable, Optional, Sequence, Tuple, Union, final

__version__: str
__all__: list[str]

_Point = Tuple[float, float]

@final
class Color:
    RED: ClassVar[Color]
    BLACK: ClassVar[Color]
    WHITE: ClassVar[Color]
    def __init__(self, r: float, g: float, b: float, a: float) -> None: ...
    @property
    def r(self) -> float: ...
    @property
    def g(self) -> float: ...
    @property
    def b(self) -> float: ...
    @property
    def a(self) -> float: ...

@final
class Circle:
    x: float
    y: float
    radius: float
    color: Color
    def __init__(self, x: float, y: float, radius: float, color: Color) -> None: ...

@final
class Rectangle:
    cx: float
    cy: float
    width: float
    height: float
    color: Color
    def __init__(self, cx: float, cy: float, width: float, height: float, color: Color) -> None: ...

def Square(cx: float = 0.0, cy: float = 0.0, side_length: float = 0.4, color: Optional[Color] = None) -> Rectangle: ...

@final
class Mandelbrot:
    cx: float
    cy: float
    zoom: float
    max_iter: int
    color_a: Color
    color_b: Color
    alpha: float
    def __init__(
        self, cx: float, cy: float, zoom: float, max_iter: int, color_a: Color, color_b: Color, alpha: float
    ) -> None: ...

@final
class Julia:
    c_re: float
    c_im: float
    zoom: float
    max_iter: int
    color_a: Color
    color_b: Color
    alpha: float
    def __init__(
        self, c_re: float, c_im: float, zoom: float, max_iter: int, color_a: Color, color_b: Color, alpha: float
    ) -> None: ...

@final
class ThreeDCamera:
    yaw: float
    pitch: float
    distance: float
    focal_length: float
    scale: float
    def __init__(
        self, yaw: float = 0.7, pitch: float = 0.6, distance: float = 3.0, focal_length: float = 1.6, scale: float = 1.0
    ) -> None: ...

@final
class SphereSurface:
    radius: float
    color: Color
    u_steps: int
    v_steps: int
    thickness: float
    def __init__(self, radius: float, color: Color, u_steps: int = 12, v_steps: int = 8, thickness: float = 0.01) -> None: ...

@final
class TorusSurface:
    major_radius: float
    minor_radius: float
    color: Color
    major_segments: int
    minor_segments: int
    thickness: float
    def __init__(
        self,
        major_radius: float,
        minor_radius: float,
        color: Color,
        major_segments: int = 20,
        minor_segments: int = 12,
        thickness: float = 0.008,
    ) -> None: ...

def camera_preset(name: str) -> ThreeDCamera: ...

@final
class Line:
    x1: float
    y1: float
    x2: float
    y2: float
    thickness: float
    color: Color
    def __init__(self, x1: float, y1: float, x2: float, y2: float, thickness: float, color: Color) -> None: ...

@final
class Text:
    cx: float
    cy: float
    size: float
    color: Color
    content: str
    origin: str
    def __init__(self, cx: float, cy: float, size: float, color: Color, content: str, origin: str = "center") -> None: ...

@final
class Tex:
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
class Svg:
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
class Polygon:
    points: list[_Point]
    color: Color
    def __init__(self, points: Sequence[_Point], color: Color) -> None: ...

@final
class Dot:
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

Write = ShowCreation
Create = ShowCreation
ReplacementTransform = Transform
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

def render_silence_to(path: str) -> None: ...
