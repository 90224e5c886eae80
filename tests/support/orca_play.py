"""Plays the game under Orca with real input and checks what Orca says: a click on the board must be followed by
"N個、M点" (the group's count and price), the key P by "合計 M点" (the total after the group is taken). The game's
window is found on the accessibility bus, in the program whose application name is given; the clicks and keys go
through the X server (xdotool), as a user's do. Orca's speech is read from the file that orca_silent.py writes, one
utterance a line. Every wait polls until a deadline and fails with what was seen by then.

With --keyboard the game is played in a page without the mouse, as a blind player plays it: the size 小 chosen and
a game dealt by keys, F6 to the board, where Orca says each cell the arrows reach by its name and place ("星・赤
1行1列"), the whole board learnt that way; then group after group Space selects one ("N個、M点") and P takes it
("合計 M点"), the cells heard on the way checked against the board as the game's rules leave it, until no group of
two is left. The first group is pressed by the cell's action, as Orca's activate presses it.

Usage: orca_play.py [--browser | --keyboard] APPLICATION-NAME WINDOW-TITLE SPEECH-FILE
  --browser: the game is a page, and Orca is brought to its focus mode before the keys.
  --keyboard: the game is a page, played by keys alone.
  WINDOW-TITLE: the game's window, which the test gives the focus; or the browser's, which the page names, shown
  once the page has started.
"""
import re
import subprocess
import sys
import time

import pyatspi

DEADLINE = 120  # seconds for any one thing to happen; generous, for a loaded machine
LOST = 20  # an announcement not said within LOST seconds of a press was not made, or dropped
# Where the board is pressed, as fractions of its width and height: the middle first, then places far apart, all
# within the dealt rectangle (of the board's 22 × 17 cells, columns 4 to 17 and rows 3 to 13).
PLACES = [(0.5, 0.5), (0.25, 0.3), (0.75, 0.7), (0.3, 0.75), (0.7, 0.25), (0.5, 0.3)]
BOARD, MAY_TAKE_LONE, MAY_NOT_TAKE_LONE = "盤面", "取れる", "取れない"
GROUP = re.compile(r"(\d+)個、(-?\d+)点")
TOTAL = re.compile(r"合計\s*(-?\d+)点")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, predicate):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        found = predicate()
        if found:
            return found
        time.sleep(0.1)
    fail("no %s within %d s" % (what, DEADLINE))


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


class Speech:
    """Orca's utterances so far, and a mark from which to look for new ones."""

    def __init__(self, path):
        self.path = path
        self.mark = 0

    def lines(self):
        with open(self.path, encoding="utf-8") as f:
            return f.read().splitlines()

    def since_mark(self):
        return self.lines()[self.mark:]

    def set_mark(self):
        self.mark = len(self.lines())

    def wait(self, what, pattern, deadline=DEADLINE):
        """The first new utterance that matches pattern, as a match; None after a deadline shorter than DEADLINE."""
        def found():
            return next((m for m in map(pattern.search, self.since_mark()) if m), None)
        end = time.monotonic() + deadline
        while time.monotonic() < end:
            match = found()
            if match:
                print("Orca said %r" % match.string)
                return match
            time.sleep(0.1)
        if deadline < DEADLINE:
            return None
        fail("Orca did not say %s within %d s; it said %s" % (what, DEADLINE, self.since_mark()))


def find(node, predicate, depth=0):
    """The first node under node, depth first, for which predicate holds. Nodes that go away while the tree is
    read are skipped."""
    try:
        if predicate(node):
            return node
        children = [node.getChildAtIndex(i) for i in range(node.childCount)] if depth < 40 else []
    except Exception:
        return None
    for child in children:
        if child is not None:
            found = find(child, predicate, depth + 1)
            if found:
                return found
    return None


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.name == name:
                return app
        except Exception:
            pass
    return None


