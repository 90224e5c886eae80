"""An AT-SPI client that reads the game as a screen reader does: the tree's roles, names, descriptions, states, key
bindings and label texts, and the board's table of cells; then it plays, with the pointer and through the buttons'
and a cell's actions, and checks the name-change events that carry the new count, price and total. Last it closes
the game with its close button. Run by screen_reader_in_x_server.sh inside the game's private accessibility bus;
every wait ends at a deadline and fails with what was seen by then.

Usage: atspi_client.py APPLICATION-NAME
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 30  # seconds for any one thing to happen

WINDOW = "ゲーム\u3000プリムサ"
COLUMNS, ROWS = 14, 11  # the board's grid at the design's settings
CELL_NAME = re.compile(r"^\S+$")  # no spaces: a review of the screen would split the name at them
CELL_PLACE = re.compile(r"^(\d+)行(\d+)列$")
GROUP = re.compile(r"^(\d+)個、(-?\d+)点$")
COUNT, PRICE, TOTAL = "選んだかたまりの個数", "選んだかたまりを取ると入る点", "合計点"
CELL_W, CELL_H = 20, 22


def board_description():
    """The board's description as the design gives it (ui/PlimsaU.cpp): its string literals, joined."""
    design = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "PlimsaU.cpp")
    with open(design, encoding="utf-8") as f:
        source = f.read()
    found = re.search(r'\.AccessibleName = "盤面",\s*\.AccessibleDescription = ((?:\s*"[^"]*")+)', source)
    if not found:
        fail("no description of the board in %s" % design)
    return "".join(re.findall(r'"([^"]*)"', found.group(1)))


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, predicate):
    """Runs the event loop until predicate() gives something, or fails at the deadline."""
    context = GLib.MainContext.default()
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        found = predicate()
        if found:
            return found
        time.sleep(0.05)
    fail("no %s within %d s" % (what, DEADLINE))


def children(node):
    return [child for child in node if child is not None]


def states(node):
    return {state.value_nick for state in node.getState().getStates()}


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def key_binding(node, action_name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == action_name:
            return action.getKeyBinding(i)
    fail("%s has no %s action" % (node.name, action_name))


def do_action(node, action_name):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        fail("%s has no %s action, only %s" % (node.name, action_name, names))
    action.doAction(names.index(action_name))


def dump(node, depth=0):
    line = "%s%s %r" % ("  " * depth, node.getRoleName(), node.name)
    if node.description:
        line += " description=%r" % node.description
    if "checked" in states(node):
        line += " checked"
    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        line += " key=%r" % key_binding(node, "Press")
    if node.getRole() == pyatspi.ROLE_LABEL:
        line += " text=%r" % text_of(node)
    if node.getRole() == pyatspi.ROLE_TABLE:
        # The cells, read row by row in the table's own test, are shown by their first one here.
        print(line + " %d cells" % node.childCount)
        dump(node.getChildAtIndex(0), depth + 1)
        return
    print(line)
    for child in children(node):
        dump(child, depth + 1)


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in children(desktop) if app.name == name), None)


# ---- The tree ----

