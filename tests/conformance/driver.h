// What a back end implements to run the conformance table: the window as a player drives it and sees it. Each back
// end makes the events with its own real input (native events, window messages, browser input) and reads what its
// widgets show; the game's state is reached only to set a case up and to read the board's cells.
#pragma once

#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/forms.h"

namespace conformance {

// A key as the table names it: "b", "1", "Tab", "Left", "Right", "Up", "Down", "Space", "Enter", "F6"; a letter in
// lower case, typed in upper case with Shift.
struct KeyStroke {
    std::string Name;
    plat::TShiftState Shift = 0;
};

struct ErrorBox {
    std::string Caption;
    std::string Message;
};

class Driver {
public:
    virtual ~Driver() = default;

    // The back end's name in the table's skip lines: headless, qt, win32, web.
    virtual std::string BackEnd() const = 0;

    // The case begins on the fresh, shown window: what the driver counts, it counts from here.
    virtual void Start() = 0;

    // Set-up. rows: the whole active rectangle, top to bottom.
    virtual void LoadRect(const std::vector<std::string>& rows) = 0;
    virtual void SetCell(int column, int row, int value) = 0;
    virtual void SetTotal(int total) = 0;

    // What the player does. Pixels are the board image's logical pixels.
    virtual void Press(int x, int y, plat::TMouseButton button) = 0;
    virtual void DoubleClick(int x, int y, plat::TMouseButton button) = 0;
    // Three presses in quick succession at one point.
    virtual void TripleClick(int x, int y, plat::TMouseButton button) = 0;
    virtual void Key(const KeyStroke& key) = 0;
    // A key pressed and held, and its release (with no modifiers held). A second Hold before the Release is the
    // keyboard's repeat of the held key.
    virtual void Hold(const KeyStroke& key) = 0;
    virtual void Release(const KeyStroke& key) = 0;
    virtual void Click(const std::string& button) = 0;
    virtual void Choose(const std::string& group, int item) = 0;
    virtual void Resize(int width, int height) = 0;
    // A screen reader's press on the board's cell at this column and row of the grid, through the platform's
    // accessibility interface (the cell's action, or a click on its element).
    virtual void Activate(int column, int row) = 0;

    // What the player sees.
    virtual std::string Caption(const std::string& control) = 0;
    virtual plat::TColor Color(const std::string& label) = 0;
    // The control with the focus; "none" when no control of the window has it. The board's cursor cell is the
    // image's ("Image").
    virtual std::string Focus() = 0;
    // The board's cell with the focus as assistive technology reads it: its name and its place ("星・赤 11行1列"),
    // "none" when no cell has the focus.
    virtual std::string FocusedCell() = 0;
    virtual int Checked(const std::string& group) = 0;
    // The active rectangle, top to bottom, as the table writes it.
    virtual std::vector<std::string> ActiveRows() = 0;
    virtual std::vector<ErrorBox> Errors() = 0;
    // How many times the button's click handler has run since the case began. A click whose handler raised leaves
    // nothing else to see, so only this tells whether one press of a key clicked once or twice.
    virtual int Clicks(const std::string& button) = 0;
    // The caption every error box has: the program's title.
    virtual std::string Title() = 0;
    virtual bool Closed() = 0;
};

}  // namespace conformance
