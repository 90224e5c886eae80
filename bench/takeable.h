// What the whole-game benchmarks play: the first group of two or more cells, searched columns outer.
#pragma once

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

}  // namespace bench
