// What a screen reader reads of the real windows under Wine, as an Active Accessibility client in the same process:
// each control's object from its window (roles, names, descriptions, values, Alt shortcuts), and the events a
// WinEvent hook receives when the labels change after a press and a take.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/win32/formwindow.h"

#include <oleacc.h>  // after <windows.h> (formwindow.h), as the platform layer's headers want it

namespace {

using plat::win32::Wide;
using plimsa_win32_test::Text;

// Wine describes the system's BUTTON windows as plain client areas; Windows gives them their own roles.
bool UnderWine()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// A text an object gives. An object without one answers S_FALSE with no string, or fails (Windows' objects answer
// DISP_E_MEMBERNOTFOUND): either reads as empty, as a screen reader takes it.
template <typename Get>
std::wstring Read(Get get)
{
    BSTR text = nullptr;
    const HRESULT result = get(&text);
    std::wstring read = SUCCEEDED(result) && text ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return read;
}

// What a client reads of a window's client area.
struct Reading {
    long Role = -1;
    std::wstring Name, Description, Value, Shortcut;
};

Reading ReadObject(IAccessible* object, VARIANT child)
{
    Reading reading;
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4)
        reading.Role = role.lVal;
    reading.Name = Read([&](BSTR* text) { return object->get_accName(child, text); });
    reading.Description = Read([&](BSTR* text) { return object->get_accDescription(child, text); });
    reading.Value = Read([&](BSTR* text) { return object->get_accValue(child, text); });
    reading.Shortcut = Read([&](BSTR* text) { return object->get_accKeyboardShortcut(child, text); });
    return reading;
}

std::optional<Reading> ReadWindow(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return std::nullopt;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    Reading reading = ReadObject(object, self);
    object->Release();
    return reading;
}

class Win32Accessibility : public ::testing::Test {
protected:
    Win32Accessibility() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~Win32Accessibility() override { CoUninitialize(); }

    TFormPlimsa& Form() { return window_.Form(); }
    HWND Window(const plat::TControl* control) { return window_.Window(control); }

    plimsa_win32_test::FormWindow window_{20261215u};
};

// Every control as a screen reader finds it. The board, the panel and the labels are windows of our own classes,
// described from the design; the buttons, group boxes and radio buttons are the system's, described by it.
TEST_F(Win32Accessibility, ControlsHaveTheirRolesNamesAndDescriptions)
{
    struct Case {
        const char* What;
        HWND Window;
        long Role;
        bool SystemRole;  // the role of the system's BUTTON class
        std::wstring Name, Description, Value, Shortcut;
    };
    const auto& design = TFormPlimsa::Design();
    const std::wstring boardDescription = Wide(design.Controls[0].AccessibleDescription);
    const Case cases[] = {
        {"window", window_.Handle(), ROLE_SYSTEM_CLIENT, false, Wide(design.Caption), L"", L"", L""},
        {"board", Window(Form().Image), ROLE_SYSTEM_GRAPHIC, false, L"盤面", boardDescription, L"", L""},
        {"panel", Window(Form().PanelMain), ROLE_SYSTEM_GROUPING, false, L"操作パネル", L"", L"", L""},
        {"size group", Window(Form().RadioGroupSize), ROLE_SYSTEM_GROUPING, true, L"サイズ", L"", L"", L""},
        {"size item", window_.Item(*Form().RadioGroupSize, 0), ROLE_SYSTEM_RADIOBUTTON, true, L"大",
         L"", L"", L""},
        {"ikko group", Window(Form().RadioGroupIkko), ROLE_SYSTEM_GROUPING, true, L"１つだけ", L"", L"", L""},
        {"begin", Window(Form().ButtonBegin), ROLE_SYSTEM_PUSHBUTTON, true, L"開始　B", L"", L"", L"Alt+B"},
        {"pick", Window(Form().ButtonPick), ROLE_SYSTEM_PUSHBUTTON, true, L"取る P", L"", L"", L"Alt+P"},
        {"close", Window(Form().ButtonClose), ROLE_SYSTEM_PUSHBUTTON, true, L"終了 X", L"", L"", L"Alt+X"},
        // The labels' captions end alike: their names say what each counts.
        {"count", Window(Form().LabelCount), ROLE_SYSTEM_STATICTEXT, false, L"選んだかたまりの個数 個", L"", L"個",
         L""},
        {"price", Window(Form().LabelTen), ROLE_SYSTEM_STATICTEXT, false, L"選んだかたまりを取ると入る点 点", L"",
         L"点", L""},
        {"total", Window(Form().LabelTotal), ROLE_SYSTEM_STATICTEXT, false, L"合計点 点", L"", L"点", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::optional<Reading> reading = ReadWindow(c.Window);
        ASSERT_TRUE(reading);
        if (!c.SystemRole || !UnderWine()) {
            EXPECT_EQ(reading->Role, c.Role);
        }
        EXPECT_EQ(reading->Name, c.Name);
        EXPECT_EQ(reading->Description, c.Description);
        EXPECT_EQ(reading->Value, c.Value);
        EXPECT_EQ(reading->Shortcut, c.Shortcut);
    }
}

// One event as the hook received it, with what the object it names said at that moment.
struct Heard {
    DWORD Event;
    HWND Window;
    std::wstring Name, Value;
};

std::vector<Heard>* heard = nullptr;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (!heard || object != OBJID_CLIENT)
        return;
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    Heard h{event, window, L"", L""};
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                            &accessible, &which))) {
        const Reading reading = ReadObject(accessible, which);
        h.Name = reading.Name;
        h.Value = reading.Value;
        accessible->Release();
    }
    heard->push_back(h);
}

