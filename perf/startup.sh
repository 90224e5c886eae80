#!/usr/bin/env bash
# Startup and memory benchmark: the game against a bare Qt window of the same client size, in a private Xvfb.
#
# Usage: perf/startup.sh [GAME BASELINE [PAIRS]]
#   Starts GAME and BASELINE in turn (A B A B ...), PAIRS pairs (default 15) after one warm-up run of each. For each
#   run it takes the time from starting the process to its first window being mapped, and the peak resident memory
#   (VmHWM) a second after that, once the window has painted; then it ends the process with SIGTERM. It prints the
#   medians and the game/baseline ratios, each the median of the pairwise ratios.
#   Without arguments it first builds both, Release, into build-perf/.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -eq 0 ]; then
    "$root/scripts/setup" test
    cmake -S "$root" -B "$root/build-perf" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLIMSA_TESTS=OFF \
        -DPLIMSA_PERF=ON >/dev/null
    cmake --build "$root/build-perf" -j2 --target plimsa plimsa_baseline_window
    set -- "$root/build-perf/plimsa" "$root/build-perf/perf/plimsa_baseline_window"
fi
[ $# -ge 2 ] || { echo "usage: perf/startup.sh [GAME BASELINE [PAIRS]]" >&2; exit 2; }
game=$(realpath "$1")
baseline=$(realpath "$2")
pairs=${3:-15}

# Everything below runs inside a private X server without a window manager: a window counts as shown when it is
# mapped, and no other program's windows come and go.
if [ -z "${PLIMSA_PERF_IN_XVFB:-}" ]; then
    exec env PLIMSA_PERF_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        "$0" "$game" "$baseline" "$pairs"
fi
unset QT_QPA_PLATFORM

# xev reports every top-level window mapped on this display as it happens; waiting on its output costs no polling.
coproc XEV { exec stdbuf -oL xev -root -event substructure 2>/dev/null; }
trap 'kill "$XEV_PID" 2>/dev/null || true' EXIT
sleep 0.5

drain_events() {
    while IFS= read -r -t 0.3 _ <&"${XEV[0]}"; do :; done
}

# Whether the process is still running (an ended child stays a zombie until it is waited for).
running() {
    local state
    read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" && [ "$state" != Z ]
}

# One run of a program; prints "<milliseconds until its window was mapped> <peak resident kB>".
measure() {
    local exe=$1 start mapped pid line hwm
    drain_events
    start=$EPOCHREALTIME
    "$exe" >/dev/null 2>&1 &
    pid=$!
    mapped=""
    while [ -z "$mapped" ]; do
        if IFS= read -r -t 0.2 line <&"${XEV[0]}"; then
            [[ $line == MapNotify* ]] && mapped=$EPOCHREALTIME
        elif ! running "$pid"; then
            echo "$exe ended without mapping a window" >&2
            return 1
        elif awk -v s="$start" -v n="$EPOCHREALTIME" 'BEGIN { exit !(n - s > 30) }'; then
            echo "$exe mapped no window within 30 s" >&2
            kill -TERM "$pid"
            return 1
        fi
    done
    xdotool search --onlyvisible --pid "$pid" >/dev/null ||
        echo "warning: the window mapped is not one of $exe's" >&2
    sleep 1
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v s="$start" -v m="$mapped" -v h="$hwm" 'BEGIN { printf "%.1f %d\n", (m - s) * 1000, h }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "game:     $game"
echo "baseline: $baseline"
measure "$game" >/dev/null
measure "$baseline" >/dev/null

results=$(mktemp)
for ((i = 1; i <= pairs; i++)); do
    run=$(measure "$game")
    read -r game_ms game_kb <<<"$run"
    run=$(measure "$baseline")
    read -r base_ms base_kb <<<"$run"
    printf 'pair %2d: game %7.1f ms %7d kB   baseline %7.1f ms %7d kB\n' "$i" "$game_ms" "$game_kb" "$base_ms" "$base_kb"
    echo "$game_ms $game_kb $base_ms $base_kb" >>"$results"
done

column_median() { awk -v c="$1" '{ print $c }' "$results" | median; }
ratio_median() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$results" | median; }
echo
echo "$pairs pairs, medians:"
printf '  time to window mapped   game %7.1f ms   baseline %7.1f ms   game/baseline %.2f\n' \
    "$(column_median 1)" "$(column_median 3)" "$(ratio_median 1 3)"
printf '  peak resident memory    game %7.1f MiB  baseline %7.1f MiB  game/baseline %.2f\n' \
    "$(column_median 2 | awk '{ print $1 / 1024 }')" "$(column_median 4 | awk '{ print $1 / 1024 }')" \
    "$(ratio_median 2 4)"
rm -f "$results"
