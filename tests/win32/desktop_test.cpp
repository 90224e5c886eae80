// What the desktop's settings do to the window, under Wine: the colour scheme (the system's face and text colours,
// followed when they change), the parent's background that themed controls ask for, the keyboard cues, and the icon
// at the monitor's resolution.
// The scheme's test runs twice: in the build's prefix, with Wine's light theme, and in a prefix of its own with the
// "High Contrast Black" colours (high_contrast.sh), which sets PLIMSA_WIN32_FACE to the face colour it expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/gameboard.h"
#include "tests/win32/formwindow.h"

namespace {

using plat::TColor;
using plimsa_win32_test::Picture;
using plimsa_win32_test::ReadPixels;
using plimsa_win32_test::ReadShown;

// The face colour the prefix's scheme has: F5F5F5, the face of Wine's light theme (Windows' own light scheme has
// F0F0F0), unless the test is told otherwise.
TColor ExpectedFace()
{
    const char* face = std::getenv("PLIMSA_WIN32_FACE");
    const TColor rgb = face ? static_cast<TColor>(std::stoul(face, nullptr, 16)) : 0xF5F5F5;
    return plat::RGB(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
}

// The most frequent colour of the pixels that pass.
std::optional<TColor> MostFrequent(const Picture& picture, const std::function<bool(int x, int y)>& passes)
{
    std::map<TColor, int> counts;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            if (passes(x, y))
                ++counts[picture.At(x, y)];
    if (counts.empty())
        return std::nullopt;
    return std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
}

// How a text reads where a window shows it: the window read with its text and again without it. The pixels that
// change are the text's (and what the text covered, such as a group box's frame); the text's colour is the most
// frequent among them in the first picture, leaving out the window's background, its most frequent colour. No such
// pixel: the text is not to be seen.
struct TextReading {
    TColor Background = 0;
    std::optional<TColor> Ink;
};

TextReading ReadText(HWND window, const std::function<void(bool shown)>& showText)
{
    const Picture with = ReadShown(window);
    showText(false);
    const Picture without = ReadShown(window);
    showText(true);
    const TColor background = *MostFrequent(with, [](int, int) { return true; });
    return {background, MostFrequent(with, [&](int x, int y) {
                return with.At(x, y) != without.At(x, y) && with.At(x, y) != background;
            })};
}

class Desktop : public ::testing::Test {
protected:
    Desktop() { window_.Pump(); }
    TFormPlimsa& Form() { return window_.Form(); }
    HWND Window(const plat::TControl* control) { return window_.Window(control); }
    void Pump() { window_.Pump(); }

    plimsa_win32_test::FormWindow window_{20261215u};
};

// The form and the panel show the scheme's face, and every text on the panel reads on its background: the radio
// groups' captions and items, the buttons and the labels (on their designed fills).
TEST_F(Desktop, FormAndPanelTakeTheSchemesFaceAndEveryTextReads)
{
    const TColor face = ExpectedFace();
    ASSERT_EQ(GetSysColor(COLOR_BTNFACE), face) << "the prefix's scheme";
    EXPECT_EQ(plimsa_win32_test::ScreenPixel(Window(Form().PanelMain), 40, 150), face);
    RECT panel{};
    GetClientRect(Window(Form().PanelMain), &panel);
    EXPECT_EQ(plimsa_win32_test::ScreenPixel(Window(Form().PanelMain), 3, panel.bottom - 3), face);

    struct Text {
        std::string Name;
        HWND Window;
        std::function<void(bool)> Show;
    };
    std::vector<Text> texts;
    const auto windowText = [](HWND window) {
        return [window, text = plimsa_win32_test::Text(window)](bool shown) {
            SetWindowTextW(window, shown ? text.c_str() : L"");
        };
    };
    for (const auto& owned : Form().AllControls()) {
        plat::TControl* control = owned.get();
        HWND window = Window(control);
        if (control->Kind() == plat::TControlKind::Button || control->Kind() == plat::TControlKind::RadioGroup)
            texts.push_back({control->Name(), window, windowText(window)});
        if (control->Kind() == plat::TControlKind::RadioGroup)
            for (int i = 0; HWND item = window_.Item(*control, i); ++i)
                texts.push_back({control->Name() + " item " + std::to_string(i), item, windowText(item)});
        if (control->Kind() == plat::TControlKind::Label) {
            plat::TControl* label = control;
            label->SetCaption("１２３");
            texts.push_back({control->Name(), window, [label](bool shown) { label->SetCaption(shown ? "１２３" : ""); }});
        }
    }
    ASSERT_EQ(texts.size(), 3u + 3u + (3u + 3u + 2u) + 3u) << "buttons, groups, their items, labels";
    for (const Text& text : texts) {
        SCOPED_TRACE(text.Name);
        const TextReading reading = ReadText(text.Window, text.Show);
        ASSERT_TRUE(reading.Ink) << "no text to be seen";
        EXPECT_GE(plat::ContrastRatio(*reading.Ink, reading.Background), plat::ReadableContrast)
            << std::hex << *reading.Ink << " on " << reading.Background;
    }
}

// A new scheme while the program runs: the face follows at once.
TEST_F(Desktop, AChangedSchemeIsFollowed)
{
    const INT entry = COLOR_BTNFACE;
    const COLORREF before = GetSysColor(entry);
    const COLORREF changed = 0x336699;
    SetSysColors(1, &entry, &changed);
    Pump();
    const TColor panel = plimsa_win32_test::ScreenPixel(Window(Form().PanelMain), 40, 150);
    const TColor inGroup = plimsa_win32_test::ScreenPixel(Window(Form().RadioGroupSize), 60, 30);
    SetSysColors(1, &entry, &before);
    Pump();
    EXPECT_EQ(panel, changed);
    EXPECT_EQ(inGroup, changed);
    EXPECT_EQ(plimsa_win32_test::ScreenPixel(Window(Form().PanelMain), 40, 150), before);
}

// In a high-contrast scheme a label's caption keeps its designed colour where that reads on the label's fill, and is
// black or white where it does not, on every fill the labels take: the marks' colours and the olive. Wine reports
// no high-contrast setting, so the rule is tested here rather than on the label.
TEST(HighContrastLabels, TheCaptionReadsOnEveryFill)
{
    std::vector<TColor> fills{plat::clOlive};
    for (int mark = 0; mark <= 6; ++mark)
        fills.push_back(game::MarkTable[mark].Color);
    for (const TColor fill : fills) {
        const TColor text = plat::ReadableTextOn(fill, plat::clWindowText);
        EXPECT_GE(plat::ContrastRatio(text, fill), plat::ReadableContrast) << std::hex << fill;
        if (plat::ContrastRatio(plat::clWindowText, fill) >= plat::ReadableContrast) {
            EXPECT_EQ(text, plat::clWindowText) << "the design stays where it reads: " << std::hex << fill;
        }
    }
    EXPECT_EQ(plat::ReadableTextOn(plat::clBlue, plat::clBlack), plat::clWhite);
    EXPECT_DOUBLE_EQ(plat::ContrastRatio(plat::clBlack, plat::clWhite), 21.0);
}

// Themed buttons and group boxes have their parent draw what lies behind them into their own device context: the
// panel paints its face for both messages, as the form does.
TEST_F(Desktop, PanelAndFormPaintTheirFaceIntoAnotherDeviceContext)
{
    const TColor face = GetSysColor(COLOR_BTNFACE);
    const std::pair<UINT, LPARAM> messages[] = {{WM_PRINTCLIENT, PRF_CLIENT | PRF_ERASEBKGND}, {WM_ERASEBKGND, 0}};
    for (HWND window : {Window(Form().PanelMain), window_.Handle()})
        for (const auto& [message, flags] : messages) {
            SCOPED_TRACE(message);
            RECT area{};
            GetClientRect(window, &area);
            HDC screen = GetDC(nullptr);
            HDC dc = CreateCompatibleDC(screen);
            HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
            ReleaseDC(nullptr, screen);
            HGDIOBJ old = SelectObject(dc, bitmap);
            RECT all = area;
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            SendMessageW(window, message, reinterpret_cast<WPARAM>(dc), flags);
            const Picture picture = ReadPixels(dc, area.right, area.bottom);
            SelectObject(dc, old);
            DeleteObject(bitmap);
            DeleteDC(dc);
            // Inside the panel's one-pixel bevel.
            int wrong = 0;
            for (int y = 2; y < picture.Height - 2; ++y)
                for (int x = 2; x < picture.Width - 2; ++x)
                    wrong += picture.At(x, y) != face;
            EXPECT_EQ(wrong, 0);
        }
}

// Where the keyboard cues start hidden, as Windows has them by default, the keys that move the focus show the focus
// rectangles, and Alt the underlines too, as a dialog's do: the window is asked to clear the flags that hide them,
// and passes the change on to its controls. Wine keeps no such state (WM_QUERYUISTATE always answers 0), so what
// the window is asked is read instead of the state.
TEST_F(Desktop, KeysThatMoveTheFocusShowTheKeyboardCues)
{
    static std::vector<WPARAM> asked;
    static WNDPROC formProc = nullptr;
    HWND form = window_.Handle();
    formProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_CHANGEUISTATE)
                asked.push_back(wp);
            return CallWindowProcW(formProc, w, m, wp, lp);
        })));
    const struct {
        std::vector<WORD> Held;
        WORD Key;
        WORD Cleared;  // 0: nothing asked
    } cases[] = {
        {{}, VK_TAB, UISF_HIDEFOCUS},
        {{VK_SHIFT}, VK_TAB, UISF_HIDEFOCUS},
        {{}, VK_RIGHT, UISF_HIDEFOCUS},
        {{}, VK_UP, UISF_HIDEFOCUS},
        // Alt with a key in between, so that its release does not open the system menu.
        {{VK_MENU}, VK_SHIFT, UISF_HIDEFOCUS | UISF_HIDEACCEL},
        {{}, VK_SHIFT, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.Key);
        asked.clear();
        window_.Type(c.Held, c.Key);
        if (c.Cleared == 0) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(LOWORD(asked.front()), UIS_CLEAR);
        EXPECT_EQ(HIWORD(asked.front()), c.Cleared);
    }
    SetWindowLongPtrW(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(formProc));
}

