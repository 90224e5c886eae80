// Settings and dealing: the three radio choices become the active rectangle, the mark count and the lone-cell rule.
#include "game/gameboard.h"

namespace game {

void GameBoard::ApplySettings(int sizeIndex, int markIndex, int ikkoIndex)
{
    // Three rectangles nested around the grid's centre; each keeps the grid's outer ring empty, which is what
    // stops the flood fill and the falling cells without bounds tests.
    GameSettings.ColFirst = 3 * sizeIndex + 1;
    GameSettings.RowFirst = 2 * sizeIndex + 1;
    GameSettings.ColLast = 20 - 3 * sizeIndex;
    GameSettings.RowLast = 15 - 2 * sizeIndex;
    GameSettings.MarkCount = 2 * markIndex + 2;
    GameSettings.SingleTakeAllowed = ikkoIndex == 0;
}

void GameBoard::NewBoard()
{
    for (int x = 0; x < GridColumns; ++x)
        for (int y = 0; y < GridRows; ++y)
            Board(x, y) = 0;

    // Columns outer, rows inner: the order in which the random numbers are drawn.
    for (int x = GameSettings.ColFirst; x <= GameSettings.ColLast; ++x)
        for (int y = GameSettings.RowFirst; y <= GameSettings.RowLast; ++y)
            Board(x, y) = random_.Random(GameSettings.MarkCount) + 1;

    Selection.SelColumn = 0;
    Selection.SelRow = 0;
    Selection.SelMark = 0;
    Selection.SelCount = 0;
}

}  // namespace game
