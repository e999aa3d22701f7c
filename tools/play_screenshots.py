#!/usr/bin/python3
"""Plays the game through as a new player would, on a virtual X display, and saves a
screenshot of its window at each step into docs/screenshots/ (see its README.md).

Two runs, each with a scratch user folder of its own (never the developer's), so the game starts
as on its very first run:

- on a 24-bit display (the game's 32-bit back buffer): the loading screen and its first-run
  question, the new player, the title screen, the players, the challenge with its help, a
  category's puzzles, a classic puzzle with the preview drawer open, its pause, its quit
  question, the collection, a puzzle's options, an express puzzle in play with a hint showing,
  that puzzle finished, the settings and the help;
- on a 16-bit display (the game then draws into its 16-bit back buffer): the title screen and
  the classic puzzle again, as title-16bit.png and classic-play-16bit.png.

The express puzzle is finished by dragging its pieces, as a player without a plan would: each
piece of the row is tried on the free places next to the pieces already laid until it locks,
which the script tells from what the board shows. Clicks land where data/dialogs.xml puts
buttons; the pieces are found on the screen.

Usage: /usr/bin/python3 tools/play_screenshots.py [--binary PATH] [--out FOLDER]
It needs Xvfb, xdotool and ImageMagick's import (tools/screenshot.sh installs them and builds
the game first).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xscreen import Screen  # noqa: E402

TITLE = "Vantry Jigsaw"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The express puzzle: the collection's first puzzle at its smallest grid. Its 640 x 400 picture
# is cut into 6 x 5 pieces, on a board whose top-left corner lies at (80, 65) of the window;
# the row of loose pieces runs below it.
BOARD = (80, 65, 640, 400)
GRID = (6, 5)
ROW_PLACES = 4


class Game:
    """The game on a display of its own, driven through xdotool."""

    def __init__(self, binary, depth, out):
        self.out = out
        self.user = tempfile.mkdtemp(prefix="jigsaw-shots.")
        number = 80 + (os.getpid() + depth) % 9
        self.display = f":{number}"
        self.server = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", f"1024x768x{depth}", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ["DISPLAY"] = self.display
        time.sleep(1)
        env = dict(os.environ, JIGSAW_USER_DIR=self.user, SDL_AUDIODRIVER="dummy")
        self.game = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.window = self._find_window()
        self.screen = Screen() if depth == 24 else None

    def _find_window(self):
        for _ in range(120):
            found = subprocess.run(["xdotool", "search", "--name", TITLE], capture_output=True,
                                   text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.5)
        self.close()
        sys.exit("the game's window did not appear")

    def close(self):
        for process in (self.game, self.server):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(self.user, ignore_errors=True)

    def _xdotool(self, *words):
        subprocess.run(["xdotool", *[str(w) for w in words]], check=True)

    def move(self, x, y, pause=0.0):
        self._xdotool("mousemove", "--window", self.window, x, y)
        time.sleep(pause)

    def click(self, x, y, pause=1.5):
        """A click at (x, y) of the window, then a pause for what it starts."""
        self._xdotool("mousemove", "--window", self.window, x, y, "click", 1)
        time.sleep(pause)

    def drag(self, start, end, pause=0.4):
        """Presses at `start`, carries the pointer to `end` in a few steps and lets go there."""
        self._xdotool("mousemove", "--window", self.window, *start, "mousedown", 1)
        time.sleep(0.25)
        steps = 4
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self._xdotool("mousemove", "--window", self.window, x, y)
            time.sleep(0.03)
        time.sleep(0.1)
        self._xdotool("mouseup", 1)
        time.sleep(pause)

    def type(self, text, pause=0.5):
        self._xdotool("type", "--window", self.window, "--delay", 60, text)
        time.sleep(pause)

    def keys(self, *names, pause=0.5):
        self._xdotool("key", "--window", self.window, *names)
        time.sleep(pause)

    def shoot(self, name, pointer=(790, 590)):
        """The pointer out of the way (or onto what the picture shows hovered), then the picture;
        with no pointer given, the picture at once."""
        if pointer:
            self.move(*pointer, pause=0.8)
        path = os.path.join(self.out, name)
        subprocess.run(["import", "-window", self.window, path], check=True)
        print("wrote", os.path.relpath(path, ROOT))

    def pixels(self, x, y, width, height):
        """The window's pixels in a rectangle, as rows of (r, g, b)."""
        origin = self.screen.origin(int(self.window))
        values = self.screen.pixels(origin[0] + x, origin[1] + y, width, height)
        rows = []
        for row in range(height):
            line = values[row * width:(row + 1) * width]
            rows.append([(v >> 16, (v >> 8) & 0xFF, v & 0xFF) for v in line])
        return rows


