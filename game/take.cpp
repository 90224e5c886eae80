// Taking a group: the take rule, then sort, drop the cells above each removed one, close emptied columns, redraw.
#include "game/gameboard.h"

namespace game {

using namespace plat;

namespace {

// (row, column) order, row first.
bool Below(const CellPos& a, const CellPos& b)
{
    return a.Row < b.Row || (a.Row == b.Row && a.Column < b.Column);
}

}  // namespace

bool GameBoard::PickGroup()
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
    game::Selection& sel = Selection;

    // 1. Straight insertion into descending (row, column) order, entry 0 as the sentinel that ends each scan.
    //    The group is at most 300 cells, taken once; a simple stable sort is all it needs.
    if (sel.SelCount >= 2) {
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

    // 2. Remove the cells from the highest down. Removing a cell moves only the cells above it in its column, and
    //    every listed cell of a smaller row has been removed before it, so the positions still listed stay valid.
    //    Row 0 is always empty, so the copy never reads above the grid.
    RangedArray<Coord, 1, MaxEmptiedColumns> emptied;
    Ranged<0, MaxEmptiedColumns> emptiedCount;
    while (sel.SelCount > 0) {
        const CellPos c = sel.SelCells[sel.SelCount];
        const int x = c.Column;
        Coord y = c.Row;
        do {
            Board(x, y) = Board(x, y - 1);
            y = y - 1;
        } while (Board(x, y) != 0);
        // The run above stopped right away: the removed cell was the column's last.
        if (y == GameSettings.RowLast - 1) {
            ++emptiedCount;
            emptied[emptiedCount] = x;
        }
        --sel.SelCount;
    }

    // 3. Close the emptied columns, rightmost first so that the others keep their numbers. Each shift copies
    //    columns leftwards up to and including the first empty one; column 21 is always empty.
    while (emptiedCount > 0) {
        Coord c = emptied[emptiedCount];
        do {
            for (int y = 0; y < GridRows; ++y)
                Board(c, y) = Board(c + 1, y);
            c = c + 1;
        } while (Board(c, GameSettings.RowLast) != 0);
        --emptiedCount;
    }

    // 4, 5. Nothing is drawn until the board has settled.
    DrawBoard();
    TotalScore = CheckedAdd(TotalScore, GroupScore);
}

}  // namespace game
