"""Environment variables set for the length of a block."""
import contextlib
import os
from typing import Iterator, Mapping, Optional


@contextlib.contextmanager
def environment_set(settings: Mapping[str, Optional[str]]) -> Iterator[None]:
    """Sets each variable of `settings` (None: removes it) inside the block and restores what
    was there before afterwards."""
    saved = {name: os.environ.get(name) for name in settings}
    _apply(settings)
    try:
        yield
    finally:
        _apply(saved)


def _apply(settings: Mapping[str, Optional[str]]) -> None:
    for name, value in settings.items():
        if value is None:
            os.environ.pop(name, None)
        else:
            os.environ[name] = value
