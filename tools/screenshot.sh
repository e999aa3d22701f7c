#!/usr/bin/env bash
# Builds the game (Release) and plays it through on virtual X displays (Xvfb) as a new player
# would, saving a screenshot of its window at each step: tools/play_screenshots.py says which,
# and docs/screenshots/README.md shows them. Each run starts from a scratch user folder (no
# player, no settings), never the developer's own.
#
# Usage: tools/screenshot.sh [output folder]      (default: docs/screenshots)
# Needs xvfb, xdotool and imagemagick, which it installs like the build scripts do.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
JIGSAW_SCREENSHOTS=1
source tools/dependencies.sh
jigsaw_install_dependencies

jobs=${JIGSAW_JOBS:-$(nproc)}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DJIGSAW_BUILD_TESTS=OFF -DJIGSAW_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$jobs" --target jigsaw

exec /usr/bin/python3 tools/play_screenshots.py --binary build/release/game/shell/jigsaw \
    --out "$out"
