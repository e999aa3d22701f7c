#!/usr/bin/env bash
# Starts the game with ./run-game on a virtual X display (Xvfb) of 1024 x 768, as on a first
# run (a fresh user folder: no player, no settings), and saves PNG screenshots of its window:
#   loading-screen.png    the loading screen once loading is done, with the first run's question
#                         whether to play in full screen
#   loading-screen-ready.png  the same after answering no: the start text blinks
# The title screen's screenshot follows once clicking on, past the loading screen, leads to it.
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
