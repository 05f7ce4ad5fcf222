"""The ``korvel`` command: render a scene script, save one frame, or preview it live in a browser."""
import argparse
import contextlib
import functools
import os
import sys

import korvel

from korvel_tools import chunked, draft
from korvel_tools.script import ScriptError, ScriptNotFound, ScriptRaised, load_scene

# Exit statuses.
OK, FAILED, BAD_ARGUMENTS, INTERRUPTED = 0, 1, 2, 130

_EPILOG = """\
A scene script defines build() returning a korvel.Scene (and may define build_NAME() for other
scenes, chosen with --scene NAME); its `if __name__ == "__main__":` block is not run.

exit status: 0 on success, 1 when the script fails (its traceback is shown) or rendering fails,
2 on bad arguments (including a missing script or a time outside the timeline)."""


class UsageError(Exception):
    """A mistake on the command line found after parsing; the text is one line."""


def _output(args, suffix, extension):
    """The output path asked for, else the script's name (with the scene's) in the current directory."""
    if args.output:
        return args.output
    stem = os.path.splitext(os.path.basename(args.script))[0]
    if args.scene:
        stem += f"_{args.scene}"
    return f"{stem}{suffix}{extension}"


def _render(args):
    path = _output(args, "_draft" if args.draft else "", ".mp4")
    with draft.frame_scale(draft.DRAFT_SCALE) if args.draft else contextlib.nullcontext():
        if args.jobs is None:
            load_scene(args.script, args.scene).render(path)
        else:
            # Each worker builds the scene again, through the same loader.
            build = functools.partial(load_scene, os.path.abspath(args.script), args.scene)
            with chunked.local_executor(args.jobs) as workers:
                chunked.render_chunked(build, path, executor=workers)
    print(f"wrote {path}")


def positive_integer(text):
    number = int(text)
    if number < 1:
        raise ValueError(text)
    return number


def _frame(args):
    scene = load_scene(args.script, args.scene)
    path = _output(args, "", ".png")
    try:
        scene.save_frame(path, t=args.time)
    except ValueError as e:
        if str(e).startswith("save_frame t "):  # the time is outside the timeline
            raise UsageError(str(e)) from None
        raise
    print(f"wrote {path}")


def _preview(args):
    from korvel_tools import preview  # the server is loaded only when asked for

    return preview.serve(args.script, scene=args.scene, port=args.port)


def _parser():
    parser = argparse.ArgumentParser(
        prog="korvel", description="Render korvel scene scripts, look at single frames, or preview them live.",
        epilog=_EPILOG, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--version", action="version", version=f"korvel {korvel.__version__}")
    commands = parser.add_subparsers(dest="command", required=True, metavar="COMMAND")

    def command(name, run, help_text):
        sub = commands.add_parser(name, help=help_text, description=help_text, epilog=_EPILOG,
                                  formatter_class=argparse.RawDescriptionHelpFormatter)
        sub.add_argument("script", metavar="SCRIPT", help="a Python file defining build() -> Scene")
        sub.add_argument("--scene", metavar="NAME", help="build the scene of build_NAME() instead of build()")
        sub.set_defaults(run=run)
        return sub

    render = command("render", _render, "Render the scene to an H.264 video.")
    render.add_argument("-o", "--output", metavar="OUT.mp4",
                        help="the video file (default: the script's name with .mp4, in the current directory)")
    render.add_argument("--draft", action="store_true",
                        help=f"render at {draft.DRAFT_SCALE:g} times the width and height (each rounded down "
                             "to an even number) and the same frame rate, for a quick look")
    render.add_argument("--jobs", metavar="N", type=positive_integer,
                        help="render in chunks on N local processes at once, joined into one video")

    frame = command("frame", _frame, "Save the frame shown at a time as a PNG image.")
    frame.add_argument("-t", "--time", metavar="SECONDS", type=float, required=True,
                       help="the time in seconds, within the timeline")
    frame.add_argument("-o", "--output", metavar="OUT.png",
                       help="the image file (default: the script's name with .png, in the current directory)")

    preview = command("preview", _preview,
                      "Serve a page on 127.0.0.1 with a draft video, a time slider showing full-size frames "
                      "and the scene's duration; it re-renders whenever the script is saved.")
    preview.add_argument("--port", metavar="N", type=int, default=8000,
                         help="the port to listen on (default: 8000; 0 picks a free one)")
    return parser


def _fail(error):
    """One line on standard error, also for messages that quote a tool's several lines."""
    text = "; ".join(line.strip() for line in str(error).splitlines() if line.strip())
    print(f"korvel: {text}", file=sys.stderr)


def main(argv=None):
    """Runs the command line `argv` (default: the process's) and returns the exit status."""
    args = _parser().parse_args(argv)
    try:
        return args.run(args) or OK
    except (ScriptNotFound, UsageError) as e:
        _fail(e)
        return BAD_ARGUMENTS
    except ScriptRaised as e:
        sys.stderr.write(e.text)
        return FAILED
    except (ScriptError, chunked.ChunkError, ValueError, TypeError, OSError) as e:
        _fail(e)
        return FAILED
    except KeyboardInterrupt:
        _fail("interrupted")
        return INTERRUPTED
