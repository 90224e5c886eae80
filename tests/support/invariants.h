// The game board's invariants, checked after every event by the soak test and the fuzzer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "game/gameboard.h"

namespace plimsa_test {

// Everything a game board holds, copied out as plain integers.
struct Snapshot {
    static Snapshot Of(const game::GameBoard& g);
    // Overwrites this snapshot with the board's state: the same as Of, without a new snapshot.
    void Read(const game::GameBoard& g);

    std::array<int, game::GridColumns * game::GridRows> cells{};  // column by column, like the board
    std::array<int, 7> perMark{};                                 // cells of each mark 1..6, selected or not
    std::array<std::pair<int, int>, game::MaxSelection + 1> selCells{};  // entries 1..selCount, (column, row)
    int colFirst = 0, colLast = 0, rowFirst = 0, rowLast = 0, markCount = 0;
    bool singleTakeAllowed = false;
    int selColumn = 0, selRow = 0, selMark = 0, selCount = 0;
    std::int32_t groupScore = 0, totalScore = 0;

    int Cell(int x, int y) const { return cells[static_cast<std::size_t>(x * game::GridRows + y)]; }
    bool operator==(const Snapshot&) const = default;
};

// Watches one game through a stream of events, as the window delivers them to the game board. After each event it
// checks the shape of the board, the selection and the scores, and compares with the state it saw after the event
// before: cells leave the board only by a take, and a press or take that is refused changes nothing at all.
// Each check returns the empty string when every invariant holds, otherwise a message naming the first one broken.
// The first event shown must be a deal.
class InvariantChecker {
public:
    // After a new game as the window deals it: settings applied, board dealt and drawn, total reset to 0.
    std::string AfterDeal(const game::GameBoard& g);
    // After the press rule was applied to cell c of the grid; selected is what PressCell returned.
    std::string AfterPress(const game::GameBoard& g, game::CellPoint c, bool selected);
    // After a press that the window ignores (one outside the grid): nothing may have changed.
    std::string AfterIgnoredPress(const game::GameBoard& g);
    // After the take rule was applied; took is what TakeIfAllowed returned.
    std::string AfterTake(const game::GameBoard& g, bool took);

private:
    static std::string CheckShape(const Snapshot& s);
    static std::string CheckSelection(const Snapshot& s);
    std::string CheckScores(const Snapshot& s) const;
    std::string CheckState(const Snapshot& s) const;
    std::string CheckUnchanged(const Snapshot& now, const char* event) const;
    std::string CheckPressed(const Snapshot& now, game::CellPoint c) const;
    std::string CheckTaken(const Snapshot& now) const;
    // The spare snapshot, read from the board: the state after this event.
    Snapshot& ReadNow(const game::GameBoard& g);
    const Snapshot& Last() const { return snapshots_[last_]; }
    // The event's checks are done: its state becomes the one the next event is compared with.
    std::string Finish(const Snapshot& now, std::string message);

    bool dealt_ = false;
    // The state after the event before, and a spare for the state after this one; they swap roles after every
    // event instead of a copy, as each event reads the whole board.
    std::array<Snapshot, 2> snapshots_{};
    std::size_t last_ = 0;
    std::int64_t takenSum_ = 0;      // prices of the groups taken since the last deal
    std::int32_t lastPrice_ = 0;     // price of the last group selected, whatever happened to it since
};

}  // namespace plimsa_test
