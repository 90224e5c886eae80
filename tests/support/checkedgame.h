// The real window, TFormPlimsa on the headless back end, driven by user events with the invariants checked after
// every handler it runs and, for the window itself, after every event.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/gameboard.h"
#include "platform/colors.h"
#include "platform/headless/headless.h"
#include "tests/support/invariants.h"
#include "ui/PlimsaU.h"

namespace plimsa_test {

// Each event is delivered as a back end delivers it; the form's own handlers do the rest. Hooks around the five
// handlers check, after each has run, the game board's invariants and what the three labels show. After every event
// the window's own invariants are checked too:
//  - the focus: the form's active control is where the back end's focus is (moved there by the form or reported by
//    the back end), a control that takes the focus; while the window is active and its focus is on a control,
//    exactly one thing has it: that control, or, for the board, the one cell under the keyboard's cursor;
//  - each radio group's checked item (and its focus item) is the one the player's clicks and arrows chose;
//  - the board's cells as assistive technology reads them (names, places, selected and focused states, the grid's
//    shape) are the game board's cells, the cursor is inside the grid, and the focus ring shows exactly while the
//    board has the focus;
//  - a key release acts only after its press was used, and then only as Space's click on the button it readied;
//  - the board takes the focus only by F6 (or a focus the back end reports, or the window's activation);
//  - the window closes only by its close button or its close box.
// An event returns the verdict: empty when all hold, otherwise the event, its number and the first invariant broken.
// A run-time error that reaches the application's error report counts as a broken invariant too: with the
// invariants kept, none can be reached.
class CheckedGame {
public:
    struct Counts {
        long deals = 0, presses = 0, pressesOutside = 0, selections = 0, takes = 0, refusedTakes = 0;
    };

    // seed fixes the random source that deals the boards. The window opens, deals its first game and is shown.
    explicit CheckedGame(std::uint64_t seed);
    CheckedGame(const CheckedGame&) = delete;
    CheckedGame& operator=(const CheckedGame&) = delete;

    // The verdict on the window's own deal at start-up.
    const std::string& StartUp() const { return startUp_; }

    // The three settings checked in their radio groups, then the start button clicked.
    std::string NewGame(int sizeIndex, int markIndex, int ikkoIndex);
    // A press of the left button at pixel (px, py) of the board image.
    std::string Press(int px, int py);
    // A press of any button with modifiers held; clicks: its place in a quick series at that point.
    std::string Press(int px, int py, plat::TMouseButton button, plat::TShiftState shift, int clicks);
    // The take button clicked.
    std::string Take();
    // A left double-click at (px, py): its first press, the double-click (a take), and the second click's press.
    std::string DoubleClick(int px, int py);
    // A mouse click on a button (which focuses it first); on the close button it closes the window.
    std::string Click(plat::TButton& button);
    // A mouse click on an item of a radio group, or on a place no item has.
    std::string ChooseItem(plat::TRadioGroup& group, int index);
    // A key pressed (again before its release: the keyboard's repeat) and released.
    std::string KeyDown(const plat::TKeyPress& key);
    std::string KeyUp(const plat::TKeyPress& key);
    // The back end reports the focus on a control, or off every control (null).
    std::string FocusChanged(plat::TControl* control);
    // The window loses its activation to another, and gets it back.
    std::string Deactivate();
    std::string Activate();
    // The user resizes the window to this client area.
    std::string Resize(int width, int height);
    // The window moves to a screen of another pixel ratio: the board's picture is drawn again from its log, and the
    // focus ring is worked out at that ratio.
    std::string ChangeRatio(double ratio);
    // A screen reader presses a cell of the board by its place in the grid.
    std::string PressCell(plat::TCellPlace place);
    // The window's close box (or the system's close command).
    std::string CloseBox();

    bool Closed() const { return form_.IsClosed(); }
    bool WindowActive() const { return windowActive_; }
    TFormPlimsa& Form() { return form_; }
    const game::GameBoard& Game() { return form_.Game(); }
    const Counts& EventCounts() const { return counts_; }

private:
    // The handlers one event ran, through any path: mouse, keys, a screen reader.
    struct Ran {
        int presses = 0, doubleClicks = 0, begins = 0, picks = 0, closes = 0;
        int Clicks() const { return begins + picks + closes; }
    };
    // What an event may do to the focus beyond what the form's keys and the back end's reports do.
    enum class BoardFocus { Refused, Allowed };

    // The form's peer as a back end's would be: it follows the focus the form gives, and hands the rest on to the
    // headless host.
    class Peer : public plat::TFormPeer {
    public:
        explicit Peer(CheckedGame& game) : game_(game) {}
        void ClientSizeChanged() override { game_.host_.ClientSizeChanged(); }
        void FocusControl(plat::TControl& control) override;
        void Closed() override { game_.host_.Closed(); }
        void Announce(const std::string& text) override { game_.host_.Announce(text); }

    private:
        CheckedGame& game_;
    };

    void HookHandlers();
    // name() gives the event's name.
    template <typename Name, typename Event>
    std::string Run(Name name, Event event, BoardFocus boardFocus = BoardFocus::Refused);
    // Keeps the first broken invariant of the event.
    void Note(std::string message);
    std::string CheckLabels() const;
    std::function<void(plat::TObject*)> WatchTake(std::function<void(plat::TObject*)> take, int Ran::*count);
    // The window's invariants, after every event.
    std::string CheckWindow();
    std::string CheckFocus() const;
    std::string CheckRadioGroups() const;
    std::string CheckCells();
    // What the key's press and release both name: a letter in either case is one key, whatever the modifiers.
    static plat::TKeyPress KeyOf(const plat::TKeyPress& key);
    std::string CheckKeyDown(const plat::TKeyPress& key, bool used, bool repeat, plat::TControl* focusedBefore,
                             plat::TCellPlace cursorBefore);

    plat::headless::HeadlessHost host_;
    TFormPlimsa form_;
    Peer peer_{*this};
    InvariantChecker checker_;
    Counts counts_;
    long events_ = 0;
    std::string startUp_;
    std::string broken_;  // of the event running now
    Ran ran_;             // by the event running now

    // What the labels must show: the last group selected, and the total once a take or a new game has shown it.
    // Until then they keep their design captions.
    std::string countCaption_, priceCaption_, totalCaption_;
    plat::TColor groupColour_;

    // The back end's side of the focus: the control its focus is on (null: none of the form's), whether the window
    // is the active one, and the ratio of device to logical pixels of its screen.
    plat::TControl* native_ = nullptr;
    bool windowActive_ = true;
    double ratio_ = 1.0;
    // The radio groups' items as the player checked them: size, marks, lone cells.
    std::array<plat::TRadioGroup*, 3> groups_;
    std::array<int, 3> chosen_;
    // The controls that take the focus, in tab order: the design's, fixed.
    std::vector<plat::TControl*> tabRing_;
    // The keys whose last press the form used and that are not released yet, and the button a Space held down
    // readied, while it keeps the focus.
    std::vector<plat::TKeyPress> usedKeys_;
    plat::TButton* spaceReady_ = nullptr;
    // What assistive technology is to read of each cell: by mark, then with the selection's mark.
    std::array<std::string, 2 * 7> cellNames_;
    // The grid as the last event left it: its shape, each cell's value (row by row), the cursor.
    plat::TGridShape lastShape_{};
    std::vector<int> lastValues_;
    plat::TCellPlace lastCursor_{};
};

}  // namespace plimsa_test
