#!/usr/bin/python3
"""Installs the game from a build folder into a fresh prefix and starts the installed program.

The prefix has a space in its name, as a player's folder may. The checks:
- the layout: the program in bin/, every shipped file in share/<package>/, a desktop entry that
  starts that program, named as the game names itself, and its icon in the hicolor theme;
- a run: the installed program, started from a scratch working folder with a scratch user
  folder and no data folder named for it, on SDL's dummy drivers (whose video driver saves every
  frame the game shows into the working folder), shows the loading screen for a few frames,
  ends with 0 on SIGTERM and leaves what a run writes in the user folder, named after the game,
  and nothing anywhere else;
- the same program with its data gone ends at once with 1 and says where it looked.

Usage: check_install.py CMAKE BUILD_FOLDER PACKAGE_NAME SOURCE_DATA_FOLDER
"""

import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image

# Frames the installed game must show before it is asked to end; a bound on waiting, only
# reached when the game hangs.
FRAMES = 10
WAIT_SECONDS = 120
# Points of the loading screen's background that nothing covers on a first run: the logo is on
# the left, the full-screen question and its hand slide in at mid height from the right.
BACKGROUND_POINTS = [(40, 40), (400, 40), (760, 40), (40, 300), (120, 480), (680, 480)]


class Failures(list):
    def check(self, condition, message):
        if not condition:
            self.append(message)
        return condition


def files_under(folder):
    """Every file below folder, relative, with its size."""
    return {str(p.relative_to(folder)): p.stat().st_size for p in folder.rglob("*") if p.is_file()}


def game_texts(data):
    text = (data / "default.xml").read_text(encoding="latin-1")
    found = dict(re.findall(r'<String id="(GAME_NAME|GAME_ID)" value="([^"]*)"', text))
    return found.get("GAME_NAME", ""), found.get("GAME_ID", "")


def desktop_entry(path):
    """The keys of the entry's [Desktop Entry] group, string escapes undone."""
    keys, group = {}, None
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            group = line.strip()
        elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
            key, value = line.split("=", 1)
            keys[key.strip()] = re.sub(r"\\(.)", lambda m: {"s": " ", "n": "\n", "t": "\t",
                                                              "r": "\r"}.get(m[1], m[1]), value)
    return keys


def command_words(command):
    """An Exec line split into words: double quotes group, a backslash escapes within them."""
    words, word, quoted, i = [], "", False, 0
    while i < len(command):
        c = command[i]
        if quoted and c == "\\" and i + 1 < len(command):
            word += command[i + 1]
            i += 1
        elif c == '"':
            quoted = not quoted
        elif c == " " and not quoted:
            if word:
                words.append(word)
            word = ""
        else:
            word += c
        i += 1
    if word:
        words.append(word)
    return [w.replace("%%", "%") for w in words]


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def check_layout(prefix, package, source_data, failures):
    program = prefix / "bin" / package
    data = prefix / "share" / package
    failures.check(program.is_file() and os.access(program, os.X_OK),
                   f"no program at {program}")
    shipped, installed = files_under(source_data), files_under(data)
    missing = sorted(set(shipped) - set(installed))
    failures.check(not missing, f"shipped files not installed in {data}: {missing[:5]}")
    changed = sorted(n for n in shipped if n in installed and installed[n] != shipped[n])
    failures.check(not changed, f"installed files that differ from the shipped ones: {changed[:5]}")

    entry_path = prefix / "share" / "applications" / f"{package}.desktop"
    if not failures.check(entry_path.is_file(), f"no desktop entry at {entry_path}"):
        return
    entry = desktop_entry(entry_path)
    game_name, _ = game_texts(source_data)
    failures.check(entry.get("Type") == "Application", "the desktop entry is no application")
    failures.check(entry.get("Name") == game_name,
                   f"the desktop entry is named {entry.get('Name')!r}, the game {game_name!r}")
    categories = entry.get("Categories", "").split(";")
    failures.check("Game" in categories and "LogicGame" in categories,
                   f"the desktop entry's categories are {entry.get('Categories')!r}")
    exec_words = command_words(entry.get("Exec", ""))
    failures.check(exec_words == [str(program)],
                   f"the desktop entry runs {exec_words}, not the installed {program}")
    failures.check(entry.get("TryExec") == str(program),
                   f"the desktop entry tries {entry.get('TryExec')!r}, not {program}")
    icons = list((prefix / "share" / "icons" / "hicolor").glob(f"*/apps/{entry.get('Icon')}.png"))
    if failures.check(icons, f"no icon {entry.get('Icon')!r} in the hicolor theme"):
        for icon in icons:
            size = png_size(icon)
            failures.check(size and icon.parent.parent.name == f"{size[0]}x{size[1]}",
                           f"{icon} is {size}, in the folder of {icon.parent.parent.name}")
    if shutil.which("desktop-file-validate"):
        result = subprocess.run(["desktop-file-validate", str(entry_path)], capture_output=True,
                                text=True)
        failures.check(result.returncode == 0, f"desktop-file-validate: {result.stdout}")


