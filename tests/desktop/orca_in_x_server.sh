#!/usr/bin/env bash
# The game under Orca, with real input: the built program runs in an X server, a D-Bus session and an accessibility
# bus of the test's own, with Orca started fresh (its own settings folder and a debug file). orca_play.py clicks a
# cell and presses P through the X server and checks what Orca says: the group's count and price, then the total.
# With --keys it plays from the keyboard alone, the board reached by F6; with --review it presses a cell by Orca's
# flat review and its click.
# Usage: orca_in_x_server.sh path/to/plimsa [--keys | --review]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:?usage: orca_in_x_server.sh path/to/plimsa [--keys | --review]}
mode=${2:-}
if [ -z "${PLIMSA_PRIVATE_SESSION:-}" ]; then
    PLIMSA_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

. "$here/../ui/xserver.sh"
. "$here/../support/orca.sh"
need_orca_tools
start_xvfb 1024x768
start_orca

QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game" 2>"$work/game.log" &
started $!

status=0
/usr/bin/python3 -I "$here/../support/orca_play.py" $mode "$(basename "$game")" "プリムサ" "$speech" || status=$?
if [ "$status" != 0 ]; then
    report_failure
    cat "$work/game.log"
fi
# A key event that Qt's bridge hands the accessibility registry waits for Orca to answer; where both wait on each
# other the call ends only at D-Bus's timeout (25 s), which the test's waits outlast. It is told, not failed.
grep -c keyEventError "$work/game.log" | sed '/^0$/d; s/$/ key events timed out between Qt and Orca/' || true
exit "$status"