// A hook on the events of changed names, values and live regions, out of context: it hears them as the test's
// message loop runs.
class Win32Announcements : public Win32Accessibility {
protected:
    Win32Announcements()
    {
        heard = &events_;
        hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, Hear,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~Win32Announcements() override
    {
        UnhookWinEvent(hook_);
        heard = nullptr;
    }

    // The events heard since the last call for one label window.
    std::vector<Heard> HeardFor(HWND label) const
    {
        std::vector<Heard> found;
        for (const Heard& h : events_)
            if (h.Window == label)
                found.push_back(h);
        return found;
    }

    // The three events that announce one changed label, each heard once, each reading the label's new caption
    // (trimmed) as its value and in its name.
    void ExpectAnnounced(const plat::TControl* label)
    {
        SCOPED_TRACE(label->Name());
        std::wstring caption = Text(Window(label));
        caption.erase(caption.find_last_not_of(L"　 ") + 1);
        const std::vector<Heard> found = HeardFor(Window(label));
        const DWORD expected[] = {EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED};
        ASSERT_EQ(found.size(), std::size(expected));
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Event, expected[i]);
            EXPECT_EQ(found[i].Value, caption);
            EXPECT_EQ(found[i].Name, Wide(label->AccessibleName()) + L" " + caption);
        }
    }

    void Press(const game::CellPoint& cell, UINT message)
    {
        events_.clear();
        window_.Mouse(Window(Form().Image), message, MK_LBUTTON, 20 * cell.Column + 10, 22 * cell.Row + 11);
    }

    std::vector<Heard> events_;
    HWINEVENTHOOK hook_ = nullptr;
};

// A press announces the group's count and price once each, the total not; pressing the same group again changes
// nothing and announces nothing; the take announces the new total.
TEST_F(Win32Announcements, LabelsAreAnnouncedOnceWhenTheirCaptionChanges)
{
    ASSERT_TRUE(hook_);
    const auto cell = plimsa_win32_test::FindCell(Form().Game(), true);
    ASSERT_TRUE(cell);

    Press(*cell, WM_LBUTTONDOWN);
    ExpectAnnounced(Form().LabelCount);
    ExpectAnnounced(Form().LabelTen);
    EXPECT_TRUE(HeardFor(Window(Form().LabelTotal)).empty());

    Press(*cell, WM_LBUTTONDOWN);
    for (const plat::TControl* label : {Form().LabelCount, Form().LabelTen, Form().LabelTotal})
        EXPECT_TRUE(HeardFor(Window(label)).empty()) << label->Name();

    const int before = Form().Game().TotalScore;
    Press(*cell, WM_LBUTTONDBLCLK);
    ASSERT_NE(Form().Game().TotalScore, before);
    ExpectAnnounced(Form().LabelTotal);
}

}  // namespace
