#!/usr/bin/env bash
# The window's icon as the window manager reads it: the built program runs in its own X server, and its window's
# _NET_WM_ICON must hold the PNG copies the program carries, every size from 16 to 256 pixels in that order
# (window_icon.py compares them). Qt's offscreen platform gives windows no icon property, hence the X server.
# Usage: window_icon_in_x_server.sh path/to/plimsa path/to/icons/hicolor APP_ID
set -euo pipefail
here=$(dirname "$0")
game=${1:?usage: window_icon_in_x_server.sh path/to/plimsa path/to/icons/hicolor APP_ID}
icons=${2:?usage: window_icon_in_x_server.sh path/to/plimsa path/to/icons/hicolor APP_ID}
app_id=${3:?usage: window_icon_in_x_server.sh path/to/plimsa path/to/icons/hicolor APP_ID}
for tool in Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "missing $tool (packages xvfb, xdotool, x11-utils)"; exit 1; }
done

. "$here/../ui/xserver.sh"
start_xvfb 1024x768

# No theme holds the icon here (the data folders are the test's own), so the window shows the program's copies.
XDG_DATA_DIRS="$work/share" QT_QPA_PLATFORM=xcb "$game" 2>"$work/game.log" &
game_pid=$!
started "$game_pid"

# The icon is set just after the window's first paint: wait for the property rather than for the window.
for _ in $(seq 100); do
    for window in $(xdotool search --pid "$game_pid" 2>/dev/null); do
        xprop -id "$window" -len 100000000 -notype 32c _NET_WM_ICON >"$work/icon" 2>/dev/null || true
        grep -q '= ' "$work/icon" && break 2
    done
    sleep 0.1
done
grep -q '= ' "$work/icon" || { cat "$work/game.log"; echo "the window got no _NET_WM_ICON"; exit 1; }
/usr/bin/python3 -I "$here/window_icon.py" "$work/icon" "$icons" "$app_id"