def read_tree(app):
    """Checks each control's role, name and description where a screen reader finds it; returns the controls."""
    windows = children(app)
    if [(w.getRole(), w.name) for w in windows] != [(pyatspi.ROLE_FRAME, WINDOW)]:
        fail("the application's windows are %s" % [(w.getRoleName(), w.name) for w in windows])
    window = windows[0]
    board, panel = children(window)
    expected = [
        (board, pyatspi.ROLE_TABLE, "盤面", board_description()),
        (panel, pyatspi.ROLE_PANEL, "操作パネル", ""),
    ]
    inside = children(panel)
    groups, buttons, labels = inside[0:3], inside[3:5] + inside[8:9], inside[5:8]
    for group, caption in zip(groups, ["サイズ", "マーク数", "１つだけ"]):
        expected.append((group, pyatspi.ROLE_PANEL, caption, ""))
    items = {
        "サイズ": (["大", "中", "小"], "中"),
        "マーク数": (["２", "４", "６"], "４"),
        "１つだけ": (["取れる", "取れない"], "取れない"),
    }
    for group in groups:
        names, checked = items[group.name]
        for item, name in zip(children(group), names):
            expected.append((item, pyatspi.ROLE_RADIO_BUTTON, name, ""))
            if ("checked" in states(item)) != (name == checked):
                fail("%s / %s: checked is %s" % (group.name, name, "checked" in states(item)))
        if len(children(group)) != len(names):
            fail("%s has %d items" % (group.name, len(children(group))))
    for button, (name, key) in zip(buttons, [("開始\u3000B", "Alt+B"), ("取る P", "Alt+P"), ("終了 X", "Alt+X")]):
        expected.append((button, pyatspi.ROLE_PUSH_BUTTON, name, ""))
        if key_binding(button, "Press") != key:
            fail("%s: the press action's key is %r, not %r" % (name, key_binding(button, "Press"), key))
    for label, (meaning, shown) in zip(labels, [(COUNT, "個"), (PRICE, "点"), (TOTAL, "点")]):
        expected.append((label, pyatspi.ROLE_LABEL, meaning + " " + shown, ""))
        if text_of(label) != shown:
            fail("%s: text %r, expected %r" % (meaning, text_of(label), shown))
    for node, role, name, description in expected:
        # Roles by their constants: AT-SPI's names for them differ between releases ("push button", "button").
        seen = (node.getRole(), node.name, node.description)
        if seen != (role, name, description):
            fail("expected %s, read %s (%s)" % ((role, name, description), seen, node.getRoleName()))
    read_cells(board)
    return {"window": window, "board": board, "groups": groups, "buttons": buttons, "labels": labels}


def read_cells(board):
    """The board's table: the grid's rows and columns, each cell named without spaces, described by its place
    (counted from 1), at its row and column, with a press action, over its part of the board."""
    table = board.queryTable()
    if (table.nRows, table.nColumns) != (ROWS, COLUMNS) or board.childCount != ROWS * COLUMNS:
        fail("the board is a table of %d rows, %d columns, %d children" % (table.nRows, table.nColumns,
                                                                           board.childCount))
    box = board.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for row, column in [(0, 0), (ROWS - 1, COLUMNS - 1), (4, 9)]:
        cell = table.getAccessibleAt(row, column)
        place = CELL_PLACE.match(cell.description or "")
        if cell.getRole() != pyatspi.ROLE_TABLE_CELL or not CELL_NAME.match(cell.name) or not place:
            fail("cell %d,%d: %s %r %r" % (row, column, cell.getRoleName(), cell.name, cell.description))
        if (int(place.group(1)), int(place.group(2))) != (row + 1, column + 1):
            fail("cell %d,%d is described as %r" % (row, column, cell.description))
        index = table.getIndexAt(row, column)
        if (table.getRowAtIndex(index), table.getColumnAtIndex(index)) != (row, column):
            fail("cell %d,%d is at index %d, which is at %d,%d" % (row, column, index, table.getRowAtIndex(index),
                                                                 table.getColumnAtIndex(index)))
        at = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if not (box.x <= at.x and at.x + at.width <= box.x + box.width and box.y <= at.y and
                at.y + at.height <= box.y + box.height and at.width > 0 and at.height > 0):
            fail("cell %d,%d lies at %s, outside the board at %s" % (row, column, at, box))
        action = cell.queryAction()
        if [action.getName(i) for i in range(action.nActions)] != ["Press"]:
            fail("cell %d,%d has the actions %s" % (row, column,
                                                    [action.getName(i) for i in range(action.nActions)]))
    print("the board is a table of %d rows and %d columns of cells" % (ROWS, COLUMNS))


# ---- What the labels announce ----

