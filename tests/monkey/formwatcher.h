// Watches the real window's handlers as they run: checks the game board's invariants and the score labels after each.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/gameboard.h"
#include "platform/colors.h"
#include "platform/qt/formhost.h"
#include "platform/qt/label.h"
#include "tests/support/invariants.h"
#include "ui/PlimsaU.h"

namespace monkey {

// One run of a handler of the form, as the watcher saw it.
struct HandlerCall {
    enum class Kind { MouseDown, DblClick, PickClick, BeginClick };
    Kind What;
    int X = 0;  // MouseDown only: the pixel of the image that the handler was given
    int Y = 0;
    bool operator==(const HandlerCall&) const = default;
};

std::string Describe(const std::vector<HandlerCall>& calls);

// What the watched handlers did over the whole run, to show that the stream reached what it is meant to exercise.
struct HandlerCounts {
    long presses = 0, pressesBeyondGrid = 0, selections = 0, takes = 0, loneTakes = 0, refusedTakes = 0;
    long doubleClickTakes = 0, selectionsAfterDoubleClickTake = 0;
    std::array<long, 3> dealsPerSize{};
    long dealsAllowingLoneTakes = 0;
};

// Hooks into the components' events that run the form's four game handlers, and checks after each handler. The game
// board state seen after the previous handler is the state before this one, since nothing else changes the game;
// from the two the watcher tells whether a press selected and whether a take was made, and feeds the shared invariant
// checker. It also keeps what the three labels' widgets must show: the last group selected since start and, once a
// take or a new game has happened, the total.
class FormWatcher {
public:
    FormWatcher(TFormPlimsa& form, const plat::qt::QtFormHost& host);

    // Forgets the handler calls of the previous monkey event.
    void StartEvent() { calls_.clear(); }
    const std::vector<HandlerCall>& Calls() const { return calls_; }

    // The first broken rule seen in a handler, empty while all hold.
    const std::string& Failure() const { return failure_; }

    // Checks, between events, that the game state is the one the last handler left and the labels still agree.
    std::string CheckQuiet() const;

    const HandlerCounts& Counts() const { return counts_; }

private:
    // What LabelCount and LabelTen show once a group has been selected.
    struct ShownGroup {
        int count;
        int price;
        plat::TColor colour;
    };

    void AfterMouseDown(int x, int y);
    void AfterTake(HandlerCall::Kind how);
    void AfterDeal();
    std::string CheckSettingsFromRadioGroups() const;
    std::string CheckLabels() const;
    void Finish(const std::string& handler, std::string message);

    TFormPlimsa& form_;
    game::GameBoard& game_;
    plat::qt::Label& countLabel_;
    plat::qt::Label& tenLabel_;
    plat::qt::Label& totalLabel_;
    plimsa_test::InvariantChecker checker_;
    plimsa_test::Snapshot last_;  // the game as the last handler left it
    std::optional<ShownGroup> group_;
    bool totalShown_ = false;
    bool tookByDoubleClick_ = false;  // the handler before was a double-click that took a group
    std::vector<HandlerCall> calls_;
    std::string failure_;
    HandlerCounts counts_;
};

}  // namespace monkey
