#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer programs (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each for a while, keeping what each finds
# in its corpus (build/fuzz/corpus/<target>) for the next run.
#
#   tools/fuzz.sh [-t seconds] [-j parallel] [-r runs] [target...]
#
# -t  seconds of fuzzing per target (default 60)
# -j  targets run at once (default 4; leave the other developers their cores)
# -r  stop a target after this many executions instead (0: no limit)
# Without targets every target is run. Crashes, leaks, time-outs (over 1 s an input) and
# failed properties stop a target and leave the input in build/fuzz/findings/<target>; a
# summary of executions and executions per second per target is printed at the end and kept
# in build/fuzz/summary.txt. The campaign before a release: tools/fuzz.sh -t 1800 -j 4.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/dependencies.sh
jigsaw_install_dependencies

seconds=60
parallel=4
runs=0
while getopts "t:j:r:" option; do
    case $option in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    r) runs=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DJIGSAW_FUZZ=ON \
    -DJIGSAW_BUILD_TESTS=OFF -DJIGSAW_BUILD_BENCH=OFF >/dev/null
mapfile -t all < "$build/fuzz-targets.txt"
targets=("${@:-${all[@]}}")
cmake --build "$build" -j "${JIGSAW_JOBS:-6}" $(printf -- '--target %s ' "${targets[@]}" fuzz_scramble_seeds)

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/logs"

# The longest input a target is given: a few times the largest file of its kind the game
# writes or ships, so the engine's time goes into variety rather than size.
max_len() {
    case $1 in
    fuzz_image | fuzz_image_mask | fuzz_zip_archive) echo 65536 ;;
    fuzz_font_labels | fuzz_typed_text | fuzz_settings_store) echo 4096 ;;
    *) echo 8192 ;;
    esac
}

run_target() {
    local target=$1
    local corpus=$build/corpus/$target findings=$build/findings/$target
    mkdir -p "$corpus" "$findings"
    local limit=()
    [ "$runs" -gt 0 ] && limit=(-runs="$runs")
    local inputs=("$corpus" "$build/fuzz-seeds/$target")
    [ -d "fuzz/regressions/$target" ] && inputs+=("fuzz/regressions/$target")
    local status=0
    # The engine's own limit is wall time: a backstop, four times the processor time.
    "$build/fuzz/$target" "${inputs[@]}" \
        -max_total_time="$((4 * seconds))" "${limit[@]}" -timeout=1 -rss_limit_mb=2048 \
        -max_len="$(max_len "$target")" -print_final_stats=1 -artifact_prefix="$findings/" \
        >"$build/logs/$target.log" 2>&1 &
    local pid=$!
    stop_after_processor_time "$pid" &
    local watch=$!
    wait "$pid" || status=$?
    kill "$watch" 2>/dev/null || true
    # The processor time it had (user and system, of this run's children) for the summary.
    times >"$build/logs/$target.cpu"
    # Interrupted by the watch: the time was up, which is no finding.
    [ "$status" -eq "$interrupted" ] && status=0
    return $status
}

# Interrupts the engine once it has had the processor time asked for; it prints its figures
# and ends with the interrupt's exit code.
interrupted=72
ticks_per_second=$(getconf CLK_TCK)
stop_after_processor_time() {
    local pid=$1 stat
    while stat=$(cat "/proc/$pid/stat" 2>/dev/null); do
        # utime and stime, fields 14 and 15, after the name in parentheses.
        set -- ${stat##*) }
        if [ $(((${12} + ${13}) / ticks_per_second)) -ge "$seconds" ]; then
            kill -INT "$pid" 2>/dev/null
            return
        fi
        sleep 2
    done
}

# Minutes of processor time in the children's line of `times` ("1m2.5s 0m0.1s"), to one
# decimal.
cpu_minutes() {
    tail -n 1 "$1" 2>/dev/null | awk '{ total = 0; for (i = 1; i <= NF; ++i) { split($i, part, /[ms]/); total += part[1] * 60 + part[2] } printf "%.1f", total / 60 }' || echo 0
}

status=0
running=0
for target in "${targets[@]}"; do
    run_target "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done

{
    printf '%-28s %12s %10s %8s %8s  %s\n' target executions exec/s cpu-min corpus findings
    for target in "${targets[@]}"; do
        log=$build/logs/$target.log
        execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
        rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
        size=$(find "$build/corpus/$target" -type f | wc -l)
        found=$(find "$build/findings/$target" -type f | wc -l)
        cpu=$(cpu_minutes "$build/logs/$target.cpu")
        printf '%-28s %12s %10s %8s %8s  %s\n' "$target" "$execs" "$rate" "$cpu" "$size" "$found"
    done
} | tee "$build/summary.txt"
exit $status
