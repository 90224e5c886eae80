// One control's window: made from its component, kept in step with it through the component's peer, and the
// messages it receives handed to the form as the form's events.
#pragma once

#include <optional>
#include <vector>

#include "platform/forms.h"
#include "platform/pixels.h"
#include "platform/presscount.h"
#include "platform/win32/accessibility.h"
#include "platform/win32/gdicanvas.h"
#include "platform/win32/winapi.h"

namespace plat::win32 {

// What a control's window needs of the host that made it: the form, the fonts and the form's colour as the scheme
// shows them, the scale of the monitor's resolution, the image's canvas, and the notifications of the system's
// controls, which reach the window they are children of and are the host's to hand to the form.
class ControlHost {
public:
    // The form, null once it is gone: a window must not call back into it then.
    virtual TForm* Form() const = 0;
    // The font made for the design's font at the current resolution; the host owns it.
    virtual HFONT FontFor(const TFontSpec& wanted) = 0;
    // The brush of the form's colour, and window's client area in dc filled with it.
    virtual HBRUSH FaceBrush() const = 0;
    virtual void FillFace(HDC dc, HWND window) const = 0;
    // Device pixels per logical pixel (96 dpi, the design's) at the current resolution.
    virtual double Ratio() const = 0;
    // Logical pixels to device pixels at the current resolution, and back: a length.
    virtual int ToDevice(int logical) const = 0;
    virtual int ToLogical(int device) const = 0;
    // The logical pixel whose device pixels hold this one, the exact inverse of ToDevice.
    virtual int PixelAt(int device) const = 0;
    // How near a second press must follow the first to be a double-click, as the user has it set.
    virtual PressReach DoubleClickReach() const = 0;
    virtual GdiCanvas& ImageCanvas() const = 0;
    // A BUTTON window (a button, a radio item) sent its parent a notification.
    virtual void ControlNotified(HWND from, WORD code) = 0;

protected:
    ~ControlHost() = default;
};

class ControlWindow : public TControlPeer {
public:
    ControlWindow(ControlHost& host, TControl& control) : host_(host), control_(control) {}

    // Posted to the image's window when its canvas has written pixels not shown yet; handled once the event at
    // hand is, however many writes it made.
    static constexpr UINT ShowChangesMessage = WM_APP + 1;

    HWND Window() const { return window_; }
    // A radio group's item windows, in the group's item order.
    const std::vector<HWND>& Items() const { return items_; }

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
    void GridReshaped() override;
    void CellsChanged(const std::vector<TCellPlace>& cells) override;
    void CursorMoved() override;

private:
    // The control shown by one of our own classes' windows, while the form lives.
    static ShownControl ControlOf(HWND window);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT MouseDown(UINT message, WPARAM wParam, LPARAM lParam);

    // painting.cpp: a paint of the window's invalid part, and the whole window into a device context.
    void Paint();
    void PaintTo(HDC dc);
    void PaintPanel(HDC dc);
    void PaintImage(HDC dc);
    void PaintLabel(HDC dc);
    // The board's focus ring over the bitmap, where the platform puts it.
    void PaintRing(HDC dc);
    // The part of the image's bitmap written since it was last shown is painted again.
    void ShowChanges();
    // The ring is painted again where it was and where it is now: the cursor moved, or the focus came or went.
    // focused: whether the window has the native focus, which is changing during WM_KILLFOCUS.
    void ShowRing(bool focused);

    // radiogroup.cpp
    void CreateItems();
    void ArrangeItems();

    ControlHost& host_;
    TControl& control_;
    HWND window_ = nullptr;
    std::vector<HWND> items_;  // a radio group's radio buttons
    HFONT font_ = nullptr;
    WNDPROC groupBoxProc_ = nullptr;  // the BUTTON class's own procedure, under ours for a group box
    PressCounter presses_;  // the image's presses in quick succession
    PixelBox ringShown_{};  // the device pixels of the board's focus ring as last shown; empty: none
};

}  // namespace plat::win32
