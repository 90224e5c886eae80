#!/usr/bin/env bash
# The program itself under Wine in Xvfb, played through X as a user would: its window is found by its caption, its
# client area measured, a mark clicked and seen to turn white on the screen, then B deals a new board and X quits.
# Usage: end_to_end.sh WINE_RUN STATE PLIMSA_EXE
set -euo pipefail
wine_run=$1
state=$2
exe=$3
eval "$("$wine_run" "$state" --env)"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Polls a command for up to five seconds.
wait_for() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

shot=$(mktemp --suffix=.png)
"$wine_run" "$state" "$exe" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -f "$shot"' EXIT

caption="$(printf '　%.0s' $(seq 15))ゲーム　プリムサ"
find_window() { window=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -1) && [ -n "$window" ]; }
wait_for find_window || fail "no window captioned '$caption'"
[ "$(xdotool getwindowname "$window")" = "$caption" ] || fail "caption is '$(xdotool getwindowname "$window")'"

# Without a window manager Wine draws no frame: the X window is the client area.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 537 ] && [ "$HEIGHT" = 374 ] || fail "client area ${WIDTH}x${HEIGHT}, not 537x374"

pixel() { # x y: the colour on screen, as rrggbb
    import -window "$window" "$shot" 2>/dev/null
    convert "$shot" -format "%[hex:p{$1,$2}]" info: | tr 'A-F' 'a-f' | cut -c1-6
}

# The first game is "中": columns 4 to 17, rows 3 to 13. A cell drawn on grey holds a mark, whatever was dealt.
x=10
y=8
left=$((20 * x + 1))
top=$((22 * y + 1))
board_drawn() { [ "$(pixel $left $top)" = 808080 ]; }
wait_for board_drawn || fail "cell ($x, $y) is $(pixel $left $top), not grey"

xdotool mousemove --window "$window" $((20 * x + 10)) $((22 * y + 11)) click 1
selected() { [ "$(pixel $left $top)" = ffffff ]; }
wait_for selected || fail "the clicked mark's cell is $(pixel $left $top), not white"

xdotool windowfocus --sync "$window"
xdotool key b
wait_for board_drawn || fail "B did not deal a new board: the cell is $(pixel $left $top)"

xdotool key x
ended() { ! kill -0 $pid 2>/dev/null; }
wait_for ended || fail "X did not end the program"
wait $pid || true
echo "plimsa.exe: found, 537x374, a mark selected on screen, B dealt a new game, X quit"
