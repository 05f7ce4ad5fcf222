"""The wheel of scripts/wheel.sh installs offline into a fresh environment and renders there with
nothing from the build machine: no system ffmpeg, no library path, no build-tree library."""
import configparser
import json
import os
import re
import shutil
import subprocess
import sys
import zipfile
from importlib import resources
from pathlib import Path

import pytest
from conftest import probe

ROOT = Path(__file__).resolve().parents[2]


def run(*args, **kwargs):
    return subprocess.run([str(a) for a in args], check=True, capture_output=True, text=True, **kwargs).stdout


def policy_libraries(tag):
    """The sonames a manylinux policy lets a wheel take from the system."""
    policies = json.loads(resources.files("auditwheel.policy").joinpath("manylinux-policy.json").read_text())
    (policy,) = [p for p in policies if p["name"] == tag]
    return set(policy["lib_whitelist"])


@pytest.fixture(scope="module")
def installed(tmp_path_factory):
    """The wheel, and a fresh environment that installed it with the ffmpeg extra, offline."""
    work = tmp_path_factory.mktemp("wheel")
    dist = work / "dist"
    run("bash", ROOT / "scripts" / "wheel.sh", "--ffmpeg", dist, env=dict(os.environ, PYTHON=sys.executable))
    (wheel,) = dist.glob("korvel-*.whl")
    env_dir = work / "env"
    run(sys.executable, "-m", "venv", env_dir)
    python = env_dir / "bin" / "python"
    run(python, "-m", "pip", "install", "-q", "--no-index", "--find-links", dist, "korvel[ffmpeg]")
    site = Path(run(python, "-I", "-c", "import sysconfig; print(sysconfig.get_paths()['platlib'])").strip())
    # Only the environment's own commands: the machine's ffmpeg is out of reach.
    environment = {"PATH": str(env_dir / "bin"), "LD_LIBRARY_PATH": "", "HOME": str(work), "KORVEL_RENDERER": "cpu"}
    assert shutil.which("ffmpeg", path=environment["PATH"]) is None
    return wheel, python, site, environment


def test_the_wheel_carries_every_library_outside_its_policy(installed):
    wheel, *_ = installed
    tag = re.search(r"-(manylinux_\d+_\d+)_x86_64\.whl$", wheel.name).group(1)
    shown = run(sys.executable, "-m", "auditwheel", "show", wheel)
    assert f'consistent with the following platform tag: "{tag}_x86_64"' in " ".join(shown.split())
    assert "external shared libraries" not in shown
    names = zipfile.ZipFile(wheel).namelist()
    for part in ["korvel.pyi", "korvel-prelude.py", "korvel_tools/__init__.py"]:
        assert part in names
    assert any(re.fullmatch(r"korvel\.cpython-311-x86_64-linux-gnu\.so", n) for n in names)


def test_the_installed_module_needs_only_policy_libraries_and_its_own(installed):
    wheel, python, site, environment = installed
    tag = re.search(r"-(manylinux_\d+_\d+)_x86_64\.whl$", wheel.name).group(1)
    allowed = policy_libraries(tag) | {"linux-vdso.so.1", "ld-linux-x86-64.so.2"}
    (module,) = site.glob("korvel.cpython-*.so")
    lines = run("ldd", module, env=dict(os.environ, LD_LIBRARY_PATH="")).splitlines()
    vendored = [line for line in lines if str(site / "korvel.libs") in line]
    assert vendored, lines  # FreeType, libpng and GLU come with the wheel
    for line in lines:
        name = Path(line.split()[0]).name
        assert "not found" not in line and (line in vendored or name in allowed), line
    # Its own search path points into the installation, never at the build machine's directories.
    runpath = re.findall(r"\((?:RUNPATH|RPATH)\)\s+Library (?:runpath|rpath): \[(.*)\]", run("readelf", "-d", module))
    assert runpath and all(entry.startswith("$ORIGIN") for entry in runpath[0].split(":")), runpath


def test_the_installed_wheel_renders_an_example_with_the_packaged_ffmpeg(installed, tmp_path):
    _, python, site, environment = installed
    video = tmp_path / "shapes.mp4"
    said = run(python, "-I", ROOT / "examples" / "shapes.py", video, 64, 36, 10, env=environment, cwd=tmp_path)
    assert "wrote" in said
    info = probe(video)
    assert (info["codec_name"], info["width"], info["height"], int(info["nb_read_frames"])) == ("h264", 64, 36, 20)
    where = run(python, "-I", "-c", "import korvel, korvel_tools, imageio_ffmpeg;"
                "print(korvel.__file__, korvel_tools.__file__, imageio_ffmpeg.get_ffmpeg_exe(), sep='\\n')",
                env=environment, cwd=tmp_path).splitlines()
    assert all(Path(p).is_relative_to(site) for p in where), where


def test_the_installed_commands_run(installed):
    wheel, python, site, environment = installed
    commands = configparser.ConfigParser()
    with zipfile.ZipFile(wheel) as archive:
        entry_points = [n for n in archive.namelist() if n.endswith(".dist-info/entry_points.txt")]
        for name in entry_points:
            commands.read_string(archive.read(name).decode())
    scripts = list(commands["console_scripts"])
    assert "korvel" in scripts
    for script in scripts:
        said = run(python.parent / script, "--version", env=environment)
        assert "1.0.0" in said, (script, said)
