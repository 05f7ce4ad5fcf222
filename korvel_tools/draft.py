"""Drafts: frames drawn smaller through korvel's KORVEL_SCALE, for a quick look."""
from korvel_tools.environment import environment_set

#: The factor by which drafts shrink width and height (the frame rate stays).
DRAFT_SCALE = 0.5


def frame_scale(factor):
    """Renders inside the block draw at `factor` times the scene's size (None: full size, whatever
    the environment says); the environment is restored afterwards."""
    return environment_set({"KORVEL_SCALE": "1" if factor is None else repr(float(factor))})
