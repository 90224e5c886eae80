// The form's windows: the top-level frame, the raised panel, BUTTON controls for buttons and radio groups, and two
// window classes of our own for the board image and the filled labels.
#include "platform/win32/host.h"

#include <algorithm>
#include <exception>

#include "platform/application.h"
#include "platform/win32/fonts.h"

namespace plat::win32 {

namespace {

constexpr wchar_t FormClass[] = L"PlimsaForm";
constexpr wchar_t PanelClass[] = L"PlimsaPanel";
constexpr wchar_t ImageClass[] = L"PlimsaImage";
constexpr wchar_t LabelClass[] = L"PlimsaLabel";

// Runs the form's side of one message. The form reports a run-time error its handlers raise; no other C++
// exception may unwind through Windows' own frames (the window procedure's caller): it is a fault of the program,
// which ends here.
template <typename Handler>
void Guarded(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        std::terminate();
    }
}

TShiftState KeyShift()
{
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

TShiftState MouseShift(WPARAM keys)
{
    TShiftState shift = 0;
    if (keys & MK_SHIFT)
        shift |= ssShift;
    if (keys & MK_CONTROL)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    if (keys & MK_LBUTTON)
        shift |= ssLeft;
    if (keys & MK_RBUTTON)
        shift |= ssRight;
    if (keys & MK_MBUTTON)
        shift |= ssMiddle;
    return shift;
}

void RegisterClasses(WNDPROC formProc, WNDPROC controlProc)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = formProc;
    form.hInstance = instance;
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                  GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.lpszClassName = FormClass;
    RegisterClassExW(&form);

    // The image takes double-clicks: the second click of a left double-click is the take, then a press.
    const std::pair<const wchar_t*, UINT> children[] = {{PanelClass, 0}, {ImageClass, CS_DBLCLKS}, {LabelClass, 0}};
    for (const auto& [name, style] : children) {
        WNDCLASSEXW c{};
        c.cbSize = sizeof(c);
        c.style = style;
        c.lpfnWndProc = controlProc;
        c.hInstance = instance;
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        c.lpszClassName = name;
        RegisterClassExW(&c);
    }
}

}  // namespace

// ---- One control's window ----

class ControlWindow : public TControlPeer {
public:
    ControlWindow(Win32Host& host, TControl& control) : host_(host), control_(control) {}

    TControl& Control() const { return control_; }
    HWND Window() const { return window_; }
    const std::vector<HWND>& Items() const { return items_; }
    int ItemOf(HWND window) const
    {
        const auto found = std::find(items_.begin(), items_.end(), window);
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    }

    void Create(HWND parent);
    void ApplyFont();

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // TControlPeer
    void BoundsChanged() override;
    void CaptionChanged() override;
    void ColorChanged() override { InvalidateRect(window_, nullptr, TRUE); }
    void ItemIndexChanged() override;

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void PaintPanel(HDC dc);
    void PaintImage(HDC dc);
    void PaintLabel(HDC dc);
    void ArrangeItems();
    void Command(HWND from, WORD code);

    Win32Host& host_;
    TControl& control_;
    HWND window_ = nullptr;
    std::vector<HWND> items_;  // a radio group's radio buttons
    HFONT font_ = nullptr;
    WNDPROC groupBoxProc_ = nullptr;  // the BUTTON class's own procedure, under ours for a group box
};

void ControlWindow::Create(HWND parent)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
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
    window_ = CreateWindowExW(0, windowClass, caption.c_str(), style, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
    if (control_.Kind() == TControlKind::RadioGroup) {
        // The items are the group box's children, as a radio group's are; the box passes their notifications on
        // to the panel.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        groupBoxProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GroupBoxProc)));
        const auto& group = static_cast<const TRadioGroup&>(control_);
        for (std::size_t i = 0; i < group.Items().size(); ++i) {
            const DWORD itemStyle = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_NOTIFY | (i == 0 ? WS_GROUP : 0);
            items_.push_back(CreateWindowExW(0, L"BUTTON", Wide(group.Items()[i]).c_str(), itemStyle, 0, 0, 0, 0,
                                             window_, nullptr, instance, nullptr));
        }
        ItemIndexChanged();
    } else if (control_.Kind() != TControlKind::Button) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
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
}

