"""The user guide stays true: every Python block of it runs, and every picture it shows is what its
code draws now (the blocks and the README gallery's example frames, on the CPU renderer)."""
import re
import shutil
import sys
from pathlib import Path

import pytest

from conftest import read_png

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "docs"))
import make_guide_pictures as guide  # noqa: E402

BLOCKS = guide.all_blocks()
PICTURE_LINK = re.compile(r"!\[[^\]]*\]\(([^)\s]+\.png)\)")


def assert_same_picture(made, committed):
    """Equal files pass at once; otherwise at most 0.5 % of the pixels may differ by more than 2 levels."""
    if made.read_bytes() == committed.read_bytes():
        return
    a, b = read_png(made), read_png(committed)
    assert (a.width, a.height) == (b.width, b.height), f"{committed.name} changed size"
    off = sum(1 for i in range(0, len(a.data), 4) if max(abs(x - y) for x, y in zip(a.data[i:i + 4], b.data[i:i + 4])) > 2)
    assert off <= 0.005 * a.width * a.height, \
        f"{committed.name}: {off} pixels differ from the committed picture; run docs/make_guide_pictures.py"


def uses_tex(label, code):
    """Whether the block (or the example a gallery block builds) typesets formulas."""
    if label.startswith("gallery:"):
        code = (ROOT / "examples" / f"{label.split(':')[1]}.py").read_text(encoding="utf-8")
    return "Tex(" in code


@pytest.mark.parametrize("label,code", BLOCKS, ids=[label for label, _ in BLOCKS])
def test_block_runs_and_draws_its_committed_pictures(label, code, tmp_path):
    if uses_tex(label, code) and not (shutil.which("latex") and shutil.which("dvisvgm")):
        pytest.skip("needs latex and dvisvgm")
    done = guide.run_block(code, tmp_path)
    assert done.returncode == 0, f"{label} failed:\n{done.stderr}"
    for name, made in guide.pictures_in(tmp_path).items():
        committed = guide.PICTURES / name
        assert committed.exists(), f"{label} draws {name}, which is not committed; run docs/make_guide_pictures.py"
        assert_same_picture(made, committed)


def test_every_picture_shown_is_committed_and_drawn_by_a_block():
    drawn_by_code = "".join(code for _, code in BLOCKS)
    committed = {p.name for p in guide.PICTURES.glob("*.png")}
    shown = set()
    for doc in guide.pages() + [ROOT / "README.md"]:
        for link in PICTURE_LINK.findall(doc.read_text(encoding="utf-8")):
            path = (doc.parent / link).resolve()
            if path.parent == guide.PICTURES:
                shown.add(path.name)
            assert path.exists(), f"{doc.name} shows {link}, which does not exist"
    assert shown <= committed
    # Each committed picture is written by some block: a picture nobody draws would drift unseen.
    for name in committed:
        assert f"'{name}'" in drawn_by_code or f'"{name}"' in drawn_by_code, f"no block draws {name}"
    assert committed <= shown, f"pictures nobody shows: {sorted(committed - shown)}"


def test_every_page_is_linked_from_the_guide_index_and_pages_with_code_show_a_picture():
    index = (guide.GUIDE / "README.md").read_text(encoding="utf-8")
    for page in guide.pages():
        if page.name == "README.md":
            continue
        assert f"({page.name})" in index, f"the guide's index does not link {page.name}"
        if guide.python_blocks(page):
            assert PICTURE_LINK.search(page.read_text(encoding="utf-8")), f"{page.name} shows no picture"
    assert "docs/guide/README.md" in (ROOT / "README.md").read_text(encoding="utf-8")
    for example in guide.GALLERY_TIMES:
        assert (ROOT / "examples" / f"{example}.py").exists()
