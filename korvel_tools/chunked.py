"""Rendering a scene in chunks of frames on any ``concurrent.futures`` executor.

Each chunk is a standalone video of a range of frames, rendered by ``Scene.render_range`` in a
worker that builds the scene itself; the caller joins the chunks without re-encoding. With a
cache directory, a chunk whose frame digests (``Scene.frame_digests``) and encoder settings match
a stored one is taken from the cache instead of being rendered again.
"""

from __future__ import annotations

import concurrent.futures as cf
import contextlib
import dataclasses
import hashlib
import json
import multiprocessing
import os
import runpy
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from typing import Callable, Iterator, List, Optional, Sequence, Tuple

import korvel

from korvel_tools.environment import environment_set

__all__ = ["ChunkError", "ChunkRecord", "ChunkedRender", "ScriptBuild", "local_executor", "plan_chunks", "render_chunked"]

DEFAULT_CHUNK_SECONDS = 2

# What decides the encoder's arguments, the renderer and the frame size, passed on to the workers
# so that they render exactly what the digests describe (a worker on another machine may have
# other settings).
_FORWARDED_ENVIRONMENT = ("KORVEL_RENDERER", "KORVEL_FFMPEG_ENCODER", "KORVEL_SCALE")


class ChunkError(RuntimeError):
    """A chunk failed in its worker: names its frames [start, stop) and the worker's exception."""

    def __init__(self, start: int, stop: int, cause: BaseException):
        self.start, self.stop = start, stop
        super().__init__(f"chunk of frames [{start}, {stop}) failed: {type(cause).__name__}: {cause}")


@dataclasses.dataclass(frozen=True)
class ScriptBuild:
    """A picklable build function given by a script's path, the name of its function and the
    arguments to call it with. The script runs under another name than "__main__", so that its
    ``if __name__ == "__main__":`` block does not."""

    path: str
    name: str = "build"
    args: tuple = ()

    def __call__(self) -> korvel.Scene:
        namespace = runpy.run_path(os.fspath(self.path), run_name="__korvel_build__")
        function = namespace.get(self.name)
        if not callable(function):
            raise AttributeError(f"{self.path} defines no function {self.name!r}")
        return function(*self.args)


@dataclasses.dataclass(frozen=True)
class ChunkRecord:
    """One chunk: its frames [start, stop), whether it came from the cache, and how long its
    worker took to render it (0 for a cached chunk)."""

    start: int
    stop: int
    cached: bool
    seconds: float


@dataclasses.dataclass(frozen=True)
class ChunkedRender:
    """What render_chunked did: the chunks in order, and the seconds spent on digests (0
    without a cache) and on joining."""

    chunks: List[ChunkRecord]
    digest_seconds: float
    join_seconds: float

    @property
    def rendered(self) -> List[ChunkRecord]:
        return [c for c in self.chunks if not c.cached]


def plan_chunks(segment_starts: Sequence[int], total: int, chunk_frames: int) -> List[Tuple[int, int]]:
    """Cuts frames [0, total) into chunks of about chunk_frames frames, cut where a play or wait
    starts whenever that keeps chunks between half and twice that size. A long play is cut
    every chunk_frames frames from its start, so a chunk keeps its frames, and its cache entry,
    when an earlier play changes length."""
    low = chunk_frames / 2
    cuts = [0]
    for boundary in [*(s for s in segment_starts if 0 < s < total), total]:
        while boundary - cuts[-1] > chunk_frames + low:
            cuts.append(cuts[-1] + chunk_frames)
        if boundary - cuts[-1] >= low:
            cuts.append(boundary)
    if cuts[-1] != total:  # a short tail joins the chunk before it
        if len(cuts) > 1:
            cuts[-1] = total
        else:
            cuts.append(total)
    return list(zip(cuts, cuts[1:]))