void ControlWindow::ItemIndexChanged()
{
    const int checked = static_cast<const TRadioGroup&>(control_).ItemIndex();
    for (std::size_t i = 0; i < items_.size(); ++i)
        SendMessageW(items_[i], BM_SETCHECK, static_cast<int>(i) == checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The items share the area inside the frame in equal cells, column by column: below the caption (its text height
// and a pixel), 8 pixels in from the left, 10 pixels of the width and 5 of the height left to the frame. What the
// rows do not divide evenly is split above and below.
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
    const int count = static_cast<int>(items_.size());
    const int perColumn = (count + group.Columns() - 1) / group.Columns();
    const int width = (area.right - host_.ToDevice(10)) / group.Columns();
    const int free = area.bottom - metrics.tmHeight - host_.ToDevice(5);
    const int height = std::max(free / perColumn, 0);
    const int top = metrics.tmHeight + host_.ToDevice(1) + (free % perColumn) / 2;
    for (int i = 0; i < count; ++i)
        MoveWindow(items_[static_cast<std::size_t>(i)], host_.ToDevice(8) + (i / perColumn) * width,
                   top + (i % perColumn) * height, std::max(width, 0), height, TRUE);
}

LRESULT CALLBACK ControlWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ControlWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->host_.form_)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT CALLBACK ControlWindow::GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ControlWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND: {
        // A group box draws only its frame and caption; what lies inside is the panel's colour.
        RECT area{};
        GetClientRect(window, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, self->host_.formBrush_);
        return 1;
    }
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return SendMessageW(GetParent(window), message, wParam, lParam);
    default:
        return CallWindowProcW(self->groupBoxProc_, window, message, wParam, lParam);
    }
}

LRESULT ControlWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const TControlKind kind = control_.Kind();
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // every paint covers the whole window
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        if (kind == TControlKind::Panel)
            PaintPanel(dc);
        else if (kind == TControlKind::Image)
            PaintImage(dc);
        else
            PaintLabel(dc);
        EndPaint(window_, &paint);
        return 0;
    }
    case WM_SETFONT:
        return 0;
    case WM_COMMAND:
        Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // Buttons, group boxes and radio buttons show the form's colour around them.
        SetBkColor(reinterpret_cast<HDC>(wParam), host_.form_->Color());
        return reinterpret_cast<LRESULT>(host_.formBrush_);
    default:
        break;
    }
    if (kind == TControlKind::Image) {
        // Windows counts a second press in quick succession as a double-click message (the class asks for them).
        auto& image = static_cast<TImage&>(control_);
        const int x = host_.ToLogical(static_cast<short>(LOWORD(lParam)));
        const int y = host_.ToLogical(static_cast<short>(HIWORD(lParam)));
        const TShiftState shift = MouseShift(wParam);
        const auto press = [&](TMouseButton button, int clicks) {
            Guarded([&] { host_.form_->MouseDown(image, button, shift, x, y, clicks); });
            return 0;
        };
        switch (message) {
        case WM_LBUTTONDOWN:
            return press(TMouseButton::mbLeft, 1);
        case WM_LBUTTONDBLCLK:
            return press(TMouseButton::mbLeft, 2);
        case WM_RBUTTONDOWN:
            return press(TMouseButton::mbRight, 1);
        case WM_RBUTTONDBLCLK:
            return press(TMouseButton::mbRight, 2);
        case WM_MBUTTONDOWN:
            return press(TMouseButton::mbMiddle, 1);
        case WM_MBUTTONDBLCLK:
            return press(TMouseButton::mbMiddle, 2);
        default:
            break;
        }
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void ControlWindow::Command(HWND from, WORD code)
{
    ControlWindow* sender = host_.ControlAt(from);
    if (!sender)
        return;
    TControl& control = sender->Control();
    if (code == BN_SETFOCUS) {
        host_.form_->FocusChanged(&control);
        // The focused button is the default one, with the heavier frame.
        for (const auto& other : host_.controls_)
            if (other->Control().Kind() == TControlKind::Button)
                SendMessageW(other->Window(), BM_SETSTYLE, other.get() == sender ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                             TRUE);
        return;
    }
    if (code != BN_CLICKED)
        return;
    if (control.Kind() == TControlKind::Button)
        Guarded([&] { host_.form_->ButtonClicked(static_cast<TButton&>(control)); });
    else if (control.Kind() == TControlKind::RadioGroup)
        host_.form_->ItemClicked(static_cast<TRadioGroup&>(control), sender->ItemOf(from));
}

void ControlWindow::PaintPanel(HDC dc)
{
    RECT area{};
    GetClientRect(window_, &area);
    FillRect(dc, &area, host_.formBrush_);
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
        FillRect(dc, &right, host_.formBrush_);
    if (below.top < below.bottom)
        FillRect(dc, &below, host_.formBrush_);
}

void ControlWindow::PaintLabel(HDC dc)
{
    // The whole rectangle in the label's colour; the caption against the right edge, vertically centred.
    RECT area{};
    GetClientRect(window_, &area);
    HBRUSH fill = CreateSolidBrush(control_.Color());
    FillRect(dc, &area, fill);
    DeleteObject(fill);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const std::wstring caption = Wide(control_.Caption());
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, clWindowText);
    const int top = host_.ToDevice(static_cast<const TLabel&>(control_).CaptionTop(host_.ToLogical(metrics.tmHeight)));
    ExtTextOutW(dc, area.right - extent.cx, top, 0, nullptr, caption.c_str(), static_cast<UINT>(caption.size()),
                nullptr);
    SelectObject(dc, old);
}

