// A control's window: its creation, its bounds and caption as the component has them, and its messages handed on:
// presses on the image to the form, counted by the platform's rule from Windows' own count of clicks; the
// notifications of the buttons and radio items inside it to the host.
#include "platform/win32/controlwindow.h"

#include <utility>

#include "platform/win32/accessibility.h"
#include "platform/win32/schemecolors.h"
#include "platform/win32/shiftstate.h"
#include "platform/win32/windowclasses.h"

namespace plat::win32 {

void ControlWindow::Create(HWND parent)
{
    const std::wstring caption = Wide(control_.Caption());
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    const wchar_t* windowClass = nullptr;
    switch (control_.Kind()) {
    case TControlKind::Panel:
        windowClass = PanelClass;
        style |= WS_CLIPCHILDREN;
        break;
    case TControlKind::Image:
        windowClass = ImageClass;
        break;
    case TControlKind::Label:
        windowClass = LabelClass;
        break;
    case TControlKind::Button:
        windowClass = L"BUTTON";
        style |= BS_PUSHBUTTON | BS_NOTIFY | WS_GROUP;
        break;
    case TControlKind::RadioGroup:
        windowClass = L"BUTTON";
        style |= BS_GROUPBOX | WS_GROUP;
        break;
    }
    window_ = CreateWindowExW(0, windowClass, caption.c_str(), style, 0, 0, 0, 0, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (control_.Kind() == TControlKind::RadioGroup)
        CreateItems();
    else if (control_.Kind() != TControlKind::Button)
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    MarkLiveRegion(window_, control_);
    ApplyFont();
    BoundsChanged();
}

void ControlWindow::ApplyFont()
{
    font_ = host_.FontFor(control_.Font());
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    for (HWND item : items_)
        SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    ArrangeItems();
}

void ControlWindow::BoundsChanged()
{
    // Edges scaled one by one, so that controls that touch at 96 dpi still touch.
    const TRect& b = control_.BoundsRect();
    const int left = host_.ToDevice(b.Left);
    const int top = host_.ToDevice(b.Top);
    MoveWindow(window_, left, top, host_.ToDevice(b.Left + b.Width) - left, host_.ToDevice(b.Top + b.Height) - top,
               TRUE);
    ArrangeItems();
}

void ControlWindow::CaptionChanged()
{
    SetWindowTextW(window_, Wide(control_.Caption()).c_str());
    InvalidateRect(window_, nullptr, TRUE);
    CaptionAnnounced(window_, control_);
}

LRESULT CALLBACK ControlWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    auto* self = reinterpret_cast<ControlWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->host_.Form())
        return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

ShownControl ControlWindow::ControlOf(HWND window)
{
    const auto* self = reinterpret_cast<const ControlWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->host_.Form())
        return {};
    return {&self->control_, self->host_.Ratio()};
}

void ControlWindow::GridReshaped()
{
    TableRebuilt(window_);
    ShowRing(GetFocus() == window_);
}

void ControlWindow::CellsChanged(const std::vector<TCellPlace>& cells)
{
    win32::CellsChanged(window_, static_cast<const TImage&>(control_), cells);
}

void ControlWindow::CursorMoved()
{
    ShowRing(GetFocus() == window_);
    CursorCellFocused(window_, static_cast<const TImage&>(control_));
}

LRESULT ControlWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Every paint covers the whole window. The panel is erased all the same: a themed button or group box on
        // it has its parent's background drawn under it by this message and WM_PRINTCLIENT.
        if (control_.Kind() == TControlKind::Panel)
            host_.FillFace(reinterpret_cast<HDC>(wParam), window_);
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case ShowChangesMessage:
        ShowChanges();
        return 0;
    case WM_PRINTCLIENT:
        PaintTo(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETFONT:
        return 0;
    case WM_GETOBJECT:
        return AccessibleObject(window_, &ControlOf, wParam, lParam);
    case PressCellMessage:
        if (control_.Kind() == TControlKind::Image)
            host_.Form()->CellPressed(static_cast<TImage&>(control_),
                                      {static_cast<int>(wParam), static_cast<int>(lParam)});
        return 0;
    case WM_SETFOCUS:
        // Only the form gives the board the focus (F6); the keys then move its cursor.
        if (control_.Kind() == TControlKind::Image) {
            host_.Form()->FocusChanged(&control_);
            ShowRing(true);
            CursorCellFocused(window_, static_cast<const TImage&>(control_));
        }
        break;
    case WM_KILLFOCUS:
        if (control_.Kind() == TControlKind::Image)
            ShowRing(false);
        break;
    case WM_COMMAND:
        host_.ControlNotified(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // Buttons, group boxes and radio buttons show the form's colour around them, and their text in the
        // colour the scheme pairs with the face.
        SetTextColor(reinterpret_cast<HDC>(wParam), FaceTextColor());
        SetBkColor(reinterpret_cast<HDC>(wParam), ShownColor(host_.Form()->Color()));
        return reinterpret_cast<LRESULT>(host_.FaceBrush());
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        if (control_.Kind() == TControlKind::Image)
            return MouseDown(message, wParam, lParam);
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT ControlWindow::MouseDown(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows counts a second press in quick succession as a double-click message (the class asks for them).
    const auto [button, clicks] = [message]() -> std::pair<TMouseButton, int> {
        switch (message) {
        case WM_LBUTTONDBLCLK:
            return {TMouseButton::mbLeft, 2};
        case WM_RBUTTONDOWN:
            return {TMouseButton::mbRight, 1};
        case WM_RBUTTONDBLCLK:
            return {TMouseButton::mbRight, 2};
        case WM_MBUTTONDOWN:
            return {TMouseButton::mbMiddle, 1};
        case WM_MBUTTONDBLCLK:
            return {TMouseButton::mbMiddle, 2};
        default:
            return {TMouseButton::mbLeft, 1};
        }
    }();
    const int x = host_.PixelAt(static_cast<short>(LOWORD(lParam)));
    const int y = host_.PixelAt(static_cast<short>(HIWORD(lParam)));
    // The message's time is the tick count when it was posted, which wraps round as a DWORD.
    const auto time = static_cast<std::int64_t>(static_cast<DWORD>(GetMessageTime()));
    const int count = presses_.Count({button, x, y, time, clicks}, host_.DoubleClickReach());
    host_.Form()->MouseDown(static_cast<TImage&>(control_), button, MouseShift(wParam), x, y, count);
    return 0;
}

}  // namespace plat::win32
