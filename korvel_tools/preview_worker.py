"""The process in which the preview runs a user's script, so that a script that hangs or crashes
cannot take the server down. One worker per saved version of the script, started ahead of need:

    python -m korvel_tools.preview_worker

It waits for one JSON line {"script": PATH, "scene": NAME or null, "video": DRAFT.mp4} on its
standard input, builds the scene, renders the draft video and sends one JSON line on its standard
output: {"ready": {"fps": ..., "duration": ...}} or {"error": TEXT}. Then each JSON line
{"t": SECONDS, "path": PNG} is answered with {"path": PNG} once that full-size frame is saved,
or {"path": PNG, "error": TEXT}. It ends when its input closes. The script's own prints go to standard
error, so they cannot break the replies.
"""
import json
import os
import sys

from korvel_tools import draft
from korvel_tools.script import ScriptError, ScriptRaised, load_scene


def _failure_text(error):
    return error.text if isinstance(error, ScriptRaised) else str(error)


def main():
    replies = os.fdopen(os.dup(sys.stdout.fileno()), "w", buffering=1)
    os.dup2(sys.stderr.fileno(), sys.stdout.fileno())

    def reply(**message):
        replies.write(json.dumps(message) + "\n")

    job = sys.stdin.readline()
    if not job:
        return  # the server no longer needs this spare
    job = json.loads(job)
    video = job["video"]
    try:
        scene = load_scene(job["script"], job["scene"])
        with draft.frame_scale(draft.DRAFT_SCALE):
            scene.render(video)
    except (ScriptError, ScriptRaised, ValueError, TypeError, OSError) as e:
        reply(error=_failure_text(e))
        return
    reply(ready={"fps": scene.fps, "duration": scene.frame_count() / scene.fps})
    with draft.frame_scale(None):
        for line in sys.stdin:
            request = json.loads(line)
            try:
                scene.save_frame(request["path"], t=request["t"])
            except (ValueError, TypeError, OSError) as e:
                reply(path=request["path"], error=str(e))
            else:
                reply(path=request["path"])


if __name__ == "__main__":
    main()
