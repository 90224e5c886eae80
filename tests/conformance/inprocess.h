// The set-up and the board's cells for a driver whose window runs in the test program itself (headless, Qt,
// Win32): the game is reached through the program-wide form, as the game's own code reaches it.
#pragma once

#include "tests/conformance/driver.h"
#include "tests/support/boardtext.h"
#include "ui/PlimsaU.h"

namespace conformance {

// The deal every case starts from.
constexpr std::uint64_t Seed = 20261215;

class InProcessDriver : public Driver {
public:
    void LoadRect(const std::vector<std::string>& rows) override
    {
        plimsa_test::LoadActiveRect(Game(), rows);
        Game().DrawBoard();
        Drawn();
    }
    void SetCell(int column, int row, int value) override { Game().Board(column, row) = value; }
    void SetTotal(int total) override { Game().TotalScore = total; }
    std::vector<std::string> ActiveRows() override { return plimsa_test::ActiveRows(Game()); }

protected:
    static game::GameBoard& Game() { return FormPlimsa->Game(); }
    // The board has been drawn by the set-up, outside any event: a back end that shows drawing only once an event
    // is over shows it now.
    virtual void Drawn() {}
};

}  // namespace conformance