def render_chunked(
    build: Callable[[], korvel.Scene],
    path,
    *,
    executor: Optional[cf.Executor] = None,
    chunk_frames: Optional[int] = None,
    cache_dir=None,
) -> ChunkedRender:
    """Renders the scene that build() returns into the H.264 video at path, in chunks of frames
    that run on executor (default: local processes, one per core) and are joined without
    re-encoding. build must be picklable (a module-level function, or a ScriptBuild); it is
    called here, and once for every chunk in the worker that renders it, since a chunk needs
    callbacks that start afresh. With cache_dir, chunks whose frames and encoder settings match
    a stored chunk are not rendered again. The video appears whole or not at all."""
    path = os.fspath(path)
    _check_arguments(build, path, executor, chunk_frames)
    scene = _built_scene(build)
    total = scene.frame_count()
    if total == 0:
        scene.render(path)  # raises render's own error for an empty timeline
    ranges = plan_chunks(scene.segment_starts(), total, chunk_frames or max(1, int(DEFAULT_CHUNK_SECONDS * scene.fps + 0.5)))
    progress = _Progress.if_wanted(path, total)
    extension = os.path.splitext(path)[1]
    environment = {name: os.environ.get(name) for name in _FORWARDED_ENVIRONMENT}
    digest_started = time.perf_counter()
    cache = _ChunkCache(os.fspath(cache_dir), scene, extension, environment) if cache_dir is not None else None
    digest_seconds = time.perf_counter() - digest_started if cache else 0.0
    segments = {r: cache.lookup(*r) for r in ranges} if cache else {}
    render_seconds = {}

    work_dir = tempfile.mkdtemp(prefix=f".{os.path.basename(path)}.", suffix=".part", dir=_directory_of(path))

    def finished(start: int, stop: int, data: bytes, seconds: float) -> None:
        if cache:
            segments[(start, stop)] = cache.store(start, stop, data)
        else:
            segments[(start, stop)] = _write_file(os.path.join(work_dir, f"{start}{extension}"), data)
        render_seconds[(start, stop)] = seconds
        if progress:
            progress.advance(stop - start)

    try:
        if progress:
            progress.advance(sum(stop - start for (start, stop), found in segments.items() if found))
        missing = [r for r in ranges if segments.get(r) is None]
        _render_chunks(build, missing, (environment, extension), executor, finished)
        join_started = time.perf_counter()
        _join([segments[r] for r in ranges], total, os.path.join(work_dir, "joined" + extension), path)
        join_seconds = time.perf_counter() - join_started
        if progress:
            progress.finish()
    except BaseException:
        if progress:
            progress.stop()
        raise
    finally:
        shutil.rmtree(work_dir, ignore_errors=True)
    chunks = [ChunkRecord(start, stop, (start, stop) not in render_seconds, render_seconds.get((start, stop), 0.0))
              for start, stop in ranges]
    return ChunkedRender(chunks, digest_seconds, join_seconds)


def _check_arguments(build, path: str, executor, chunk_frames) -> None:
    if not callable(build):
        raise TypeError(f"build must be a callable that returns a korvel.Scene, not {build!r}")
    if executor is not None and not isinstance(executor, cf.Executor):
        raise TypeError(f"executor must be a concurrent.futures.Executor or None, not {type(executor).__name__}")
    if chunk_frames is not None and (not isinstance(chunk_frames, int) or isinstance(chunk_frames, bool)):
        raise TypeError(f"chunk_frames must be an integer or None, not {type(chunk_frames).__name__}")
    if chunk_frames is not None and chunk_frames < 1:
        raise ValueError(f"chunk_frames must be at least 1 frame, got {chunk_frames}")
    directory = _directory_of(path)
    if os.path.isdir(path) or not os.path.isdir(directory) or not os.access(directory, os.W_OK | os.X_OK):
        raise OSError(f"cannot write the video {path!r}: its directory is missing or not writable, or it is a directory")


def _directory_of(path: str) -> str:
    return os.path.dirname(os.path.abspath(path))


def _built_scene(build) -> korvel.Scene:
    scene = build()
    if not isinstance(scene, korvel.Scene):
        raise TypeError(f"build {build!r} must return a korvel.Scene, not {type(scene).__name__}")
    return scene


def local_executor(workers: int) -> cf.ProcessPoolExecutor:
    """A pool of `workers` local processes such as render_chunked uses by default: fresh
    processes that a Ctrl-C on the terminal stops while they render a chunk, not while idle."""
    return cf.ProcessPoolExecutor(
        max_workers=workers,
        mp_context=multiprocessing.get_context("spawn"),
        initializer=_ignore_interrupts_while_idle,
    )


