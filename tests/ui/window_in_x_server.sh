#!/usr/bin/env bash
# End to end: starts the built game in its own X server, checks its window's caption and client size, and quits
# it with the X key; the program must end by itself with status 0.
# Usage: window_in_x_server.sh path/to/plimsa
set -euo pipefail
game=${1:?usage: window_in_x_server.sh path/to/plimsa}
for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "missing $tool (packages xvfb, xdotool, x11-utils)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb gave no display"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# On a real X server Qt opens a D-Bus session connection, and libdbus keeps a buffer to the end that
# LeakSanitizer reports when the game is built with sanitizers; it is not the game's to free.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

# The real X platform, whatever the test run sets for the headless tests.
QT_QPA_PLATFORM=xcb "$game" 2>"$work/game.log" &
game_pid=$!

caption="$(printf '\u3000%.0s' $(seq 15))ゲーム　プリムサ"
window=$(timeout 30 xdotool search --sync --name 'プリムサ' | head -n1) || true
[ -n "$window" ] || { cat "$work/game.log"; echo "no window appeared"; exit 1; }

name=$(xdotool getwindowname "$window")
[ "$name" = "$caption" ] || { echo "caption is '$name', expected '$caption'"; exit 1; }

# No window manager here: the top-level window is exactly the client area.
info=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
[ "$width" = 537 ] && [ "$height" = 374 ] || { echo "client size ${width}x${height}, expected 537x374"; exit 1; }

# Qt takes keys once its window holds the input focus.
xdotool windowfocus --sync "$window"
xdotool key X

for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    echo "the game did not end after X"
    exit 1
fi
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || { cat "$work/game.log"; echo "the game ended with status $status"; exit 1; }
echo "window '$name' ${width}x${height}, closed by X with status 0"
