// The real window, TFormPlimsa on the headless back end, driven by user events with the invariants checked after
// every handler it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/gameboard.h"
#include "platform/colors.h"
#include "platform/headless/headless.h"
#include "tests/support/invariants.h"
#include "ui/PlimsaU.h"

namespace plimsa_test {

// Each event is delivered as a user makes it; the form's own handlers do the rest. Hooks around the four game
// handlers check, after each has run, the game board's invariants and what the three labels show. An event returns
// the verdict: empty when all hold, otherwise the event, its number and the first invariant broken. A run-time
// error that reaches the application's error report counts as a broken invariant too: with the invariants kept,
// none can be reached.
class CheckedGame {
public:
    struct Counts {
        long deals = 0, presses = 0, pressesOutside = 0, selections = 0, takes = 0, refusedTakes = 0;
    };

    // seed fixes the random source that deals the boards. The window opens and deals its first game at once.
    explicit CheckedGame(std::uint64_t seed);
    CheckedGame(const CheckedGame&) = delete;
    CheckedGame& operator=(const CheckedGame&) = delete;

    // The verdict on the window's own deal at start-up.
    const std::string& StartUp() const { return startUp_; }

    // The three settings checked in their radio groups, then the start button clicked.
    std::string NewGame(int sizeIndex, int markIndex, int ikkoIndex);
    // A press of the left button at pixel (px, py) of the board image.
    std::string Press(int px, int py);
    // The take button clicked.
    std::string Take();
    // A left double-click at (px, py): its first press, the double-click (a take), and the second click's press.
    std::string DoubleClick(int px, int py);

    const game::GameBoard& Game() { return form_.Game(); }
    const Counts& EventCounts() const { return counts_; }

private:
    void HookHandlers();
    // name() gives the event's name.
    template <typename Name, typename Event>
    std::string Run(Name name, Event event);
    // Keeps the first broken invariant of the event.
    void Note(std::string message);
    std::string CheckLabels() const;
    std::function<void(plat::TObject*)> WatchTake(std::function<void(plat::TObject*)> take);

    plat::headless::HeadlessHost host_;
    TFormPlimsa form_;
    InvariantChecker checker_;
    Counts counts_;
    long events_ = 0;
    std::string startUp_;
    std::string broken_;  // of the event running now

    // What the labels must show: the last group selected, and the total once a take or a new game has shown it.
    // Until then they keep their design captions.
    std::string countCaption_, priceCaption_, totalCaption_;
    plat::TColor groupColour_;
};

}  // namespace plimsa_test
