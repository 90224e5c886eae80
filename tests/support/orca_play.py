"""Plays the game under Orca with real input and checks what Orca says: a click on the board must be followed by
"N個、M点" (the group's count and price), the key P by "合計 M点" (the total after the group is taken). The game's
window is found on the accessibility bus, in the program whose application name is given; the clicks and keys go
through the X server (xdotool), as a user's do. Orca's speech is read from the file that orca_silent.py writes, one
utterance a line. Every wait polls until a deadline and fails with what was seen by then.

Three more ways to play, without the mouse:
  --keys: F6 gives the board the focus, and a few groups are pressed and taken from the keyboard alone: the arrows
  move to a cell of a group of two or more (Orca says each cell the cursor reaches), Space presses it ("N個、M点"),
  P takes it ("合計 M点", with "、K列詰めた" where columns closed), until no such group is left or a few are taken.
  --review: Orca's flat review reads the board line by line (the keypad), and its click (KP_Divide) presses the
  reviewed cell, the board never having the focus: the group's count and price are said.
  --keyboard: the game is played in a page without the mouse, as a blind player plays it: the size 小 chosen and
  a game dealt by keys, F6 to the board, where Orca says each cell the arrows reach by its name and place ("星・赤
  1行1列"), the whole board learnt that way; then group after group Space selects one ("N個、M点") and P takes it
  ("合計 M点"), the cells heard on the way checked against the board as the game's rules leave it, until no group of
  two is left. The first group is pressed by the cell's action, as Orca's activate presses it.

Usage: orca_play.py [--browser | --keys | --review | --keyboard] APPLICATION-NAME WINDOW-TITLE SPEECH-FILE
  --browser: the game is a page, and Orca is brought to its focus mode before the keys.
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
COUNT = "選んだかたまりの個数"
FIRST_FOCUS = "開始"  # the button with the focus when the window opens
GROUP = re.compile(r"(\d+)個、(-?\d+)点")
TOTAL = re.compile(r"合計\s*(-?\d+)点")
CLOSED = re.compile(r"(\d+)列詰めた")
EMPTY, SELECTED_MARK = "空き", "・選択中"  # a cell's name with no mark; what a cell of the selection adds to it
PLACE = re.compile(r"(\d+)行(\d+)列")
TAKES = 40  # groups taken from the keyboard, at most: enough for a whole game on the small board
SIZES, SMALL = ("大", "中", "小"), "小"
ARROWS = {(0, -1): "Up", (0, 1): "Down", (-1, 0): "Left", (1, 0): "Right"}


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


    def wait_run(self, what, pattern):
        """What Orca said since the mark, matching pattern as a whole: a cell's name and its place are said one after
        the other, each an utterance of its own."""
        end = time.monotonic() + DEADLINE
        while time.monotonic() < end:
            said = pattern.search(" ".join(self.since_mark()))
            if said:
                print("Orca said %r" % said.string)
                return said
            time.sleep(0.1)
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


def control(app_name, name, role=None, named=None):
    """The control of that name (or whose name passes named) and role, once it is shown."""
    named = named or (lambda n: n == name)

    def look():
        app = application(app_name)
        return app and find(app, lambda n: named(n.name) and (role is None or n.getRole() == role) and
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
            # Nothing new for the labels to say: the cell's own state tells it, which Orca says as "selected" when
            # the browser's event reaches it in time, and not always (once in a whole suite, Firefox ESR).
            cell = board_node.queryTable().getAccessibleAt(group[0][1], group[0][0])
            wait_for("the cell at %s selected" % (group[0],),
                     lambda: cell.getState().contains(pyatspi.STATE_SELECTED))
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


def start_window(title, speech):
    """The game's window with the focus, once Orca has said its title: from then on Orca follows its events."""
    window = wait_for("window %s" % title, lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", title], capture_output=True, text=True).stdout.split())
    # No window manager gives the window the focus: the test does, as a user's click on its frame would.
    xdotool("windowfocus", "--sync", window[0])
    wait_for("title of the game spoken by Orca (it said %s)" % speech.lines(),
             lambda: any("プリムサ" in line for line in speech.lines()))


# ---- The board as its table of cells tells it ----

def mark_of(cell):
    """What a cell shows, whether or not it is selected."""
    name = cell.name
    return name[:-len(SELECTED_MARK)] if name.endswith(SELECTED_MARK) else name


def grid(table):
    """The marks of the board, row by row."""
    return [[mark_of(table.getAccessibleAt(r, c)) for c in range(table.nColumns)] for r in range(table.nRows)]


def group_at(marks, start):
    """The cells of the group a cell belongs to, as (column, row) places."""
    column, row = start
    mark = marks[row][column]
    found, todo = {start}, [start]
    while todo:
        c, r = todo.pop()
        for dc, dr in ARROWS:
            n = (c + dc, r + dr)
            if n not in found and 0 <= n[1] < len(marks) and 0 <= n[0] < len(marks[0]) and \
                    marks[n[1]][n[0]] == mark:
                found.add(n)
                todo.append(n)
    return found


def nearest_group(marks, cursor, shown=None):
    """The nearest cell to the cursor in a group of two or more, with its group; None when the board has none. A
    group of another count than the one shown comes first: the count and price the labels show already are not
    said again."""
    places = sorted(((c, r) for r in range(len(marks)) for c in range(len(marks[0])) if marks[r][c] != EMPTY),
                    key=lambda p: abs(p[0] - cursor[0]) + abs(p[1] - cursor[1]))
    groups = [(place, group_at(marks, place)) for place in places]
    groups = [(place, group) for place, group in groups if len(group) >= 2]
    return next((g for g in groups if len(g[1]) != shown), groups[0] if groups else None)


def shown_count(app_name):
    """The count the window's label shows, None while it shows none."""
    label = control(app_name, None, pyatspi.ROLE_LABEL, lambda name: name.startswith(COUNT))
    count = re.search(r"(\d+)個$", label.name)
    return int(count.group(1)) if count else None


def closed_columns(marks, group):
    """How many columns a take of the group leaves empty."""
    return sum(1 for c in range(len(marks[0]))
               if any(marks[r][c] != EMPTY for r in range(len(marks))) and
               all(marks[r][c] == EMPTY or (c, r) in group for r in range(len(marks))))


def focused_place(board):
    """The place of the cell with the focus, from its description ("3行5列", counted from 1), as (column, row)."""
    for i in range(board.childCount):
        cell = board.getChildAtIndex(i)
        if cell is not None and cell.getState().contains(pyatspi.STATE_FOCUSED):
            place = PLACE.search(cell.description)
            return int(place.group(2)) - 1, int(place.group(1)) - 1
    return None


def move_to(speech, table, cursor, target):
    """Moves the cursor with the arrows, a cell at a time, hearing each cell's name (and place) as it is reached."""
    while cursor != target:
        step = next((d, k) for d, k in ARROWS.items()
                    if (d[0] and (target[0] - cursor[0]) * d[0] > 0) or (d[1] and (target[1] - cursor[1]) * d[1] > 0))
        cursor = (cursor[0] + step[0][0], cursor[1] + step[0][1])
        cell = table.getAccessibleAt(cursor[1], cursor[0])
        speech.set_mark()
        xdotool("key", step[1])
        # Between the two Orca may say the cell's states in words of its own ("not selected", Orca 48).
        speech.wait_run("the cell %s at %s after %s" % (cell.name, cell.description, step[1]),
                        re.compile(re.escape(cell.name) + r"\.? (?:[^ .]+ )*" + re.escape(cell.description)))
    return cursor


def cell_reading(speech):
    """Has Orca say the cell the cursor reaches on Up and Down, not its whole row, as in a table of a program (not
    a page) it does by default: Orca+F11 switches between the two and says which it went to."""
    for _ in range(2):
        speech.set_mark()
        xdotool("key", "Insert+F11")
        if speech.wait("the reading of a table after Orca+F11", re.compile(r"(?i)speak (cell|row)")).group(1).lower() \
                == "cell":
            return
    fail("Orca+F11 did not have Orca speak cells")


def small_board(app_name, speech):
    """Deals the small board from the keyboard: Tab to the sizes, the arrows to 小, then B. Orca says each control
    Tab reaches, and the new game's total."""
    sizes = [control(app_name, size, pyatspi.ROLE_RADIO_BUTTON) for size in SIZES]
    for _ in range(12):
        if any(size.getState().contains(pyatspi.STATE_FOCUSED) for size in sizes):
            break
        speech.set_mark()
        xdotool("key", "Tab")
        speech.wait("the control Tab reached", re.compile(r"\S"))
    else:
        fail("Tab never reached the sizes")
    while not checked(sizes[-1]):
        speech.set_mark()
        xdotool("key", "Down")
        speech.wait("the size the arrow checked", re.compile("|".join(SIZES)))
    speech.set_mark()
    xdotool("key", "b")
    speech.wait("the new game's total", TOTAL)


def play_keys(app_name, speech):
    """A whole small game from the keyboard alone, the board having the focus from F6: takes until no group of two
    or more is left (or TAKES are done)."""
    small_board(app_name, speech)
    board = control(app_name, BOARD)
    table = board.queryTable()
    speech.set_mark()
    xdotool("key", "F6")
    cursor = wait_for("a focused cell on the board after F6", lambda: focused_place(board))
    first = table.getAccessibleAt(cursor[1], cursor[0])
    speech.wait("the focused cell after F6", re.compile(re.escape(first.name)))
    cell_reading(speech)
    total = 0
    for take in range(1, TAKES + 1):
        marks = grid(table)
        shown = shown_count(app_name)
        found = nearest_group(marks, cursor, shown)
        if not found:
            print("no group of two or more is left")
            break
        target, group = found
        cursor = move_to(speech, table, cursor, target)
        speech.set_mark()
        xdotool("key", "space")
        if len(group) == shown:
            # Nothing new to say: the labels show that count and price already. The cell says it is selected.
            cell = table.getAccessibleAt(target[1], target[0])
            wait_for("the cell under the cursor selected", lambda: cell.getState().contains(pyatspi.STATE_SELECTED))
            count, points = len(group), price(len(group))
        else:
            pressed = speech.wait("the count and price of the group under the cursor", GROUP)
            count, points = int(pressed.group(1)), int(pressed.group(2))
        if count != len(group) or points != price(count):
            fail("a group of %d cells was said as %d cells and %d points" % (len(group), count, points))
        closing = closed_columns(marks, group)
        speech.set_mark()
        xdotool("key", "p")
        said = speech.wait("the total after the take", TOTAL)
        total += points
        if int(said.group(1)) != total:
            fail("the total after %d takes is said as %s, not %d" % (take, said.group(1), total))
        closed = CLOSED.search(said.string)
        if (int(closed.group(1)) if closed else 0) != closing:
            fail("a take that closes %d columns was said as %r" % (closing, said.string))
        print("take %d from the keyboard: %d cells, %d points, %d columns closed" % (take, count, points, closing))
    print("played from the keyboard: a total of %d points" % total)


def review_to(speech, name, occurrence):
    """Moves Orca's flat review to the occurrence-th item of that name (counted from 1): from the window's top line,
    item after item, each line from the left."""
    speech.set_mark()
    xdotool("key", "Insert+KP_Home")  # the window's top line
    speech.wait("the top line in flat review", re.compile(r"\S"))
    seen = 0
    for _ in range(600):
        speech.set_mark()
        xdotool("key", "KP_Right")  # the next item; at a line's end, the first of the next line
        item = speech.wait("the next item in flat review", re.compile(r"\S")).string
        seen += item.rstrip(".") == name
        if seen == occurrence:
            return
    fail("flat review never reached %s %d times" % (name, occurrence))


def play_review(app_name, speech):
    """A press of a cell by flat review's click, the board never having the focus: the first cell, row by row, of a
    group of two or more, reached item by item (cells of the same mark before it counted)."""
    board = control(app_name, BOARD)
    table = board.queryTable()
    marks = grid(table)
    order = [(c, r) for r in range(table.nRows) for c in range(table.nColumns)]
    target = next((p for p in order if marks[p[1]][p[0]] != EMPTY and len(group_at(marks, p)) >= 2), None)
    if target is None:
        fail("the dealt board has no group of two or more")
    group = group_at(marks, target)
    cell = table.getAccessibleAt(target[1], target[0])
    before = sum(1 for p in order[:order.index(target)] if marks[p[1]][p[0]] == marks[target[1]][target[0]])
    print("flat review to %s at %s, in a group of %d" % (cell.name, cell.description, len(group)))
    review_to(speech, cell.name, before + 1)
    speech.set_mark()
    xdotool("key", "KP_Divide")
    pressed = speech.wait("the count and price of the group clicked by flat review", GROUP)
    count = int(pressed.group(1))
    if count != len(group) or int(pressed.group(2)) != price(count):
        fail("flat review's click on a group of %d said %r" % (len(group), pressed.string))
    if not cell.getState().contains(pyatspi.STATE_SELECTED):
        fail("the cell flat review clicked is not selected")
    if board.getState().contains(pyatspi.STATE_FOCUSED):
        fail("the board took the focus from flat review's click")
    speech.set_mark()
    xdotool("key", "p")
    said = speech.wait("the total after the take", TOTAL)
    if int(said.group(1)) != price(count):
        fail("the total after the take is said as %r" % said.string)
    print("flat review's click pressed a group of %d and P took it" % count)


def main():
    mode = sys.argv[1] if sys.argv[1].startswith("--") else None
    browser = mode in ("--browser", "--keyboard")
    app_name, title, speech = sys.argv[1 + bool(mode):4 + bool(mode)]
    speech = Speech(speech)
    if mode in ("--keys", "--review"):
        start_window(title, speech)
        # Orca has done with the window's start once it has said the control with the first focus: a keypad key
        # pressed before may reach the game as an arrow (which would move a radio check).
        wait_for("the first focus spoken by Orca (it said %s)" % speech.lines(),
                 lambda: any(FIRST_FOCUS in line for line in speech.lines()))
        (play_keys if mode == "--keys" else play_review)(app_name, speech)
        return
    if browser:
        wait_for("window %s" % title, lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", title], capture_output=True, text=True).stdout.split())
        # The keys go to the browser under the pointer, the focus being the root window's. Orca 48 grabs its keys
        # on the window that has the focus, and GTK takes each such grab (every Orca+A) for its window losing the
        # focus and getting it back: with the focus on the browser's window, Firefox lost a key pressed while it
        # settled, and Orca, told that the window had gone, forgot where it was in the page.
        root = subprocess.run(["xdotool", "search", "--maxdepth", "0", ""], capture_output=True, text=True,
                              check=True).stdout.split()
        xdotool("windowfocus", "--sync", root[0])
        if mode == "--keyboard":
            keyboard_game(app_name, speech)
            return
    else:
        start_window(title, speech)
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
