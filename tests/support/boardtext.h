// Hand-made boards for tests: the active rectangle written as rows of text, and any board read back the same way.
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/gameboard.h"

namespace plimsa_test {

// '.' is an empty cell, '1'..'6' a mark, 'a'..'f' a cell of the selected group bearing mark 1..6.
inline char CellChar(int value)
{
    if (value == 0)
        return '.';
    return value > 0 ? static_cast<char>('0' + value) : static_cast<char>('a' - 1 - value);
}

inline int CellValueOf(char c)
{
    if (c == '.')
        return 0;
    if (c >= '1' && c <= '6')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return -(c - 'a' + 1);
    throw std::invalid_argument(std::string("not a cell: ") + c);
}

// Empties the whole grid and writes rows (top to bottom) into the active rectangle of g's settings. The rows must
// cover the rectangle exactly. The selection is left alone: write no selected cells unless the test sets it too.
inline void LoadActiveRect(game::GameBoard& g, const std::vector<std::string>& rows)
{
    const game::GameSettings& s = g.GameSettings;
    const int width = s.ColLast - s.ColFirst + 1;
    const int height = s.RowLast - s.RowFirst + 1;
    if (static_cast<int>(rows.size()) != height)
        throw std::invalid_argument("rows do not match the active rectangle's height");
    for (int x = 0; x < game::GridColumns; ++x)
        for (int y = 0; y < game::GridRows; ++y)
            g.Board(x, y) = 0;
    for (int r = 0; r < height; ++r) {
        if (static_cast<int>(rows[r].size()) != width)
            throw std::invalid_argument("row " + std::to_string(r) + " does not match the active rectangle's width");
        for (int c = 0; c < width; ++c)
            g.Board(s.ColFirst + c, s.RowFirst + r) = CellValueOf(rows[r][c]);
    }
}

// Loads rows resting on the bottom-left corner of the active rectangle, padded with empty cells above and to the
// right, and draws the board as a deal would: a position that the game could reach.
inline void LoadSettledBoard(game::GameBoard& g, std::vector<std::string> rows)
{
    const game::GameSettings& s = g.GameSettings;
    const std::size_t width = static_cast<std::size_t>(s.ColLast - s.ColFirst + 1);
    const std::size_t height = static_cast<std::size_t>(s.RowLast - s.RowFirst + 1);
    for (std::string& row : rows)
        row.resize(width, '.');
    rows.insert(rows.begin(), height - rows.size(), std::string(width, '.'));
    LoadActiveRect(g, rows);
    g.DrawBoard();
}

// The cells of columns x0..x1 and rows y0..y1 as rows of text.
inline std::vector<std::string> BoardRows(const game::GameBoard& g, int x0, int x1, int y0, int y1)
{
    std::vector<std::string> rows;
    for (int y = y0; y <= y1; ++y) {
        std::string row;
        for (int x = x0; x <= x1; ++x)
            row += CellChar(g.Board(x, y));
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> ActiveRows(const game::GameBoard& g)
{
    const game::GameSettings& s = g.GameSettings;
    return BoardRows(g, s.ColFirst, s.ColLast, s.RowFirst, s.RowLast);
}

inline std::vector<std::string> GridText(const game::GameBoard& g)
{
    return BoardRows(g, 0, game::GridColumns - 1, 0, game::GridRows - 1);
}

}  // namespace plimsa_test