def headless_environment(user):
    environment = {k: v for k, v in os.environ.items() if not k.startswith("JIGSAW_")}
    environment.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                       SDL_VIDEO_DUMMY_SAVE_FRAMES="1", JIGSAW_USER_DIR=str(user))
    return environment


def start(program, scratch, name):
    """The installed program, started in a working folder and with a user folder of its own."""
    work, user = scratch / f"{name}-work", scratch / f"{name}-user"
    work.mkdir()
    user.mkdir()
    errors = open(scratch / f"{name}-errors.txt", "w+")
    game = subprocess.Popen([str(program)], cwd=work, env=headless_environment(user),
                            stdout=subprocess.DEVNULL, stderr=errors)
    return game, work, user, errors


def frames_in(work):
    return sorted(work.glob("SDL_window*.bmp"))


def shows_loading_screen(frame, background):
    shown = Image.open(frame).convert("RGB")
    return shown.size == background.size and all(
        all(abs(a - b) <= 8 for a, b in zip(shown.getpixel(p), background.getpixel(p)))
        for p in BACKGROUND_POINTS)


def check_run(prefix, package, scratch, failures):
    program = prefix / "bin" / package
    data = prefix / "share" / package
    installed_before = files_under(prefix)
    game, work, user, errors = start(program, scratch, "run")
    try:
        deadline = time.monotonic() + WAIT_SECONDS
        while len(frames_in(work)) <= FRAMES and game.poll() is None \
                and time.monotonic() < deadline:
            time.sleep(0.05)
        if not failures.check(game.poll() is None,
                              f"the installed game ended by itself with {game.returncode}"):
            return
        frames = frames_in(work)
        if not failures.check(len(frames) > FRAMES,
                              f"the installed game showed {len(frames)} frames in "
                              f"{WAIT_SECONDS} s"):
            return
        # The newest frame may still be being written.
        background = Image.open(data / "art" / "loading" / "background.png").convert("RGB")
        failures.check(shows_loading_screen(frames[-2], background),
                       f"the installed game's frame {frames[-2].name} is no loading screen")
        game.send_signal(signal.SIGTERM)
        try:
            code = game.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            failures.append("the installed game did not end on SIGTERM")
            return
        failures.check(code == 0, f"the installed game ended with {code} on SIGTERM")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        errors.seek(0)
        report = errors.read()
        errors.close()
    failures.check(not re.search(r"ERROR: \w*Sanitizer|runtime error:", report),
                   f"the installed game's sanitizer report:\n{report}")

    game_name, game_id = game_texts(data)
    written = {p.name for p in user.iterdir()}
    lock = game_name.replace(" ", "_") + ".lock"
    failures.check({lock, "registry.dat", "gd.xml"} <= written,
                   f"the user folder holds {sorted(written)}, not the lock {lock}, the settings "
                   "and the usage data")
    failures.check(not [n for n in written if ".tmp" in n],
                   f"a file left half written in the user folder: {sorted(written)}")
    registry = user / "registry.dat"
    failures.check(registry.is_file() and game_id.encode() in registry.read_bytes(),
                   f"the settings do not name the game's key {game_id}")
    try:
        usage = ElementTree.parse(user / "gd.xml").getroot()
        failures.check(usage.find("DataGathering/SystemInfo") is not None,
                       "the usage data has no system information")
    except (OSError, ElementTree.ParseError) as error:
        failures.append(f"no usage data: {error}")
    others = sorted(p.name for p in work.iterdir() if not p.name.startswith("SDL_window"))
    failures.check(not others, f"the game wrote into its working folder: {others}")
    failures.check(files_under(prefix) == installed_before, "the game changed its installed files")


def check_run_without_data(prefix, package, scratch, failures):
    data = prefix / "share" / package
    data.rename(data.with_name(package + "-gone"))
    game, work, user, errors = start(prefix / "bin" / package, scratch, "no-data")
    try:
        code = game.wait(timeout=WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        game.kill()
        code = None
    errors.seek(0)
    report = errors.read()
    errors.close()
    failures.check(code == 1, f"without its data the installed game ended with {code}, not 1")
    failures.check(str(data) in report,
                   f"without its data the installed game did not name {data}: {report!r}")
    failures.check(not frames_in(work), "without its data the installed game showed frames")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    cmake, build, package, source_data = sys.argv[1], sys.argv[2], sys.argv[3], Path(sys.argv[4])
    failures = Failures()
    with tempfile.TemporaryDirectory(prefix="jigsaw-install-") as scratch_name:
        scratch = Path(scratch_name)
        prefix = scratch / "games prefix"
        result = subprocess.run([cmake, "--install", build, "--prefix", str(prefix)],
                                capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"cmake --install failed:\n{result.stdout}{result.stderr}")
        check_layout(prefix, package, source_data, failures)
        if not failures:
            check_run(prefix, package, scratch, failures)
        if not failures:
            check_run_without_data(prefix, package, scratch, failures)
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        sys.exit(1)
    print(f"the game installs, and the installed {package} runs from any folder")


if __name__ == "__main__":
    main()
