// Taking a group: the take rule, then sort, drop the cells above each removed one, close emptied columns, redraw.
#include "game/gameboard.h"

namespace game {

using namespace plat;

namespace {

constexpr int MaxEmptiedColumns = 20;  // the widest active rectangle

// The columns whose last cell a take removed, in the order they emptied.
struct EmptiedColumns {
    RangedArray<Coord, 1, MaxEmptiedColumns> Columns;
    Ranged<0, MaxEmptiedColumns> Count;
};

// (row, column) order, row first.
bool Below(const CellPos& a, const CellPos& b)
{
    return a.Row < b.Row || (a.Row == b.Row && a.Column < b.Column);
}

// Straight insertion into descending (row, column) order, entry 0 as the sentinel that ends each scan. The group is
// at most 300 cells, taken once; a simple stable sort is all it needs.
void SortForRemoval(Selection& sel)
{
    if (sel.SelCount < 2)
        return;
    for (int i = 2; i <= sel.SelCount; ++i) {
        sel.SelCells[0] = sel.SelCells[i];
        int j = i - 1;
        while (Below(sel.SelCells[j], sel.SelCells[0])) {
            sel.SelCells[j + 1] = sel.SelCells[j];
            --j;
        }
        sel.SelCells[j + 1] = sel.SelCells[0];
    }
}

// Removes the cells from the highest down, emptying the selection. Removing a cell moves only the cells above it in
// its column, and every listed cell of a smaller row has been removed before it, so the positions still listed stay
// valid. Row 0 is always empty, so the copy never reads above the grid.
EmptiedColumns RemoveCells(Board& board, Selection& sel, int rowLast)
{
    EmptiedColumns emptied;
    while (sel.SelCount > 0) {
        const CellPos c = sel.SelCells[sel.SelCount];
        const int x = c.Column;
        Coord y = c.Row;
        do {
            board(x, y) = board(x, y - 1);
            y = y - 1;
        } while (board(x, y) != 0);
        // The run above stopped right away: the removed cell was the column's last.
        if (y == rowLast - 1) {
            ++emptied.Count;
            emptied.Columns[emptied.Count] = x;
        }
        --sel.SelCount;
    }
    return emptied;
}

// Closes the emptied columns, rightmost first so that the others keep their numbers. Each shift copies columns
// leftwards up to and including the first empty one; column 21 is always empty.
void CloseColumns(Board& board, EmptiedColumns& emptied, int rowLast)
{
    while (emptied.Count > 0) {
        Coord c = emptied.Columns[emptied.Count];
        do {
            for (int y = 0; y < GridRows; ++y)
                board(c, y) = board(c + 1, y);
            c = c + 1;
        } while (board(c, rowLast) != 0);
        --emptied.Count;
    }
}

}  // namespace

bool GameBoard::TakeIfAllowed()
{
    const int count = Selection.SelCount;
    if (count >= 2 || (count == 1 && GameSettings.SingleTakeAllowed)) {
        TakeGroup();
        return true;
    }
    return false;
}

void GameBoard::TakeGroup()
{
    SortForRemoval(Selection);
    EmptiedColumns emptied = RemoveCells(Board, Selection, GameSettings.RowLast);
    CloseColumns(Board, emptied, GameSettings.RowLast);
    // Nothing is drawn until the board has settled.
    DrawBoard();
    TotalScore = CheckedAdd(TotalScore, GroupScore);
}

}  // namespace game
