// The form's top-level window: the windows of its controls made inside it, shown centred, sized to the form's client
// area, the focus and the close as the form asks, and the frame's own messages handed to the form.
#include "platform/win32/host.h"

#include <imm.h>

#include <utility>

#include "platform/win32/accessibility.h"
#include "platform/win32/controlwindow.h"
#include "platform/win32/dpiapi.h"
#include "platform/win32/schemecolors.h"
#include "platform/win32/windowclasses.h"

namespace plat::win32 {

Win32Host::Win32Host() { RegisterClasses(FormProc, ControlWindow::Proc); }

Win32Host::~Win32Host()
{
    // The form may be gone already; its windows must not call back into it while they are destroyed.
    form_ = nullptr;
    if (formWindow_ && IsWindow(formWindow_))
        DestroyWindow(formWindow_);
    DropFonts();
    if (formBrush_)
        DeleteObject(formBrush_);
    for (HICON icon : {bigIcon_, smallIcon_})
        if (icon)
            DestroyIcon(icon);
}

void Win32Host::Realize(TForm& form)
{
    form_ = &form;
    formBrush_ = CreateSolidBrush(ShownColor(form.Color()));
    formWindow_ = CreateWindowExW(0, FormClass, Wide(form.Caption()).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(formWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    dpi_ = WindowDpi(formWindow_);
    LoadIcons();
    form.SetPeer(this);

    for (const auto& control : form.AllControls()) {
        controls_.push_back(std::make_unique<ControlWindow>(static_cast<ControlHost&>(*this), *control));
        ControlWindow& window = *controls_.back();
        control->SetPeer(&window);
        if (control->Kind() == TControlKind::Image) {
            auto& image = static_cast<TImage&>(*control);
            canvas_ = std::make_unique<GdiCanvas>([&image] { return TSize{image.Width(), image.Height()}; },
                                                  [this] { return dpi_; }, Wide(form.ImageCharacters()));
            image.SetCanvas(canvas_.get());
        }
        window.Create(control->Parent() ? shown_.Of(*control->Parent()) : formWindow_);
        shown_.Add(*control, window.Window());
        for (HWND item : window.Items())
            shown_.AddItem(*control, item);
        if (control->Kind() == TControlKind::Image) {
            HWND imageWindow = window.Window();
            canvas_->Changed = [imageWindow] { PostMessageW(imageWindow, ControlWindow::ShowChangesMessage, 0, 0); };
        }
    }
    // The form takes no text: with an input method on, as Japanese players keep it, letters would go into a
    // composition and never reach the form's accelerators. The window and its controls have no input context (the
    // children's flag leaves out the window itself).
    ImmAssociateContextEx(formWindow_, nullptr, 0);
    ImmAssociateContextEx(formWindow_, nullptr, IACE_CHILDREN);
    // The window takes the form's client size as the form's own code sets a size, so that its size message is known
    // for what it is.
    form.SetClientSize(form.ClientSize().Width, form.ClientSize().Height);
}

void Win32Host::FillFace(HDC dc, HWND window) const
{
    RECT area{};
    GetClientRect(window, &area);
    FillRect(dc, &area, formBrush_);
}

void Win32Host::SchemeChanged()
{
    HBRUSH old = std::exchange(formBrush_, CreateSolidBrush(ShownColor(form_->Color())));
    DeleteObject(old);
    // Controls of the system's classes keep colours and brushes of their own, which the message renews.
    EnumChildWindows(
        formWindow_,
        [](HWND child, LPARAM) -> BOOL {
            SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
            return TRUE;
        },
        0);
    RedrawWindow(formWindow_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Win32Host::LoadIcons()
{
    // The icon file's frame nearest each size, scaled down by the system where no frame fits exactly. The old icons
    // go once the window holds the new ones.
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto load = [&](int metric) {
        const int size = MetricForDpi(metric, dpi_);
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    };
    HICON oldBig = std::exchange(bigIcon_, load(SM_CXICON));
    HICON oldSmall = std::exchange(smallIcon_, load(SM_CXSMICON));
    SendMessageW(formWindow_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    SendMessageW(formWindow_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    for (HICON icon : {oldBig, oldSmall})
        if (icon)
            DestroyIcon(icon);
}

PressReach Win32Host::DoubleClickReach() const
{
    // The system's rectangle is centred on the first press.
    return {GetDoubleClickTime(), ToLogical(MetricForDpi(SM_CXDOUBLECLK, dpi_) / 2)};
}

void Win32Host::ClientSizeChanged()
{
    // The frame is measured on the window as it is, rather than worked out from the style: the system's idea of
    // a frame at a given resolution need not be what the window manager draws. The size message this causes is the
    // form's own size coming back, which the form knows not to take for a resize.
    const TSize size = form_->ClientSize();
    RECT window{};
    RECT client{};
    GetWindowRect(formWindow_, &window);
    GetClientRect(formWindow_, &client);
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    SetWindowPos(formWindow_, nullptr, 0, 0, ToDevice(size.Width) + frameWidth, ToDevice(size.Height) + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Host::Show(int showCommand)
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{};
    GetWindowRect(formWindow_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(formWindow_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const bool asked = showCommand == SW_SHOWMAXIMIZED || showCommand == SW_MAXIMIZE ||
                       showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE ||
                       showCommand == SW_SHOWMINNOACTIVE;
    // The focus rectangles and underlines shown or hidden from the start as the user's setting and the last input
    // say, as a dialog's are.
    SendMessageW(formWindow_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    ShowWindow(formWindow_, asked ? showCommand : SW_SHOWNORMAL);
    UpdateWindow(formWindow_);
    form_->Shown();
}

void Win32Host::FocusControl(TControl& control)
{
    HWND target = shown_.Of(control);
    if (control.Kind() == TControlKind::RadioGroup)
        if (HWND item = shown_.ItemOf(control, static_cast<TRadioGroup&>(control).FocusItem()))
            target = item;
    if (target)
        SetFocus(target);
}

void Win32Host::ControlNotified(HWND from, WORD code)
{
    TControl* control = shown_.ControlOf(from);
    if (!control)
        return;
    if (code == BN_SETFOCUS) {
        form_->FocusChanged(control);
        // The focused button is the default one, with the heavier frame.
        shown_.ForEach([from](const TControl& other, HWND window) {
            if (other.Kind() == TControlKind::Button)
                SendMessageW(window, BM_SETSTYLE, window == from ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        });
        return;
    }
    if (code != BN_CLICKED)
        return;
    if (control->Kind() == TControlKind::Button)
        form_->ButtonClicked(static_cast<TButton&>(*control));
    else if (control->Kind() == TControlKind::RadioGroup)
        form_->ItemClicked(static_cast<TRadioGroup&>(*control), shown_.ItemIndexOf(from));
}

void Win32Host::Announce(const std::string& text)
{
    // Where the system has no announcements of an application's own, the labels' live regions say what changed.
    win32::Announce(formWindow_, text);
}

void Win32Host::Closed()
{
    if (formWindow_ && IsWindow(formWindow_))
        DestroyWindow(formWindow_);
}

LRESULT CALLBACK Win32Host::FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    auto* self = reinterpret_cast<Win32Host*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->form_) {
        if (message == WM_DESTROY && self)
            PostQuitMessage(0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->HandleFormMessage(message, wParam, lParam);
}

LRESULT Win32Host::HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        FillFace(reinterpret_cast<HDC>(wParam), formWindow_);
        return 1;
    case WM_PRINTCLIENT:
        FillFace(reinterpret_cast<HDC>(wParam), formWindow_);
        return 0;
    case WM_SYSCOLORCHANGE:
        SchemeChanged();
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST)
            SchemeChanged();
        break;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            form_->Resized(ToLogical(LOWORD(lParam)), ToLogical(HIWORD(lParam)));
        // Restored while active: the activation came while it was minimised and gave no control the focus.
        if (wParam != SIZE_MINIMIZED && GetActiveWindow() == formWindow_ && !IsChild(formWindow_, GetFocus()))
            form_->Activated();
        return 0;
    case WM_CLOSE:
        // The close box, Alt+F4 and the system menu's close: the same path as the form's own Close.
        form_->Close();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE:
        // Windows would give an activated window the focus itself; the form gives it to its active control
        // instead. A minimised window shows no control: none takes the focus until the window is restored (WM_SIZE).
        if (LOWORD(wParam) == WA_INACTIVE)
            form_->Deactivated();
        else if (HIWORD(wParam) == 0 && form_->Activated())
            return 0;
        break;
    case WM_DPICHANGED:
        ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcW(formWindow_, message, wParam, lParam);
}

}  // namespace plat::win32
