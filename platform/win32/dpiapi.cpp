// Windows 10's resolution functions looked up by name, with the older system's way where they are missing.
#include "platform/win32/dpiapi.h"

namespace plat::win32 {

namespace {

// A function of user32 by name, as the type it has; null where this Windows lacks it.
template <typename Function>
Function* User32Function(const char* name)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)))
                  : nullptr;
}

// The system's resolution, which the screen's device context reports: the primary monitor's.
UINT SystemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

void BecomeDpiAware()
{
    // Per-monitor v2 from Windows 10 1703 on. Where the manifest has set the awareness already, either call fails
    // and changes nothing: before 1703 its older setting holds (per monitor from Windows 8.1 on, the system's
    // resolution on 7), and a copy of the program without it is made aware of the system's resolution.
    static auto* const setContext =
        User32Function<BOOL WINAPI(DPI_AWARENESS_CONTEXT)>("SetProcessDpiAwarenessContext");
    if (setContext)
        setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    else
        SetProcessDPIAware();
}

UINT WindowDpi(HWND window)
{
    // Windows 10 1607 and later.
    static auto* const forWindow = User32Function<UINT WINAPI(HWND)>("GetDpiForWindow");
    if (forWindow) {
        const UINT dpi = forWindow(window);
        if (dpi != 0)
            return dpi;
    }
    // Before, the system's resolution. The window is made on the primary monitor, whose resolution that is; a move
    // to another monitor brings WM_DPICHANGED from Windows 8.1 on.
    return SystemDpi();
}

int MetricForDpi(int metric, UINT dpi)
{
    // Windows 10 1607 and later; before, the metrics are the system resolution's.
    static auto* const forDpi = User32Function<int WINAPI(int, UINT)>("GetSystemMetricsForDpi");
    if (forDpi)
        return forDpi(metric, dpi);
    return MulDiv(GetSystemMetrics(metric), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

}  // namespace plat::win32
