#!/usr/bin/env bash
# Startup and memory benchmark: the game against reference windows, in a private Xvfb.
#
# Usage: perf/startup.sh [-n PAIRS] [GAME REFERENCE...]
#   Starts GAME and each REFERENCE in turn (A B C A B C ...), PAIRS rounds (default 15) after one warm-up run of
#   each. Each run goes through plimsa_paint_probe, which takes the time from starting the process to its window
#   being mapped and to the window's first paint, and the peak resident memory (VmHWM) a second after that paint;
#   then it ends the process. The script prints the medians and, for each reference, the game/reference ratios, each
#   the median of the ratios of runs in the same round.
#   Without programs it builds, Release, into build-perf/ and compares the game with the floor window (the game's
#   first texts in its faces) and the bare window (no text).
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)

pairs=15
if [ "${1:-}" = -n ]; then
    pairs=$2
    shift 2
fi
probe=${PLIMSA_PAINT_PROBE:-$root/build-perf/perf/plimsa_paint_probe}
if [ $# -eq 0 ]; then
    "$root/scripts/setup" test
    cmake -S "$root" -B "$root/build-perf" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLIMSA_TESTS=OFF \
        -DPLIMSA_PERF=ON >/dev/null
    cmake --build "$root/build-perf" -j2 --target plimsa plimsa_paint_probe plimsa_floor_window \
        plimsa_baseline_window
    set -- "$root/build-perf/plimsa" "$root/build-perf/perf/plimsa_floor_window" \
        "$root/build-perf/perf/plimsa_baseline_window"
fi
[ $# -ge 2 ] || { echo "usage: perf/startup.sh [-n PAIRS] [GAME REFERENCE...]" >&2; exit 2; }
programs=()
for program in "$@"; do programs+=("$(realpath "$program")"); done

# Everything below runs inside a private X server without a window manager: the program's window is the only one
# mapped. -noreset keeps the server from resetting each time the last program disconnects, which would slow the
# next start.
if [ -z "${PLIMSA_PERF_IN_XVFB:-}" ]; then
    exec env PLIMSA_PERF_IN_XVFB=1 PLIMSA_PAINT_PROBE="$probe" \
        xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$0" -n "$pairs" "${programs[@]}"
fi
unset QT_QPA_PLATFORM

count=${#programs[@]}
for ((p = 0; p < count; p++)); do echo "program $p: ${programs[p]}"; done
for program in "${programs[@]}"; do "$probe" "$program" >/dev/null; done

# One line per round: mapped ms, painted ms and peak kB of each program in turn.
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((i = 1; i <= pairs; i++)); do
    line=""
    for program in "${programs[@]}"; do line+="$("$probe" "$program") "; done
    echo "$line" >>"$results"
    echo "round $i: $line"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { awk -v c="$1" '{ print $c }' "$results" | median; }
ratio_median() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$results" | median; }

echo
echo "$pairs rounds, medians (load average $(cut -d' ' -f1-3 /proc/loadavg)):"
printf '%-10s %12s %12s %12s\n' program mapped/ms painted/ms peak/MiB
for ((p = 0; p < count; p++)); do
    printf '%-10s %12.1f %12.1f %12.1f\n' "$p" "$(column_median $((3 * p + 1)))" "$(column_median $((3 * p + 2)))" \
        "$(column_median $((3 * p + 3)) | awk '{ print $1 / 1024 }')"
done
for ((p = 1; p < count; p++)); do
    printf 'game/program %d: mapped %.2f  painted %.2f  peak memory %.3f\n' "$p" "$(ratio_median 1 $((3 * p + 1)))" \
        "$(ratio_median 2 $((3 * p + 2)))" "$(ratio_median 3 $((3 * p + 3)))"
done
