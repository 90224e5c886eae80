// Drawing the board: one cell, or the whole board, into the canvas of the board image.
#include <algorithm>
#include <cstdlib>

#include "game/gameboard.h"

namespace game {

using namespace plat;

namespace {

RangedArray<MarkEntry, 0, 6> MakeMarkTable()
{
    RangedArray<MarkEntry, 0, 6> t;
    t[0] = {"  ", clWhite};
    t[1] = {"★", clRed};
    t[2] = {"●", clLime};
    t[3] = {"◆", clYellow};
    t[4] = {"■", clBlue};
    t[5] = {"▲", clFuchsia};
    t[6] = {"▼", clAqua};
    return t;
}

}  // namespace

const RangedArray<MarkEntry, 0, 6> MarkTable = MakeMarkTable();

void GameBoard::DrawCell(int x, int y)
{
    // A selected cell holds the negative of its mark and is drawn with that mark.
    const MarkEntry& mark = MarkTable[std::abs(Board(x, y))];
    canvas_.SetFontColor(mark.Color);
    // Text boxes are not clipped to the cell: a full-width glyph may overhang the next column, and the cell drawn
    // after it covers the overlap.
    canvas_.TextOut(CellLeft(x), CellTop(y), mark.Glyph);
}

void GameBoard::DrawBoard()
{
    // Black the whole bitmap, not only the part the control shows now: after the window has been shrunk, a part
    // left out would keep cells of an earlier board and show them once the window grows again.
    const TSize control = canvas_.ControlSize();
    const TSize bitmap = canvas_.BitmapSize();
    canvas_.SetBrushColor(clBlack);
    canvas_.Rectangle(0, 0, std::max(control.Width, bitmap.Width), std::max(control.Height, bitmap.Height));

    canvas_.SetBrushColor(clGray);
    for (int x = GameSettings.ColFirst; x <= GameSettings.ColLast; ++x)
        for (int y = GameSettings.RowFirst; y <= GameSettings.RowLast; ++y)
            DrawCell(x, y);
}

}  // namespace game
