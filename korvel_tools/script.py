"""Scene scripts: a Python file whose module-level ``build()`` returns a ``korvel.Scene`` (other
functions, ``build_intro()`` and so on, may build other scenes), with an
``if __name__ == "__main__":`` block for plain ``python3 script.py`` use, which tools never run."""
import importlib.machinery
import os
import sys
import traceback
import types

import korvel

_TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))


class ScriptError(Exception):
    """The script cannot give a scene; the text is one line for the user."""


class ScriptNotFound(ScriptError):
    """The script file cannot be read: a mistake on the command line."""


class ScriptRaised(Exception):
    """The script (or its build function) raised; ``text`` is the traceback of its own frames."""

    def __init__(self, error):
        super().__init__(str(error))
        self.error = error
        self.text = script_traceback(error)


def builder_name(scene=None):
    """The name of the function that builds the scene called `scene` (None: the main one)."""
    return "build" if scene is None else f"build_{scene}"


def script_traceback(error):
    """The traceback of `error` from the first frame outside these tools and the import machinery,
    so a user sees their own code, not the loader's."""
    tb = error.__traceback__
    while tb is not None and _is_loader_frame(tb.tb_frame.f_code.co_filename):
        tb = tb.tb_next
    return "".join(traceback.format_exception(type(error), error, tb))


def _is_loader_frame(filename):
    return filename.startswith("<frozen importlib") or os.path.dirname(os.path.abspath(filename)) == _TOOLS_DIR


def require_readable(path):
    """The script's absolute path; raises ScriptNotFound unless it is a file that can be read."""
    path = os.path.abspath(path)
    try:
        with open(path, "rb"):
            pass
    except OSError as e:
        raise ScriptNotFound(f'cannot read script "{path}": {e.strerror}') from None
    return path


def load_module(path):
    """Runs the script as a module that is not ``__main__``, with its directory first on the import
    path as ``python3 script.py`` has it. Raises ScriptNotFound or ScriptRaised."""
    path = require_readable(path)
    if not path.endswith(tuple(importlib.machinery.SOURCE_SUFFIXES)):
        raise ScriptNotFound(f'"{path}" is not a Python script')
    loader = importlib.machinery.SourceFileLoader("__korvel_script__", path)
    module = types.ModuleType(loader.name)
    module.__file__ = path
    module.__loader__ = loader
    directory = os.path.dirname(path)
    if directory not in sys.path:
        sys.path.insert(0, directory)
    try:
        loader.exec_module(module)
    except Exception as e:  # the user's code: any exception is theirs to see
        raise ScriptRaised(e) from None
    return module


def build_scene(module, scene=None):
    """Calls the module's build() (or build_`scene`()) and checks that it gave a Scene. Raises
    ScriptError or ScriptRaised."""
    name = builder_name(scene)
    build = getattr(module, name, None)
    script = os.path.basename(module.__file__)
    if not callable(build):
        others = sorted(n for n, v in vars(module).items()
                        if callable(v) and (n == "build" or n.startswith("build_")))
        found = f" (it has {', '.join(others)})" if others else ""
        raise ScriptError(f"{script} defines no function {name}(){found}")
    try:
        result = build()
    except Exception as e:
        raise ScriptRaised(e) from None
    if not isinstance(result, korvel.Scene):
        raise ScriptError(f"{name}() in {script} returned {type(result).__name__}, not a korvel.Scene")
    return result


def load_scene(path, scene=None):
    """The scene that the script at `path` builds with build() (or build_`scene`())."""
    return build_scene(load_module(path), scene)
