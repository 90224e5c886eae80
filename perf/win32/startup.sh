#!/usr/bin/env bash
# Windows start-up and memory under Wine: plimsa.exe against the floor window (a bare Win32 window of the same client
# size writing the same three Japanese texts in the same faces) and against that window with common controls
# version 6 loaded as the game's manifest loads them, paired runs in one Xvfb, with perf/startup.sh's stopwatch (the
# time to the window's first paint, seen through X's DAMAGE extension, and the peak resident memory).
#
# Usage: perf/win32/startup.sh [-n ROUNDS]   (default 15; builds what it needs into build-windows)
# Also prints the size of the stripped plimsa.exe and the board timings (bench/win32).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-windows
rounds=15
[ "${1:-}" = -n ] && rounds=$2

cmake --preset windows >/dev/null
cmake --build --preset windows --target plimsa plimsa_floor_window plimsa_floor_window_cc plimsa_board_timing >/dev/null
mkdir -p "$build/perf/win32"
probe=$build/perf/win32/plimsa_paint_probe
if [ ! -x "$probe" ] || [ "$root/perf/paint_probe.cpp" -nt "$probe" ]; then
    g++ -O2 -std=c++20 "$root/perf/paint_probe.cpp" -lxcb -o "$probe"
fi

# A prefix, server and display of the benchmark's own. Both windows are handed to the (absent) window manager alike,
# so that each X window is the bare client area.
state=$build/wine-perf
trap '"$root/cmake/wine-run" "$state" --stop' EXIT
eval "$("$root/cmake/wine-run" "$state" --env)"
for floor in plimsa_floor_window plimsa_floor_window_cc; do
    wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$floor.exe\\X11 Driver" /v Managed /t REG_SZ /d Y /f >/dev/null 2>&1
done

# The stopwatch starts a program by its path: one small launcher per program, ending in wine itself.
launcher() {
    printf '#!/bin/sh\nexec wine "%s"\n' "$1" >"$2"
    chmod +x "$2"
}
launcher "$build/plimsa.exe" "$build/perf/win32/plimsa"
launcher "$build/perf/win32/plimsa_floor_window.exe" "$build/perf/win32/floor"
launcher "$build/perf/win32/plimsa_floor_window_cc.exe" "$build/perf/win32/floor-cc"

echo "Windows start-up under $(wine --version), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-)"
PLIMSA_PERF_IN_XVFB=1 PLIMSA_PAINT_PROBE="$probe" "$root/perf/startup.sh" -n "$rounds" \
    "$build/perf/win32/plimsa" "$build/perf/win32/floor" "$build/perf/win32/floor-cc"

echo
stripped=$(mktemp --suffix=.exe)
x86_64-w64-mingw32-strip -o "$stripped" "$build/plimsa.exe"
echo "plimsa.exe stripped: $(stat -c %s "$stripped") bytes"
rm -f "$stripped"
echo
wine "$build/bench/win32/plimsa_board_timing.exe" 2000
