"""Notebook display of a ``korvel.Scene``.

``Scene._repr_html_`` imports this module only when a notebook (or anything else) asks for the
scene's HTML, so ``import korvel`` needs neither IPython nor these tools. The scene is rendered as
a draft (half the width and height, the same frame rate) into a temporary file and embedded as a
``<video>`` element with controls. A video whose embedded HTML would be larger than
``MAX_EMBED_BYTES`` is replaced by the draft's last frame as a still image, with a note.
"""
import base64
import html
import os
import tempfile

from korvel_tools import draft

#: The largest HTML (base64 video included) embedded into a notebook: 10 MiB. Notebooks keep
#: outputs in the file, and browsers slow down on very large cells.
MAX_EMBED_BYTES = 10 * 1024 * 1024


def _data_url(kind, path):
    with open(path, "rb") as f:
        return f"data:{kind};base64," + base64.b64encode(f.read()).decode("ascii")


def _size_text(count):
    return f"{count / (1024 * 1024):.1f} MiB"


def scene_html(scene):
    """The HTML that shows `scene` inline: its draft video, or a still frame if that is too big;
    None (the plain text form) for a scene with no frames yet."""
    if scene.frame_count() == 0:
        return None
    with tempfile.TemporaryDirectory(prefix="korvel-notebook-") as directory, draft.frame_scale(draft.DRAFT_SCALE):
        video = os.path.join(directory, "draft.mp4")
        scene.render(video)
        video_html = f'<video controls loop src="{_data_url("video/mp4", video)}"></video>'
        if len(video_html) <= MAX_EMBED_BYTES:
            return video_html
        still = os.path.join(directory, "last.png")
        scene.save_frame(still)
        note = (f"The draft video ({_size_text(len(video_html))} embedded) is larger than "
                f"korvel_tools.notebook.MAX_EMBED_BYTES ({_size_text(MAX_EMBED_BYTES)}): "
                "showing its last frame. Render it with scene.render(path) to watch it.")
        return (f'<figure style="margin:0"><img src="{_data_url("image/png", still)}">'
                f"<figcaption>{html.escape(note)}</figcaption></figure>")
