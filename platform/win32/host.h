// The Win32 back end's host: the form's top-level window with one window per component inside it (controlwindow.h),
// built with the Unicode API and drawn by GDI; the layout at the monitor's resolution (scaling.cpp); the message
// loop that hands keys to the form's keyboard rules before the controls see them (loop.cpp).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/nativecontrols.h"
#include "platform/pixels.h"
#include "platform/win32/controlwindow.h"
#include "platform/win32/gdicanvas.h"
#include "platform/win32/winapi.h"

namespace plat::win32 {

class Win32Host : public TFormHost, public TFormPeer, private ControlHost {
public:
    Win32Host();
    ~Win32Host() override;

    // Makes the form's top-level window (hidden) and a child window for each control, on the primary monitor.
    void Realize(TForm& form) override;

    // Shows the form with its frame centred on the primary monitor's work area (or as showCommand says, when that
    // is SW_SHOWMAXIMIZED or SW_SHOWMINIMIZED) and gives the focus to its first tab stop.
    void Show(int showCommand = SW_SHOWNORMAL);
    // Runs the message loop until the form's window is gone; returns the exit code the loop ended with.
    int RunLoop();
    // One message through the form's keyboard rules: true when they used it, and it goes no further.
    bool PreTranslate(const MSG& msg);

    // TFormPeer
    void ClientSizeChanged() override;
    void FocusControl(TControl& control) override;
    void Closed() override;
    void Announce(const std::string& text) override;

private:
    // ControlHost
    TForm* Form() const override { return form_; }
    HFONT FontFor(const TFontSpec& wanted) override;
    HBRUSH FaceBrush() const override { return formBrush_; }
    void FillFace(HDC dc, HWND window) const override;
    double Ratio() const override { return dpi_ / 96.0; }
    // A length rounded to the nearest, either way.
    int ToDevice(int logical) const override { return DevicePixel(logical, Ratio()); }
    int ToLogical(int device) const override { return MulDiv(device, 96, static_cast<int>(dpi_)); }
    int PixelAt(int device) const override { return LogicalPixel(device, Ratio()); }
    PressReach DoubleClickReach() const override;
    GdiCanvas& ImageCanvas() const override { return *canvas_; }
    // A button's or radio item's notification: the focus, a click or a check, handed to the form.
    void ControlNotified(HWND from, WORD code) override;

    // The form window's procedure. No exception may leave it: Windows' frames are below.
    static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The colour scheme or the high-contrast setting has changed: the form's brush made again, the controls told,
    // every window painted again.
    void SchemeChanged();
    // The window's icons, big and small, at the window's resolution.
    void LoadIcons();
    // Shows the focus rectangles (and with Alt the underlines) once the keyboard moves the focus, where they start
    // hidden.
    void ShowKeyboardCues(WPARAM key);
    void ChangeDpi(UINT dpi, const RECT& suggested);
    void DropFonts();

    TForm* form_ = nullptr;
    HWND formWindow_ = nullptr;
    UINT dpi_ = 96;
    HBRUSH formBrush_ = nullptr;  // the form's colour as the scheme shows it
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    std::vector<std::unique_ptr<ControlWindow>> controls_;
    TNativeControls<HWND> shown_;  // which window shows which control and radio item
    std::map<std::pair<std::string, int>, HFONT> fonts_;
    std::unique_ptr<GdiCanvas> canvas_;
};

}  // namespace plat::win32
