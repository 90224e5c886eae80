// The accessible objects of our own windows: the system's object for a window (its place, state, children and
// navigation) with the role, name, description, value and shortcut of the control's face in front of it.
#include "platform/win32/accessibility.h"

#include <ole2.h>
#include <oleacc.h>

#include <atomic>
#include <optional>
#include <string>

namespace plat::win32 {

namespace {

// The annotation service's class and interface, and UI Automation's live setting with its polite value (general
// Windows documentation): a live region whose changes a screen reader speaks when it is idle.
constexpr GUID AccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID AccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID LiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG LiveSettingPolite = 1;
// Windows 8 and later; older Windows passes it to no one.
constexpr DWORD LiveRegionChangedEvent = 0x8019;

BSTR MakeBstr(const std::wstring& text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

LONG ToMsaaRole(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::Window:
        return ROLE_SYSTEM_CLIENT;
    case TAccessibleRole::Grouping:
    case TAccessibleRole::RadioGroup:
        return ROLE_SYSTEM_GROUPING;
    case TAccessibleRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    case TAccessibleRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case TAccessibleRole::RadioButton:
        return ROLE_SYSTEM_RADIOBUTTON;
    case TAccessibleRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    }
    return ROLE_SYSTEM_CLIENT;
}

// The system's object for a window with the control's face in front of it, read anew at each question: a label's
// name and value change with its caption, and a screen reader may keep the object. Everything it does not override
// goes to the system's object, as does every question once the window has gone. No exception leaves a method: the
// caller may be another process.
class ControlAccessible final : public IAccessible, public IOleWindow {
public:
    ControlAccessible(HWND window, IAccessible* standard, FaceOfWindow faceOf)
        : window_(window), standard_(standard), faceOf_(faceOf)
    {
        standard_->AddRef();
    }
    ControlAccessible(const ControlAccessible&) = delete;
    ControlAccessible& operator=(const ControlAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible))
            *object = static_cast<IAccessible*>(this);
        else if (id == IID_IOleWindow)
            *object = static_cast<IOleWindow*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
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

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override
    {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override
    {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argument);
    }

    // IOleWindow: the window the object belongs to, for WindowFromAccessibleObject.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override
    {
        if (!window)
            return E_POINTER;
        *window = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible: what the face says of the window itself.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return FaceText(child, name, &TAccessibleFace::Name, [&] { return standard_->get_accName(child, name); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return FaceText(child, value, &TAccessibleFace::Value, [&] { return standard_->get_accValue(child, value); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return FaceText(child, description, &TAccessibleFace::Description,
                        [&] { return standard_->get_accDescription(child, description); });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return FaceText(child, shortcut, &TAccessibleFace::Shortcut,
                        [&] { return standard_->get_accKeyboardShortcut(child, shortcut); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const std::optional<TAccessibleFace> face = IsSelf(child) ? Face() : std::nullopt;
        if (!face)
            return standard_->get_accRole(child, role);
        if (!role)
            return E_POINTER;
        role->vt = VT_I4;
        role->lVal = ToMsaaRole(face->Role);
        return S_OK;
    }

    // IAccessible: the rest as the system's object has it.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~ControlAccessible() { standard_->Release(); }

    // The control's face while its window lives; none after, or where it cannot be copied.
    std::optional<TAccessibleFace> Face() const noexcept
    {
        if (!IsWindow(window_))
            return std::nullopt;
        try {
            return faceOf_(window_);
        } catch (...) {
            return std::nullopt;  // the face's texts could not be copied
        }
    }

    // One text of the window's face as the caller's string, where the face has it; otherwise the system's answer.
    // A label's value is its face's even when empty (a label that shows nothing).
    template <typename System>
    HRESULT FaceText(const VARIANT& child, BSTR* out, std::string TAccessibleFace::*text, System system) noexcept
    {
        const std::optional<TAccessibleFace> face = IsSelf(child) ? Face() : std::nullopt;
        const bool labelValue = face && text == &TAccessibleFace::Value && face->Role == TAccessibleRole::StaticText;
        if (!face || ((*face).*text).empty() && !labelValue)
            return system();
        if (!out)
            return E_POINTER;
        *out = nullptr;
        try {
            *out = MakeBstr(Wide((*face).*text));
        } catch (...) {
            return E_OUTOFMEMORY;  // std::wstring's allocation: nothing else there throws
        }
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    HWND window_;
    IAccessible* standard_;
    FaceOfWindow faceOf_;
    std::atomic<ULONG> references_{1};
};

}  // namespace

ComApartment::ComApartment()
{
    // Fails only where the thread is in COM's other model already; the objects are then called there.
    initialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

ComApartment::~ComApartment()
{
    if (initialized_)
        CoUninitialize();
}

LRESULT AccessibleObject(HWND window, FaceOfWindow faceOf, WPARAM wParam, LPARAM lParam) noexcept
{
    const auto fallBack = [&] { return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam); };
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
        return fallBack();
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard))))
        return fallBack();
    ControlAccessible* object = nullptr;
    try {
        object = new ControlAccessible(window, standard, faceOf);
    } catch (...) {
        // No memory for the object: the window is described as the system describes it.
    }
    standard->Release();
    if (!object)
        return fallBack();
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
    object->Release();
    return result > 0 ? result : fallBack();
}

void MarkLiveRegion(HWND window, const TControl& control) noexcept
{
    if (control.Kind() != TControlKind::Label || !static_cast<const TLabel&>(control).Announced())
        return;
    // The annotation stays with the window; the service that records it is not needed afterwards.
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, AccPropServicesInterface,
                                reinterpret_cast<void**>(&services))))
        return;
    VARIANT polite;
    VariantInit(&polite);
    polite.vt = VT_I4;
    polite.lVal = LiveSettingPolite;
    services->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, LiveSettingProperty, polite);
    services->Release();
}

void CaptionAnnounced(HWND window, const TControl& control) noexcept
{
    if (control.Kind() != TControlKind::Label || !static_cast<const TLabel&>(control).Announced())
        return;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(LiveRegionChangedEvent, window, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace plat::win32
