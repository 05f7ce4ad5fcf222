"""A scene shows itself in a notebook: a draft video inline, or a still frame when that is too big."""
import base64
import os
import re
import subprocess
import sys

import pytest

from conftest import probe

nbformat = pytest.importorskip("nbformat")
nbclient = pytest.importorskip("nbclient")
pytest.importorskip("ipykernel")

BUILD = """\
from korvel import Circle, Color, FadeIn, Scene
scene = Scene(96, 64, 10, Color(0.1, 0.1, 0.3, 1))
scene.play(FadeIn(Circle(0, 0, 0.5, Color.RED)), run_time=0.5)
scene.wait(0.3)"""


EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "notebook.ipynb")


def execute(notebook, directory=None):
    client = nbclient.NotebookClient(notebook, timeout=300, kernel_name="python3",
                                     resources={"metadata": {"path": str(directory)}} if directory else {})
    client.execute()
    return [cell.outputs for cell in notebook.cells if cell.cell_type == "code"]


def run_notebook(*cells):
    return execute(nbformat.v4.new_notebook(cells=[nbformat.v4.new_code_cell(cell) for cell in cells]))


def embedded(html, kind):
    found = re.search(rf'src="data:{kind};base64,([A-Za-z0-9+/=]+)"', html)
    assert found, html[:200]
    return base64.b64decode(found.group(1))


def test_scene_shows_as_draft_video_by_display_and_as_last_expression(tmp_path):
    _, displayed, last = run_notebook(BUILD, "display(scene)", "scene")
    (shown,) = displayed
    (result,) = last
    assert (shown.output_type, result.output_type) == ("display_data", "execute_result")
    for output in (shown, result):
        html = output.data["text/html"]
        assert html.startswith("<video controls")
        video = tmp_path / "draft.mp4"
        video.write_bytes(embedded(html, "video/mp4"))
        info = probe(video)
        assert (info["width"], info["height"], info["nb_read_frames"]) == (48, 32, "8")


def test_too_big_a_video_becomes_a_still_frame_with_a_note(tmp_path):
    (_, (result,)) = run_notebook(BUILD + "\nimport korvel_tools.notebook\nkorvel_tools.notebook.MAX_EMBED_BYTES = 1000",
                                  "scene")
    html = result.data["text/html"]
    assert "<video" not in html and "MAX_EMBED_BYTES" in html and "last frame" in html
    still = tmp_path / "still.png"
    still.write_bytes(embedded(html, "image/png"))
    info = probe(still)
    assert (info["width"], info["height"]) == (48, 32)


def test_example_notebook_shows_its_draft_and_a_frame(tmp_path):
    (video_cell,), (image_cell,) = execute(nbformat.read(EXAMPLE, as_version=4), tmp_path)
    video = tmp_path / "draft.mp4"
    video.write_bytes(embedded(video_cell.data["text/html"], "video/mp4"))
    info = probe(video)
    assert (info["width"], info["height"], info["nb_read_frames"]) == (320, 180, "60")
    image = tmp_path / "shown.png"
    image.write_bytes(base64.b64decode(image_cell.data["image/png"]))
    assert (probe(image)["width"], probe(image)["height"]) == (640, 360)


def test_importing_korvel_loads_neither_ipython_nor_the_tools():
    loaded = subprocess.run([sys.executable, "-c", "import sys, korvel; print(sorted(m for m in sys.modules "
                             "if m.split('.')[0] in ('IPython', 'korvel_tools')))"],
                            capture_output=True, text=True, check=True).stdout
    assert loaded == "[]\n"


def test_a_scene_without_frames_shows_as_plain_text():
    from korvel import Color, Scene

    assert Scene(32, 32, 10, Color.BLACK)._repr_html_() is None
