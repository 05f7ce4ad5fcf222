"""The korvel command end to end: exit statuses, messages, and the videos and images it writes."""
import os
import shutil
import subprocess
import sys
import sysconfig
import textwrap

import pytest

import korvel
from conftest import decode_frames, mean_difference, probe, rgb_pixels
from korvel_tools.script import load_scene

EXAMPLE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "examples", "shapes.py"))


def korvel_command(*args, cwd, env=None):
    return subprocess.run([sys.executable, "-m", "korvel_tools", *map(str, args)], cwd=cwd, env=env,
                          capture_output=True, text=True, timeout=300)



def write_script(directory, text, name="scene.py"):
    path = directory / name
    path.write_text(textwrap.dedent(text))
    return path


SMALL = """\
    from korvel import Color, Scene
    def build():
        scene = Scene(64, 48, 10, Color(0.2, 0.4, 0.6, 1))
        scene.wait(1.5)
        return scene
"""


def test_draft_video_shows_the_full_size_frame_at_half_size(tmp_path):
    draft = korvel_command("render", EXAMPLE, "--draft", "-o", tmp_path / "draft.mp4", cwd=tmp_path)
    assert (draft.returncode, draft.stderr) == (0, "")
    frame = korvel_command("frame", EXAMPLE, "-t", 0, "-o", tmp_path / "first.png", cwd=tmp_path)
    assert (frame.returncode, frame.stderr) == (0, "")

    scene = load_scene(EXAMPLE)
    info = probe(tmp_path / "draft.mp4")
    assert (info["width"], info["height"]) == (scene.width // 2, scene.height // 2)
    assert info["r_frame_rate"] == f"{scene.fps}/1"
    # The draft frame is the full-size frame averaged down, up to H.264's loss.
    shrunk = rgb_pixels(tmp_path / "first.png", info["width"], info["height"])
    assert mean_difference(rgb_pixels(tmp_path / "draft.mp4"), shrunk) < 2.0


def test_scene_option_and_default_output_names(tmp_path):
    script = write_script(tmp_path, """\
        from korvel import Color, Scene
        def build():
            raise AssertionError("not this one")
        def build_small():
            scene = Scene(64, 48, 10, Color(0.2, 0.4, 0.6, 1))
            scene.wait(0.5)
            return scene
    """)
    rendered = korvel_command("render", script, "--scene", "small", cwd=tmp_path)
    assert (rendered.returncode, rendered.stderr) == (0, "")
    info = probe(tmp_path / "scene_small.mp4")
    assert (info["width"], info["height"], info["nb_read_frames"]) == (64, 48, "5")
    drafted = korvel_command("render", script, "--scene", "small", "--draft", cwd=tmp_path)
    assert drafted.returncode == 0
    assert (probe(tmp_path / "scene_small_draft.mp4")["width"]) == 32
    framed = korvel_command("frame", script, "--scene", "small", "-t", "0.5", cwd=tmp_path)
    assert framed.returncode == 0
    assert rgb_pixels(tmp_path / "scene_small.png")[:3] == bytes(
        round(255 * (12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055)) for v in (0.2, 0.4, 0.6))


def test_jobs_render_in_chunks_the_frames_of_a_single_render(tmp_path):
    script = write_script(tmp_path, """\
        from korvel import Circle, Color, FadeIn, Scene
        def build():
            scene = Scene(64, 48, 10, Color.BLACK)
            scene.play(FadeIn(Circle(0, 0, 0.5, Color.RED)), run_time=2.5)
            scene.wait(2.5)
            return scene
    """)
    whole = korvel_command("render", script, "--draft", "-o", "whole.mp4", cwd=tmp_path)
    chunked = korvel_command("render", script, "--draft", "--jobs", "2", "-o", "chunked.mp4", cwd=tmp_path)
    assert (whole.returncode, chunked.returncode, chunked.stderr) == (0, 0, "")
    frames = [decode_frames(tmp_path / name) for name in ("whole.mp4", "chunked.mp4")]
    assert len(frames[0]) == len(frames[1]) == 50 and (frames[1][0].width, frames[1][0].height) == (32, 24)
    for whole_frame, chunked_frame in zip(*frames):
        assert mean_difference(whole_frame.data, chunked_frame.data) < 2.0


BROKEN = {
    "no_build.py": ("x = 1\n", 1, "korvel: no_build.py defines no function build()"),
    "other_builds.py": ("def build_intro():\n    pass\n", 1,
                        "korvel: other_builds.py defines no function build() (it has build_intro)"),
    "returns_none.py": ("def build():\n    return None\n", 1,
                        "korvel: build() in returns_none.py returned NoneType, not a korvel.Scene"),
}


@pytest.mark.parametrize("command", [["render"], ["frame", "-t", "0"]])
@pytest.mark.parametrize("name", sorted(BROKEN))
def test_scripts_that_give_no_scene_get_one_line(tmp_path, command, name):
    text, status, message = BROKEN[name]
    script = write_script(tmp_path, text, name)
    result = korvel_command(command[0], script, *command[1:], cwd=tmp_path)
    assert (result.returncode, result.stderr) == (status, message + "\n")
    assert os.listdir(tmp_path) == [name]


@pytest.mark.parametrize("text, last_line", [
    ("from korvel import Circle, Color\n\ndef build():\n    return Circle(0, 0, -1, Color.RED)\n",
     "ValueError: Circle.radius must be a finite value > 0"),
    ("import korvel\nraise RuntimeError('at import')\n", "RuntimeError: at import"),
    ("def build(:\n", "SyntaxError: invalid syntax"),
])
def test_script_errors_show_the_scripts_traceback_only(tmp_path, text, last_line):
    script = write_script(tmp_path, text)
    result = korvel_command("render", script, cwd=tmp_path)
    assert result.returncode == 1
    assert result.stderr.splitlines()[-1] == last_line
    assert f'File "{script}", line' in result.stderr
    assert "korvel_tools" not in result.stderr and "importlib" not in result.stderr


@pytest.mark.parametrize("args, status, message", [
    (["render", "missing.py"], 2, 'korvel: cannot read script "{dir}/missing.py": No such file or directory'),
    (["frame", "missing.py", "-t", "1"], 2,
     'korvel: cannot read script "{dir}/missing.py": No such file or directory'),
    (["preview", "missing.py", "--port", "0"], 2,
     'korvel: cannot read script "{dir}/missing.py": No such file or directory'),
    (["frame", "small.py", "-t", "1.6"], 2,
     "korvel: save_frame t must be a time within the timeline, [0, 1.5] seconds"),
    (["frame", "small.py", "-t", "-1"], 2,
     "korvel: save_frame t must be a time within the timeline, [0, 1.5] seconds"),
    (["render", "small.py", "-o", "no/such/dir/out.mp4"], 1, None),
])
def test_bad_input_gets_one_line_and_its_status(tmp_path, args, status, message):
    write_script(tmp_path, SMALL, "small.py")
    result = korvel_command(*args, cwd=tmp_path)
    assert result.returncode == status
    assert len(result.stderr.splitlines()) == 1 and result.stderr.startswith("korvel: ")
    if message is not None:
        assert result.stderr == message.format(dir=tmp_path) + "\n"


@pytest.mark.parametrize("args", [[], ["render"], ["frame", EXAMPLE], ["frame", EXAMPLE, "-t", "soon"],
                                  ["paint", EXAMPLE], ["render", EXAMPLE, "--fast"],
                                  ["preview", EXAMPLE, "--port", "http"], ["render", EXAMPLE, "--jobs", "0"]])
def test_bad_arguments_exit_with_two_and_usage(tmp_path, args):
    result = korvel_command(*args, cwd=tmp_path)
    assert result.returncode == 2
    assert result.stderr.startswith("usage: korvel")
    assert os.listdir(tmp_path) == []


def test_version_help_and_installed_entry_point(tmp_path):
    scripts = sysconfig.get_path("scripts")
    installed = shutil.which("korvel", path=os.pathsep.join([scripts, os.environ.get("PATH", "")]))
    assert installed, "pip install did not install the korvel command"
    version = subprocess.run([installed, "--version"], capture_output=True, text=True)
    assert (version.returncode, version.stdout) == (0, f"korvel {korvel.__version__}\n")
    helped = korvel_command("--help", cwd=tmp_path)
    assert helped.returncode == 0
    for word in ("render", "frame", "preview", "build()", "exit status"):
        assert word in helped.stdout
    for command in ("render", "frame", "preview"):
        sub = korvel_command(command, "--help", cwd=tmp_path)
        assert sub.returncode == 0 and "SCRIPT" in sub.stdout and "--scene" in sub.stdout
