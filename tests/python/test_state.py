import math
import re

import pytest
from hypothesis import given, strategies as st

from korvel import (AnimateValue, Circle, Color, DynamicCircle, Scene, StateExpr, StateValue, ValueTracker)

from conftest import decode_frames, f32

E = StateExpr
W = Color.WHITE
OPERAND = "expected a StateExpr or float-compatible value"


def scene(fps=10):
    return Scene(32, 32, fps, Color.BLACK)


def value_of(expr, **bound):
    s = scene()
    for name, v in bound.items():
        s.bind_state_value(name, v)
    s.add_state("result", expr)
    return s.state_value("result")


@pytest.mark.parametrize("expr,bound,value", [
    (E.const_(2) * 3, {}, 6.0),
    (2 * E.var("x"), {"x": 4}, 8.0),
    (1 - E.var("x"), {"x": 4}, -3.0),
    (1 / E.var("x"), {"x": 4}, 0.25),
    (E.var("x") + 1, {"x": 4}, 5.0),
    (-E.var("x"), {"x": 4}, -4.0),
    (E.min(E.var("x"), 1), {"x": 4}, 1.0),
    (E.max(2, E.var("x")), {"x": 4}, 4.0),
    (E.clamp(E.var("x"), 0, 2), {"x": 4}, 2.0),
    (E.select(E.var("x") > 3, 10, 20), {"x": 4}, 10.0),
    (E.where_(E.var("x") < 3, 10, 20), {"x": 4}, 20.0),
    (E.lerp(0, 10, 0.25), {}, 2.5),
    (E.var("x") <= 4, {"x": 4}, 1.0),
    (E.var("x") >= 5, {"x": 4}, 0.0),
    (E.var("x").eq_expr(1), {"x": 1.0000001}, 1.0),
    (E.var("x") == 1, {"x": 1.001}, 0.0),
    (E.var("x") != 1, {"x": 1.0000001}, 0.0),
    (E.var("x") != 1, {"x": 1.001}, 1.0),
    (E.const_(0).cos(), {}, 1.0),
    (E.const_(0).sin(), {}, 0.0),
    (E.const_(-2).abs(), {}, 2.0),
    (E.const_(0.5).smoothstep(), {}, 0.5),
])
def test_expressions(expr, bound, value):
    assert value_of(expr, **bound) == value


@pytest.mark.parametrize("expr,message", [
    (E.var("x") / 0, "state expression attempted division by zero"),
    (E.var("x") / 1e-8, "state expression attempted division by zero"),
    (E.clamp(5, 3, 1), "clamp bounds: min 3 must be <= max 1"),
    (E.clamp(5, 0.1, -2.5), "clamp bounds: min 0.1 must be <= max -2.5"),
    (E.const_(1e30) * 1e30, "state expression produced a non-finite value"),
    (E.var("missing"), "unknown state name: missing"),
])
def test_evaluation_errors(expr, message):
    s = scene()
    s.bind_state_value("x", 1)
    s.add_state("bad", 0)
    with pytest.raises(ValueError, match=f"^{message}$"):
        s.add_state("bad", expr)
    # The new definition stays and "bad" keeps its state value: every later synchronisation
    # reports the error again.
    with pytest.raises(ValueError, match=f"^{message}$"):
        s.state_value("x")


def test_operands_are_expressions_or_numbers():
    for make in (lambda: E.var("x") + "1", lambda: E.min(None, 1), lambda: DynamicCircle(0, [], 1, W),
                 lambda: E.select(1, 2, object())):
        with pytest.raises(TypeError, match=f"^{OPERAND}$"):
            make()
    with pytest.raises(TypeError):
        E()


def test_add_state_and_state_value():
    s = scene()
    a = s.add_state("a", E.const_(2) * 3)
    assert isinstance(a, StateValue) and a.get_value() == 6.0
    assert s.state_value("a") == 6.0
    b = s.add_state("b", E.var("a") + 1)
    assert b.get_value() == 7.0
    a2 = s.add_state("a", 10)  # redefining a synchronises every state value, then replaces a's entry
    assert (a.get_value(), a2.get_value(), b.get_value()) == (10.0, 10.0, 11.0)
    s.add_state("a", 20)
    assert (a.get_value(), a2.get_value(), b.get_value()) == (10.0, 20.0, 21.0)
    assert s.state_value("b") == 21.0
    assert StateValue(2.5).get_value() == 2.5
    with pytest.raises(ValueError, match="^unknown state name: missing$"):
        s.state_value("missing")


