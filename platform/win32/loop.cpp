// Keys and the message loop: a key message goes to the form's keyboard rules before it is translated and
// dispatched, so that the form decides whether it was used, whichever control has the focus.
#include "platform/win32/host.h"
#include "platform/win32/shiftstate.h"

namespace plat::win32 {

namespace {

TKey DialogKeyOf(WPARAM key)
{
    switch (key) {
    case VK_TAB:
        return TKey::Tab;
    case VK_LEFT:
        return TKey::Left;
    case VK_RIGHT:
        return TKey::Right;
    case VK_UP:
        return TKey::Up;
    case VK_DOWN:
        return TKey::Down;
    case VK_SPACE:
        return TKey::Space;
    case VK_RETURN:
        return TKey::Enter;
    case VK_F6:
        return TKey::F6;
    default:
        return TKey::Other;
    }
}

// The key a release names: a dialog key, or a letter or digit, whose press came as the character it typed.
TKeyPress ReleasedKey(WPARAM key)
{
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return {TKey::Character, static_cast<char32_t>(key)};
    return {DialogKeyOf(key)};
}

}  // namespace

void Win32Host::ShowKeyboardCues(WPARAM key)
{
    // As the dialog manager does: a key that moves the focus shows where it is, Alt the underlines as well. The
    // window passes a change on to its controls (WM_UPDATEUISTATE), and none where the cues show already.
    WORD cues = 0;
    if (key == VK_MENU)
        cues = UISF_HIDEFOCUS | UISF_HIDEACCEL;
    else if (const TKey moved = DialogKeyOf(key); moved == TKey::Tab || moved == TKey::Left || moved == TKey::Right ||
                                                   moved == TKey::Up || moved == TKey::Down || moved == TKey::F6)
        cues = UISF_HIDEFOCUS;
    if (cues != 0)
        SendMessageW(formWindow_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, cues), 0);
}

bool Win32Host::PreTranslate(const MSG& msg)
{
    if (!form_ || !formWindow_ || (msg.hwnd != formWindow_ && !IsChild(formWindow_, msg.hwnd)))
        return false;
    // A minimised window shows no control: what is typed while it is active (Windows sends it to the window as
    // system keys, as nothing has the focus) is not meant for the form.
    if (IsIconic(formWindow_))
        return false;
    TKeyPress key;
    bool released = false;
    switch (msg.message) {
    case WM_KEYUP:
    case WM_SYSKEYUP:
        released = true;
        key = ReleasedKey(msg.wParam);
        if (key.Key == TKey::Other)
            return false;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        ShowKeyboardCues(msg.wParam);
        // Letters come as characters, after TranslateMessage; only the keys that move and press are taken here. A
        // key held down repeats its WM_KEYDOWN, which the form takes as further presses.
        key.Key = DialogKeyOf(msg.wParam);
        if (key.Key == TKey::Other)
            return false;
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (msg.wParam < 0x20)
            return false;
        key.Key = TKey::Character;
        key.Character = static_cast<char32_t>(msg.wParam);
        break;
    default:
        return false;
    }
    key.Shift = KeyShift();
    if (msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP || msg.message == WM_SYSCHAR)
        key.Shift |= ssAlt;

    // The form's rules start from the control that has the focus now, whoever moved it there.
    form_->FocusChanged(shown_.ControlOf(GetFocus()));
    return released ? form_->KeyUp(key) : form_->KeyDown(key);
}

int Win32Host::RunLoop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace plat::win32
