#!/usr/bin/env bash
# End to end: starts the built game in its own X server, checks its window's caption and client size, and quits
# it with the X key; the program must end by itself with status 0. With a window manager named (openbox), the
# server runs it too, and the window's frame, which that manager adds, must be centred on the screen's work area.
# Usage: window_in_x_server.sh path/to/plimsa [openbox]
set -euo pipefail
. "$(dirname "$0")/xserver.sh"
game=${1:?usage: window_in_x_server.sh path/to/plimsa [openbox]}
manager=${2:-}
for tool in Xvfb xdotool xwininfo xprop $manager; do
    command -v "$tool" >/dev/null || { echo "missing $tool (packages xvfb, xdotool, x11-utils, $manager)"; exit 1; }
done


start_xvfb 1024x768

# A window manager announces itself on the root window once it manages windows.
if [ -n "$manager" ]; then
    HOME="$work" "$manager" >"$work/manager.log" 2>&1 &
    started $!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$work/manager.log"; echo "$manager did not start"; exit 1; }
fi

# The real X platform, whatever the test run sets for the headless tests.
QT_QPA_PLATFORM=xcb "$game" 2>"$work/game.log" &
game_pid=$!
started "$game_pid"

caption="$(printf '\u3000%.0s' $(seq 15))ゲーム　プリムサ"
window=$(timeout 30 xdotool search --sync --name 'プリムサ' | head -n1) || true
[ -n "$window" ] || { cat "$work/game.log"; echo "no window appeared"; exit 1; }

name=$(xdotool getwindowname "$window")
[ "$name" = "$caption" ] || { echo "caption is '$name', expected '$caption'"; exit 1; }

# The client area, inside any frame.
info=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
[ "$width" = 537 ] && [ "$height" = 374 ] || { echo "client size ${width}x${height}, expected 537x374"; exit 1; }

# The frame as a user sees it: the client area and the borders the manager states (_NET_FRAME_EXTENTS: left,
# right, top, bottom); its centre must be the work area's, give or take the pixel of an odd difference. The
# manager frames the window only once it is mapped, so the game may move it once more; it has a few seconds.
frame_centred() {
    local extents area info x y
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | grep -o '[0-9].*' | tr -d ' ') || return 1
    area=$(xprop -root _NET_WORKAREA | grep -o '[0-9].*' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"$extents"
    IFS=, read -r area_x area_y area_w area_h _ <<<"$area"
    info=$(xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    frame="$((x - left)),$((y - top)) $((width + left + right))x$((height + top + bottom))"
    local dx=$(((x - left) * 2 + width + left + right - (area_x * 2 + area_w)))
    local dy=$(((y - top) * 2 + height + top + bottom - (area_y * 2 + area_h)))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}
if [ -n "$manager" ]; then
    frame=""
    centred=no
    for _ in $(seq 50); do
        frame_centred && { centred=yes; break; }
        sleep 0.1
    done
    [ "$centred" = yes ] || { echo "frame at $frame, not centred on the work area $(xprop -root _NET_WORKAREA)"; exit 1; }
    echo "frame $frame centred under $manager"
fi

# Qt takes keys once its window holds the input focus; a window manager gives it with the activation.
if [ -n "$manager" ]; then
    xdotool windowactivate --sync "$window"
else
    xdotool windowfocus --sync "$window"
fi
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
[ "$status" = 0 ] || { cat "$work/game.log"; echo "the game ended with status $status"; exit 1; }
echo "window '$name' ${width}x${height}, closed by X with status 0"