def test_cycle_is_reported_again_by_the_next_play_and_wait(video):
    s = scene()
    s.add_state("a", 1)
    s.add_state("b", E.var("a") + 1)
    with pytest.raises(ValueError, match="^cyclic state dependency detected at: a$"):
        s.add_state("a", E.var("b"))
    for step in (lambda: s.wait(0.1), lambda: s.play(AnimateValue(ValueTracker(0), 1), run_time=0.1)):
        with pytest.raises(ValueError, match="^cyclic state dependency detected at: a$"):
            step()
    # Both segments were appended although the calls failed.
    s.add_state("a", 2)
    s.render(str(video))
    from conftest import probe
    assert int(probe(video)["nb_read_frames"]) == 2


def test_cycle_between_two_new_names_names_the_first_name_met_again():
    s = scene()
    with pytest.raises(ValueError, match="^unknown state name: b$"):
        s.add_state("a", E.var("b"))
    # Evaluating b: b -> a -> b.
    with pytest.raises(ValueError, match="^cyclic state dependency detected at: b$"):
        s.add_state("b", E.var("a"))
    s.wait(0.1)  # neither name has a state value, so synchronising evaluates neither


def test_bind_state_value_rules():
    s = scene()
    with pytest.raises(TypeError, match="^bind_state_value expects a ValueTracker or float-compatible value$"):
        s.bind_state_value("x", "1")
    with pytest.raises(ValueError, match="^bind_state_value constant must be finite$"):
        s.bind_state_value("x", math.inf)
    t = ValueTracker(3)
    s.bind_state_value("x", t)
    assert s.state_value("x") == 3.0
    s.play(AnimateValue(t, 5))
    assert s.state_value("x") == 5.0  # bound trackers are read at every sync
    s.bind_state_value("x", 1)  # rebinding replaces the tracker binding
    s.play(AnimateValue(t, 9))
    assert s.state_value("x") == 1.0


def test_add_dynamic_expr_takes_only_dynamic_circles():
    message = ("expected a DynamicCircle expression object; use add_dynamic(lambda) for Python slow-path "
               "callbacks")
    with pytest.raises(TypeError, match=f"^{re.escape(message)}$"):
        scene().add_dynamic_expr(Circle(0, 0, 1, W))


def bright_columns(frame, row):
    return [x for x in range(frame.width) if sum(frame.pixel(x, row)) > 300]


def test_dynamic_circle_follows_a_tracker_across_frames(video):
    t = ValueTracker(-0.6)
    s = scene(fps=10)
    s.bind_state_value("x", t)
    s.add_state("r", E.const_(0.2))
    s.add_dynamic_expr(DynamicCircle(E.var("x"), 0, E.var("r"), W))
    s.play(AnimateValue(t, 0.6), run_time=1)
    s.render(str(video))
    frames = decode_frames(video)
    centres = [sum(cols) / len(cols) for cols in (bright_columns(f, 16) for f in frames)]
    assert centres == sorted(centres) and centres[-1] - centres[0] > 15
    assert abs(centres[0] - 16 * (1 - 0.6)) < 1.5  # x = -0.6 -> pixel 6.4


def test_dynamic_circle_with_zero_radius_fails_the_render(video):
    s = scene()
    s.bind_state_value("x", ValueTracker(0))
    s.add_dynamic_expr(DynamicCircle(E.var("x"), 0, 0, W))
    s.wait(0.2)
    with pytest.raises(ValueError, match="^dynamic expression failed during render: DynamicCircle radius must "
                                         "evaluate to a finite value > 0$"):
        s.render(str(video))
    assert not video.exists()


def test_dynamic_circle_added_twice_is_a_duplicate(video):
    s = scene()
    c = DynamicCircle(0, 0, 0.1, W)
    s.add_dynamic_expr(c)
    s.add_dynamic_expr(c)
    s.wait(0.1)
    with pytest.raises(ValueError, match="^render state contains duplicate shape id"):
        s.render(str(video))


def test_state_values_follow_trackers_during_render_and_after(video):
    t = ValueTracker(0)
    s = scene()
    s.bind_state_value("x", t)
    half = s.add_state("half", E.var("x") / 2)
    seen = []
    s.add_updater(lambda time, dt: seen.append(half.get_value()))
    s.play(AnimateValue(t, 10), run_time=0.5, rate_func="there_and_back")
    assert half.get_value() == 0.0
    s.render(str(video))
    assert seen[0] == 0.0 and max(seen) > 2.0
    assert half.get_value() == 0.0


finite_f32 = st.floats(min_value=-2.0 ** 60, max_value=2.0 ** 60, width=32)


@given(finite_f32, finite_f32)
def test_arithmetic_is_32_bit_with_operands_in_order(a, b):
    s = scene()
    s.bind_state_value("a", a)
    s.bind_state_value("b", b)
    x, y = E.var("a"), E.var("b")
    for expr, expected in ((x + y, f32(a + b)), (x - y, f32(a - b)), (a - y, f32(a - b)), (x * y, f32(a * b)),
                           (E.min(x, y), min(a, b)), (x < y, float(a < b))):
        s.add_state("r", expr)
        assert s.state_value("r") == expected
