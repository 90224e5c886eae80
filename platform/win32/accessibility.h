// What assistive technology reads of the windows of our own classes (the panel, the board, the labels), through
// Active Accessibility and the UI Automation that Windows builds on it. The system's BUTTON windows (buttons,
// group boxes, radio buttons) are described by Windows itself: their role, their text as the name, and a button's
// "&" letter as its Alt shortcut.
#pragma once

#include <optional>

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

// The face of the control whose window this is, as it is now; none where the window shows no control any more.
using FaceOfWindow = std::optional<TAccessibleFace> (*)(HWND window);

// The answer to WM_GETOBJECT for a control's window: for its client area, the system's object for the window with
// the control's face, as faceOf reads it at each question; otherwise, or where that object cannot be made, what
// DefWindowProc answers.
LRESULT AccessibleObject(HWND window, FaceOfWindow faceOf, WPARAM wParam, LPARAM lParam) noexcept;

// A label whose changes are announced tells of the game as it changes: a polite live region, where the system has
// one.
void MarkLiveRegion(HWND window, const TControl& control) noexcept;

// Says that control's caption has changed: for a label, its name and value and the live region's content.
void CaptionAnnounced(HWND window, const TControl& control) noexcept;

}  // namespace plat::win32
