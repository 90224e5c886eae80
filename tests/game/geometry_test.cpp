// Pixel-to-cell conversion: every pixel of the grid maps to its cell, and pixels beyond it, on any side and at the
// extremes of the integer range, map to cells outside the grid.
#include <climits>

#include <gtest/gtest.h>

#include "game/geometry.h"

namespace {

using game::CellAtPixel;
using game::IsInGrid;

struct PixelCase {
    int X, Y;
    int Column, Row;
    bool InGrid;
};

class PixelToCell : public testing::TestWithParam<PixelCase> {};

TEST_P(PixelToCell, MapsToTheCellUnderIt)
{
    const PixelCase c = GetParam();
    const game::CellPoint cell = CellAtPixel(c.X, c.Y);
    EXPECT_EQ(cell.Column, c.Column);
    EXPECT_EQ(cell.Row, c.Row);
    EXPECT_EQ(IsInGrid(cell), c.InGrid);
}

INSTANTIATE_TEST_SUITE_P(Pixels, PixelToCell,
                         testing::Values(PixelCase{0, 0, 0, 0, true},        // top-left pixel
                                         PixelCase{19, 21, 0, 0, true},      // last pixel of the first cell
                                         PixelCase{20, 22, 1, 1, true},      // first pixel of the next
                                         PixelCase{439, 373, 21, 16, true},  // bottom-right pixel of the grid
                                         PixelCase{440, 0, 22, 0, false},    // just right of the grid
                                         PixelCase{0, 374, 0, 17, false},    // just below it
                                         PixelCase{-1, 5, -1, 0, false},     // just left of it
                                         PixelCase{5, -1, 0, -1, false},     // just above it
                                         PixelCase{INT_MAX, INT_MAX, INT_MAX / 20, INT_MAX / 22, false},
                                         PixelCase{INT_MIN, INT_MIN, INT_MIN / 20 - 1, INT_MIN / 22 - 1, false}));

}  // namespace
