// A game board driven the way the window drives it, with the invariants checked after every event.
#include "tests/support/checkedgame.h"

#include "game/geometry.h"
#include "platform/checked.h"

namespace plimsa_test {

namespace {

std::string PixelName(int px, int py) { return "(" + std::to_string(px) + "," + std::to_string(py) + ")"; }

}  // namespace

CheckedGame::CheckedGame(std::uint64_t seed) : random_(seed), game_(canvas_, random_) {}

// Runs one event; step returns the checker's verdict. The message names the event and its number in the stream.
template <typename Step>
std::string CheckedGame::Run(const std::string& event, Step step)
{
    ++events_;
    std::string message;
    try {
        message = step();
    } catch (const plat::ERunError& e) {
        message = std::string("no run-time error: the game raised \"") + e.what() + "\"";
    }
    if (message.empty())
        return message;
    return "event " + std::to_string(events_) + " (" + event + "): " + message;
}

std::string CheckedGame::NewGame(int sizeIndex, int markIndex, int ikkoIndex)
{
    const std::string event = "new game with settings " + std::to_string(sizeIndex) + "," + std::to_string(markIndex) +
                              "," + std::to_string(ikkoIndex);
    return Run(event, [&] {
        ++counts_.deals;
        game_.ApplySettings(sizeIndex, markIndex, ikkoIndex);
        game_.NewBoard();
        game_.DrawBoard();
        game_.TotalScore = 0;
        return checker_.AfterDeal(game_);
    });
}

std::string CheckedGame::Press(int px, int py)
{
    return Run("press at pixel " + PixelName(px, py), [&] {
        ++counts_.presses;
        const game::CellPoint cell = game::CellAtPixel(px, py);
        if (!game::IsInGrid(cell)) {
            ++counts_.pressesOutside;
            return checker_.AfterIgnoredPress(game_);
        }
        const bool selected = game_.PressCell(cell.Column, cell.Row);
        counts_.selections += selected;
        return checker_.AfterPress(game_, cell, selected);
    });
}

std::string CheckedGame::Take()
{
    return Run("take", [&] {
        const bool took = game_.PickGroup();
        ++(took ? counts_.takes : counts_.refusedTakes);
        return checker_.AfterTake(game_, took);
    });
}

std::string CheckedGame::DoubleClick(int px, int py)
{
    std::string message = Take();
    return message.empty() ? Press(px, py) : message;
}

}  // namespace plimsa_test
