// What the benchmarks play: the first group of two or more cells, searched columns outer; a group of a given size.
#pragma once

#include <array>
#include <vector>

#include "game/gameboard.h"

namespace bench {

// The first cell, columns outer, with a neighbour of its own mark; false when none is left.
inline bool FindTakeable(const game::Board& b, int& cx, int& cy)
{
    for (int x = 1; x < game::GridColumns - 1; ++x)
        for (int y = 1; y < game::GridRows - 1; ++y) {
            const int v = b(x, y);
            if (v > 0 && (b(x - 1, y) == v || b(x + 1, y) == v || b(x, y - 1) == v || b(x, y + 1) == v)) {
                cx = x;
                cy = y;
                return true;
            }
        }
    return false;
}

// The cells of the group at (x, y), found as the press rule finds them; 0 for an empty cell.
inline int GroupSize(const game::Board& b, int x, int y)
{
    const int mark = b(x, y);
    std::array<bool, game::GridColumns * game::GridRows> seen{};
    std::vector<std::array<int, 2>> open{{x, y}};
    int size = 0;
    while (!open.empty()) {
        const auto [cx, cy] = open.back();
        open.pop_back();
        if (mark <= 0 || b(cx, cy) != mark || seen[cy * game::GridColumns + cx])
            continue;
        seen[cy * game::GridColumns + cx] = true;
        ++size;
        open.insert(open.end(), {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}});
    }
    return size;
}

// A cell of a group of least to most cells, searched columns outer from the middle column of the grid (where a take
// moves what a typical one does, not only the edge); false if there is none.
inline bool FindGroupOfSize(const game::Board& b, int least, int most, int& cx, int& cy)
{
    for (int step = 0; step < game::GridColumns; ++step) {
        const int x = game::GridColumns / 2 + (step % 2 ? -(step + 1) / 2 : step / 2);
        for (int y = 1; x >= 1 && x < game::GridColumns - 1 && y < game::GridRows - 1; ++y) {
            const int size = GroupSize(b, x, y);
            if (size >= least && size <= most) {
                cx = x;
                cy = y;
                return true;
            }
        }
    }
    return false;
}

}  // namespace bench
