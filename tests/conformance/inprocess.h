// The set-up and the board's cells for a driver whose window runs in the test program itself (headless, Qt,
// Win32): the game is reached through the program-wide form, as the game's own code reaches it.
#pragma once

#include <map>
#include <stdexcept>

#include "tests/conformance/clickcount.h"
#include "tests/conformance/driver.h"
#include "tests/support/boardtext.h"
#include "ui/PlimsaU.h"

namespace conformance {

// The deal every case starts from.
constexpr std::uint64_t Seed = 20261215;

class InProcessDriver : public Driver {
public:
    void Start() override { CountClicks(*FormPlimsa, clicks_); }
    int Clicks(const std::string& button) override { return clicks_[Find<plat::TButton>(button)->Name()]; }

    void LoadRect(const std::vector<std::string>& rows) override
    {
        plimsa_test::LoadActiveRect(Game(), rows);
        Game().DrawBoard();
        FormPlimsa->Image->GridChanged();
        Drawn();
    }
    void SetCell(int column, int row, int value) override
    {
        Game().Board(column, row) = value;
        FormPlimsa->Image->GridChanged();
    }
    void SetTotal(int total) override { Game().TotalScore = total; }
    std::vector<std::string> ActiveRows() override { return plimsa_test::ActiveRows(Game()); }

protected:
    static game::GameBoard& Game() { return FormPlimsa->Game(); }
    // The place in the board's grid of the cell at this column and row of the whole grid.
    static plat::TCellPlace PlaceOf(int column, int row)
    {
        return {column - Game().GameSettings.ColFirst, row - Game().GameSettings.RowFirst};
    }
    // The window's control of that name; a name the window does not have is a mistake in the table.
    template <typename T = plat::TControl>
    static T* Find(const std::string& name)
    {
        plat::TControl* control = FormPlimsa->FindControl(name);
        if (!control)
            throw std::invalid_argument("no control " + name);
        return static_cast<T*>(control);
    }
    // The board has been drawn by the set-up, outside any event: a back end that shows drawing only once an event
    // is over shows it now.
    virtual void Drawn() {}

private:
    std::map<std::string, int> clicks_;
};

}  // namespace conformance