// The icon file has a frame for each size Windows asks for at 100 % to 200 %, and the window shows the icons of its
// monitor's resolution, big and small, after a move to another.
TEST_F(Desktop, TheIconHasEveryFrameAndFollowsTheResolution)
{
    std::ifstream file(PLIMSA_ICON_FILE, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_GE(bytes.size(), 6u);
    const int count = bytes[4] | (bytes[5] << 8);
    std::set<int> sizes;
    for (int i = 0; i < count && 6u + 16u * (i + 1) <= bytes.size(); ++i)
        sizes.insert(bytes[6 + 16 * i] == 0 ? 256 : bytes[6 + 16 * i]);
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 256})
        EXPECT_TRUE(sizes.count(size)) << size << " px";

    const auto iconSize = [this](WPARAM which) {
        HICON icon = reinterpret_cast<HICON>(SendMessageW(window_.Handle(), WM_GETICON, which, 0));
        ICONINFO info{};
        if (!icon || !GetIconInfo(icon, &info))
            return 0;
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return static_cast<int>(bitmap.bmWidth);
    };
    for (const UINT dpi : {120u, 144u, 192u, 96u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        window_.ChangeDpi(dpi);
        EXPECT_EQ(iconSize(ICON_SMALL), MulDiv(16, static_cast<int>(dpi), 96));
        EXPECT_EQ(iconSize(ICON_BIG), MulDiv(32, static_cast<int>(dpi), 96));
    }
}

}  // namespace
