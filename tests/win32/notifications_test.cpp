// The form's announcements where the system says them itself: UI Automation's notifications, which Windows has
// from 10 1709 on and Wine 8 does not. This program runs beside a stand-in for uiautomationcore.dll that has them
// (uiautomationcore_standin.cpp), which the back end finds as it would find Windows' own, and reads back what it
// was asked to say: one notification per event, and no label speaking as a live region besides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/accessibility.h"
#include "tests/win32/formwindow.h"

namespace {

using plimsa_win32_test::Text;

struct Notification {
    HWND Window;
    int Kind, Processing;
    std::wstring Text, Activity;
};

// What the stand-in recorded since it was last asked.
std::vector<Notification> Notifications()
{
    using Report = void (*)(HWND, int, int, const wchar_t*, const wchar_t*, void*);
    using Heard = void (*)(Report, void*);
    std::vector<Notification> found;
    HMODULE standIn = GetModuleHandleW(L"uiautomationcore.dll");
    auto* heard = standIn ? reinterpret_cast<Heard>(reinterpret_cast<void (*)()>(
                                GetProcAddress(standIn, "PlimsaHeardNotifications")))
                          : nullptr;
    if (!heard)
        return found;
    heard(
        [](HWND window, int kind, int processing, const wchar_t* text, const wchar_t* activity, void* list) {
            static_cast<std::vector<Notification>*>(list)->push_back({window, kind, processing, text, activity});
        },
        &found);
    return found;
}

int liveRegionEvents = 0;

void CALLBACK CountLiveRegion(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) { ++liveRegionEvents; }

// A label's caption as said: without the padding after it.
std::wstring Said(HWND label)
{
    std::wstring caption = Text(label);
    caption.erase(caption.find_last_not_of(L"　 ") + 1);
    return caption;
}

// A press selects a group: one notification from the form's window says the count and the price; the same press
// again says nothing; the take says the new total, once. Throughout, no label's live region speaks.
TEST(Win32Notifications, EachEventIsSaidOnceThroughTheSystemAndNoLabelSpeaksBesides)
{
    ASSERT_TRUE(plat::win32::SystemAnnounces()) << "the stand-in for uiautomationcore.dll was not loaded";
    plimsa_win32_test::FormWindow window(20261215u);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                                         CountLiveRegion, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    Notifications();
    TFormPlimsa& form = window.Form();
    const auto cell = plimsa_win32_test::FindCell(form.Game(), true);
    ASSERT_TRUE(cell);
    const auto press = [&](UINT message) {
        window.Mouse(window.Window(form.Image), message, MK_LBUTTON, 20 * cell->Column + 10, 22 * cell->Row + 11);
        return Notifications();
    };

    std::vector<Notification> said = press(WM_LBUTTONDOWN);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].Window, window.Handle());
    EXPECT_EQ(said[0].Kind, 2) << "NotificationKind_ActionCompleted";
    EXPECT_EQ(said[0].Processing, 3) << "NotificationProcessing_MostRecent";
    EXPECT_EQ(said[0].Activity, L"Plimsa.Announcement");
    for (const plat::TControl* label : {form.LabelCount, form.LabelTen})
        EXPECT_NE(said[0].Text.find(Said(window.Window(label))), std::wstring::npos)
            << plat::win32::Utf8(said[0].Text) << " lacks " << label->Name();

    EXPECT_TRUE(press(WM_LBUTTONDOWN).empty()) << "nothing changed";

    const int before = form.Game().TotalScore;
    said = press(WM_LBUTTONDBLCLK);
    ASSERT_NE(form.Game().TotalScore, before);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].Text.find(Said(window.Window(form.LabelTotal))), std::wstring::npos)
        << plat::win32::Utf8(said[0].Text);

    EXPECT_EQ(liveRegionEvents, 0);
    UnhookWinEvent(hook);
}

}  // namespace
