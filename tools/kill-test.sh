#!/usr/bin/env bash
# The long run of the kill test: a child process writes the player files, the players file, the
# settings store and a save game over and over while this run kills it at random moments, by
# default 1,000 times, checking after every kill that each file holds its old or its new
# content and reads back. The test command runs the same test with a few kills.
#
#   tools/kill-test.sh [kills]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/dependencies.sh
jigsaw_install_dependencies

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DJIGSAW_SANITIZE=ON >/dev/null
cmake --build build/test -j "${JIGSAW_JOBS:-6}" --target test_durability
JIGSAW_KILLS=${1:-1000} ctest --test-dir build/test --output-on-failure -V -R '^KillTest\.' |
    grep -E 'kills|Passed|Failed|after kill'