def start_dialog_ok(game):
    """Where the OK of a puzzle's start dialog lies: the dialog grows with its text, so the
    green button is looked for down the dialog's middle, below its cream card."""
    if game.screen is None:
        return (430, 374)
    column = [row[0] for row in game.pixels(400, 100, 1, 460)]
    seen_card = False
    for y, (r, g, b) in enumerate(column):
        if r > 235 and g > 225:
            seen_card = True
        elif seen_card and g - r > 30 and g - b > 40 and g > 130:
            return (430, 100 + y + 16)
    return (430, 374)


# --- The steps, each from where the one before left the game ------------------------------


def first_start(game, shots=True):
    """The loading screen's question, no full screen, the new player Tess, the title."""
    time.sleep(4)
    if shots:
        game.shoot("loading-screen.png")
    game.click(470, 380, 2)
    if shots:
        game.shoot("loading-screen-ready.png")
    game.click(400, 300, 3)
    game.type("Tess")
    if shots:
        # The picture is taken while the blinking cursor shows.
        game.move(400, 385)
        for _ in range(12):
            field = game.pixels(270, 290, 250, 45)
            if any(r > 170 and g < 110 and b < 90 for row in field for r, g, b in row):
                break
            time.sleep(0.1)
        game.shoot("new_player.png", pointer=None)
    game.click(400, 385, 2)


def title_and_players(game):
    game.shoot("title.png", pointer=(700, 560))
    game.click(360, 197, 2)
    game.shoot("players.png")
    game.click(400, 490, 2)


def challenge_and_classic(game, suffix=""):
    """The challenge (its first-visit help closed), the first category's puzzles and its first
    puzzle, a classic one, with the preview drawer pulled out."""
    game.click(360, 247, 2.5)
    game.click(400, 383, 2)
    if not suffix:
        game.shoot("challenge.png")
    game.click(105, 235, 1.5)
    if not suffix:
        game.shoot("puzzle-selection.png")
    game.click(190, 205, 6)
    # The start dialog's OK; the pieces drop in. A new player who has not used the drawers
    # is shown them after half a minute: a help bubble and arrows towards the corners.
    game.click(*start_dialog_ok(game), 36)
    # The pointer resting on the preview drawer's corner pulls it out.
    game.move(20, 70, pause=2.5)
    game.shoot(f"classic-play{suffix}.png", pointer=(200, 300))


def pause_and_quit(game):
    """The pause, and the menu's quit question answered yes: the puzzle is saved."""
    game.click(138, 23, 1.5)
    game.shoot("pause.png")
    game.click(400, 374, 1.5)
    game.click(55, 23, 1)
    game.click(104, 186, 1.5)
    game.shoot("quit.png")
    game.click(325, 375, 4)
    # Back on the challenge screen, the category's puzzles show again: OK, then back to the
    # title.
    game.click(400, 480, 1.5)
    game.click(50, 552, 2.5)


# --- The express puzzle, solved by trying each piece where it may go --------------------------


