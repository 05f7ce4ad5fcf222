"""Drafts: frames drawn smaller through korvel's KORVEL_SCALE, for a quick look."""
import contextlib
import os

#: The factor by which drafts shrink width and height (the frame rate stays).
DRAFT_SCALE = 0.5


@contextlib.contextmanager
def frame_scale(factor):
    """Renders inside the block draw at `factor` times the scene's size (None: full size, whatever
    the environment says); the environment is restored afterwards."""
    before = os.environ.get("KORVEL_SCALE")
    os.environ["KORVEL_SCALE"] = "1" if factor is None else repr(float(factor))
    try:
        yield
    finally:
        if before is None:
            del os.environ["KORVEL_SCALE"]
        else:
            os.environ["KORVEL_SCALE"] = before
