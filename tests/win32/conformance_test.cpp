// The conformance table on the Win32 back end, under Wine: each case on a fresh form in real windows, driven by
// window messages at the controls' device pixels and by keys typed through the host's message loop, and read back
// from the windows (their text, the screen's pixels, the focus, the radio buttons' checks); at 100 % and at 200 %.
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "platform/application.h"
#include "tests/conformance/inprocess.h"
#include "tests/conformance/runner.h"
#include "tests/win32/formwindow.h"

#include <oleacc.h>  // after <windows.h> (formwindow.h), as the platform layer's headers want it

namespace conformance {
namespace {

using plimsa_win32_test::FormWindow;

WORD VirtualKeyOf(const std::string& name)
{
    static const std::pair<const char*, WORD> named[] = {
        {"Tab", VK_TAB}, {"Left", VK_LEFT},   {"Right", VK_RIGHT}, {"Up", VK_UP},
        {"Down", VK_DOWN}, {"Space", VK_SPACE}, {"Enter", VK_RETURN}, {"F6", VK_F6},
    };
    for (const auto& [key, vk] : named)
        if (name == key)
            return vk;
    // Letters and digits: the key's code is its upper-case character.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<WORD>(name[0] - 'a' + 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<WORD>(name[0]);
    throw std::invalid_argument("no key called " + name);
}

std::vector<WORD> HeldKeys(plat::TShiftState shift)
{
    std::vector<WORD> held;
    if (shift & plat::ssShift)
        held.push_back(VK_SHIFT);
    if (shift & plat::ssCtrl)
        held.push_back(VK_CONTROL);
    if (shift & plat::ssAlt)
        held.push_back(VK_MENU);
    return held;
}

// The messages of a button's press, its release and the second press of a double-click, and the key it holds down.
struct MouseMessages {
    UINT Down, Up, Double;
    WPARAM Held;
};

MouseMessages MessagesOf(plat::TMouseButton button)
{
    switch (button) {
    case plat::TMouseButton::mbRight:
        return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
    case plat::TMouseButton::mbMiddle:
        return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
    default:
        return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
    }
}

class Win32Driver : public InProcessDriver {
public:
    // The window at the monitor's resolution dpi: moved there as onto a monitor of that resolution, when it opened
    // at another.
    explicit Win32Driver(UINT dpi)
    {
        plat::TApplication::SetErrorReport(
            [this](const std::string& caption, const std::string& message) { errors_.push_back({caption, message}); });
        if (dpi != window_.Dpi()) {
            RECT frame{};
            GetWindowRect(window_.Handle(), &frame);
            window_.ChangeDpi(dpi, frame);
        }
    }
    ~Win32Driver() override { plat::TApplication::SetErrorReport(nullptr); }

    std::string BackEnd() const override { return "win32"; }

    // A screen reader's press: the cell's default action through the board window's object, which posts the press;
    // the game runs once the messages are handled.
    void Activate(int column, int row) override
    {
        const plat::TGridShape& shape = window_.Form().Image->GridShape();
        const plat::TCellPlace place = PlaceOf(column, row);
        if (!shape.Contains(place))
            return;
        Accessible board = BoardObject();
        const HRESULT done = board->accDoDefaultAction(ChildId(place.Row * shape.Columns + place.Column + 1));
        if (FAILED(done))
            throw std::runtime_error("the cell's default action failed");
        window_.Pump();
    }
    // The focused cell as a screen reader asks for it: the board's focused child, its name and its description.
    std::string FocusedCell() override
    {
        Accessible board = BoardObject();
        VARIANT focus;
        VariantInit(&focus);
        if (board->get_accFocus(&focus) != S_OK || focus.vt != VT_I4 || focus.lVal == CHILDID_SELF)
            return "none";
        return Text(*board, &IAccessible::get_accName, focus.lVal) + " " +
               Text(*board, &IAccessible::get_accDescription, focus.lVal);
    }

