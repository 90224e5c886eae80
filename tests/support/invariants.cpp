// The game board's invariants: the shape of the board, the selection, the scores, and what each event may change.
#include "tests/support/invariants.h"

#include <cstdlib>
#include <sstream>

namespace plimsa_test {

namespace {

using game::GridColumns;
using game::GridRows;

// Streams the parts one after another into a single string, so a message can mix text and numbers
// without converting them first.
template <typename... Parts>
std::string Say(const Parts&... parts)
{
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

std::string CellName(int x, int y) { return Say("(", x, ",", y, ")"); }

// Cells are stored column by column: one step down adds 1, one step right adds GridRows. Nothing
// checks the range here, so callers must pass a cell inside the grid; y equal to GridRows would
// quietly name the top cell of the next column.
std::size_t Index(int x, int y) { return static_cast<std::size_t>(x * GridRows + y); }

}  // namespace

Snapshot Snapshot::Of(const game::GameBoard& g)
{
    Snapshot s;
    s.Read(g);
    return s;
}

// Copies the board's state into this snapshot in place. The checker reads into the same snapshots
// again and again, so whatever is counted or listed has to be reset first.
void Snapshot::Read(const game::GameBoard& g)
{
    Snapshot& s = *this;
    s.perMark = {};
    for (int x = 0; x < GridColumns; ++x)
        for (int y = 0; y < GridRows; ++y) {
            const int v = g.Board(x, y);
            s.cells[Index(x, y)] = v;
            // Selected cells are negative, so counting by absolute value makes perMark the same
            // before and after a press; CheckPressed and CheckTaken compare these counts.
            if (v != 0)
                ++s.perMark[static_cast<std::size_t>(std::abs(v))];
        }
    const game::GameSettings& settings = g.GameSettings;
    s.colFirst = settings.ColFirst;
    s.colLast = settings.ColLast;
    s.rowFirst = settings.RowFirst;
    s.rowLast = settings.RowLast;
    s.markCount = settings.MarkCount;
    s.singleTakeAllowed = settings.SingleTakeAllowed;
    const game::Selection& sel = g.Selection;
    s.selColumn = sel.SelColumn;
    s.selRow = sel.SelRow;
    s.selMark = sel.SelMark;
    s.selCount = sel.SelCount;
    // Clears the slots beyond selCount. If a group of 5 is followed by one of 2, entries 3 to 5
    // would otherwise keep stale cells in a reused snapshot, and comparing whole snapshots could
    // report a change that did not happen.
    s.selCells.fill({});
    // Entries are numbered from 1, as on the board, so slot 0 stays cleared and a group of 3 fills
    // slots 1 to 3.
    for (int i = 1; i <= s.selCount; ++i)
        s.selCells[static_cast<std::size_t>(i)] = {sel.SelCells[i].Column, sel.SelCells[i].Row};
    s.groupScore = g.GroupScore;
    s.totalScore = g.TotalScore;
}

// Where the cells may be: inside the active rectangle, in columns resting on the bottom row and on the first column.
std::string InvariantChecker::CheckShape(const Snapshot& s)
{
    // The empty outer ring of the grid is what stops the flood fill and the falling cells.
    if (!(1 <= s.colFirst && s.colFirst <= s.colLast && s.colLast <= GridColumns - 2 && 1 <= s.rowFirst &&
          s.rowFirst <= s.rowLast && s.rowLast <= GridRows - 2))
        return Say("active rectangle inside the grid: columns ", s.colFirst, "..", s.colLast, ", rows ", s.rowFirst,
                   "..", s.rowLast, " touch the grid's outer ring or are reversed");

    // Every cell, in the order the snapshot holds them: column by column.
    std::size_t at = 0;
    for (int x = 0; x < GridColumns; ++x)
        for (int y = 0; y < GridRows; ++y) {
            // This relies on the loops running in the order of Index, x outside and y inside;
            // swapping them would pair values with the wrong cells.
            const int v = s.cells[at++];
            const bool inside = x >= s.colFirst && x <= s.colLast && y >= s.rowFirst && y <= s.rowLast;
            if (!inside && v != 0)
                return Say("empty outside the active rectangle: cell ", CellName(x, y), " holds ", v);
            if (std::abs(v) > s.markCount)
                return Say("marks dealt: cell ", CellName(x, y), " holds ", v, " but only marks 1..", s.markCount,
                           " are in play");
        }

    int firstEmptyColumn = -1;
    for (int x = s.colFirst; x <= s.colLast; ++x) {
        // Climbs from the bottom row past the filled cells. With rows 1 to 5 and marks in rows 4
        // and 5, top stops at 3, and rows 3 to 1 must then all be empty. In a full column it ends
        // at rowFirst - 1 and the next loop does not run.
        int top = s.rowLast;  // the first empty cell above the column's run
        while (top >= s.rowFirst && s.Cell(x, top) != 0)
            --top;
        for (int y = top; y >= s.rowFirst; --y)
            if (s.Cell(x, y) != 0)
                return Say("column resting on RowLast ", s.rowLast, ": column ", x, " holds ", s.Cell(x, y),
                           " at row ", y, " above its empty cell at row ", top);
        // If top never moved, the bottom cell is empty, and the loop above has just shown that the
        // rest of the column is empty too.
        const bool empty = top == s.rowLast;
        if (empty && firstEmptyColumn < 0)
            firstEmptyColumn = x;
        // Marks to the right of an empty column mean the columns were not packed left: with
        // columns 1 and 3 filled and 2 empty, column 3 is reported.
        if (!empty && firstEmptyColumn >= 0)
            return Say("columns resting on ColFirst ", s.colFirst, ": column ", x,
                       " holds marks right of the empty column ", firstEmptyColumn);
    }
    return {};
}

// Negative cells are exactly the selected group: entries 1..SelCount of SelCells, all of SelMark, one connected
// group that takes in every touching cell of its mark, with the anchor among them.
std::string InvariantChecker::CheckSelection(const Snapshot& s)
{
    int negatives = 0;
    // The comparison counts as 1 or 0, so this adds up the negative cells of the whole grid, outer
    // ring included.
    for (int v : s.cells)
        negatives += v < 0;
    if (s.selCount == 0)
        return negatives == 0 ? std::string()
                              : Say("selection: nothing is selected but ", negatives, " cells are negative");
    if (s.selMark < 1 || s.selMark > s.markCount)
        return Say("selection: SelMark is ", s.selMark, " for a group of ", s.selCount, " cells");

    std::array<bool, GridColumns * GridRows> inGroup{};
    bool anchorInGroup = false;
    for (int i = 1; i <= s.selCount; ++i) {
        const auto [x, y] = s.selCells[static_cast<std::size_t>(i)];
        // Must come before the lookups below: it keeps Index within the arrays, and it keeps the
        // neighbours visited later inside the grid.
        if (x < s.colFirst || x > s.colLast || y < s.rowFirst || y > s.rowLast)
            return Say("selection: entry ", i, " of SelCells, ", CellName(x, y), ", lies outside the active rectangle");
        // A repeated entry would let SelCount match the number of negative cells while one of
        // those cells is missing from the list.
        if (inGroup[Index(x, y)])
            return Say("selection: cell ", CellName(x, y), " is entry ", i, " of SelCells and an earlier one too");
        inGroup[Index(x, y)] = true;
        if (s.Cell(x, y) != -s.selMark)
            return Say("selection: entry ", i, " of SelCells, ", CellName(x, y), ", holds ", s.Cell(x, y),
                       " instead of ", -s.selMark);
        anchorInGroup = anchorInGroup || (x == s.selColumn && y == s.selRow);
    }
    // The entries are known by now to be distinct and negative, so equal totals prove that no
    // negative cell lies outside the list.
    if (negatives != s.selCount)
        return Say("selection: ", negatives, " cells are negative but SelCount is ", s.selCount);
    if (!anchorInGroup)
        return Say("selection: the anchor ", CellName(s.selColumn, s.selRow), " is not a cell of the group");

    // Connected: every entry can be reached from the first one through cells of the group.
    constexpr int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    std::array<bool, GridColumns * GridRows> reached{};
    // Each cell of the group is put on the stack once at most.
    std::array<std::pair<int, int>, game::MaxSelection> todo;
    std::size_t pending = 0;
    todo[pending++] = s.selCells[1];
    reached[Index(s.selCells[1].first, s.selCells[1].second)] = true;
    int reachedCount = 1;
    // Flood search from entry 1: takes a cell off the stack and adds its neighbours that belong to
    // the group and were not reached yet. Marking a cell as reached when it is pushed, not when it
    // is popped, keeps it from being stacked twice.
    while (pending > 0) {
        const auto [x, y] = todo[--pending];
        for (const auto& step : steps) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            const std::size_t n = Index(nx, ny);  // inside the grid: the group lies inside the active rectangle
            if (inGroup[n] && !reached[n]) {
                reached[n] = true;
                ++reachedCount;
                todo[pending++] = {nx, ny};
            }
            // Group cells hold -SelMark, so a positive SelMark beside one is a touching cell of
            // the same mark that the selection missed.
            if (s.Cell(nx, ny) == s.selMark)
                return Say("selection: cell ", CellName(nx, ny), " bears mark ", s.selMark, " and touches the group at ",
                           CellName(x, y), " but was left out");
        }
    }
    if (reachedCount != s.selCount)
        return Say("selection: the group is not connected: only ", reachedCount, " of its ", s.selCount,
                   " cells can be reached from entry 1");
    return {};
}

// Compares the board's scores with the checker's own tally. The After methods must bring
// lastPrice_ and takenSum_ up to date before this runs, or a correct board would be reported as
// broken.
std::string InvariantChecker::CheckScores(const Snapshot& s) const
{
    if (s.groupScore != lastPrice_)
        return Say("GroupScore is ", s.groupScore, " but the last group selected is priced ", lastPrice_);
    if (s.totalScore != takenSum_)
        return Say("TotalScore is ", s.totalScore, " but the groups taken since the deal are worth ", takenSum_);
    return {};
}

// A refused event leaves the whole state as it was.
std::string InvariantChecker::CheckUnchanged(const Snapshot& now, const char* event) const
{
    // The quick way out; the loops below serve just to name the first cell that differs.
    if (now == Last())
        return {};
    for (int x = 0; x < GridColumns; ++x)
        for (int y = 0; y < GridRows; ++y)
            if (now.Cell(x, y) != Last().Cell(x, y))
                return Say(event, " changes nothing: cell ", CellName(x, y), " went from ", Last().Cell(x, y), " to ",
                           now.Cell(x, y));
    return Say(event, " changes nothing: the settings, the selection or a score changed");
}

// A press that selected a group anchors it at the pressed cell and moves no cell.
std::string InvariantChecker::CheckPressed(const Snapshot& now, game::CellPoint c) const
{
    // The value before the press, which AfterPress has already found to be positive and inside the
    // grid.
    const int pressed = Last().Cell(c.Column, c.Row);
    if (now.selColumn != c.Column || now.selRow != c.Row || now.selMark != pressed)
        return Say("press rule: after a press on ", CellName(c.Column, c.Row), " holding ", pressed, " the anchor is ",
                   CellName(now.selColumn, now.selRow), " with SelMark ", now.selMark);
    if (now.perMark != Last().perMark)
        return "cells appear or vanish only by a take: a press changed the number of cells of a mark";
    // Signs may differ, because a press can deselect the old group and select a new one; the marks
    // underneath must stay where they were.
    for (int x = 0; x < GridColumns; ++x)
        for (int y = 0; y < GridRows; ++y)
            if (std::abs(now.Cell(x, y)) != std::abs(Last().Cell(x, y)))
                return Say("a press moves no cell: cell ", CellName(x, y), " went from ", Last().Cell(x, y), " to ",
                           now.Cell(x, y));
    if (now.colFirst != Last().colFirst || now.colLast != Last().colLast || now.rowFirst != Last().rowFirst ||
        now.rowLast != Last().rowLast || now.markCount != Last().markCount ||
        now.singleTakeAllowed != Last().singleTakeAllowed)
        return "only a deal changes the settings: a press changed them";
    return {};
}

// A take removes exactly the selected cells; the others keep their order, each column packed down onto RowLast and
// the columns packed left onto ColFirst.
std::string InvariantChecker::CheckTaken(const Snapshot& now) const
{
    if (now.selCount != 0)
        return Say("take: ", now.selCount, " cells are still selected after the take");
    for (int mark = 1; mark <= 6; ++mark) {
        // If 5 cells of mark 3 were selected and the board had 9, then 4 must be left, while the
        // other marks keep their counts.
        const int taken = mark == Last().selMark ? Last().selCount : 0;
        const std::size_t m = static_cast<std::size_t>(mark);
        if (now.perMark[m] != Last().perMark[m] - taken)
            return Say("cells appear or vanish only by a take: mark ", mark, " had ", Last().perMark[m], " cells, ",
                       taken, " were taken, and ", now.perMark[m], " are left");
    }

    // The expected board, built from the one before the take. It starts at zero, so places that no
    // kept cell fills must be empty afterwards.
    std::array<int, GridColumns * GridRows> settled{};
    int to = Last().colFirst;
    for (int x = Last().colFirst; x <= Last().colLast; ++x) {
        std::array<int, GridRows> kept;
        std::size_t keptCount = 0;
        // Positive cells are the ones that stay: zero is empty and negative cells were selected,
        // hence taken. Reading from top to bottom preserves their order.
        for (int y = Last().rowFirst; y <= Last().rowLast; ++y)
            if (Last().Cell(x, y) > 0)
                kept[keptCount++] = Last().Cell(x, y);
        // A column left with nothing does not advance the target column, so the next column that
        // still holds marks moves into its place.
        if (keptCount == 0)
            continue;
        // The kept cells end on the bottom row: with RowLast 10 and 3 cells kept they go to rows
        // 8, 9 and 10.
        int y = Last().rowLast - static_cast<int>(keptCount) + 1;
        for (std::size_t i = 0; i < keptCount; ++i)
            settled[Index(to, y++)] = kept[i];
        ++to;
    }
    for (int x = 0; x < GridColumns; ++x)
        for (int y = 0; y < GridRows; ++y)
            if (now.Cell(x, y) != settled[Index(x, y)])
                return Say("a take keeps the order of the cells left: cell ", CellName(x, y), " holds ",
                           now.Cell(x, y), " where ", settled[Index(x, y)], " belongs");
    return {};
}

// Reads the board into the snapshot that is not the last one, so Last() still gives the state
// before the event until Finish is called.
Snapshot& InvariantChecker::ReadNow(const game::GameBoard& g)
{
    Snapshot& now = snapshots_[1 - last_];
    now.Read(g);
    return now;
}

// Makes the new snapshot the last one, even when a check failed, so the next event is compared
// with the board as it really stands. The argument must be the snapshot from ReadNow, since its
// index comes from its address. Checks that use Last() have to be done before this call.
std::string InvariantChecker::Finish(const Snapshot& now, std::string message)
{
    last_ = static_cast<std::size_t>(&now - snapshots_.data());
    return message;
}

// The invariants that hold after every event, whatever it was: the first one broken, or the empty string.
std::string InvariantChecker::CheckState(const Snapshot& s) const
{
    // The shape goes first because CheckSelection looks at the neighbours of group cells without a
    // range check, which needs the active rectangle to stay off the outer ring.
    std::string message = CheckShape(s);
    if (message.empty())
        message = CheckSelection(s);
    if (message.empty())
        message = CheckScores(s);
    return message;
}

std::string InvariantChecker::AfterDeal(const game::GameBoard& g)
{
    const Snapshot& now = ReadNow(g);
    // Later deals do not touch lastPrice_, so GroupScore is expected to survive a new deal, while
    // the total starts again from zero.
    if (!dealt_)
        lastPrice_ = now.groupScore;  // whatever the board held before its first deal
    dealt_ = true;
    takenSum_ = 0;

    std::string message;
    if (now.selCount != 0)
        message = Say("a deal empties the selection: SelCount is ", now.selCount);
    // Both loop conditions test the message, so the scan ends at the first bad cell and an earlier
    // finding is not overwritten.
    for (int x = now.colFirst; message.empty() && x <= now.colLast; ++x)
        for (int y = now.rowFirst; message.empty() && y <= now.rowLast; ++y)
            if (now.Cell(x, y) <= 0)
                message = Say("a deal fills the active rectangle: cell ", CellName(x, y), " holds ", now.Cell(x, y));
    if (message.empty())
        message = CheckState(now);
    return Finish(now, std::move(message));
}

std::string InvariantChecker::AfterPress(const game::GameBoard& g, game::CellPoint c, bool selected)
{
    const Snapshot& now = ReadNow(g);
    if (!dealt_)
        return Finish(now, "a press before the first deal");
    // Has to come before the cell is looked up in the last snapshot, which needs a place inside
    // the grid.
    if (!game::IsInGrid(c))
        return Finish(now, Say("a press on ", CellName(c.Column, c.Row), ", outside the grid, reached the game"));

    const int pressed = Last().Cell(c.Column, c.Row);
    std::string message;
    // A press must select a group exactly when the cell held a positive value; an empty cell (0)
    // or one already selected (negative) must select nothing.
    if (selected != (pressed > 0))
        message = Say("press rule: a press on ", CellName(c.Column, c.Row), ", which held ", pressed,
                      selected ? ", selected a group" : ", selected nothing");
    else if (!selected)
        message = CheckUnchanged(now, "a press on an empty or selected cell");
    else
        message = CheckPressed(now, c);

    if (message.empty()) {
        // The price is worked out here from the size of the group and set before CheckState, which
        // compares it with GroupScore.
        if (now.selCount > 0)
            lastPrice_ = game::GroupPrice(now.selCount);
        message = CheckState(now);
    }
    return Finish(now, std::move(message));
}

// For a press that hit no cell: the state must equal the last one in full, so the separate state
// checks are not repeated.
std::string InvariantChecker::AfterIgnoredPress(const game::GameBoard& g)
{
    const Snapshot& now = ReadNow(g);
    if (!dealt_)
        return Finish(now, "a press before the first deal");
    return Finish(now, CheckUnchanged(now, "a press outside the grid"));
}

std::string InvariantChecker::AfterTake(const game::GameBoard& g, bool took)
{
    const Snapshot& now = ReadNow(g);
    if (!dealt_)
        return Finish(now, "a take before the first deal");

    // Judged by the selection before the take: 2 cells or more may be taken, 1 just when lone
    // cells are allowed, and 0 not at all.
    const bool allowed = Last().selCount >= 2 || (Last().selCount == 1 && Last().singleTakeAllowed);
    std::string message;
    if (took != allowed) {
        message = Say("take rule: with ", Last().selCount, " cells selected and lone cells ",
                      Last().singleTakeAllowed ? "allowed" : "not allowed", ", the take was ",
                      took ? "made" : "refused");
    } else if (!took) {
        message = CheckUnchanged(now, "a refused take");
    } else {
        // Uses the size from before the take, since a take leaves the selection empty. It must be
        // added before CheckState compares the sum with TotalScore.
        takenSum_ += game::GroupPrice(Last().selCount);
        message = CheckTaken(now);
    }
    if (message.empty())
        message = CheckState(now);
    return Finish(now, std::move(message));
}

}  // namespace plimsa_test
