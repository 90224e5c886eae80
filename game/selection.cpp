// Selecting a group: the press rule, the flood fill that marks and draws the group, its price, and giving it up.
#include "game/gameboard.h"

namespace game {

using namespace plat;

std::int32_t GroupPrice(int count)
{
    // A lone cell costs points; larger groups earn more than in proportion, which rewards building big groups.
    if (count == 1)
        return -20;
    return CheckedMul(CheckedSub(count, 1), CheckedSub(count, 1));
}

bool GameBoard::PressCell(int x, int y)
{
    const int value = Board(x, y);
    if (value <= 0)  // empty, or already part of the selected group
        return false;
    ClearSelection();
    Selection.SelColumn = x;
    Selection.SelRow = y;
    Selection.SelMark = value;
    SelectGroup();
    return true;
}

void GameBoard::SelectGroup()
{
    Selection.SelCount = 0;
    canvas_.SetBrushColor(clWhite);
    FloodSelect(Selection.SelColumn, Selection.SelRow);
    GroupScore = GroupPrice(Selection.SelCount);
}

void GameBoard::FloodSelect(int x, int y)
{
    // A depth-first fill, recursive because the group has at most 300 cells; the order of the four steps fixes
    // the order of SelCells and of drawing. A cell is negated before the recursion, so none is entered twice, and
    // the grid's empty outer ring stops the spread before an index can leave the grid.
    const Coord cx = x;
    const Coord cy = y;
    if (Board(cx, cy) != Selection.SelMark)
        return;
    ++Selection.SelCount;
    Selection.SelCells[Selection.SelCount] = {cx, cy};
    Board(cx, cy) = -Selection.SelMark;
    DrawCell(cx, cy);
    FloodSelect(cx - 1, cy);
    FloodSelect(cx + 1, cy);
    FloodSelect(cx, cy - 1);
    FloodSelect(cx, cy + 1);
}

void GameBoard::ClearSelection()
{
    // Undone from the last-marked cell to the first, each redrawn on grey.
    canvas_.SetBrushColor(clGray);
    while (Selection.SelCount > 0) {
        const CellPos c = Selection.SelCells[Selection.SelCount];
        Board(c.Column, c.Row) = Selection.SelMark;
        DrawCell(c.Column, c.Row);
        --Selection.SelCount;
    }
}

}  // namespace game
