"""Draws the pictures of the user guide and of the README's gallery from the code beside them.

Every fenced Python block of a guide page is a small script of its own: it runs in an empty
directory, on the CPU renderer (so its pixels are the same on every machine), and every PNG file
it writes there is a picture of the guide, kept in docs/guide/pictures/ under the same name. The
gallery shows one frame of each example in examples/, built small.

    python3 docs/make_guide_pictures.py          # runs every block and example, rewrites the pictures

The test suite runs the same blocks and compares what they draw with the committed pictures.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

DOCS = Path(__file__).resolve().parent
GUIDE = DOCS / "guide"
PICTURES = GUIDE / "pictures"
EXAMPLES = DOCS.parent / "examples"

# The frame of each example shown in the gallery (seconds into its video), drawn at this size.
GALLERY_TIMES = {
    "shapes": None,
    "pythagoras": None,
    "graph_and_chart": None,
    "tracker_and_torus": 1.0,
    "fractal_life": None,
    "chunked_explainer": 4.0,
}
GALLERY_SIZE = (480, 270)

_FENCE = re.compile(r"^```python\n(.*?)^```$", re.MULTILINE | re.DOTALL)


def pages():
    return sorted(GUIDE.glob("*.md"))


def python_blocks(page):
    """The page's fenced Python blocks as (line number, code)."""
    text = page.read_text(encoding="utf-8")
    return [(text.count("\n", 0, m.start()) + 2, m.group(1)) for m in _FENCE.finditer(text)]


def gallery_block(example):
    """A script that saves the gallery frame of one example as "example-<name>.png"."""
    t = GALLERY_TIMES[example]
    return (f"import sys\nsys.path.insert(0, {str(EXAMPLES)!r})\nfrom {example} import build\n"
            f"build({GALLERY_SIZE[0]}, {GALLERY_SIZE[1]}, 30).save_frame('example-{example}.png', t={t!r})\n")


def run_block(code, workdir, timeout=300):
    """Runs one block in `workdir` on the CPU renderer; returns the finished process (output captured)."""
    script = Path(workdir) / "block.py"
    script.write_text(code, encoding="utf-8")
    env = dict(os.environ, KORVEL_RENDERER="cpu", KORVEL_PROGRESS="0")
    return subprocess.run([sys.executable, str(script)], cwd=workdir, env=env, capture_output=True, text=True,
                          timeout=timeout)


def pictures_in(workdir):
    return {p.name: p for p in sorted(Path(workdir).glob("*.png"))}


def all_blocks():
    """Every guide block and gallery script as (label, code)."""
    blocks = [(f"{page.name}:{line}", code) for page in pages() for line, code in python_blocks(page)]
    blocks += [(f"gallery:{name}", gallery_block(name)) for name in GALLERY_TIMES]
    return blocks


def main():
    drawn = {}
    for label, code in all_blocks():
        with tempfile.TemporaryDirectory() as workdir:
            done = run_block(code, workdir)
            if done.returncode != 0:
                sys.exit(f"{label} failed:\n{done.stderr}")
            for name, path in pictures_in(workdir).items():
                if name in drawn:
                    sys.exit(f"{label} draws {name}, which {drawn[name]} drew already")
                drawn[name] = label
                PICTURES.mkdir(exist_ok=True)
                partial = PICTURES / f".{name}.partial"   # renamed into place whole, never half written
                shutil.copyfile(path, partial)
                os.replace(partial, PICTURES / name)
        print(f"{label}: {', '.join(n for n, l in drawn.items() if l == label) or 'no picture'}")
    for stale in set(p.name for p in PICTURES.glob("*.png")) - set(drawn):
        (PICTURES / stale).unlink()
        print(f"removed {stale}, which no block draws")


if __name__ == "__main__":
    main()
