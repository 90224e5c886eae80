// What assistive technology reads of the windows of our own classes (the panel, the board, the labels), through
// Active Accessibility and the UI Automation that Windows builds on it, and what it is told as the game goes on.
// The system's BUTTON windows (buttons, group boxes, radio buttons) are described by Windows itself: their role,
// their text as the name, and a button's "&" letter as its Alt shortcut. The board is a table whose cells are its
// object's children, child id 1 for the top-left cell, row by row.
#pragma once

#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/win32/winapi.h"

namespace plat::win32 {

// COM on the thread that owns the windows, for as long as it lives: the objects handed to a screen reader in
// another process are called through it.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialized_ = false;
};

// The control a window shows as its accessible object finds it, anew at each question, and the device pixels per
// logical pixel the window is laid out at. No control once the window shows none any more (the form has gone).
struct ShownControl {
    const TControl* Control = nullptr;
    double Ratio = 1.0;
};
using ControlOfWindow = ShownControl (*)(HWND window);

// Posted to the board's window when assistive technology presses a cell (wParam its column, lParam its row): the
// press runs once the caller has had its answer, so that no game runs inside a screen reader's call.
inline constexpr UINT PressCellMessage = WM_APP + 2;

// The answer to WM_GETOBJECT for a control's window: for its client area, the system's object for the window with
// the control's face, and for the board its cells, as controlOf reads them at each question; otherwise, or where
// that object cannot be made, what DefWindowProc answers.
LRESULT AccessibleObject(HWND window, ControlOfWindow controlOf, WPARAM wParam, LPARAM lParam) noexcept;

// The board's events: the cursor's cell has the focus (sent only while it has); these cells' names and states
// changed; the table was rebuilt with cells of another number.
void CursorCellFocused(HWND window, const TImage& board) noexcept;
void CellsChanged(HWND window, const TImage& board, const std::vector<TCellPlace>& cells) noexcept;
void TableRebuilt(HWND window) noexcept;

// Whether the system says an application's announcements itself (UI Automation's notifications, Windows 10 1709
// and later). Where it does, the form's one announcement per event is said through it and the labels are no live
// regions, so that nothing is said twice; where it does not, each label that changes says its own caption.
bool SystemAnnounces() noexcept;
// Has the screen reader say text once, as the form's announcement of what an event changed, where the system says
// announcements (SystemAnnounces); window is the form's.
void Announce(HWND window, const std::string& text) noexcept;

// A label whose changes are announced tells of the game as it changes: a polite live region, where the system has
// one and does not say the form's announcements itself.
void MarkLiveRegion(HWND window, const TControl& control) noexcept;

// Says that control's caption has changed: for a label, its name and value, and the live region's content where
// it is one.
void CaptionAnnounced(HWND window, const TControl& control) noexcept;

}  // namespace plat::win32
