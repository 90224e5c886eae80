// A fresh form on the Win32 back end's real windows, and the input that reaches them as Windows delivers it: mouse
// messages at a window's device pixels, keys typed on the keyboard (SendInput) and taken through the host's keyboard
// rules as its message loop takes them. The windows are found as Windows keeps them (the thread's windows of the
// form's class, each window's children in the order they were made); what they show is read back from them: their
// text and the pixels on the screen.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gameboard.h"
#include "platform/pixels.h"
#include "platform/program.h"
#include "platform/win32/dpiapi.h"
#include "platform/win32/gdicanvas.h"
#include "platform/win32/host.h"
#include "platform/win32/windowclasses.h"
#include "ui/PlimsaU.h"

namespace plimsa_win32_test {

class FormWindow {
public:
    // The form with its first deal from seed, shown in the foreground with the focus where it puts it.
    explicit FormWindow(std::uint64_t seed)
    {
        const std::vector<HWND> before = FormWindows();
        form_ = std::make_unique<TFormPlimsa>(program_.Host(), seed);
        for (HWND window : FormWindows())
            if (std::find(before.begin(), before.end(), window) == before.end())
                window_ = window;
        dpi_ = plat::win32::WindowDpi(window_);
        Host().Show();
        SetForegroundWindow(window_);
        Pump();
    }

    // The form goes first; the host then destroys whatever windows are left without calling back into it.
    ~FormWindow() { form_.reset(); }

    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    plat::win32::Win32Host& Host() { return static_cast<plat::win32::Win32Host&>(program_.Host()); }
    TFormPlimsa& Form() { return *form_; }
    // The form's top-level window.
    HWND Handle() const { return window_; }
    // The resolution the layout is at: the monitor's when the window was made, or the one it was last moved to.
    UINT Dpi() const { return dpi_; }
    // Logical pixels to device pixels at that resolution.
    int Device(int logical) const { return plat::DevicePixel(logical, dpi_ / 96.0); }
    // The image's canvas, which the host gave it.
    plat::win32::GdiCanvas& Canvas() { return dynamic_cast<plat::win32::GdiCanvas&>(form_->Image->GetCanvas()); }

    // A control's window (a radio group's group box): each control's window is made inside its parent's, in the
    // form's design order, and Windows keeps a window's children in the order they were made.
    HWND Window(const plat::TControl* control)
    {
        int place = 0;
        for (const auto& other : form_->AllControls()) {
            if (other.get() == control)
                break;
            place += other->Parent() == control->Parent() ? 1 : 0;
        }
        return ChildAt(control->Parent() ? Window(control->Parent()) : window_, place);
    }
    // A radio group's item: the group box's children are its items, in the group's order; null past the last, and
    // for any other control.
    HWND Item(const plat::TControl& group, int index)
    {
        if (group.Kind() != plat::TControlKind::RadioGroup || index < 0)
            return nullptr;
        return ChildAt(Window(&group), index);
    }

    // Handles every message waiting in the queue as the program's loop does, the keys through the form's keyboard
    // rules first; false once the loop would end.
    bool ProcessPending()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return false;
            if (!Host().PreTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        return true;
    }