class Announcements:
    """The labels' name changes, as a screen reader receives them, in order. Qt's bridge sends the object whose
    name changed, not the name: the client reads it when the event comes, as a screen reader would."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self.hear, "object:property-change:accessible-name")

    def hear(self, event):
        if event.source.getRole() == pyatspi.ROLE_LABEL:
            self.heard.append(event.source.name)

    def of(self, meaning, since=0):
        pattern = re.compile("^%s (-?[0-9]+)(個|点)$" % meaning)
        return [int(m.group(1)) for m in map(pattern.match, self.heard[since:]) if m]

    def wait(self, what, meaning, since):
        return wait_for("announcement of the %s (heard %s)" % (what, self.heard[since:]),
                        lambda: self.of(meaning, since))[0]


class WindowAnnouncements:
    """What the window has screen readers say, wherever the focus is: with Qt 6.8 and later an announcement event,
    with older Qt a notification shown (its name the text)."""

    def __init__(self):
        self.said = []
        pyatspi.Registry.registerEventListener(self.shown, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self.announced, "object:announcement")

    def shown(self, event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            self.said.append(event.source.name)

    def announced(self, event):
        self.said.append(str(event.any_data))

    def wait(self, what, since, count=1):
        return wait_for("%s announced by the window (said %s)" % (what, self.said[since:]),
                        lambda: self.said[since:] if len(self.said) >= since + count else None)


def play(controls, announcements, window):
    board, groups, buttons = controls["board"], controls["groups"], controls["buttons"]
    begin, close = buttons[0], buttons[2]

    # Lone cells may be taken from the next game on, so that any cell can be taken: the item and the begin button
    # are clicked through their actions, as a screen reader does.
    may_take = children(groups[2])[0]
    do_action(may_take, "Toggle")
    wait_for("check of 取れる", lambda: "checked" in states(may_take))
    before = len(announcements.heard)
    said = len(window.said)
    do_action(begin, "Press")
    if announcements.wait("new game's total", TOTAL, before) != 0:
        fail("a new game announced the total %s" % announcements.heard[before:])
    print("after 開始: heard %s" % announcements.heard[before:])
    if window.wait("the new game's total", said) != ["合計 0点"]:
        fail("after 開始 the window said %s" % window.said[said:])

    # A press on a cell in the middle of the board selects its group: the count and the price are heard once.
    # The first click of the double click lands on the selected group and is ignored; the second takes the
    # group, and the total is heard: the price of the group, the first taken in this game.
    box = board.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + 10 * CELL_W + CELL_W // 2, box.y + 8 * CELL_H + CELL_H // 2
    before = len(announcements.heard)
    said = len(window.said)
    xdotool("mousemove", "--sync", x, y, "click", "1")
    count = announcements.wait("count", COUNT, before)
    price = announcements.wait("price", PRICE, before)
    if window.wait("the group", said) != ["%d個、%d点" % (count, price)]:
        fail("after a press the window said %s" % window.said[said:])
    said = len(window.said)
    xdotool("click", "--repeat", "2", "--delay", "60", "1")
    total = announcements.wait("total", TOTAL, before)
    # The take, then the press on what fell under the pointer: one announcement, the total last.
    taken = window.wait("the take", said)
    if len(taken) != 1 or not re.search("合計 %d点(、\\d+列詰めた)?$" % total, taken[0]):
        fail("after a double click the window said %s" % taken)
    print("the window said %s" % window.said)
    heard = announcements.heard[before:]
    print("after a press and a double click: heard %s" % heard)
    until_take = heard[:heard.index("%s %d点" % (TOTAL, total)) + 1]
    if len(until_take) != 3:
        fail("a press and a take announced %s before the total, not the count and the price once each" % until_take)
    if count < 1 or total != price:
        fail("count %d, price %d, total %d" % (count, price, total))
    if text_of(controls["labels"][2]) != "%d点" % total:
        fail("the total's text is %r" % text_of(controls["labels"][2]))

    # A screen reader's press on a cell, through its action: the group of a cell that holds a mark is selected, as
    # the cell's state says, and the window says its count and price where they differ from the ones shown (the
    # labels' own names tell that).
    table = board.queryTable()
    cell = next((c for c in (table.getAccessibleAt(r, c) for r in range(ROWS - 1, -1, -1) for c in range(COLUMNS))
                 if "空き" not in c.name), None)
    if cell is None:
        fail("no cell left with a mark")
    said, before = len(window.said), len(announcements.heard)
    do_action(cell, "Press")
    wait_for("the pressed cell selected", lambda: "selected" in states(cell))
    count = text_of(controls["labels"][0])
    if announcements.of(COUNT, before) or announcements.of(PRICE, before):
        group = window.wait("the group pressed through a cell's action", said)
        if not GROUP.match(group[-1]) or not group[-1].startswith(count):
            fail("after a cell's press action (%s) the window said %s" % (count, group))
    print("a cell's press action: the window said %s, the count is %s, the cell is %r" % (
        window.said[said:], count, cell.name))
    return close


def main():
    program = sys.argv[1]
    app = wait_for("application %s on the accessibility bus" % program,
                   lambda: (lambda a: a if a and children(a) else None)(application(program)))
    dump(app)
    controls = read_tree(app)
    announcements = Announcements()
    close = play(controls, announcements, WindowAnnouncements())
    do_action(close, "Press")
    print("read, played and closed through AT-SPI")


main()