def control(app_name, name, role=None):
    def look():
        app = application(app_name)
        return app and find(app, lambda n: n.name == name and (role is None or n.getRole() == role) and
                            extents(n).width > 0)
    return wait_for("control %s in %s" % (name, app_name), look)


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def click(node, place=(0.5, 0.5)):
    box = extents(node)
    xdotool("mousemove", "--sync", box.x + int(box.width * place[0]), box.y + int(box.height * place[1]),
            "click", "1")


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def focus_mode(speech):
    """Has Orca pass the keys to the page. The key that switches between Orca's modes (Orca+A, Orca's key being
    Insert) says which mode it went to: focus mode always, browse mode not while Orca believes the page still
    loading (as Orca 43 once did in Chromium, having handled the page's loading events out of their order), so a
    switch it says nothing of within LOST seconds went to browse mode."""
    for deadline in (LOST, DEADLINE):
        speech.set_mark()
        xdotool("key", "Insert+a")
        mode = speech.wait("its mode after Orca+A", re.compile(r"(Browse|Focus) mode"), deadline)
        if mode and mode.group(1) == "Focus":
            return
        if not mode:
            print("Orca said nothing of its mode after Orca+A: browse mode, and Orca+A again")
    fail("Orca+A did not bring Orca to focus mode")


def price(count):
    return -20 if count == 1 else (count - 1) ** 2


# ---- The game by keys alone ----

# A cell's name as Orca says it, one utterance, and its place, said after it.
CELL_NAME = re.compile(r"^(空き|[^\s、.]+・[^\s、.]+?)(・選択中)?\.?$")
EMPTY = "空き"


def hear_cell(speech, key, place):
    """Presses key (an arrow, F6) and returns the name Orca says for the cell at place (column, row from 0): the
    last name said before the place."""
    speech.set_mark()
    xdotool("key", key)
    spoken = "%d行%d列" % (place[1] + 1, place[0] + 1)
    speech.wait("the cell %s after %s" % (spoken, key), re.compile(re.escape(spoken)))
    said = speech.since_mark()
    at = next(i for i, line in enumerate(said) if spoken in line)
    name = next((m for m in map(CELL_NAME.search, reversed(said[:at])) if m), None)
    if not name:
        fail("Orca said no cell's name before %s: %s" % (spoken, said))
    print("  after %s: %s" % (key, " | ".join(said[:at + 1])))
    return name.group(1)


class Board:
    """The board as heard: names[row][column], and the game's rules on it: groups, and a take that lets the cells
    above fall and closes the columns emptied, to the left."""

    def __init__(self, columns, rows):
        self.columns, self.rows = columns, rows
        self.names = [[None] * columns for _ in range(rows)]

    def group(self, column, row):
        name = self.names[row][column]
        if name == EMPTY:
            return []
        seen, stack = set(), [(column, row)]
        while stack:
            c, r = stack.pop()
            if (c, r) in seen or not (0 <= c < self.columns and 0 <= r < self.rows) or self.names[r][c] != name:
                continue
            seen.add((c, r))
            stack += [(c - 1, r), (c + 1, r), (c, r - 1), (c, r + 1)]
        return sorted(seen)

    def groups(self):
        """Every group of two cells or more, each once, the largest first."""
        found = {tuple(self.group(c, r)) for r in range(self.rows) for c in range(self.columns)}
        return sorted((list(g) for g in found if len(g) >= 2), key=lambda g: (-len(g), g))

    def take(self, group):
        taken = set(group)
        kept = []
        for c in range(self.columns):
            column = [self.names[r][c] for r in range(self.rows) if (c, r) not in taken and self.names[r][c] != EMPTY]
            if column:
                kept.append(column)
        self.names = [[EMPTY] * self.columns for _ in range(self.rows)]
        for c, column in enumerate(kept):
            for i, name in enumerate(column):
                self.names[self.rows - len(column) + i][c] = name


