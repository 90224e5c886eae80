// A game board driven the way the window drives it, with the invariants checked after every event.
#pragma once

#include <cstdint>
#include <string>

#include "game/gameboard.h"
#include "platform/random.h"
#include "tests/support/invariants.h"
#include "tests/support/nullcanvas.h"

namespace plimsa_test {

// Each event does what the window's handler does with the game board, then returns the invariant checker's verdict:
// empty when all hold, otherwise the event and the broken invariant. A run-time error raised by the game counts as
// a broken invariant too: with the invariants kept, none can be reached.
class CheckedGame {
public:
    struct Counts {
        long deals = 0, presses = 0, pressesOutside = 0, selections = 0, takes = 0, refusedTakes = 0;
    };

    // seed fixes the random source that deals the boards.
    explicit CheckedGame(std::uint64_t seed);

    // The start button: the three settings indices applied, a board dealt and drawn, the total reset.
    std::string NewGame(int sizeIndex, int markIndex, int ikkoIndex);
    // A mouse press at pixel (px, py) of the board image, any button. A press outside the grid is ignored.
    std::string Press(int px, int py);
    // The take button, P, or the first half of a double-click.
    std::string Take();
    // A double-click of the left button: the take, then the press that the second click delivers at the same point.
    std::string DoubleClick(int px, int py);

    const game::GameBoard& Game() const { return game_; }
    const Counts& EventCounts() const { return counts_; }

private:
    template <typename Step>
    std::string Run(const std::string& event, Step step);

    NullCanvas canvas_;
    plat::RandomSource random_;
    game::GameBoard game_;
    InvariantChecker checker_;
    Counts counts_;
    long events_ = 0;
};

}  // namespace plimsa_test
