"""The Python surface under random arguments and random scene programs: every call works or
raises an ordinary exception, and the interpreter never crashes.

Short by default; a long run: pytest tests/python/test_fuzz.py --fuzz-examples 5000
"""
import inspect
import math

import pytest
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st
from conftest import LONG_RUNS

import korvel
from korvel import Color

CONSTRUCTORS = [getattr(korvel, name) for name in korvel.__all__ if name not in ("__version__", "render_silence_to")]
WRITES_FILES = {"render", "save_frame"}  # called with real paths by the scene programs below
RATE_NAMES = ["linear", "smooth", "there_and_back", "ease_in_out_cubic", "nope", ""]


def fuzz_settings(short_run):
    return settings(max_examples=LONG_RUNS["fuzz"] or short_run, deadline=None, database=None,
                    suppress_health_check=list(HealthCheck))


class Hostile:
    """An object whose every conversion and property raises."""

    def __getattr__(self, name):
        raise RuntimeError(f"no {name} here")

    def __float__(self):
        raise ValueError("no float")

    def __index__(self):
        raise OverflowError("no index")

    def __iter__(self):
        raise KeyError("no iteration")

    def __len__(self):
        raise ZeroDivisionError("no length")


def cyclic_list():
    items = [korvel.Circle(0, 0, 0.1, Color.RED)]
    items.append(items)
    return items


def shapes():
    return st.sampled_from([
        lambda: korvel.Circle(0.1, -0.2, 0.3, Color.RED),
        lambda: korvel.Rectangle(0, 0, 0.5, 0.4, Color.WHITE),
        lambda: korvel.Line(-1, -1, 1, 1, 0.02, Color(0, 1, 0, 0.5)),
        lambda: korvel.Polygon([(0, 0), (0.5, 0), (0, 0.5)], Color.RED),
        lambda: korvel.Dot(0.2, 0.2),
        lambda: korvel.StrokedPath([(0, 0), (0.3, 0.4), (0.6, 0)], Color.WHITE, 0.03),
        lambda: korvel.Text(0, 0, 0.2, Color.WHITE, "fuzz"),
        lambda: korvel.Svg(0, 0, 0.5, Color.RED, "<svg viewBox='0 0 10 10'><path d='M0 0L10 0L5 8Z'/></svg>"),
        lambda: korvel.Square(),
    ]).map(lambda make: make())


numbers = st.one_of(
    st.integers(),
    st.sampled_from([0, -1, 2**31, 2**32, 2**63, 2**64, -(2**63) - 1, 10**100]),
    st.floats(allow_nan=True, allow_infinity=True),
    st.sampled_from([math.nan, math.inf, -math.inf, 1e39, -0.0, 5e-324]),
)
leaves = st.one_of(
    st.none(), st.booleans(), numbers, st.text(max_size=12), st.binary(max_size=8),
    st.builds(Color, st.floats(0, 1), st.floats(0, 1), st.floats(0, 1), st.floats(0, 1)),
    shapes(), st.builds(Hostile), st.builds(cyclic_list), st.sampled_from(["center", "left", "pixel", "world"]),
)
values = st.recursive(
    leaves,
    lambda inner: st.one_of(st.lists(inner, max_size=4), st.lists(inner, max_size=4).map(tuple),
                            st.dictionaries(st.text(max_size=3), inner, max_size=2)),
    max_leaves=10,
)


def parameter_names(constructor):
    try:
        return list(inspect.signature(constructor).parameters)
    except ValueError:  # a class built only by the module itself (StateExpr from operators)
        return []


def attempt(call, *args, **kwargs):
    """Runs one call: it may work or raise an ordinary exception, but never one that reports a
    fault of the extension itself (SystemError: an exception set and a result returned, or none)."""
    try:
        return call(*args, **kwargs)
    except SystemError:
        raise
    except Exception:
        return None


