// What our own classes' windows paint: the raised panel, the board's bitmap one to one with the focus ring over it,
// a label's fill and caption.
#include "platform/win32/controlwindow.h"

#include <algorithm>

#include "platform/focusring.h"
#include "platform/win32/schemecolors.h"

namespace plat::win32 {

void ControlWindow::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    PaintTo(dc);
    EndPaint(window_, &paint);
}

void ControlWindow::PaintTo(HDC dc)
{
    switch (control_.Kind()) {
    case TControlKind::Panel:
        PaintPanel(dc);
        break;
    case TControlKind::Image:
        PaintImage(dc);
        break;
    default:
        PaintLabel(dc);
        break;
    }
}

void ControlWindow::PaintPanel(HDC dc)
{
    RECT area{};
    GetClientRect(window_, &area);
    host_.FillFace(dc, window_);
    // The raised bevel, one pixel: light on the top and left edges, shadow on the bottom and right.
    DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
}

void ControlWindow::PaintImage(HDC dc)
{
    // The bitmap one to one from the top-left corner; the form's colour where the control is larger.
    GdiCanvas& canvas = host_.ImageCanvas();
    const SIZE size = canvas.DeviceSize();
    BitBlt(dc, 0, 0, size.cx, size.cy, canvas.DC(), 0, 0, SRCCOPY);
    RECT area{};
    GetClientRect(window_, &area);
    const RECT right{size.cx, 0, area.right, area.bottom};
    const RECT below{0, size.cy, std::min<LONG>(size.cx, area.right), area.bottom};
    if (right.left < right.right)
        FillRect(dc, &right, host_.FaceBrush());
    if (below.top < below.bottom)
        FillRect(dc, &below, host_.FaceBrush());
    PaintRing(dc);
}

void ControlWindow::PaintRing(HDC dc)
{
    // The window's own focus as well as the form's: a click on another control takes the focus before the form
    // hears of it, and the ring must go with it.
    if (GetFocus() != window_)
        return;
    for (const TRingBox& ring : FocusRing(static_cast<const TImage&>(control_), host_.Ratio())) {
        const RECT box{ring.Box.Left, ring.Box.Top, ring.Box.Right, ring.Box.Bottom};
        HBRUSH fill = CreateSolidBrush(ShownColor(ring.Color));
        FillRect(dc, &box, fill);
        DeleteObject(fill);
    }
}

void ControlWindow::ShowRing(bool focused)
{
    const PixelBox now =
        focused ? FocusRingBounds(static_cast<const TImage&>(control_), host_.Ratio()) : PixelBox{};
    for (const PixelBox& box : {ringShown_, now}) {
        const RECT area{box.Left, box.Top, box.Right, box.Bottom};
        if (!box.Empty())
            InvalidateRect(window_, &area, FALSE);
    }
    ringShown_ = now;
}

void ControlWindow::ShowChanges()
{
    // The bitmap is drawn at the window's device pixels, one to one from the top-left corner.
    const PixelBox box = host_.ImageCanvas().TakeChanges();
    const RECT changed{box.Left, box.Top, box.Right, box.Bottom};
    if (!box.Empty())
        InvalidateRect(window_, &changed, FALSE);
}

void ControlWindow::PaintLabel(HDC dc)
{
    // The whole rectangle in the label's colour; the caption against the right edge, vertically centred.
    RECT area{};
    GetClientRect(window_, &area);
    HBRUSH fill = CreateSolidBrush(ShownColor(control_.Color()));
    FillRect(dc, &area, fill);
    DeleteObject(fill);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const std::wstring caption = Wide(control_.Caption());
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, LabelTextColor(control_.Color(), control_.Font().Color));
    const int top = host_.ToDevice(static_cast<const TLabel&>(control_).CaptionTop(host_.ToLogical(metrics.tmHeight)));
    ExtTextOutW(dc, area.right - extent.cx, top, 0, nullptr, caption.c_str(), static_cast<UINT>(caption.size()),
                nullptr);
    SelectObject(dc, old);
}

}  // namespace plat::win32
