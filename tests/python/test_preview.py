"""korvel preview: the page in headless Chromium, live reloads on save, errors and recovery, and a
server that serves nothing but its own page and the files it made."""
import contextlib
import http.client
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import time

import pytest


EXAMPLES = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
# A few seconds for a save to show, more while the machine is busy with other builds.
SHOW_SECONDS = 30

LONGER = """

_build = build


def build():
    scene = _build()
    scene.wait(1)
    return scene
"""


@contextlib.contextmanager
def running_preview(script, *args):
    """A `korvel preview` of `script` on a free port; yields its base URL and its process."""
    process = subprocess.Popen([sys.executable, "-m", "korvel_tools", "preview", str(script), "--port", "0", *args],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, start_new_session=True)
    try:
        line = process.stdout.readline()
        assert "http://127.0.0.1:" in line, process.stderr.read()
        yield line.split()[-3].rstrip("/"), process
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        finally:
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
            process.stdout.close()
            process.stderr.close()


def get(url, path, headers=None):
    """(status, headers, body) of a GET of `path` sent as it is, without any normalising."""
    host, port = url.removeprefix("http://").split(":")
    connection = http.client.HTTPConnection(host, int(port), timeout=60)
    connection.putrequest("GET", path, skip_accept_encoding=True)
    for key, value in (headers or {}).items():
        connection.putheader(key, value)
    connection.endheaders()
    response = connection.getresponse()
    result = response.status, dict(response.getheaders()), response.read()
    connection.close()
    return result


def status_when(url, accept, seconds=SHOW_SECONDS):
    """The first status that `accept` takes, asked for by long polls as the page asks."""
    deadline, version = time.monotonic() + seconds, 0
    while time.monotonic() < deadline:
        status = json.loads(get(url, f"/status?since={version}")[2])
        if accept(status):
            return status
        version = status["version"]
    raise AssertionError(f"no such status within {seconds} s; last: {status}")


@pytest.fixture
def example(tmp_path):
    """A copy of an example that the test may edit."""
    path = tmp_path / "shapes.py"
    shutil.copy(os.path.join(EXAMPLES, "shapes.py"), path)
    return path


def save(path, text):
    """Writes the script as an editor does: a new file renamed over the old one."""
    temporary = path.with_suffix(".saving")
    temporary.write_text(text)
    os.replace(temporary, path)


@pytest.fixture
def browser():
    chromium, driver = shutil.which("chromium"), shutil.which("chromedriver")
    if not (chromium and driver):
        pytest.skip("Chromium and its driver are not installed (scripts/setup.sh installs them)")
    webdriver = pytest.importorskip("selenium.webdriver")
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--autoplay-policy=no-user-gesture-required"):
        options.add_argument(argument)
    session = webdriver.Chrome(options=options, service=Service(driver))
    try:
        yield session
    finally:
        session.quit()


