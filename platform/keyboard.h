// The dialog keyboard of a form, as one toolkit-free rule: a key and the focused control in, an action out.
// Back ends only translate their key events into a TKeyPress and carry out the action.
#pragma once

#include <vector>

namespace plat {

// Modifier keys and mouse buttons held during an event.
enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = unsigned;

enum class TKey { Other, Character, Tab, Left, Right, Up, Down, Space, Enter, F6 };

struct TKeyPress {
    TKey Key = TKey::Other;
    char32_t Character = 0;  // for TKey::Character: the character typed, in either case
    TShiftState Shift = 0;
    bool operator==(const TKeyPress&) const = default;
};

// A control that can take the focus, as the rules see it.
struct TDialogControl {
    bool TabStop = false;
    bool IsButton = false;
    char Accelerator = 0;  // a button's accelerator: an ASCII letter in upper case or a digit; 0 for none
    int Items = 0;         // a radio group's number of items; 0 for every other control
    int ItemIndex = -1;    // a radio group's checked item, -1 for none
};

struct TKeyAction {
    // Click the target button; move the focus to the target control; check item Item of the target radio group
    // (and focus it).
    enum class Kind { None, Click, Focus, Check };
    Kind What = Kind::None;
    int Target = -1;  // index into the ring
    int Item = -1;    // for Check
    bool operator==(const TKeyAction&) const = default;
};

// The accelerator a typed character stands for: an ASCII letter in upper case, or a digit; 0 for anything else.
char AcceleratorOf(char32_t c);

// ring: the controls that take the focus, in tab order. focused: the index of the one with the focus, -1 for none.
//  - An accelerator letter, alone, with Alt or with Shift, in either case, clicks its button wherever the focus is
//    (no control of the form takes typed text). With Ctrl it is left alone.
//  - Tab and Shift+Tab move to the next or previous tab stop, round the ring.
//  - From a button, the arrow keys move to the next (right, down) or previous (left, up) control of the ring,
//    tab stop or not, with Shift or Ctrl held too; Alt+arrow is the system's.
//  - Space or Enter clicks the focused button (the form clicks for Space on its release: TForm::KeyUp).
//  - In a radio group, the arrow keys check the next (right, down) or previous (left, up) item, round the group,
//    with Shift or Ctrl held too; Alt+arrow is the system's.
// Everything else is no action, and the focused control does with it what it does natively (Space on a radio item
// checks it, which it already is).
TKeyAction DialogKey(const std::vector<TDialogControl>& ring, int focused, const TKeyPress& key);

// F6, alone or with Shift, moves the focus between the window's parts: from its controls to the cursor cell of its
// grid of cells (the board), and back to the control that had it. With Alt or Ctrl it is left alone.
bool IsPartKey(const TKeyPress& key);

// What a key does while the cursor cell of a grid has the focus. An arrow moves the cursor one cell that way (with
// Shift or Ctrl held too; Alt+arrow is the system's); Space or Enter, alone or with Shift, presses the cell. Every
// other key is the dialog's (accelerators, Tab).
struct TGridKeyAction {
    enum class Kind { None, Move, Press };
    Kind What = Kind::None;
    int Columns = 0;  // for Move: the step, -1, 0 or 1 each
    int Rows = 0;
    bool operator==(const TGridKeyAction&) const = default;
};
TGridKeyAction GridKey(const TKeyPress& key);

}  // namespace plat
