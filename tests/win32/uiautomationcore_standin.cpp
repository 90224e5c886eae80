// A stand-in for the system's uiautomationcore.dll with UI Automation's notifications, which Wine's lacks: loaded
// from the test program's folder in place of Wine's own, it hands out a provider for any window and records each
// notification raised on one, for the test to read back.
#include <windows.h>

#include <string>
#include <vector>

namespace {

// A provider for a window: an object with no interface but IUnknown, which is all the program passes on.
class Provider final : public IUnknown {
public:
    explicit Provider(HWND window) : window_(window) {}
    HWND Window() const { return window_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = id == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

private:
    ~Provider() = default;
    HWND window_;
    ULONG references_ = 1;
};

struct Notification {
    HWND Window;
    int Kind, Processing;
    std::wstring Text, Activity;
};

std::vector<Notification> heard;

std::wstring FromBstr(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : L"<null>"; }

}  // namespace

extern "C" {

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, IUnknown** provider)
{
    if (!provider)
        return E_INVALIDARG;
    *provider = new Provider(window);
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseNotificationEvent(IUnknown* provider, int kind, int processing,
                                                               BSTR text, BSTR activity)
{
    if (!provider)
        return E_INVALIDARG;
    heard.push_back({static_cast<Provider*>(provider)->Window(), kind, processing, FromBstr(text), FromBstr(activity)});
    return S_OK;
}

// The notifications recorded since the last call, each handed to report, then forgotten.
__declspec(dllexport) void PlimsaHeardNotifications(void (*report)(HWND window, int kind, int processing,
                                                                    const wchar_t* text, const wchar_t* activity,
                                                                    void* context),
                                                    void* context)
{
    for (const Notification& n : heard)
        report(n.Window, n.Kind, n.Processing, n.Text.c_str(), n.Activity.c_str(), context);
    heard.clear();
}

}  // extern "C"