class Cursor:
    """The keyboard's cursor on the board, moved by arrows, each cell it reaches heard and checked against the
    board."""

    def __init__(self, speech, board):
        self.speech, self.board, self.place = speech, board, (0, 0)

    def step(self, key, place):
        self.place = place
        name = hear_cell(self.speech, key, place)
        known = self.board.names[place[1]][place[0]]
        if known is None:
            self.board.names[place[1]][place[0]] = name
        elif known != name:
            fail("Orca said %s at %s, where the board has %s" % (name, place, known))

    def go(self, place):
        while self.place != place:
            c, r = self.place
            if c != place[0]:
                self.step("Right" if place[0] > c else "Left", (c + (1 if place[0] > c else -1), r))
            else:
                self.step("Down" if place[1] > r else "Up", (c, r + (1 if place[1] > r else -1)))


def keyboard_game(app_name, speech):
    board_node = control(app_name, BOARD)
    page = pyatspi.findAncestor(board_node, lambda node: node.getRole() == pyatspi.ROLE_DOCUMENT_WEB)
    wait_for("the page loaded", lambda: not page.getState().contains(pyatspi.STATE_BUSY))
    # Keys go to the window under the pointer: the pointer rests on the page beside the game's window.
    box = extents(page)
    xdotool("mousemove", "--sync", box.x + 10, box.y + box.height - 10)
    # From 開始, which has the focus, Tab reaches the size's checked item, 中; Orca says it once it follows the page.
    speech.set_mark()
    xdotool("key", "Tab")
    speech.wait("the size's item after Tab", re.compile("中"))
    focus_mode(speech)
    speech.set_mark()
    xdotool("key", "Down")
    speech.wait("the size 小 checked", re.compile("小"))
    speech.set_mark()
    xdotool("key", "b")
    speech.wait("the new game's total", TOTAL)
    # The small board: 8 columns, 7 rows. F6 gives the focus to its cursor's cell, the top-left one.
    board = Board(8, 7)
    cursor = Cursor(speech, board)
    cursor.step("F6", (0, 0))
    for row in range(board.rows):
        for column in range(board.columns) if row % 2 == 0 else reversed(range(board.columns)):
            cursor.go((column, row))
    print("heard the whole board: %s" % board.names)
    total, shown = 0, None
    while board.groups():
        # The labels say a group's count and price only when they change: a group of the size they show already
        # is selected in silence but for the cell's state. One of another size is taken first where there is one.
        groups = board.groups()
        group = next((g for g in groups if len(g) != shown), groups[0])
        if shown is None:
            # The first group is pressed as Orca's activate presses a cell: by the cell's one action, which the
            # browser makes a click on its element. It presses once (a second press there would take the group,
            # and P then find nothing to take), and the cursor comes to the cell.
            speech.set_mark()
            cell = board_node.queryTable().getAccessibleAt(group[0][1], group[0][0])
            print("the cell's action: %s" % cell.queryAction().getName(0))
            cell.queryAction().doAction(0)
            cursor.place = group[0]
        else:
            cursor.go(group[0])
            speech.set_mark()
            xdotool("key", "space")
        if len(group) == shown:
            speech.wait("the cell at %s selected" % (group[0],), re.compile("^selected$"))
        else:
            said = speech.wait("the count and price of the group at %s" % (group[0],), GROUP)
            if (int(said.group(1)), int(said.group(2))) != (len(group), price(len(group))):
                fail("Orca said %s for a group of %d" % (said.group(0), len(group)))
        shown = len(group)
        speech.set_mark()
        xdotool("key", "p")
        total += price(len(group))
        said = int(speech.wait("the total after the take", TOTAL).group(1))
        if said != total:
            fail("the total after the take is %d, not %d" % (said, total))
        board.take(group)
    print("played the small board to its end by keys alone: %d points" % total)


