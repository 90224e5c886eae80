// Grid geometry: the size of the board and of a cell, and the one place where pixels and cells convert.
#pragma once

namespace game {

constexpr int GridColumns = 22;
constexpr int GridRows = 17;
constexpr int CellWidth = 20;
constexpr int CellHeight = 22;
constexpr int GridPixelWidth = GridColumns * CellWidth;   // 440
constexpr int GridPixelHeight = GridRows * CellHeight;    // 374

struct CellPoint {
    int Column;
    int Row;
};

constexpr int CellLeft(int column) { return CellWidth * column; }
constexpr int CellTop(int row) { return CellHeight * row; }

// Division rounding down, so that a pixel left of or above the grid gives a negative cell, not cell 0.
constexpr int FloorDiv(int a, int b) { return a >= 0 ? a / b : (a + 1) / b - 1; }

// The cell under a pixel of the board image; may lie outside the grid when the image is larger than the grid.
constexpr CellPoint CellAtPixel(int px, int py) { return {FloorDiv(px, CellWidth), FloorDiv(py, CellHeight)}; }

constexpr bool IsInGrid(CellPoint c)
{
    return c.Column >= 0 && c.Column < GridColumns && c.Row >= 0 && c.Row < GridRows;
}

}  // namespace game