def cell_centre(column, row):
    x, y, width, height = BOARD
    return (x + (2 * column + 1) * width // (2 * GRID[0]),
            y + (2 * row + 1) * height // (2 * GRID[1]))


def patch(game, point, size=16):
    """The mean colour of a small square about `point`."""
    rows = game.pixels(point[0] - size // 2, point[1] - size // 2, size, size)
    total = [0, 0, 0]
    for row in rows:
        for pixel in row:
            for i in range(3):
                total[i] += pixel[i]
    count = size * size
    return tuple(t / count for t in total)


def distance(a, b):
    return sum(abs(p - q) for p, q in zip(a, b))


def row_places():
    """Where the row's pieces lie: four places 170 pixels apart along one line, each piece
    centred on its place (the screen shows them so). Near the end some places are empty; a
    press on the empty table takes nothing."""
    return [(133 + 170 * place, 535) for place in range(ROW_PLACES)]


def start_piece(game):
    """The cell whose middle stands out most from the others: the piece laid at the start."""
    colours = {(c, r): patch(game, cell_centre(c, r)) for c in range(GRID[0])
               for r in range(GRID[1])}
    ordered = sorted(colours.values())
    median = ordered[len(ordered) // 2]
    return max(colours, key=lambda cell: distance(colours[cell], median))


def free_neighbours(placed):
    around = set()
    for column, row in placed:
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            cell = (column + dc, row + dr)
            if 0 <= cell[0] < GRID[0] and 0 <= cell[1] < GRID[1] and cell not in placed:
                around.add(cell)
    return sorted(around)


def lay_one(game, placed):
    """Tries the row's pieces on the free places beside the laid ones until one locks."""
    for piece in row_places():
        for cell in free_neighbours(placed):
            target = cell_centre(*cell)
            before = patch(game, target)
            game.drag(piece, target, pause=0.35)
            if distance(patch(game, target), before) > 30:
                placed.add(cell)
                # The row closes up and the hand brings a new piece in.
                time.sleep(1.2)
                return True
    return False


def express(game):
    """The collection, the options of its first puzzle (express, the fewest pieces), the puzzle
    in play with a hint, and then finished."""
    game.click(360, 298, 2.5)
    game.click(400, 383, 2)
    game.shoot("collection.png", pointer=(95, 145))
    game.click(95, 145, 1.5)
    game.click(190, 205, 2)
    game.click(680, 310, 1)
    game.shoot("puzzle-options.png", pointer=(680, 310))
    game.click(310, 519, 6)
    game.click(*start_dialog_ok(game), 3)

    placed = {start_piece(game)}
    total = GRID[0] * GRID[1]
    hinted = False
    while len(placed) < total:
        if len(placed) == 12 and not hinted:
            hinted = True
            game.click(241, 23, 2.5)
            game.shoot("express.png")
        # The row may still be sliding in: a second round after a pause.
        if not lay_one(game, placed) and not (time.sleep(2) or lay_one(game, placed)):
            stuck = os.path.join(tempfile.gettempdir(), "express-stuck.png")
            subprocess.run(["import", "-window", game.window, stuck], check=False)
            sys.exit(f"no row piece locked beside the {len(placed)} laid {sorted(placed)} "
                     f"(the screen: {stuck})")
        print(f"express: {len(placed)} of {total} pieces laid", flush=True)
    # The closing animation, then the finished message.
    time.sleep(5)
    game.shoot("completion.png")
    # Its OK leads back to the collection, where the group's puzzles show again: their OK.
    game.click(400, 374, 4)
    game.click(400, 480, 1.5)


def settings_and_help(game):
    """Back to the title: the settings, then the help."""
    game.click(50, 552, 2.5)
    game.click(360, 350, 2)
    game.shoot("settings.png")
    game.click(320, 481, 2)
    game.click(360, 402, 2)
    game.shoot("help.png")
    game.click(400, 490, 2)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/game/shell/jigsaw"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs/screenshots"))
    parser.add_argument("--depths", default="24,16",
                        help="the runs to make: 24 (the playthrough), 16 (the 16-bit look)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    depths = args.depths.split(",")
    if "24" in depths:
        playthrough(args)
    if "16" in depths:
        sixteen_bit(args)


def playthrough(args):
    game = Game(args.binary, 24, args.out)
    try:
        first_start(game)
        title_and_players(game)
        game.keys(*"traybloom")
        challenge_and_classic(game)
        pause_and_quit(game)
        express(game)
        settings_and_help(game)
    finally:
        game.close()


def sixteen_bit(args):
    game = Game(args.binary, 16, args.out)
    try:
        first_start(game, shots=False)
        game.shoot("title-16bit.png", pointer=(700, 560))
        challenge_and_classic(game, suffix="-16bit")
    finally:
        game.close()


if __name__ == "__main__":
    main()
