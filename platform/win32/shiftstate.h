// Windows' modifier keys and mouse buttons as a form's shift state.
#pragma once

#include "platform/keyboard.h"
#include "platform/win32/winapi.h"

namespace plat::win32 {

// The modifiers held when the message being handled was sent: the thread's key state follows its messages.
inline TShiftState KeyShift()
{
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

// A mouse message's keys (its wParam); Alt is not among them.
inline TShiftState MouseShift(WPARAM keys)
{
    TShiftState shift = 0;
    if (keys & MK_SHIFT)
        shift |= ssShift;
    if (keys & MK_CONTROL)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    if (keys & MK_LBUTTON)
        shift |= ssLeft;
    if (keys & MK_RBUTTON)
        shift |= ssRight;
    if (keys & MK_MBUTTON)
        shift |= ssMiddle;
    return shift;
}

}  // namespace plat::win32