def main():
    keyboard = sys.argv[1] == "--keyboard"
    browser = keyboard or sys.argv[1] == "--browser"
    app_name, title, speech = sys.argv[1 + browser], sys.argv[2 + browser], Speech(sys.argv[3 + browser])
    window = wait_for("window %s" % title, lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", title], capture_output=True, text=True).stdout.split())
    if browser:
        # The keys go to the browser under the pointer, the focus being the root window's. Orca 48 grabs its keys
        # on the window that has the focus, and GTK takes each such grab (every Orca+A) for its window losing the
        # focus and getting it back: with the focus on the browser's window, Firefox lost a key pressed while it
        # settled, and Orca, told that the window had gone, forgot where it was in the page.
        root = subprocess.run(["xdotool", "search", "--maxdepth", "0", ""], capture_output=True, text=True,
                              check=True).stdout.split()
        xdotool("windowfocus", "--sync", root[0])
        if keyboard:
            keyboard_game(app_name, speech)
            return
    else:
        # No window manager gives the window the focus: the test does, as a user's click on it would.
        xdotool("windowfocus", "--sync", window[0])
        # Orca has seen the game's window once it speaks its title: from then on it follows the game's events.
        wait_for("title of the game spoken by Orca (it said %s)" % speech.lines(),
                 lambda: any("プリムサ" in line for line in speech.lines()))
    may_take_lone = control(app_name, MAY_TAKE_LONE, pyatspi.ROLE_RADIO_BUTTON)
    board = control(app_name, BOARD)
    if browser:
        # Orca has done with the page's start, where it may change its mode by itself, once the page has loaded
        # and Orca says the item a click then focuses (the item already checked: the game is left as it was).
        # Then Orca+A.
        page = pyatspi.findAncestor(board, lambda node: node.getRole() == pyatspi.ROLE_DOCUMENT_WEB)
        wait_for("the page loaded", lambda: not page.getState().contains(pyatspi.STATE_BUSY))
        may_not_take_lone = control(app_name, MAY_NOT_TAKE_LONE, pyatspi.ROLE_RADIO_BUTTON)
        speech.set_mark()
        click(may_not_take_lone)
        speech.wait("the item clicked", re.compile(MAY_NOT_TAKE_LONE))
        focus_mode(speech)

    # Lone cells may be taken from the next game on: any cell pressed then makes a group that P takes. The item is
    # clicked, then B begins the next game.
    speech.set_mark()
    click(may_take_lone)
    wait_for("check of %s" % MAY_TAKE_LONE, lambda: checked(may_take_lone))
    # Orca says the item the click focused, most times: once it has, it has done with the click, and a key comes at
    # a quiet moment. (A key that Qt's bridge hands the registry while Orca asks Qt something waits for a D-Bus
    # timeout.) Where it says nothing, the keys come all the same. In the page it always does, and must: Orca says
    # "Focus mode" before it lets go of the keys it takes in its other mode, and only once it has done with Orca+A
    # does it come to the click.
    speech.wait("the item checked", re.compile(MAY_TAKE_LONE), DEADLINE if browser else LOST)
    speech.set_mark()
    xdotool("key", "b")
    speech.wait("the new game's total", TOTAL)

    # A press on a cell in the middle of the board: Orca says the group's count and price. Orca stops what it is
    # saying at a mouse press, and may drop an announcement not yet said: where it learns of the press only after
    # the announcement, the announcement is lost. Then a cell elsewhere is pressed: another group, whose count and
    # price are news (a group of the count and price the labels show already is rightly not announced, so the
    # place changes each time).
    for attempt, place in enumerate(PLACES, 1):
        speech.set_mark()
        click(board, place)
        group = speech.wait("the count and price of a group", GROUP, LOST if attempt < len(PLACES) else DEADLINE)
        if group:
            break
        print("Orca said no group after the press: a press elsewhere on the board")
    count, points = int(group.group(1)), int(group.group(2))
    if count < 1 or points != price(count):
        fail("%d cells are worth %d points, not %d" % (count, price(count), points))

    # P takes the group, wherever the focus is: Orca says the new total, the group's price, the first in the game.
    speech.set_mark()
    xdotool("key", "p")
    total = int(speech.wait("the total after the take", TOTAL).group(1))
    if total != points:
        fail("the total after taking a group of %d points is %d" % (points, total))
    print("pressed a group of %d (%d points) and took it: Orca said both" % (count, points))


main()
