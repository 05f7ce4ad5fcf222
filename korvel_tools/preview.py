"""``korvel preview``: a page on 127.0.0.1 that shows a scene script's draft video, a time slider
with the full-size frame at that time, and the scene's duration, and that re-renders whenever
the script is saved.

The script runs in a worker process (``preview_worker``) per saved version, so a script that
hangs or crashes cannot take the server down: a new save replaces the worker. The next worker is
started ahead, so a save does not wait for Python to start and korvel to load. The server serves
its own page, a status that the page long-polls, the frames it asks the worker for, and the
drafts the workers wrote into the server's temporary directory: no other path, and no file from
anywhere else.
"""
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import urllib.parse

from korvel_tools.script import require_readable

_PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "preview_page.html")
_WATCH_SECONDS = 0.05  # how often the script's file is looked at
_POLL_SECONDS = 20  # how long a status request waits for news
_FRAME_SECONDS = 60  # how long a frame request waits for the worker


class _Worker:
    """One worker process and the replies it sends. It starts ahead of need (Python started and
    korvel imported) and waits for its job: building one version of the script."""

    def __init__(self):
        # A session of its own: a Ctrl-C on the terminal reaches the server, which ends the worker.
        self.process = subprocess.Popen([sys.executable, "-m", "korvel_tools.preview_worker"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1, start_new_session=True)
        self.video = None
        self.lock = threading.Lock()  # one frame request at a time
        self.replies = {}  # frame path -> error text or None
        self.ended = None  # how the process ended, once it has
        self.arrived = threading.Condition()

    def start(self, preview, video):
        """Builds the preview's script, renders its draft to `video`, and tells `preview` when done."""
        self.video = video
        job = {"script": preview.script, "scene": preview.scene, "video": video}
        try:
            self.process.stdin.write(json.dumps(job) + "\n")
        except BrokenPipeError:
            pass  # the reader reports how the process ended
        threading.Thread(target=self._read, args=(preview,), daemon=True).start()

    def _read(self, preview):
        first = True
        for line in self.process.stdout:
            message = json.loads(line)
            if first:
                preview.finished(self, message)
                first = False
            else:
                with self.arrived:
                    self.replies[message["path"]] = message.get("error")
                    self.arrived.notify_all()
        ended = _ended_text(self.process.wait())
        if first:
            preview.finished(self, {"error": ended})
        with self.arrived:
            self.ended = ended
            self.arrived.notify_all()

    def frame(self, seconds, path):
        """Asks for the full-size frame at `seconds` as a PNG at `path`; returns None or an error text."""
        with self.lock, self.arrived:
            self.replies.clear()  # a late reply to a request that timed out
            try:
                self.process.stdin.write(json.dumps({"t": seconds, "path": path}) + "\n")
            except (BrokenPipeError, ValueError):
                return "the script's process has ended"
            if not self.arrived.wait_for(lambda: path in self.replies or self.ended, timeout=_FRAME_SECONDS):
                return "the frame took too long"
            return self.replies.pop(path) if path in self.replies else self.ended

    def stop(self):
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        for stream in (self.process.stdin, self.process.stdout):
            try:
                stream.close()
            except OSError:
                pass


def _ended_text(status):
    if status < 0:
        return f"the script's process ended with {signal.Signals(-status).name}"
    return f"the script's process ended with exit status {status}"


class Preview:
    """The state that the watcher, the workers and the request handlers share."""

    def __init__(self, script, scene, directory):
        self.script, self.scene, self.directory = os.path.abspath(script), scene, directory
        self.changed = threading.Condition()
        self.version = 0  # counts changes of the status the page sees
        self.generation = 0  # counts saves of the script
        self.status = {"state": "starting"}
        self.worker = None
        self.spare = None  # the next version's worker, started ahead
        self.files = {}  # name in /files/ -> path in the temporary directory
        self.frames = 0

    def rebuild(self):
        """Starts over for the script as it is now: the spare worker (or a new one) replaces the old one."""
        with self.changed:
            old, self.generation = self.worker, self.generation + 1
            worker, self.spare = self.spare or _Worker(), None
            self.worker = worker
            self._publish({"state": "rendering"})
        if old is not None:
            old.stop()
        worker.start(self, os.path.join(self.directory, f"draft-{self.generation}.mp4"))

    def finished(self, worker, message):
        """Called by a worker's reader with its first message. Then the next spare starts, once it
        no longer takes time from this draft."""
        with self.changed:
            if worker is not self.worker:
                return
            if "ready" in message:
                name = os.path.basename(worker.video)
                self._forget_drafts()
                self.files[name] = worker.video
                self._publish({"state": "ready", "video": f"/files/{name}", **message["ready"]})
            else:
                self._publish({"state": "error", "error": message["error"]})
            if self.spare is None:
                self.spare = _Worker()

    def _forget_drafts(self):
        for name, path in list(self.files.items()):
            del self.files[name]
            try:
                os.remove(path)
            except OSError:
                pass

    def _publish(self, status):
        self.version += 1
        self.status = {**status, "version": self.version, "generation": self.generation}
        self.changed.notify_all()

    def status_after(self, version):
        """The status once its version is past `version`, or as it is after a while."""
        with self.changed:
            self.changed.wait_for(lambda: self.version > version, timeout=_POLL_SECONDS)
            return dict(self.status)

    def frame(self, seconds):
        """The PNG bytes of the full-size frame at `seconds`, or raises LookupError with a text."""
        with self.changed:
            worker = self.worker if self.status.get("state") == "ready" else None
            self.frames += 1
            path = os.path.join(self.directory, f"frame-{self.frames}.png")
        if worker is None:
            raise LookupError("no scene to show")
        error = worker.frame(seconds, path)
        if error is not None:
            raise LookupError(error)
        try:
            with open(path, "rb") as f:
                return f.read()
        finally:
            os.remove(path)

    def file(self, name):
        """The path of a file this preview made and still serves under `name`, else None."""
        with self.changed:
            return self.files.get(name)

    def watch(self, stop):
        """Rebuilds whenever the script's file changes (also when it is replaced), until `stop` is set."""
        seen = object()
        while not stop.is_set():
            try:
                info = os.stat(self.script)
                current = (info.st_mtime_ns, info.st_size, info.st_ino)
            except OSError:
                current = None
            if current != seen:
                seen = current
                self.rebuild()
            stop.wait(_WATCH_SECONDS)

    def close(self):
        with self.changed:
            workers, self.worker, self.spare = (self.worker, self.spare), None, None
        for worker in workers:
            if worker is not None:
                worker.stop()


class _Handler(http.server.BaseHTTPRequestHandler):
    preview = None  # set on the subclass the server uses

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        if url.path == "/":
            with open(_PAGE, "rb") as f:
                self._send(200, "text/html; charset=utf-8", f.read())
        elif url.path == "/status":
            since = _number(query, "since", int) or 0
            self._send(200, "application/json", json.dumps(self.preview.status_after(since)).encode())
        elif url.path == "/frame":
            self._frame(_number(query, "t", float))
        elif url.path.startswith("/files/") and (path := self.preview.file(url.path[len("/files/"):])):
            self._send_file(path, "video/mp4")
        else:
            self._send(404, "text/plain; charset=utf-8", b"not found\n")

    def _frame(self, seconds):
        if seconds is None:
            self._send(400, "text/plain; charset=utf-8", b"t must be a number of seconds\n")
            return
        try:
            png = self.preview.frame(seconds)
        except LookupError as e:
            self._send(400, "text/plain; charset=utf-8", f"{e}\n".encode())
            return
        self._send(200, "image/png", png)

    def _send_file(self, path, kind):
        """The file, or the byte range the request asks for (players seek with ranges)."""
        try:
            with open(path, "rb") as f:
                size = os.fstat(f.fileno()).st_size
                first, last = _byte_range(self.headers.get("Range"), size)
                if first is not None:
                    f.seek(first)
                data = f.read() if first is None else f.read(last - first + 1)
        except OSError:
            self._send(404, "text/plain; charset=utf-8", b"not found\n")
            return
        if first is None:
            self._send(200, kind, data, {"Accept-Ranges": "bytes"})
        else:
            self._send(206, kind, data, {"Accept-Ranges": "bytes", "Content-Range": f"bytes {first}-{last}/{size}"})

    def _send(self, code, kind, body, headers=None):
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        for key, value in (headers or {}).items():
            self.send_header(key, value)
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the page went away or asked for something newer

    def log_message(self, format, *args):
        pass  # the terminal shows the script's output, not every request


def _number(query, key, kind):
    try:
        return kind(query[key][0])
    except (KeyError, ValueError):
        return None


def _byte_range(header, size):
    """(first, last) of a "bytes=first-[last]" header within `size` bytes, else (None, None)."""
    if not header or not header.startswith("bytes=") or size == 0:
        return None, None
    first_text, _, last_text = header[len("bytes="):].partition("-")
    try:
        first = int(first_text)
        last = min(int(last_text), size - 1) if last_text else size - 1
    except ValueError:
        return None, None
    return (first, last) if 0 <= first <= last else (None, None)


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def _stop_on_terminate(signum, frame):
    raise KeyboardInterrupt


def serve(script, scene=None, port=8000):
    """Serves the preview of `script` on 127.0.0.1:`port` (0: a free port) until interrupted.
    Returns the exit status; bad input raises as the command line expects."""
    require_readable(script)
    directory = tempfile.mkdtemp(prefix="korvel-preview-")
    preview = Preview(script, scene, directory)
    handler = type("Handler", (_Handler,), {"preview": preview})
    stop = threading.Event()
    try:
        try:
            server = _Server(("127.0.0.1", port), handler)
        except OSError as e:
            raise OSError(f"cannot listen on 127.0.0.1:{port}: {e.strerror}") from None
        signal.signal(signal.SIGTERM, _stop_on_terminate)
        watcher = threading.Thread(target=preview.watch, args=(stop,), daemon=True)
        watcher.start()
        print(f"korvel preview of {os.path.basename(script)}: http://127.0.0.1:{server.server_address[1]}/ "
              "(Ctrl-C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
        finally:
            server.server_close()
            stop.set()
            watcher.join()
        return 0
    finally:
        preview.close()
        shutil.rmtree(directory, ignore_errors=True)