def wait_for(session, script, seconds=SHOW_SECONDS):
    """The first true value of the page expression `script`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = session.execute_script(f"return {script}")
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"{script} stayed false for {seconds} s; page state: "
                         f"{session.execute_script('return document.body.innerText')}")


def test_page_shows_draft_slider_frames_and_follows_saves(example, browser):
    original = example.read_text()
    with running_preview(example) as (url, _):
        browser.get(url + "/")
        # The draft has loaded in the browser's own player; the frame at the slider shows at full size.
        wait_for(browser, "document.body.dataset.shown === '1'")
        assert browser.execute_script("return document.getElementById('draft').controls")
        duration = browser.execute_script("return Number(document.getElementById('time').max)")
        assert duration > 0
        assert browser.execute_script("return document.getElementById('duration').textContent") == \
            f"{duration:.3f} s"
        player = browser.execute_script("return document.getElementById('draft').duration")
        assert abs(player - duration) < 0.1
        wait_for(browser, "document.getElementById('frame').naturalWidth === 1280")

        # Moving the slider shows the frame at that time.
        browser.execute_script("""
            const slider = document.getElementById('time');
            slider.value = slider.max / 2;
            slider.dispatchEvent(new Event('input'));""")
        wait_for(browser, "Number(document.getElementById('frame').dataset.t) === "
                          "Number(document.getElementById('time').value) && document.getElementById('frame').complete")

        # A save re-renders: the page shows the longer scene by itself.
        save(example, original + LONGER)
        wait_for(browser, "document.body.dataset.shown === '2'")
        assert browser.execute_script("return Number(document.getElementById('time').max)") == \
            pytest.approx(duration + 1)

        # A syntax error shows its traceback instead of the video.
        save(example, original + "\ndef build(:\n")
        traceback = wait_for(browser, "!document.getElementById('traceback').hidden && "
                                      "document.getElementById('traceback').textContent")
        assert "SyntaxError" in traceback and "shapes.py" in traceback
        assert "korvel_tools" not in traceback
        assert not browser.execute_script("return document.getElementById('draft').offsetParent")

        # The next good save recovers.
        save(example, original)
        wait_for(browser, "document.body.dataset.shown === '4'")
        assert browser.execute_script("return document.getElementById('traceback').hidden")
        assert browser.execute_script("return Number(document.getElementById('time').max)") == \
            pytest.approx(duration)
        wait_for(browser, "document.getElementById('frame').naturalWidth === 1280")


def test_only_the_page_and_its_own_files_are_served(example, tmp_path):
    secret = tmp_path / "secret.txt"
    secret.write_text("not for the web")
    with running_preview(example) as (url, _):
        ready = status_when(url, lambda s: s["state"] == "ready")
        status, headers, video = get(url, ready["video"])
        assert (status, headers["Content-Type"]) == (200, "video/mp4")
        assert video[4:8] == b"ftyp"
        status, headers, part = get(url, ready["video"], {"Range": "bytes=4-7"})
        assert (status, headers["Content-Range"], part) == (206, f"bytes 4-7/{len(video)}", b"ftyp")
        status, headers, png = get(url, "/frame?t=0")
        assert (status, headers["Content-Type"], png[:4]) == (200, "image/png", b"\x89PNG")
        assert get(url, "/frame?t=1e9")[0] == 400
        assert get(url, "/frame?t=soon")[0] == 400

        name = ready["video"].rsplit("/", 1)[1]
        for path in ["/etc/passwd", "/../../../etc/passwd", "/files/../../../../etc/passwd",
                     "/files/%2e%2e/%2e%2e/%2e%2e/etc/passwd", f"/files/{name}/../../secret.txt",
                     f"/files//{name}", "/files/" + str(secret), "/files/%2Fetc%2Fpasswd",
                     "/preview_page.html", "/korvel_tools/preview.py", "/files/", "/files/draft-0.mp4",
                     "/index.html", "//etc/passwd", "/status/../files/" + name]:
            status, _, body = get(url, path)
            assert status == 404, path
            assert b"not for the web" not in body and b"root:" not in body


def test_server_is_only_on_loopback(example):
    with running_preview(example) as (url, process):
        port = int(url.rsplit(":", 1)[1])
        listening = [line.split() for line in open("/proc/net/tcp").read().splitlines()[1:]]
        local = [fields[1] for fields in listening if fields[3] == "0A" and int(fields[1].split(":")[1], 16) == port]
        assert local == ["0100007F:%04X" % port]  # 127.0.0.1, in /proc's byte order


@pytest.mark.parametrize("args, expected", [
    (["--scene", "short"], {"state": "ready", "duration": 0.5, "fps": 10}),
    ([], {"state": "error", "error": "scene.py defines no function build() (it has build_short)"}),
])
def test_status_follows_the_scene_asked_for(tmp_path, args, expected):
    script = tmp_path / "scene.py"
    script.write_text("from korvel import Color, Scene\n\n"
                      "def build_short():\n    scene = Scene(32, 32, 10, Color.BLACK)\n    scene.wait(0.5)\n"
                      "    return scene\n")
    with running_preview(script, *args) as (url, _):
        status = status_when(url, lambda s: s["state"] != "rendering" and s["state"] != "starting")
        assert {key: status[key] for key in expected} == expected


def children(pid):
    """The process ids whose parent is `pid`."""
    found = set()
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat") as f:
                if int(f.read().rsplit(")", 1)[1].split()[1]) == pid:
                    found.add(int(entry))
        except OSError:
            pass
    return found


def test_crashing_and_hanging_scripts_do_not_take_the_server_down(example):
    original = example.read_text()
    with running_preview(example) as (url, server):
        status_when(url, lambda s: s["state"] == "ready")
        save(example, original + "\nimport os, signal\nos.kill(os.getpid(), signal.SIGKILL)\n")
        crashed = status_when(url, lambda s: s["state"] == "error")
        assert crashed["error"] == "the script's process ended with SIGKILL"

        save(example, original + "\nwhile True:\n    pass\n")
        status_when(url, lambda s: s["state"] == "rendering" and s["generation"] == 3)
        hanging = children(server.pid)  # the hanging worker, and perhaps a spare started ahead
        save(example, original)
        status_when(url, lambda s: s["state"] == "ready" and s["generation"] == 4)
        ended = hanging - children(server.pid)
        assert len(ended) == 1 and not os.path.exists(f"/proc/{ended.pop()}")
        workers = children(server.pid)
        assert workers
    assert not any(os.path.exists(f"/proc/{pid}") for pid in workers)


def test_port_in_use_is_one_line(example, tmp_path):
    temporary = tmp_path / "tmp"
    temporary.mkdir()
    with socket.socket() as taken:
        taken.bind(("127.0.0.1", 0))
        taken.listen()
        port = taken.getsockname()[1]
        result = subprocess.run([sys.executable, "-m", "korvel_tools", "preview", str(example), "--port", str(port)],
                                capture_output=True, text=True, timeout=60, env={**os.environ, "TMPDIR": str(temporary)})
    assert (result.returncode, result.stderr) == \
        (1, f"korvel: cannot listen on 127.0.0.1:{port}: Address already in use\n")
    assert os.listdir(temporary) == []
