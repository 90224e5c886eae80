// A radio group's windows: a group box for the frame and caption, and one radio button per item inside it, laid out
// in columns as the component's are.
#include "platform/win32/controlwindow.h"

#include <algorithm>


namespace plat::win32 {

void ControlWindow::CreateItems()
{
    // The items are the group box's children, as a radio group's are; the box passes their notifications on to
    // the panel.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    groupBoxProc_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GroupBoxProc)));
    const auto& group = static_cast<const TRadioGroup&>(control_);
    for (std::size_t i = 0; i < group.Items().size(); ++i) {
        const DWORD itemStyle = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_NOTIFY | (i == 0 ? WS_GROUP : 0);
        items_.push_back(CreateWindowExW(0, L"BUTTON", Wide(group.Items()[i]).c_str(), itemStyle, 0, 0, 0, 0, window_,
                                         nullptr, GetModuleHandleW(nullptr), nullptr));
    }
    ItemIndexChanged();
}

void ControlWindow::ItemIndexChanged()
{
    const int checked = static_cast<const TRadioGroup&>(control_).ItemIndex();
    for (std::size_t i = 0; i < items_.size(); ++i)
        SendMessageW(items_[i], BM_SETCHECK, static_cast<int>(i) == checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The items share the area inside the frame in equal cells, placed as the component places them: below the caption
// (its text height and a pixel), 8 pixels in from the left, 10 pixels of the width and 5 of the height left to the
// frame. What the rows do not divide evenly is split above and below.
void ControlWindow::ArrangeItems()
{
    if (items_.empty() || !font_)
        return;
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);

    RECT area{};
    GetClientRect(window_, &area);
    const auto& group = static_cast<const TRadioGroup&>(control_);
    const int width = (area.right - host_.ToDevice(10)) / group.Columns();
    const int free = area.bottom - metrics.tmHeight - host_.ToDevice(5);
    const int height = std::max(free / group.Rows(), 0);
    const int top = metrics.tmHeight + host_.ToDevice(1) + (free % group.Rows()) / 2;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ItemPlace place = group.PlaceOf(static_cast<int>(i));
        MoveWindow(items_[i], host_.ToDevice(8) + place.Column * width, top + place.Row * height, std::max(width, 0),
                   height, TRUE);
    }
}

LRESULT CALLBACK ControlWindow::GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    auto* self = reinterpret_cast<ControlWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND:
        // A group box draws only its frame and caption; what lies inside is the panel's colour.
        self->host_.FillFace(reinterpret_cast<HDC>(wParam), window);
        return 1;
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return SendMessageW(GetParent(window), message, wParam, lParam);
    default:
        return CallWindowProcW(self->groupBoxProc_, window, message, wParam, lParam);
    }
}

}  // namespace plat::win32
