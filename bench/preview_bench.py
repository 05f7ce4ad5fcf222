"""The preview loop as a user feels it, in headless Chromium:

    python3 bench/preview_bench.py [--saves 5] [--moves 20] [--seconds 10] [--size 1280x720]

Runs `korvel preview` on a scene script of --seconds seconds at --size (48 shapes moving all the
time, no callbacks: every frame differs), opens the page, then:
- save to page: saves the script (a changed colour) --saves times, a second apart, and measures
  from the save to the new draft having loaded in the page's player (the page's "loadeddata");
- slider to frame: moves the slider to --moves times across the timeline and measures in the page
  from the slider's input event to the full-size frame image having loaded.
Prints the median, the fastest and the slowest of each. Needs chromium, chromium-driver and
selenium (scripts/setup.sh installs them).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

SCRIPT = """\
from korvel import Circle, Color, Rectangle, Scene, Transform


def build():
    scene = Scene({width}, {height}, 30, Color(0.01, 0.01, 0.02, 1))
    shapes, moved = [], []
    for i in range(48):
        x, y = -1.6 + (i % 8) * 0.45, -0.8 + (i // 8) * 0.3
        color = Color({red}, 0.2 + 0.012 * i, 0.9 - 0.015 * i, 1)
        shape = Circle(x, y, 0.1, color) if i % 2 else Rectangle(x, y, 0.2, 0.14, color)
        shapes.append(shape)
        moved.append(Circle(-x, -y, 0.05, color) if i % 2 else Rectangle(-x, -y, 0.1, 0.3, color))
    scene.add_layer(shapes)
    scene.play([Transform(a, b) for a, b in zip(shapes, moved)], run_time={seconds})
    return scene
"""


def write_script(path, args, red):
    width, height = args.size.split("x")
    text = SCRIPT.format(width=width, height=height, seconds=args.seconds, red=red)
    temporary = path + ".saving"
    with open(temporary, "w") as f:
        f.write(text)
    os.replace(temporary, path)


def browser():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"):
        options.add_argument(argument)
    return webdriver.Chrome(options=options, service=Service("/usr/bin/chromedriver"))


def wait_for(session, expression, seconds=120):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if session.execute_script(f"return {expression}"):
            return
        time.sleep(0.005)
    raise SystemExit(f"timed out waiting for {expression}")


SLIDE = """
const [t, done] = arguments;
const slider = document.getElementById('time'), frame = document.getElementById('frame');
const start = performance.now();
function loaded() {
  if (Number(frame.dataset.t) !== Number(slider.value)) return;
  frame.removeEventListener('load', loaded);
  done(performance.now() - start);
}
frame.addEventListener('load', loaded);
slider.value = t;
slider.dispatchEvent(new Event('input'));
"""


def summary(name, values, unit):
    print(f"{name}: median {statistics.median(values):.0f} {unit}, fastest {min(values):.0f}, "
          f"slowest {max(values):.0f} ({len(values)} runs)")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--saves", type=int, default=5)
    parser.add_argument("--moves", type=int, default=20)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--size", default="1280x720")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as directory:
        script = os.path.join(directory, "scene.py")
        write_script(script, args, 0.9)
        server = subprocess.Popen([sys.executable, "-m", "korvel_tools", "preview", script, "--port", "0"],
                                  stdout=subprocess.PIPE, text=True)
        session = browser()
        try:
            url = server.stdout.readline().split()[-3]
            session.get(url)
            session.set_script_timeout(120)
            wait_for(session, "document.body.dataset.shown === '1'")
            duration = session.execute_script("return Number(document.getElementById('time').max)")
            print(f"scene: {args.seconds:g} s at {args.size}, draft at half the size; load average "
                  f"{os.getloadavg()[0]:.1f}")

            saves = []
            for i in range(args.saves):
                time.sleep(1)  # a person's pace: the next worker has started ahead
                started = time.monotonic()
                write_script(script, args, 0.5 + 0.1 * (i % 4))
                wait_for(session, f"document.body.dataset.shown === '{i + 2}'")
                saves.append((time.monotonic() - started) * 1000)
            summary("save to page", saves, "ms")

            moves = []
            for i in range(args.moves):
                t = duration * ((i * 7) % args.moves + 0.5) / args.moves
                moves.append(session.execute_async_script(SLIDE, t))
            summary("slider to frame", moves, "ms")
        finally:
            session.quit()
            server.terminate()
            server.wait()


if __name__ == "__main__":
    main()
