import os
import subprocess
import sys

from conftest import assert_uniform, decode_frames, probe

EXAMPLES = os.path.join(os.path.dirname(__file__), "..", "..", "examples")


def render_example(name, out, *size):
    subprocess.run([sys.executable, os.path.join(EXAMPLES, name), str(out), *map(str, size)], check=True,
                   capture_output=True)
    return decode_frames(out)


def brightest(frame, box):
    return max(sum(p) for p in frame.region(*box))


def test_tracker_and_torus(video):
    frames = render_example("tracker_and_torus.py", video, 160, 90, 5)
    assert len(frames) == 23 and probe(video)["width"] == 160  # 2 s + 2 s + 0.5 s at 5 fps
    left_dot, right_dot = (8, 76, 18, 86), (142, 76, 152, 86)  # x = -1.5 and 1.5 on y = -0.8
    # The dot follows the tracker there and back: left, right at the turn, left again.
    assert brightest(frames[0], left_dot) > 300 and brightest(frames[0], right_dot) < 80
    assert brightest(frames[5], right_dot) > 300 and brightest(frames[5], left_dot) < 80
    assert brightest(frames[9], left_dot) > 300
    # The counter reads 0 at the start and 10 at the turn: wider text.
    width_of = lambda f: sum(1 for x in range(10, 40) if any(sum(f.pixel(x, y)) > 150 for y in range(5, 20)))
    assert width_of(frames[5]) > width_of(frames[0]) > 0
    # The torus wireframe fills the centre, and the orbit changes it.
    centre = (50, 25, 110, 65)
    assert brightest(frames[0], centre) > 150 and brightest(frames[15], centre) > 150
    assert frames[0].region(*centre) != frames[15].region(*centre)
    assert_uniform(frames[20].region(120, 0, 160, 30), (13, 16, 25), tolerance=4)  # empty corner: the background