def _render_chunks(build, ranges, settings, executor, finished) -> None:
    """Renders the chunks of `ranges` on the executor (default: a pool of our own) and calls
    finished(start, stop, data, seconds) for each as it arrives. The first failure or an
    interrupt cancels every other chunk."""
    if not ranges:
        return
    own_pool = scratch = None
    if executor is None:
        own_pool = executor = local_executor(min(len(ranges), os.cpu_count() or 1))
        # Our workers render under one directory of ours: a worker the pool kills (it does when
        # Ctrl-C stops another that was still starting) cannot clean up after itself.
        scratch = tempfile.mkdtemp(prefix="korvel-chunks-")
    futures = {executor.submit(_render_chunk, build, start, stop, *settings, scratch): (start, stop)
               for start, stop in ranges}
    try:
        for future in cf.as_completed(futures):
            start, stop = futures[future]
            try:
                data, seconds = future.result()
            except Exception as error:
                raise ChunkError(start, stop, error) from error
            finished(start, stop, data, seconds)
    except BaseException:
        for future in futures:
            future.cancel()
        if own_pool:
            _interrupt_workers(own_pool)
        raise
    finally:
        if own_pool:
            own_pool.shutdown(wait=True, cancel_futures=True)
            shutil.rmtree(scratch, ignore_errors=True)


def _render_chunk(build, start: int, stop: int, environment: dict, extension: str,
                  scratch: Optional[str]) -> Tuple[bytes, float]:
    """In a worker: builds the scene and renders frames [start, stop) in a new directory under
    `scratch` (None: the system's temporary directory); the segment's bytes and the seconds it took."""
    started = time.perf_counter()
    # Ctrl-C is let in only once the directory exists, so its clean-up always runs.
    with _worker_environment(environment), tempfile.TemporaryDirectory(prefix="korvel-chunk-", dir=scratch) as tmp, \
            _interruptible():
        segment = os.path.join(tmp, "chunk" + extension)
        _built_scene(build).render_range(segment, start, stop)
        with open(segment, "rb") as file:
            return file.read(), time.perf_counter() - started


def _ignore_interrupts_while_idle() -> None:
    # Workers of the default pool share the terminal: Ctrl-C reaches them too, and must stop a
    # chunk being rendered but not kill an idle worker.
    signal.signal(signal.SIGINT, signal.SIG_IGN)


@contextlib.contextmanager
def _interruptible() -> Iterator[None]:
    if threading.current_thread() is not threading.main_thread():
        yield  # a worker thread (Dask): its process handles signals
        return
    previous = signal.signal(signal.SIGINT, signal.default_int_handler)
    try:
        yield
    finally:
        signal.signal(signal.SIGINT, previous)


def _worker_environment(environment: dict):
    return environment_set({**environment, "KORVEL_PROGRESS": "0"})


def _interrupt_workers(pool: cf.ProcessPoolExecutor) -> None:
    """Stops the chunks that the pool's workers are rendering, as Ctrl-C on a terminal does;
    each one cleans up after itself."""
    for process in list((getattr(pool, "_processes", None) or {}).values()):
        with contextlib.suppress(OSError):
            os.kill(process.pid, signal.SIGINT)


def _write_file(path: str, data: bytes) -> str:
    with open(path, "wb") as file:
        file.write(data)
    return path


def _packet_count(path: str) -> Optional[int]:
    """The number of video frames in the file (counted from its packets, without decoding);
    None when ffprobe cannot read it."""
    probe = subprocess.run(
        ["ffprobe", "-v", "error", "-select_streams", "v:0", "-count_packets",
         "-show_entries", "stream=nb_read_packets", "-of", "csv=p=0", path],
        capture_output=True, text=True, check=False,
    )
    try:
        return int(probe.stdout.strip()) if probe.returncode == 0 else None
    except ValueError:
        return None


def _join(segments: List[str], total: int, joined: str, path: str) -> None:
    """Joins the segments in order without re-encoding, checks the frame count and moves the
    result to path."""
    listing = joined + ".txt"
    with open(listing, "w", encoding="utf-8") as file:
        for segment in segments:
            quoted = os.path.abspath(segment).replace("'", "'\\''")
            file.write(f"file '{quoted}'\n")
    # The container korvel's render gives the path: QuickTime for ".mov", else MP4.
    muxer = "mov" if os.path.splitext(path)[1].lower() == ".mov" else "mp4"
    run = subprocess.run(
        ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "concat", "-safe", "0", "-i", listing,
         "-c", "copy", "-f", muxer, joined],
        capture_output=True, text=True, check=False,
    )
    if run.returncode != 0:
        raise OSError(f"joining the chunks failed: ffmpeg exited {run.returncode}: {run.stderr.strip()}")
    frames = _packet_count(joined)
    if frames != total:
        raise OSError(f"joining the chunks failed: the joined video has {frames} frames, expected {total}")
    os.replace(joined, path)


