#!/usr/bin/env bash
# Starts the game with ./run-game on a virtual X display (Xvfb) of 1024 x 768, as on a first
# run (a fresh user folder: no player, no settings), and saves PNG screenshots of its window:
#   loading-screen.png    the loading screen once loading is done, with the first run's question
#                         whether to play in full screen
#   loading-screen-ready.png  the same after answering no: the start text blinks
# and then walks on through the menu screens as a new player would:
#   title.png             the title screen greeting the new player "Tess", with everything
#                         opened by the screen's typed word
#   challenge.png         the challenge's levels and categories
#   puzzle-selection.png  the first category's puzzles
#   collection.png        the collection's groups, the pointer over the first one
#   puzzle-options.png    the options of the collection's second puzzle
# The clicks land where data/dialogs.xml and data/challenge.xml place buttons and tiles.
#
# Usage: tools/screenshot.sh [output folder]      (default: docs/screenshots)
# Needs xvfb, xdotool and imagemagick, which it installs like the build scripts do.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
mkdir -p "$out"
JIGSAW_SCREENSHOTS=1
source tools/dependencies.sh
jigsaw_install_dependencies

display=":$((80 + $$ % 9))"
user=$(mktemp -d /tmp/jigsaw-shots.XXXXXX)
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    kill "$server" 2>/dev/null || true
    rm -rf "$user"
}
trap cleanup EXIT
export DISPLAY=$display
sleep 1

JIGSAW_USER_DIR=$user SDL_AUDIODRIVER=dummy ./run-game >/dev/null 2>&1 &
game=$!

# The window appears once the game is built and started.
window=""
for _ in $(seq 1 600); do
    window=$(xdotool search --name "Vantry Jigsaw" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || { echo "the game's window did not appear" >&2; exit 1; }

shoot() {
    import -window "$window" "$out/$1"
    echo "wrote $out/$1"
}

# Loading ends within a few seconds; the question slides in after it.
sleep 4
shoot loading-screen.png
# "No" on the question (its button in the window's coordinates), then the start text shows.
xdotool mousemove --window "$window" 470 380 click 1
sleep 2
shoot loading-screen-ready.png

# A click at (x, y) of the window, then a pause for what it starts (slides, fades, growth).
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep "${3:-1.5}"
}
# The pointer out of the way (or onto what the picture shows hovered), then the picture.
shoot_at() {
    xdotool mousemove --window "$window" "$2" "$3"
    sleep 0.8
    shoot "$1"
}

# On to the title screen: the new player's name and OK, then the word that opens everything.
click 400 300 3
xdotool type --window "$window" "Tess"
sleep 0.5
click 400 385 1
xdotool key --window "$window" t r a y b l o o m
sleep 1
shoot_at title.png 700 560

# The challenge, its first-visit help closed, then the first category's puzzles.
click 360 247 2.5
click 400 383 2
shoot_at challenge.png 790 590
click 105 235 1.5
shoot_at puzzle-selection.png 790 590

# Back through OK and the back button to the title, on to the collection and its first
# group's second puzzle.
click 400 480 1
click 50 552 2
click 360 298 2.5
click 400 383 2
shoot_at collection.png 95 145
click 95 145 1.5
click 330 220 2
shoot_at puzzle-options.png 790 590
