#!/usr/bin/env bash
# End to end, as a screen reader hears the game on Linux: the built program runs in its own X server with Qt's
# AT-SPI bridge on, in a private D-Bus session with its own accessibility bus; an AT-SPI client (atspi_client.py)
# reads the window's tree and plays through it. Qt's offscreen platform has no AT-SPI bridge, hence the X server.
# Usage: screen_reader_in_x_server.sh path/to/plimsa
set -euo pipefail
here=$(dirname "$0")
game=${1:?usage: screen_reader_in_x_server.sh path/to/plimsa}
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdotool dbus-run-session "$launcher"; do
    command -v "$tool" >/dev/null ||
        { echo "missing $tool (packages xvfb, xdotool, dbus, at-spi2-core)"; exit 1; }
done
/usr/bin/python3 -I -c 'import pyatspi' 2>/dev/null ||
    { echo "missing pyatspi (packages python3-pyatspi, gir1.2-atspi-2.0)"; exit 1; }

# The session bus is the test's own, so that neither the client nor the game meets another desktop's: the script
# runs again inside it. The bus ends with the script; the accessibility bus and its registry end with it.
if [ -z "${PLIMSA_PRIVATE_SESSION:-}" ]; then
    PLIMSA_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

. "$here/../ui/xserver.sh"
start_xvfb 1024x768

# The accessibility bus, started now rather than on the first request; the registry starts on it when the game
# registers.
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
started $!

# Qt turns its bridge on when a screen reader is running, which it reads from the desktop's settings; here it is
# told to.
QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game" 2>"$work/game.log" &
game_pid=$!
started "$game_pid"

status=0
/usr/bin/python3 -I "$here/atspi_client.py" "$(basename "$game")" || status=$?
if [ "$status" != 0 ]; then
    # What the game and the X server said, for a failure that is the display's rather than the game's.
    cat "$work/game.log" "$work/xvfb.log"
    pgrep -a Xvfb || echo "no X server runs"
    exit "$status"
fi

# The client closed the game with its close button; it must end by itself with status 0.
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && { echo "the game did not end after its close button"; exit 1; }
wait "$game_pid" || status=$?
[ "$status" = 0 ] || { cat "$work/game.log"; echo "the game ended with status $status"; exit 1; }
echo "the game ended with status 0"
