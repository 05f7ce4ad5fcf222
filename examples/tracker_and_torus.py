"""A counter and a moving dot driven by one ValueTracker, then a camera orbit round a torus.

    python3 examples/tracker_and_torus.py out.mp4 [width height fps]
"""
import sys

import korvel
from korvel import (AnimateCamera, AnimateValue, Color, DynamicCircle, Scene, StateExpr, Text, ThreeDCamera,
                    TorusSurface, ValueTracker)


def build(width=1280, height=720, fps=30):
    scene = Scene(width, height, fps, Color(0.004, 0.005, 0.01, 1))
    gold = Color(0.95, 0.55, 0.04, 1)
    teal = Color(0.05, 0.6, 0.55, 1)

    # One number drives two things: a counter drawn by a Python factory, and a dot whose position
    # the engine computes from a state expression on every frame without calling Python.
    count = ValueTracker(0)
    scene.add_dynamic(lambda: Text(-1.3, 0.7, 0.3, Color.WHITE, f"{count.get_value():.0f}"))
    scene.bind_state_value("count", count)
    scene.add_dynamic_expr(DynamicCircle(-1.5 + 0.3 * StateExpr.var("count"), -0.8, 0.08, gold))

    # The torus sits at the origin; the camera's scale keeps it clear of the counter and the dot.
    scene.add_layer(TorusSurface(1.0, 0.3, teal))
    caption = Color(1, 1, 1, 0.6)
    scene.add_layer([Text(-1.3, 0.43, 0.07, caption, "ValueTracker"),
                     Text(0, -0.85, 0.07, caption, "AnimateCamera round a torus")])
    start = ThreeDCamera(yaw=0.7, pitch=0.6, distance=3.6, scale=0.8)
    scene.set_camera(start)

    scene.play(AnimateValue(count, 10), run_time=2, rate_func="there_and_back")
    scene.play(AnimateCamera(ThreeDCamera(yaw=0.7 + 3.1415927, pitch=0.2, distance=3.6, scale=0.8)), run_time=2,
               rate_func="smooth")
    scene.wait(0.5)
    return scene


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "tracker_and_torus.mp4"
    size = (int(v) for v in sys.argv[2:5]) if len(sys.argv) > 4 else ()
    build(*size).render(out)
    print(f"korvel {korvel.__version__}: wrote {out}")
