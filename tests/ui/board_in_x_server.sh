#!/usr/bin/env bash
# End to end at a scale factor: starts the built game in its own X server with QT_SCALE_FACTOR set, takes a
# screenshot of the screen and checks the first board whole in it, at the device pixels the canvas rounds each
# cell to: every cell of the active rectangle a grey box with one mark's colours and nothing else in it, black
# around. Then it moves the pointer to corner device pixels of cells and presses, and checks in a new screenshot
# that the cell under the pointer is shown selected, on white, and the board whole with its selection.
# Usage: board_in_x_server.sh path/to/plimsa scale-factor
set -euo pipefail
. "$(dirname "$0")/xserver.sh"
game=${1:?usage: board_in_x_server.sh path/to/plimsa scale-factor}
scale=${2:?usage: board_in_x_server.sh path/to/plimsa scale-factor}
for tool in Xvfb xdotool xwininfo import /usr/bin/python3; do
    command -v "$tool" >/dev/null ||
        { echo "missing $tool (packages xvfb, xdotool, x11-utils, imagemagick, python3)"; exit 1; }
done


start_xvfb 1600x1200

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$game" 2>"$work/game.log" &
game_pid=$!
started "$game_pid"
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'プリムサ' | head -n1) || true
[ -n "$window" ] || { cat "$work/game.log"; echo "no window appeared"; exit 1; }

# The client area's top-left corner on the screen, in device pixels: the board starts there.
info=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
echo "window at $x,$y, ${width}x${height} device pixels at scale $scale"

# The checks, on screenshots as binary PPM. The rounding is the canvas's: a logical coordinate's device pixel is
# round(logical x scale), halves away from zero; a cell spans its left edge's device pixel up to its right edge's.
cat >"$work/check.py" <<'EOF'
import sys
from decimal import ROUND_HALF_UP, Decimal

def device(logical, scale):
    return int((Decimal(logical) * Decimal(scale)).to_integral_value(ROUND_HALF_UP))

def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    assert fields[0] == b"P6" and fields[3] == b"255", fields
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return lambda px, py: tuple(pixels[(py * width + px) * 3:(py * width + px) * 3 + 3])

GREY, WHITE, BLACK = (128, 128, 128), (255, 255, 255), (0, 0, 0)
INKS = [(255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255)]
COLUMNS, ROWS, CELL_W, CELL_H = range(4, 18), range(3, 14), 20, 22

def box(column, row, scale, ox, oy):
    return (ox + device(column * CELL_W, scale), oy + device(row * CELL_H, scale),
            ox + device((column + 1) * CELL_W, scale), oy + device((row + 1) * CELL_H, scale))

def between(p, a, b):
    return all(min(u, v) - 2 <= c <= max(u, v) + 2 for c, u, v in zip(p, a, b))

def check_cell(pixel, cell, background):
    left, top, right, bottom = cell
    corners = [(left, top), (right - 1, top), (left, bottom - 1), (right - 1, bottom - 1)]
    if any(pixel(*c) != background for c in corners):
        return "corners %s" % [pixel(*c) for c in corners]
    inside = [pixel(px, py) for py in range(top, bottom) for px in range(left, right)]
    inks = [ink for ink in INKS if ink in inside]
    if len(inks) != 1:
        return "marks of %d colours" % len(inks)
    stray = [p for p in inside if not between(p, background, inks[0])]
    return "colours %s" % stray[:3] if stray else None

def whole(path, scale, ox, oy, selection=False):
    # With a selection, a cell is one of the group if its top-left device pixel is white, and must then be white
    # to its other corners, and its mark on white.
    pixel = read_ppm(path)
    failures = []
    for column in COLUMNS:
        for row in ROWS:
            cell = box(column, row, scale, ox, oy)
            background = WHITE if selection and pixel(cell[0], cell[1]) == WHITE else GREY
            fault = check_cell(pixel, cell, background)
            if fault:
                failures.append("cell %d,%d: %s" % (column, row, fault))
    left, top, _, _ = box(COLUMNS[0], ROWS[0], scale, ox, oy)
    _, _, right, bottom = box(COLUMNS[-1], ROWS[-1], scale, ox, oy)
    board_right, board_bottom = ox + device(440, scale), oy + device(374, scale)
    for py in range(oy, board_bottom):
        for px in range(ox, board_right):
            if not (left <= px < right and top <= py < bottom) and pixel(px, py) != BLACK:
                failures.append("device pixel %d,%d outside the active rectangle is %s" % (px, py, pixel(px, py)))
                break
    return failures

command, path, scale, ox, oy = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
if command == "whole":
    failures = whole(path, scale, ox, oy)
elif command == "corner":
    # corner column row which: prints the screen pixel of that corner of the cell (tl, tr, bl, br).
    column, row, which = int(sys.argv[6]), int(sys.argv[7]), sys.argv[8]
    left, top, right, bottom = box(column, row, scale, ox, oy)
    print(left if which[1] == "l" else right - 1, top if which[0] == "t" else bottom - 1)
    sys.exit(0)
else:
    # selected column row: the cell shows on white, and the board is whole with the selection it shows.
    column, row = int(sys.argv[6]), int(sys.argv[7])
    pixel = read_ppm(path)
    fault = check_cell(pixel, box(column, row, scale, ox, oy), WHITE)
    failures = ["cell %d,%d under the pointer is not shown selected: %s" % (column, row, fault)] if fault else []
    failures += whole(path, scale, ox, oy, selection=True)
for failure in failures[:10]:
    print(failure)
sys.exit(1 if failures else 0)
EOF
check() { /usr/bin/python3 -I "$work/check.py" "$@"; }

# The screen once the game has drawn its board; the window maps before its first paint, so a few tries.
shot() { import -display "$DISPLAY" -window root -depth 8 "ppm:$work/screen.ppm"; }
drawn=no
for _ in $(seq 50); do
    shot
    check whole "$work/screen.ppm" "$scale" "$x" "$y" >"$work/whole.log" && { drawn=yes; break; }
    sleep 0.1
done
[ "$drawn" = yes ] || { cat "$work/whole.log"; echo "the first board is not whole at scale $scale"; exit 1; }
echo "first board whole at scale $scale"

# Presses at the four kinds of corner device pixels of cells: each selects the cell under it, shown on white. Each
# press is cells away from the one before, farther than a double-click may stray, so none makes one.
for cell in "5 4 tl" "9 8 br" "10 9 tr" "16 12 bl" "4 3 br" "17 13 tl"; do
    read -r column row which <<<"$cell"
    read -r px py < <(check corner - "$scale" "$x" "$y" "$column" "$row" "$which")
    xdotool mousemove --sync "$px" "$py" click 1
    shown=no
    for _ in $(seq 30); do
        shot
        check selected "$work/screen.ppm" "$scale" "$x" "$y" "$column" "$row" >"$work/press.log" &&
            { shown=yes; break; }
        sleep 0.1
    done
    [ "$shown" = yes ] ||
        { cat "$work/press.log"; echo "press at device pixel $px,$py ($which of cell $column,$row)"; exit 1; }
    echo "press at device pixel $px,$py selects cell $column,$row"
done

kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
echo "board whole and presses exact at scale $scale"