class _ChunkCache:
    """Stored chunk videos, one file per chunk named by a hash of its frame digests and of what
    decides the encoder's arguments, and by its size in bytes. An entry's frame count is checked
    before it is stored (under a temporary name, then renamed); an entry whose size differs from
    its name's, such as a truncated one, is not used."""

    def __init__(self, directory: str, scene: korvel.Scene, extension: str, environment: dict):
        os.makedirs(directory, exist_ok=True)
        self.directory = directory
        self.extension = extension
        self.digests = scene.frame_digests(0, scene.frame_count())
        self.encoding = json.dumps(
            {
                "korvel": korvel.__version__,
                "fps": scene.fps,
                "container": extension,
                "environment": environment,
                "ffmpeg": hashlib.sha256(_ffmpeg_version()).hexdigest(),
            },
            sort_keys=True,
        )

    def _key(self, start: int, stop: int) -> str:
        return hashlib.sha256("\n".join([self.encoding, *self.digests[start:stop]]).encode()).hexdigest()

    def _entries(self, key: str) -> List[Tuple[str, Optional[int]]]:
        """The files stored under the key, each with the size its name gives."""
        found = []
        for name in os.listdir(self.directory):
            if name.startswith(key + ".") and name.endswith(self.extension):
                size = name[len(key) + 1:len(name) - len(self.extension)]
                found.append((os.path.join(self.directory, name), int(size) if size.isdigit() else None))
        return found

    def lookup(self, start: int, stop: int) -> Optional[str]:
        """The chunk's stored file, if there is a whole one."""
        for entry, size in self._entries(self._key(start, stop)):
            with contextlib.suppress(OSError):
                if os.path.getsize(entry) == size:
                    return entry
        return None

    def store(self, start: int, stop: int, data: bytes) -> str:
        key = self._key(start, stop)
        stale = self._entries(key)
        entry = os.path.join(self.directory, f"{key}.{len(data)}{self.extension}")
        fd, temporary = tempfile.mkstemp(prefix=".", suffix=".part" + self.extension, dir=self.directory)
        try:
            with os.fdopen(fd, "wb") as file:
                file.write(data)
            frames = _packet_count(temporary)
            if frames != stop - start:
                raise OSError(f"chunk of frames [{start}, {stop}) came back with {frames} frames")
            os.replace(temporary, entry)
        except BaseException:
            with contextlib.suppress(OSError):
                os.unlink(temporary)
            raise
        for old, _ in stale:
            if old != entry:
                with contextlib.suppress(OSError):
                    os.unlink(old)
        return entry


def _ffmpeg_version() -> bytes:
    with contextlib.suppress(OSError):
        return subprocess.run(["ffmpeg", "-version"], capture_output=True, check=False).stdout
    return b""


class _Progress:
    """The progress line of a render, over all chunks: file name, frames done of the total,
    percent, frames per second and time left, redrawn in place on standard error."""

    def __init__(self, path: str, total: int):
        self.name = os.path.basename(path) or path
        self.total = total
        self.done = 0
        self.started = time.monotonic()

    @classmethod
    def if_wanted(cls, path: str, total: int) -> Optional["_Progress"]:
        # korvel's rule for its variables: surrounding white space ignored, empty means unset.
        setting = os.environ.get("KORVEL_PROGRESS", "").strip(" \t\n\v\f\r") or None
        if setting is None:
            wanted = sys.stderr.isatty()
        elif setting in ("0", "1"):
            wanted = setting == "1"
        else:
            raise ValueError(f"KORVEL_PROGRESS must be 0 or 1, not {json.dumps(setting)}")
        return cls(path, total) if wanted else None

    def advance(self, frames: int) -> None:
        self.done += frames
        self._draw()

    def finish(self) -> None:
        self.advance(self.total - self.done)
        sys.stderr.write("\n")
        sys.stderr.flush()

    def stop(self) -> None:
        sys.stderr.write("\n")
        sys.stderr.flush()

    def _draw(self) -> None:
        text = f"{self.name}  {self.done}/{self.total} frames  {self.done * 100 // max(self.total, 1)}%"
        elapsed = time.monotonic() - self.started
        if self.done and elapsed > 0:
            rate = self.done / elapsed
            text += f"  {rate:.1f} fps  {_duration_text((self.total - self.done) / rate)} left"
        sys.stderr.write("\r" + text + "\x1b[K")
        sys.stderr.flush()


def _duration_text(seconds: float) -> str:
    whole = int(seconds + 0.5)
    if whole < 60:
        return f"{whole}s"
    minutes = whole // 60
    if minutes < 60:
        return f"{minutes}m{whole % 60:02d}s"
    return f"{minutes // 60}h{minutes % 60:02d}m"