@fuzz_settings(short_run=300)
@given(data=st.data())
def test_constructors_and_properties_take_anything(data):
    constructor = data.draw(st.sampled_from(CONSTRUCTORS))
    names = parameter_names(constructor)
    args = data.draw(st.lists(values, max_size=len(names) + 1))
    kwargs = data.draw(st.dictionaries(st.sampled_from(names or ["x"]), values, max_size=2)) if names else {}
    made = attempt(constructor, *args, **kwargs)
    if made is None:
        return
    for name in dir(made):
        if name.startswith("_"):
            continue
        member = attempt(getattr, made, name)
        if callable(member) and name not in WRITES_FILES:
            attempt(member, *data.draw(st.lists(values, max_size=4)))
        attempt(setattr, made, name, data.draw(values))
        attempt(delattr, made, name)
    scene = korvel.Scene(32, 32, 10, Color.BLACK)
    attempt(scene.add_layer, made)
    attempt(scene.add_layer, [made, data.draw(values)])


CALLBACKS = {
    "shape": lambda value, scene: lambda *args: korvel.Circle(0, 0, 0.1, Color.RED),
    "value": lambda value, scene: lambda *args: value,
    "raises": lambda value, scene: lambda *args: 1 / 0,
    "touches the scene": lambda value, scene: lambda *args: scene.fps,
    "none": lambda value, scene: lambda *args: None,
}


class Program:
    """A random scene program; it renders only while the frames are few and small."""

    def __init__(self, data, folder):
        self.data, self.folder = data, folder
        self.scene = korvel.Scene(32, 24, 10, Color.BLACK)
        self.frames = 0
        self.outputs = 0

    def draw_target(self):
        return self.data.draw(st.one_of(shapes(), values, st.lists(shapes(), max_size=3)))

    def draw_callback(self):
        make = CALLBACKS[self.data.draw(st.sampled_from(sorted(CALLBACKS)))]
        return self.data.draw(st.one_of(st.just(make(self.data.draw(values), self.scene)), values))

    def add_time(self, seconds):
        try:
            self.frames += max(1, round(self.scene.fps * float(seconds)))
        except Exception:
            self.frames = math.inf

    def small(self):
        s = self.scene
        return self.frames <= 20 and s.width * s.height <= 64 * 64 and 0 < s.fps <= 30

    def step(self):
        s, d = self.scene, self.data
        op = d.draw(st.sampled_from(["add_layer", "play", "wait", "add_updater", "add_dynamic", "property",
                                     "render", "save_frame"]))
        if op == "add_layer":
            attempt(s.add_layer, self.draw_target())
        elif op in ("play", "wait"):
            seconds = d.draw(st.one_of(st.floats(0, 0.3), numbers, values))
            if op == "wait":
                worked = attempt(lambda: s.wait(seconds) or True)
            else:
                animation = d.draw(st.sampled_from([korvel.FadeIn, korvel.FadeOut, korvel.ShowCreation,
                                                    lambda t: korvel.Transform(t, korvel.Square())]))
                played = attempt(animation, self.draw_target())
                rate, lag = d.draw(st.sampled_from(RATE_NAMES)), d.draw(st.one_of(st.floats(0, 1), numbers))
                worked = attempt(lambda: s.play(played, seconds, rate, lag) or True)
            if worked:
                self.add_time(seconds)
        elif op in ("add_updater", "add_dynamic"):
            attempt(getattr(s, op), self.draw_callback())
        elif op == "property":
            attempt(setattr, s, d.draw(st.sampled_from(["width", "height", "fps", "background"])), d.draw(values))
        elif self.small():
            self.outputs += 1
            path = self.folder / f"out{self.outputs}.{'mp4' if op == 'render' else 'png'}"
            worked = attempt(lambda: getattr(s, op)(str(path)) or True)
            assert path.exists() == bool(worked), "a file exactly when the call worked"


@fuzz_settings(short_run=12)
@given(data=st.data())
def test_random_scene_programs(data, tmp_path_factory):
    program = Program(data, tmp_path_factory.mktemp("program"))
    for _ in range(data.draw(st.integers(1, 12))):
        program.step()