    // Handles messages until the queue has stayed empty for a moment: input sent to Wine arrives a little later.
    void Pump()
    {
        for (int quiet = 0; quiet < 4;) {
            quiet = GetQueueStatus(QS_ALLINPUT) == 0 ? quiet + 1 : 0;
            ProcessPending();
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

    // The monitor's resolution becomes dpi, as when the window is moved onto a monitor of that resolution: Windows
    // sends WM_DPICHANGED with the window's rectangle scaled by the new resolution over the old, from its top-left
    // corner.
    void ChangeDpi(UINT dpi)
    {
        RECT frame{};
        GetWindowRect(window_, &frame);
        const int old = static_cast<int>(dpi_);
        const int now = static_cast<int>(dpi);
        ChangeDpi(dpi, {frame.left, frame.top, frame.left + MulDiv(frame.right - frame.left, now, old),
                        frame.top + MulDiv(frame.bottom - frame.top, now, old)});
    }
    // The same with the rectangle Windows suggests for the window given.
    void ChangeDpi(UINT dpi, RECT suggested)
    {
        dpi_ = dpi;
        SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        Pump();
    }

    // A key as the keyboard types it, held modifiers first.
    void Type(const std::vector<WORD>& held, WORD key)
    {
        std::vector<INPUT> inputs;
        for (WORD h : held)
            inputs.push_back(KeyInput(h, false));
        inputs.push_back(KeyInput(key, false));
        inputs.push_back(KeyInput(key, true));
        for (auto h = held.rbegin(); h != held.rend(); ++h)
            inputs.push_back(KeyInput(*h, true));
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Pump();
    }

    // A key going down or up on the keyboard; going down again before it goes up, it repeats as a held key does.
    void KeyGoes(WORD key, bool up)
    {
        INPUT input = KeyInput(key, up);
        SendInput(1, &input, sizeof(INPUT));
        Pump();
    }

private:
    // This thread's windows of the form's class.
    static std::vector<HWND> FormWindows()
    {
        std::vector<HWND> found;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM list) -> BOOL {
                wchar_t name[64] = {};
                GetClassNameW(window, name, 64);
                if (std::wstring(name) == plat::win32::FormClass)
                    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // The child window of parent at this place in the order they were made; null where there is none.
    static HWND ChildAt(HWND parent, int place)
    {
        HWND child = parent ? GetWindow(parent, GW_CHILD) : nullptr;
        for (; child && place > 0; --place)
            child = GetWindow(child, GW_HWNDNEXT);
        return child;
    }

    static INPUT KeyInput(WORD key, bool up)
    {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        return input;
    }

    plat::TProgram program_{0, nullptr};
    std::unique_ptr<TFormPlimsa> form_;
    HWND window_ = nullptr;
    UINT dpi_ = 96;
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

// A cell of the active rectangle whose group has at least two cells (inGroup), or one with no neighbour of its mark.
inline std::optional<game::CellPoint> FindCell(const game::GameBoard& game, bool inGroup)
{
    const game::GameSettings& s = game.GameSettings;
    for (int x = s.ColFirst; x <= s.ColLast; ++x)
        for (int y = s.RowFirst; y <= s.RowLast; ++y) {
            const int mark = game.Board(x, y);
            const bool paired = mark != 0 && (game.Board(x - 1, y) == mark || game.Board(x + 1, y) == mark ||
                                              game.Board(x, y - 1) == mark || game.Board(x, y + 1) == mark);
            if (mark != 0 && paired == inGroup)
                return game::CellPoint{x, y};
        }
    return std::nullopt;
}

// Pixels read back as colours, top row first.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<plat::TColor> Pixels;

    plat::TColor At(int x, int y) const
    {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
    }
};

// What a device context holds from its top-left corner, width by height, copied into a DIB of our own.
inline Picture ReadPixels(HDC source, int width, int height)
{
    Picture picture{std::max(width, 0), std::max(height, 0), {}};
    if (picture.Width == 0 || picture.Height == 0)
        return picture;
    HDC dc = CreateCompatibleDC(source);
    const plat::win32::Dib dib = plat::win32::MakeDib(dc, {picture.Width, picture.Height});
    HBITMAP bitmap = dib.Bitmap;
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, picture.Width, picture.Height, source, 0, 0, SRCCOPY);
    GdiFlush();
    const std::uint32_t* rgb = dib.Bits;
    picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
    // The DIB holds 0x00RRGGBB; a colour is 0x00BBGGRR.
    for (std::size_t i = 0; i < picture.Pixels.size(); ++i)
        picture.Pixels[i] = ((rgb[i] >> 16) & 0xFF) | (rgb[i] & 0xFF00) | ((rgb[i] & 0xFF) << 16);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return picture;
}

// A pixel of a GDI canvas's bitmap at device coordinates.
inline plat::TColor CanvasPixel(plat::win32::GdiCanvas& canvas, int x, int y)
{
    GdiFlush();
    return GetPixel(canvas.DC(), x, y);
}

// The whole bitmap of a GDI canvas.
inline Picture ReadBitmap(plat::win32::GdiCanvas& canvas)
{
    const SIZE size = canvas.DeviceSize();
    return ReadPixels(canvas.DC(), size.cx, size.cy);
}

// What the window shows, once it has painted: its client area as far as it lies on the screen (the part beyond the
// screen's edge shows nothing to read).
inline Picture ReadShown(HWND window)
{
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int width = std::min<int>(client.right, GetSystemMetrics(SM_CXSCREEN) - origin.x);
    const int height = std::min<int>(client.bottom, GetSystemMetrics(SM_CYSCREEN) - origin.y);
    HDC dc = GetDC(window);
    Picture picture = ReadPixels(dc, width, height);
    ReleaseDC(window, dc);
    return picture;
}

}  // namespace plimsa_win32_test
