// A fresh form on the Win32 back end's real windows, and the input that reaches them as Windows delivers it: mouse
// messages at a window's device pixels, keys typed on the keyboard (SendInput) and taken by the host's message
// loop. What the windows show is read back from them: their text and the pixels on the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/program.h"
#include "platform/win32/host.h"
#include "ui/PlimsaU.h"

namespace plimsa_win32_test {

class FormWindow {
public:
    // The form with its first deal from seed, shown in the foreground with the focus where it puts it.
    explicit FormWindow(std::uint64_t seed)
    {
        form_ = std::make_unique<TFormPlimsa>(program_.Host(), seed);
        Host().Show();
        SetForegroundWindow(Host().FormWindow());
        Pump();
    }

    // The form goes first; the host then destroys whatever windows are left without calling back into it.
    ~FormWindow() { form_.reset(); }

    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    plat::win32::Win32Host& Host() { return static_cast<plat::win32::Win32Host&>(program_.Host()); }
    TFormPlimsa& Form() { return *form_; }
    HWND Window(const plat::TControl* control) { return Host().WindowOf(*control); }

    // Handles messages until the queue has stayed empty for a moment: input sent to Wine arrives a little later.
    void Pump()
    {
        for (int quiet = 0; quiet < 4;) {
            quiet = GetQueueStatus(QS_ALLINPUT) == 0 ? quiet + 1 : 0;
            Host().ProcessPending();
            Sleep(5);
        }
    }

    // A mouse message at pixel (x, y) of window's client area, with these buttons and keys held, as Windows posts
    // it to the window under the pointer.
    void Mouse(HWND window, UINT message, WPARAM keys, int x, int y)
    {
        PostMessageW(window, message, keys, MAKELPARAM(x, y));
        Pump();
    }

    // A key as the keyboard types it, held modifiers first.
    void Type(const std::vector<WORD>& held, WORD key)
    {
        std::vector<INPUT> inputs;
        auto add = [&](WORD vk, bool up) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = vk;
            input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            inputs.push_back(input);
        };
        for (WORD h : held)
            add(h, false);
        add(key, false);
        add(key, true);
        for (auto h = held.rbegin(); h != held.rend(); ++h)
            add(*h, true);
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Pump();
    }

private:
    plat::TProgram program_{0, nullptr};
    std::unique_ptr<TFormPlimsa> form_;
};

inline std::wstring Text(HWND window)
{
    wchar_t buffer[256] = {};
    GetWindowTextW(window, buffer, 256);
    return buffer;
}

// A pixel as the screen shows it, after the window has painted.
inline plat::TColor ScreenPixel(HWND window, int x, int y)
{
    UpdateWindow(window);
    HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return pixel;
}

}  // namespace plimsa_win32_test
