// Registering the form's and the controls' window classes.
#include "platform/win32/windowclasses.h"

#include <utility>

namespace plat::win32 {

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

}  // namespace plat::win32
