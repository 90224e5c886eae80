// The game board: the state of one game (board, settings, selection, scores) and the rules that change it.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/geometry.h"
#include "platform/canvas.h"
#include "platform/checked.h"
#include "platform/random.h"

namespace game {

using plat::Ranged;
using plat::RangedArray;

constexpr int MaxSelection = 300;  // the largest active rectangle, 20 x 15

using CellValue = Ranged<-6, 6, std::int8_t>;  // 0 empty, 1..6 a mark, -1..-6 a mark of the selected group
using Coord = Ranged<0, 21, std::uint8_t>;     // a column, or a row field that the design declares 0..21
using MarkCountValue = Ranged<1, 6, std::uint8_t>;
using SelCountValue = Ranged<0, MaxSelection, std::uint16_t>;

// 22 x 17 cells stored column by column; every access checks the column against 0..21 and the row against 0..16.
class Board {
public:
    CellValue& operator()(int x, int y) { return cells_[Index(x, y)]; }
    const CellValue& operator()(int x, int y) const { return cells_[Index(x, y)]; }

private:
    static int Index(int x, int y)
    {
        return static_cast<int>(plat::CheckRange(x, 0, GridColumns - 1) * GridRows + plat::CheckRange(y, 0, GridRows - 1));
    }
    RangedArray<CellValue, 0, GridColumns * GridRows - 1> cells_;
};

struct GameSettings {
    Coord ColFirst;
    Coord ColLast;
    Coord RowFirst;
    Coord RowLast;
    MarkCountValue MarkCount;
    bool SingleTakeAllowed = false;
};

struct CellPos {
    Coord Column;
    Coord Row;
};

struct Selection {
    Coord SelColumn;
    Coord SelRow;
    CellValue SelMark;
    SelCountValue SelCount;
    // Entries 1..SelCount are the group in the order it was marked; entry 0 is scratch for the take's sort.
    RangedArray<CellPos, 0, MaxSelection> SelCells;
};

struct MarkEntry {
    std::string_view Glyph;  // UTF-8
    plat::TColor Color;
};

// Glyph and colour for each absolute cell value 0..6.
extern const RangedArray<MarkEntry, 0, 6> MarkTable;

// One game: its state, starting zeroed, and the operations on it. The program keeps one for its whole run;
// tests make their own. It draws through the canvas and deals from the random source it is given.
class GameBoard {
public:
    GameBoard(plat::TCanvas& canvas, plat::RandomSource& random) : canvas_(canvas), random_(random) {}

    game::Board Board;
    game::GameSettings GameSettings;
    game::Selection Selection;
    std::int32_t GroupScore = 0;
    std::int32_t TotalScore = 0;

    // Settings and dealing.
    void ApplySettings(int sizeIndex, int markIndex, int ikkoIndex);
    void NewBoard();

    // Drawing into the canvas.
    void DrawCell(int x, int y);
    void DrawBoard();

    // The press rule: selects the group at cell (x, y) unless the cell is empty or already selected.
    // Returns whether a group was selected (the caller then shows its count and price).
    bool PressCell(int x, int y);
    void SelectGroup();
    void ClearSelection();
    void FloodSelect(int x, int y);

    // The take rule: takes the selected group if it has two cells or more, or one while lone cells may be taken.
    // Returns whether it took.
    bool TakeIfAllowed();
    void TakeGroup();

private:
    plat::TCanvas& canvas_;
    plat::RandomSource& random_;
};

// The price of a group of count cells: -20 for a lone cell, otherwise (count - 1) squared.
std::int32_t GroupPrice(int count);

}  // namespace game
