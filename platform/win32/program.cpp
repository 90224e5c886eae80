// The program's frame on Windows: the application with its error box, the host of the main form and the message
// loop.
#include "platform/program.h"

#include "platform/application.h"
#include "platform/win32/accessibility.h"
#include "platform/win32/dpiapi.h"
#include "platform/win32/host.h"
#include "platform/win32/winapi.h"

namespace plat {

namespace {

// The default error report: the stop icon, the text and its full stop, one OK button, over the active window.
void ShowErrorBox(const std::string& caption, const std::string& message)
{
    MessageBoxW(GetActiveWindow(), win32::Wide(message).c_str(), win32::Wide(caption).c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

std::string ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return win32::Utf8(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

struct TProgram::Impl {
    win32::ComApartment Com;  // before the windows, whose accessible objects go through it
    win32::Win32Host Host;
};

TProgram::TProgram(int, char**)
{
    win32::BecomeDpiAware();
    // The title comes from the executable's own name, in the system's characters rather than argv's code page.
    TApplication::SetExeName(ExecutablePath());
    TApplication::SetErrorReport(ShowErrorBox);
    impl_ = new Impl;
}

TProgram::~TProgram() { delete impl_; }

TFormHost& TProgram::Host() { return impl_->Host; }

int TProgram::Run(TForm&)
{
    // Started maximised (or minimised) from a shortcut, the window opens so; otherwise centred at its own size.
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    impl_->Host.Show((startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL);
    return impl_->Host.RunLoop();
}

}  // namespace plat
