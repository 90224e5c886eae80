// One control's window: made from its component, kept in step with it through the component's peer, and the
// messages it receives handed to the form as the form's events.
#pragma once

#include <optional>
#include <vector>

#include "platform/accessibility.h"
#include "platform/forms.h"
#include "platform/win32/winapi.h"

namespace plat::win32 {

class Win32Host;

class ControlWindow : public TControlPeer {
public:
    ControlWindow(Win32Host& host, TControl& control) : host_(host), control_(control) {}

    TControl& Control() const { return control_; }
    HWND Window() const { return window_; }
    const std::vector<HWND>& Items() const { return items_; }
    // The index of a radio group's item window; -1 for any other window.
    int ItemOf(HWND window) const;

    // Makes the window (a radio group's with its items) as a child of parent, in the control's font and bounds.
    void Create(HWND parent);
    // Takes the host's font for the control at the current resolution.
    void ApplyFont();

    // The procedure of our own classes' windows, and the one put under a radio group's group box. No exception may
    // leave them: Windows' frames are below.
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT CALLBACK GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    // TControlPeer
    void BoundsChanged() override;
    void CaptionChanged() override;
    void ColorChanged() override { InvalidateRect(window_, nullptr, TRUE); }
    void ItemIndexChanged() override;

private:
    // The face of the control shown by one of our own classes' windows, while the form lives.
    static std::optional<TAccessibleFace> FaceOf(HWND window);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT MouseDown(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(HWND from, WORD code);

    // painting.cpp: a paint of the window's invalid part, and the whole window into a device context.
    void Paint();
    void PaintTo(HDC dc);
    void PaintPanel(HDC dc);
    void PaintImage(HDC dc);
    void PaintLabel(HDC dc);

    // radiogroup.cpp
    void CreateItems();
    void ArrangeItems();

    Win32Host& host_;
    TControl& control_;
    HWND window_ = nullptr;
    std::vector<HWND> items_;  // a radio group's radio buttons
    HFONT font_ = nullptr;
    WNDPROC groupBoxProc_ = nullptr;  // the BUTTON class's own procedure, under ours for a group box
};

}  // namespace plat::win32