// ---- The host ----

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
}

void Win32Host::Realize(TForm& form)
{
    form_ = &form;
    formBrush_ = CreateSolidBrush(form.Color());
    formWindow_ = CreateWindowExW(0, FormClass, Wide(form.Caption()).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(formWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    dpi_ = GetDpiForWindow(formWindow_);
    if (dpi_ == 0)
        dpi_ = 96;
    form.SetPeer(this);

    for (const auto& control : form.AllControls()) {
        controls_.push_back(std::make_unique<ControlWindow>(*this, *control));
        ControlWindow& window = *controls_.back();
        control->SetPeer(&window);
        if (control->Kind() == TControlKind::Image) {
            auto& image = static_cast<TImage&>(*control);
            canvas_ = std::make_unique<GdiCanvas>([&image] { return TSize{image.Width(), image.Height()}; },
                                                  [this] { return dpi_; }, Wide(form.ImageCharacters()));
            image.SetCanvas(canvas_.get());
        }
        const ControlWindow* parent = control->Parent() ? ControlAt(WindowOf(*control->Parent())) : nullptr;
        window.Create(parent ? parent->Window() : formWindow_);
        if (control->Kind() == TControlKind::Image) {
            HWND imageWindow = window.Window();
            canvas_->Changed = [imageWindow] { InvalidateRect(imageWindow, nullptr, FALSE); };
        }
    }
    ApplyClientSize();
}

HWND Win32Host::WindowOf(const TControl& control) const
{
    for (const auto& window : controls_)
        if (&window->Control() == &control)
            return window->Window();
    return nullptr;
}

HWND Win32Host::ItemWindow(const TControl& radioGroup, int index) const
{
    for (const auto& window : controls_)
        if (&window->Control() == &radioGroup && index >= 0 && index < static_cast<int>(window->Items().size()))
            return window->Items()[static_cast<std::size_t>(index)];
    return nullptr;
}

ControlWindow* Win32Host::ControlAt(HWND window) const
{
    for (const auto& control : controls_)
        if (control->Window() == window || control->ItemOf(window) >= 0)
            return control.get();
    return nullptr;
}

HFONT Win32Host::FontFor(const TFontSpec& wanted)
{
    const auto key = std::make_pair(wanted.Name, wanted.Height);
    auto found = fonts_.find(key);
    if (found == fonts_.end())
        found = fonts_.emplace(key, CreateDesignFont(wanted, Wide(form_->TextCharacters()), dpi_)).first;
    return found->second;
}

void Win32Host::DropFonts()
{
    for (const auto& [key, font] : fonts_)
        DeleteObject(font);
    fonts_.clear();
}

void Win32Host::ClientSizeChanged() { ApplyClientSize(); }

void Win32Host::ApplyClientSize()
{
    // The frame is measured on the window as it is, rather than worked out from the style: the system's idea of
    // a frame at a given resolution need not be what the window manager draws. The controls have been aligned
    // already; the size message this causes must not align them again from a rounded size.
    const TSize size = form_->ClientSize();
    RECT window{};
    RECT client{};
    GetWindowRect(formWindow_, &window);
    GetClientRect(formWindow_, &client);
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    applyingSize_ = true;
    SetWindowPos(formWindow_, nullptr, 0, 0, ToDevice(size.Width) + frameWidth, ToDevice(size.Height) + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    applyingSize_ = false;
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
    ShowWindow(formWindow_, asked ? showCommand : SW_SHOWNORMAL);
    UpdateWindow(formWindow_);
    form_->Shown();
}

void Win32Host::FocusControl(TControl& control)
{
    ControlWindow* window = ControlAt(WindowOf(control));
    if (!window)
        return;
    HWND target = window->Window();
    if (control.Kind() == TControlKind::RadioGroup) {
        // A radio group's focus is on its checked item, or its first.
        const int checked = static_cast<TRadioGroup&>(control).ItemIndex();
        target = window->Items().empty() ? target : window->Items()[static_cast<std::size_t>(std::max(checked, 0))];
    }
    SetFocus(target);
}

void Win32Host::Closed()
{
    if (formWindow_ && IsWindow(formWindow_))
        DestroyWindow(formWindow_);
}

LRESULT CALLBACK Win32Host::FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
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
    case WM_ERASEBKGND: {
        RECT area{};
        GetClientRect(formWindow_, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, formBrush_);
        return 1;
    }
    case WM_SIZE:
        if (!applyingSize_ && wParam != SIZE_MINIMIZED)
            Guarded([&] { form_->Resized(ToLogical(LOWORD(lParam)), ToLogical(HIWORD(lParam))); });
        return 0;
    case WM_CLOSE:
        // The close box, Alt+F4 and the system menu's close: the same path as the form's own Close.
        Guarded([&] { form_->Close(); });
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE:
        // Windows gives an activated window the focus itself; the control that had it gets it back.
        if (LOWORD(wParam) == WA_INACTIVE) {
            lastFocus_ = GetFocus();
        } else if (lastFocus_ && IsWindow(lastFocus_)) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_DPICHANGED:
        ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcW(formWindow_, message, wParam, lParam);
}

void Win32Host::ChangeDpi(UINT dpi, const RECT& suggested)
{
    // The layout at the new resolution, as the design at 96 dpi scales: fonts made again, every control moved,
    // the board's bitmap carried over at the new scale, and the window where the system suggests, at the size
    // that gives the form's client area.
    dpi_ = dpi;
    DropFonts();
    for (const auto& control : controls_) {
        control->ApplyFont();
        control->BoundsChanged();
    }
    if (canvas_)
        canvas_->Rescale();
    SetWindowPos(formWindow_, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyClientSize();
}

// ---- Keys and the message loop ----

namespace {

TKey DialogKeyOf(WPARAM key)
{
    switch (key) {
    case VK_TAB:
        return TKey::Tab;
    case VK_LEFT:
        return TKey::Left;
    case VK_RIGHT:
        return TKey::Right;
    case VK_UP:
        return TKey::Up;
    case VK_DOWN:
        return TKey::Down;
    case VK_SPACE:
        return TKey::Space;
    case VK_RETURN:
        return TKey::Enter;
    default:
        return TKey::Other;
    }
}

}  // namespace

bool Win32Host::PreTranslate(const MSG& msg)
{
    if (!form_ || !formWindow_ || (msg.hwnd != formWindow_ && !IsChild(formWindow_, msg.hwnd)))
        return false;
    TKeyPress key;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Letters come as characters, after TranslateMessage; only the keys that move and press are taken here.
        key.Key = DialogKeyOf(msg.wParam);
        if (key.Key == TKey::Other)
            return false;
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (msg.wParam < 0x20)
            return false;
        key.Key = TKey::Character;
        key.Character = static_cast<char32_t>(msg.wParam);
        break;
    default:
        return false;
    }
    key.Shift = KeyShift();
    if (msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR)
        key.Shift |= ssAlt;

    // The form's rules start from the control that has the focus now, whoever moved it there.
    ControlWindow* focused = ControlAt(GetFocus());
    form_->FocusChanged(focused ? &focused->Control() : nullptr);
    bool used = true;
    Guarded([&] { used = form_->KeyDown(key); });
    return used;
}

bool Win32Host::ProcessPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            return false;
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

int Win32Host::RunLoop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace plat::win32
