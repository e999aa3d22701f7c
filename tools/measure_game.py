#!/usr/bin/python3
"""Measures the game as a player meets it, on a virtual X display (Xvfb).

- start-up: from starting the program to the loading screen's first frame on the screen, and
  to the end of loading (the start text appearing); the title screen follows once it exists;
- the processor time of a screen left alone after loading, in percent of one core;
- the resident memory then, and whether the OpenGL libraries are part of it (the display draws
  with SDL's software renderer, which needs none; SDL_RENDER_DRIVER=opengl in the environment
  measures the other way).

Each figure is read from what the display shows (pixels of the game's window) and from /proc,
never from the game's own clock. The first run only warms the file cache; the figures are the
medians of the runs after it. A fresh user folder is used for every run, so the game starts as
on its very first run (it asks whether to play in full screen, over the loading screen).

Usage: /usr/bin/python3 tools/measure_game.py [--binary PATH] [--runs N] [--idle-seconds S]
Needs Xvfb (the xvfb package) when DISPLAY is not set; the game must be built (./run-game or
cmake --build build/release --target jigsaw).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xscreen import Screen  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TITLE = "Vantry Jigsaw"
# The loading screen's start text: its box in the window and its colour, a yellow green that
# the orange background never shows (green well above red).
START_TEXT_BOX = (300, 578, 260, 22)


def start_display():
    """A virtual display of its own, unless one is set; returns the server's process or None."""
    if os.environ.get("DISPLAY"):
        return None
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is missing: apt-get install xvfb")
    number = 90 + os.getpid() % 9
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1024x768x24", "-nolisten",
                               "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = f":{number}"
    time.sleep(0.5)
    return server


def background_samples():
    """A few points of the loading screen's background picture, as ((x, y), 0xRRGGBB)."""
    from PIL import Image
    picture = Image.open(os.path.join(ROOT, "data/art/loading/background.png")).convert("RGB")
    points = [(40, 40), (760, 40), (40, 300), (760, 300), (600, 200)]
    return [((x, y), (r << 16) | (g << 8) | b) for (x, y) in points
            for (r, g, b) in [picture.getpixel((x, y))]]


def near(a, b, tolerance=6):
    return all(abs(((a >> s) & 0xFF) - ((b >> s) & 0xFF)) <= tolerance for s in (0, 8, 16))


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def opengl_loaded(pid):
    """Whether the process has an OpenGL library mapped (libGL, or Mesa's drivers)."""
    with open(f"/proc/{pid}/maps") as maps:
        return any("/libGL" in line or "/dri/" in line or "libLLVM" in line for line in maps)


def one_run(binary, screen, samples, idle_seconds, timeout=20.0):
    user = tempfile.mkdtemp(prefix="jigsaw-measure-")
    env = dict(os.environ, JIGSAW_USER_DIR=user, SDL_AUDIODRIVER="dummy")
    started = time.monotonic()
    game = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    first_frame = loaded = None
    window = None
    try:
        while time.monotonic() - started < timeout and loaded is None:
            if window is None:
                window = screen.find_window(TITLE)
                if window is None:
                    time.sleep(0.002)
                    continue
            origin = screen.origin(window)
            if origin is None:
                window = None
                continue
            ox, oy = origin
            if first_frame is None:
                shown = [screen.pixels(ox + x, oy + y, 1, 1)[0] for (x, y), _ in samples]
                if all(near(s, want) for s, (_, want) in zip(shown, samples)):
                    first_frame = time.monotonic() - started
            else:
                bx, by, bw, bh = START_TEXT_BOX
                box = screen.pixels(ox + bx, oy + by, bw, bh) or []
                if any(((p >> 8) & 0xFF) > ((p >> 16) & 0xFF) + 20 for p in box):
                    loaded = time.monotonic() - started
            time.sleep(0.002)
        if loaded is None:
            raise RuntimeError("the loading screen did not finish within the time allowed")
        time.sleep(1.0)  # let the full-screen question settle
        before = cpu_seconds(game.pid)
        time.sleep(idle_seconds)
        cpu = 100.0 * (cpu_seconds(game.pid) - before) / idle_seconds
        memory = resident_mb(game.pid)
        return first_frame, loaded, cpu, memory, opengl_loaded(game.pid)
    finally:
        game.terminate()
        try:
            game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
        shutil.rmtree(user, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/game/shell/jigsaw"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"no game at {args.binary}: build it first (./run-game)")

    server = start_display()
    try:
        screen = Screen()
        samples = background_samples()
        one_run(args.binary, screen, samples, 1.0)  # warms the file cache
        results = [one_run(args.binary, screen, samples, args.idle_seconds)
                   for _ in range(args.runs)]
    finally:
        if server:
            server.terminate()
            server.wait()

    def median(index):
        return statistics.median(result[index] for result in results)

    print(f"runs: {args.runs} after one warm-up, medians")
    print(f"start-up to the loading screen's first frame: {median(0):.3f} s")
    print(f"start-up to the end of loading:              {median(1):.3f} s")
    print(f"processor time, loading screen left alone:   {median(2):.1f} % of one core")
    print(f"resident memory then:                        {median(3):.1f} MB")
    opengl = sorted({"yes" if result[4] else "no" for result in results})
    print(f"OpenGL libraries loaded:                     {', '.join(opengl)}")


if __name__ == "__main__":
    main()