    void Press(int x, int y, plat::TMouseButton button) override
    {
        const MouseMessages m = MessagesOf(button);
        OnImage(m.Down, m.Held, x, y);
        OnImage(m.Up, 0, x, y);
    }
    void DoubleClick(int x, int y, plat::TMouseButton button) override
    {
        // Windows turns the second press in quick succession into the double-click message.
        const MouseMessages m = MessagesOf(button);
        OnImage(m.Down, m.Held, x, y);
        OnImage(m.Up, 0, x, y);
        OnImage(m.Double, m.Held, x, y);
        OnImage(m.Up, 0, x, y);
    }
    void TripleClick(int x, int y, plat::TMouseButton button) override
    {
        // Windows makes the second press the double-click message and the third a press again. Posted together,
        // the three come within the double-click time however slowly the test runs.
        const MouseMessages m = MessagesOf(button);
        for (UINT down : {m.Down, m.Double, m.Down}) {
            PostToImage(down, m.Held, x, y);
            PostToImage(m.Up, 0, x, y);
        }
        window_.Pump();
    }
    void Key(const KeyStroke& key) override { window_.Type(HeldKeys(key.Shift), VirtualKeyOf(key.Name)); }
    void Hold(const KeyStroke& key) override { window_.KeyGoes(VirtualKeyOf(key.Name), false); }
    void Release(const KeyStroke& key) override { window_.KeyGoes(VirtualKeyOf(key.Name), true); }
    void Click(const std::string& button) override { ClickOn(window_.Window(Find(button))); }
    void Choose(const std::string& group, int item) override
    {
        HWND itemWindow = window_.Item(*Find(group), item);
        if (!itemWindow)
            throw std::invalid_argument(group + " has no item " + std::to_string(item));
        ClickOn(itemWindow);
    }
    void Resize(int width, int height) override
    {
        // The frame around the client area as the window has it now.
        HWND form = window_.Handle();
        RECT frame{};
        RECT client{};
        GetWindowRect(form, &frame);
        GetClientRect(form, &client);
        SetWindowPos(form, nullptr, 0, 0, Device(width) + (frame.right - frame.left) - client.right,
                     Device(height) + (frame.bottom - frame.top) - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
        window_.Pump();
    }

    std::string Caption(const std::string& control) override
    {
        return plat::win32::Utf8(plimsa_win32_test::Text(window_.Window(Find(control))));
    }
    plat::TColor Color(const std::string& label) override
    {
        // A corner of the fill, away from the caption against the right edge.
        return plimsa_win32_test::ScreenPixel(window_.Window(Find(label)), 2, 2);
    }
    std::string Focus() override
    {
        HWND focus = GetFocus();
        for (const auto& control : window_.Form().AllControls()) {
            if (focus && window_.Window(control.get()) == focus)
                return control->Name();
            for (int i = 0; HWND item = window_.Item(*control, i); ++i)
                if (item == focus)
                    return control->Name();
        }
        return "none";
    }
    int Checked(const std::string& group) override
    {
        const plat::TControl* control = Find(group);
        for (int i = 0; HWND item = window_.Item(*control, i); ++i)
            if (SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED)
                return i;
        return -1;
    }
    std::vector<ErrorBox> Errors() override { return errors_; }
    std::string Title() override { return plat::TApplication::Title(); }
    bool Closed() override { return !IsWindow(window_.Handle()); }

private:
    // An object a client holds, released when done with.
    struct ReleaseObject {
        void operator()(IAccessible* object) const { object->Release(); }
    };
    using Accessible = std::unique_ptr<IAccessible, ReleaseObject>;

    static VARIANT ChildId(LONG id)
    {
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = id;
        return child;
    }

    // The object of the board window's client area, as a screen reader gets it.
    Accessible BoardObject()
    {
        IAccessible* object = nullptr;
        if (FAILED(AccessibleObjectFromWindow(window_.Window(window_.Form().Image), static_cast<DWORD>(OBJID_CLIENT),
                                              __uuidof(IAccessible), reinterpret_cast<void**>(&object))) ||
            !object)
            throw std::runtime_error("the board window has no accessible object");
        return Accessible(object);
    }

    // One text of a cell, in UTF-8.
    static std::string Text(IAccessible& board, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                            LONG id)
    {
        BSTR text = nullptr;
        const HRESULT result = (board.*get)(ChildId(id), &text);
        std::string read = SUCCEEDED(result) && text ? plat::win32::Utf8({text, SysStringLen(text)}) : "";
        SysFreeString(text);
        return read;
    }

    int Device(int logical) { return window_.Device(logical); }

    void OnImage(UINT message, WPARAM held, int x, int y)
    {
        window_.Mouse(window_.Window(window_.Form().Image), message, held, Device(x), Device(y));
    }
    void PostToImage(UINT message, WPARAM held, int x, int y)
    {
        PostMessageW(window_.Window(window_.Form().Image), message, held, MAKELPARAM(Device(x), Device(y)));
    }

    // A left click in the middle of a button's or a radio item's window: the window takes the focus on the press
    // and reports the click to its parent on the release.
    void ClickOn(HWND window)
    {
        RECT area{};
        GetClientRect(window, &area);
        window_.Mouse(window, WM_LBUTTONDOWN, MK_LBUTTON, area.right / 2, area.bottom / 2);
        window_.Mouse(window, WM_LBUTTONUP, 0, area.right / 2, area.bottom / 2);
    }

    FormWindow window_{Seed};
    std::vector<ErrorBox> errors_;
};

}  // namespace
}  // namespace conformance

// PLIMSA_WIN32_DPI: the monitor's resolution the cases run at (96 = 100 %, the default; 192 = 200 %).
int main(int argc, char** argv)
{
    const char* dpiSetting = std::getenv("PLIMSA_WIN32_DPI");
    const UINT dpi = dpiSetting ? static_cast<UINT>(std::stoi(dpiSetting)) : 96;
    return conformance::RunTable(argc, argv, "win32",
                                 [dpi] { return std::make_unique<conformance::Win32Driver>(dpi); });
}
