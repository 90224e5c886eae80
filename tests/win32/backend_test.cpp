// What only the Win32 back end has, with its real windows under Wine: the layout and the board at the monitor's
// resolution, the fonts' texts, what the windows paint, the stop box, the system's ways to close, and whole games
// played through the windows. The window's event rules are the conformance table's (conformance_test.cpp).
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/boardtext.h"
#include "tests/win32/formwindow.h"

#include <imm.h>  // after <windows.h> (formwindow.h), whose types it uses

namespace {

using plimsa_win32_test::CanvasPixel;
using plimsa_win32_test::ScreenPixel;
using plimsa_win32_test::Text;

struct Cell {
    int X;
    int Y;
};

class Win32Window : public ::testing::Test {
protected:
    TFormPlimsa& Form() { return window_.Form(); }
    game::GameBoard& Game() { return window_.Form().Game(); }
    HWND Window(const plat::TControl* control) { return window_.Window(control); }
    void Pump() { window_.Pump(); }

    void Mouse(UINT message, WPARAM keys, int x, int y) { window_.Mouse(Window(Form().Image), message, keys, x, y); }
    void Press(Cell c) { Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 20 * c.X + 10, 22 * c.Y + 11); }
    void Type(const std::vector<WORD>& held, WORD key) { window_.Type(held, key); }

    // A cell whose group has at least two cells, and one with no neighbour of its mark.
    std::optional<Cell> FindCell(bool inGroup)
    {
        const auto found = plimsa_win32_test::FindCell(Game(), inGroup);
        return found ? std::optional<Cell>(Cell{found->Column, found->Row}) : std::nullopt;
    }

    plimsa_win32_test::FormWindow window_{20261215u};
};

// The texts the conformance table does not read: the window's title, the radio groups' captions and their items'.
TEST_F(Win32Window, OpensWithTheDesignedClientAreaAndTexts)
{
    RECT client{};
    GetClientRect(window_.Handle(), &client);
    EXPECT_EQ(client.right, 97 + 440);
    EXPECT_EQ(client.bottom, 374);
    EXPECT_EQ(Text(window_.Handle()), plat::win32::Wide(TFormPlimsa::Design().Caption));

    const std::pair<const plat::TControl*, std::wstring> captions[] = {
        {Form().RadioGroupSize, L"サイズ"}, {Form().RadioGroupMark, L"マーク数"}, {Form().RadioGroupIkko, L"１つだけ"}};
    for (const auto& [control, caption] : captions)
        EXPECT_EQ(Text(Window(control)), caption) << control->Name();
    EXPECT_EQ(Text(window_.Item(*Form().RadioGroupIkko, 1)), L"取れない");
}

// The form takes no text: no input method may compose the letters meant for its accelerators. Wine gives a new
// window an input context, as Windows does; one made beside the form shows that the check can fail.
TEST_F(Win32Window, TheWindowAndItsControlsHaveNoInputContext)
{
    const auto hasContext = [](HWND window) {
        HIMC context = ImmGetContext(window);
        ImmReleaseContext(window, context);
        return context != nullptr;
    };
    HWND other = CreateWindowExW(0, L"BUTTON", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(hasContext(other));
    DestroyWindow(other);

    std::vector<HWND> windows{window_.Handle()};
    for (const auto& control : Form().AllControls()) {
        windows.push_back(Window(control.get()));
        for (int i = 0; window_.Item(*control, i); ++i)
            windows.push_back(window_.Item(*control, i));
    }
    for (HWND window : windows)
        EXPECT_FALSE(hasContext(window)) << plat::win32::Utf8(Text(window));
}

// Activated while minimised (a click on its taskbar button), the window shows no control: none takes the focus, and
// a key typed meanwhile, which Windows sends to the window as a system character since nothing has the focus, does
// not reach the form: an X there would end a window nobody sees. Restored, the control that had the focus has it
// again: nothing else gives it back, as the activation came while the window was minimised.
TEST_F(Win32Window, ActivationWhileMinimisedGivesNoControlTheFocus)
{
    HWND form = window_.Handle();
    HWND pick = Window(Form().ButtonPick);
    Form().SetFocus(Form().ButtonPick);
    Pump();
    ASSERT_EQ(GetFocus(), pick);

    SendMessageW(form, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, FALSE), 0);
    ShowWindow(form, SW_MINIMIZE);
    Pump();
    ASSERT_TRUE(IsIconic(form));
    // As Windows leaves a minimised window: nothing has the focus (under Wine it stays where it was).
    SetFocus(nullptr);
    SendMessageW(form, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, TRUE), 0);
    EXPECT_FALSE(IsChild(form, GetFocus()));
    PostMessageW(form, WM_SYSCHAR, L'x', 1);
    Pump();
    EXPECT_FALSE(Form().IsClosed());

    ShowWindow(form, SW_RESTORE);
    Pump();
    EXPECT_EQ(GetFocus(), pick);
}

// Another window of the program taken active and left again: the control that had the focus has it again, a radio
// group's checked item as a button, though the focus went to the other window meanwhile.
TEST_F(Win32Window, ReactivatedWindowGivesTheFocusBackToItsControl)
{
    HWND form = window_.Handle();
    HWND other = CreateWindowExW(0, L"BUTTON", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other);
    SendMessageW(window_.Item(*Form().RadioGroupMark, 2), BM_CLICK, 0, 0);
    for (HWND focused : {Window(Form().ButtonPick), window_.Item(*Form().RadioGroupMark, 2)}) {
        SetFocus(focused);
        Pump();
        ASSERT_EQ(GetFocus(), focused);

        SetActiveWindow(other);
        Pump();
        ASSERT_EQ(GetActiveWindow(), other);
        EXPECT_FALSE(IsChild(form, GetFocus()));
        SetActiveWindow(form);
        Pump();
        EXPECT_EQ(GetFocus(), focused);
    }
    DestroyWindow(other);
}

TEST_F(Win32Window, PressOnAMarkShowsItsGroupOnWhite)
{
    const auto cell = FindCell(true);
    ASSERT_TRUE(cell);
    Press(*cell);

    ASSERT_GE(Game().Selection.SelCount, 2);
    EXPECT_EQ(CanvasPixel(window_.Canvas(), 20 * cell->X + 1, 22 * cell->Y + 1), plat::clWhite);
    EXPECT_EQ(ScreenPixel(Window(Form().Image), 20 * cell->X + 1, 22 * cell->Y + 1), plat::clWhite);
}

// Space is the one key the BUTTON class acts on by itself, clicking on its release: a Space the form used, also one
// whose handler raised, must not reach the focused button as well. The table cannot see a second click of the take
// button, which finds nothing left to take.
TEST_F(Win32Window, SpaceTheFormUsedDoesNotClickTheFocusedButtonAgain)
{
    std::vector<std::string> errors;
    plat::TApplication::SetErrorReport(
        [&](const std::string&, const std::string& message) { errors.push_back(message); });
    for (const bool raises : {false, true}) {
        SCOPED_TRACE(raises ? "a handler that raises" : "a handler that returns");
        int clicks = 0;
        Form().ButtonPick->OnClick = [&](plat::TObject*) {
            ++clicks;
            if (raises)
                throw plat::EIntOverflow();
        };
        Form().SetFocus(Form().ButtonPick);
        Type({}, VK_SPACE);
        EXPECT_EQ(clicks, 1);
    }
    EXPECT_EQ(errors.size(), 1u);
}

// Every setting, played to its end through the windows: settings by their radio items, new games and takes by their
// letters through the message loop, presses by mouse messages at the cells' pixels. At the end the screen's bitmap
// shows the settled board (no cell left on white) and the total label the game's total.
TEST_F(Win32Window, WholeGamesAtEverySettingPlayedByMouseAndKeys)
{
    const auto typed = [&](wchar_t c) {
        PostMessageW(window_.Handle(), WM_CHAR, c, 0);
        window_.ProcessPending();
    };
    for (int size = 0; size < 3; ++size)
        for (int marks = 0; marks < 3; ++marks)
            for (int lone = 0; lone < 2; ++lone) {
                SCOPED_TRACE(testing::Message() << "size " << size << ", marks " << marks << ", lone " << lone);
                SendMessageW(window_.Item(*Form().RadioGroupSize, size), BM_CLICK, 0, 0);
                SendMessageW(window_.Item(*Form().RadioGroupMark, marks), BM_CLICK, 0, 0);
                SendMessageW(window_.Item(*Form().RadioGroupIkko, lone), BM_CLICK, 0, 0);
                typed(L'b');
                ASSERT_EQ(Game().GameSettings.ColFirst, 3 * size + 1);
                ASSERT_EQ(Game().GameSettings.MarkCount, 2 * marks + 2);

                for (;;) {
                    auto cell = FindCell(true);
                    if (!cell && lone == 0)
                        cell = FindCell(false);
                    if (!cell)
                        break;
                    SendMessageW(Window(Form().Image), WM_LBUTTONDOWN, MK_LBUTTON,
                                 MAKELPARAM(20 * cell->X + 10, 22 * cell->Y + 11));
                    const int before = Game().TotalScore;
                    const int price = Game().GroupScore;
                    ASSERT_EQ(Text(Window(Form().LabelTen)), std::to_wstring(price) + L"点 ");
                    typed(L'p');
                    ASSERT_EQ(Game().TotalScore, before + price);
                }
                EXPECT_EQ(Text(Window(Form().LabelTotal)), std::to_wstring(Game().TotalScore) + L"点　");
                const game::GameSettings& s = Game().GameSettings;
                for (int x = s.ColFirst; x <= s.ColLast; ++x)
                    for (int y = s.RowFirst; y <= s.RowLast; ++y)
                        ASSERT_EQ(CanvasPixel(window_.Canvas(), 20 * x + 1, 22 * y + 1), plat::clGray) << x << "," << y;
            }
}

TEST_F(Win32Window, SystemMenuCloseEndsTheForm)
{
    SendMessageW(window_.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(Form().IsClosed());
    EXPECT_FALSE(IsWindow(window_.Handle()));
}

TEST_F(Win32Window, AltF4EndsTheForm)
{
    Type({VK_MENU}, VK_F4);
    EXPECT_TRUE(Form().IsClosed());
    EXPECT_FALSE(IsWindow(window_.Handle()));
}

TEST_F(Win32Window, ResizeRealignsAndShowsTheFormsColourBeyondTheBitmap)
{
    RECT frame{};
    GetWindowRect(window_.Handle(), &frame);
    SetWindowPos(window_.Handle(), nullptr, 0, 0, frame.right - frame.left + 100, frame.bottom - frame.top + 60,
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(Form().ClientSize().Width, 637);
    EXPECT_EQ(Form().ClientSize().Height, 434);
    EXPECT_EQ(Form().Image->Width(), 540);
    RECT panel{};
    GetWindowRect(Window(Form().PanelMain), &panel);
    MapWindowPoints(nullptr, window_.Handle(), reinterpret_cast<POINT*>(&panel), 2);
    EXPECT_EQ(panel.left, 540);
    EXPECT_EQ(window_.Canvas().BitmapSize().Width, 440) << "the bitmap keeps its first size";
    EXPECT_EQ(ScreenPixel(Window(Form().Image), 500, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ScreenPixel(Window(Form().Image), 10, 400), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ScreenPixel(Window(Form().Image), 5, 5), plat::clBlack);
}

// Whether one of the box's static controls shows icon.
bool ShowsIcon(HWND box, HICON icon)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == icon)
            return true;
    return false;
}

// The stop box of the default error report, read and closed from another thread while the loop waits on it.
TEST_F(Win32Window, AnErrorInAHandlerShowsTheStopBoxAndTheLoopGoesOn)
{
    Form().ButtonPick->OnClick = [](plat::TObject*) { throw plat::ERangeError(); };
    std::atomic<bool> seen{false};
    std::wstring message;
    std::wstring caption;
    bool stopIcon = false;
    std::thread watcher([&] {
        for (int i = 0; i < 500 && !seen; ++i) {
            // The box is read once it shows, with its text in place.
            HWND box = FindWindowW(L"#32770", nullptr);
            if (box && IsWindowVisible(box) && GetDlgItem(box, 0xFFFF)) {
                wchar_t text[256] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 256);
                message = text;
                GetWindowTextW(box, text, 256);
                caption = text;
                stopIcon = ShowsIcon(box, LoadIconW(nullptr, IDI_HAND));
                seen = true;
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
            Sleep(10);
        }
    });
    SendMessageW(Window(Form().ButtonPick), BM_CLICK, 0, 0);
    watcher.join();
    ASSERT_TRUE(seen);
    EXPECT_EQ(message, L"範囲チェックエラー.");
    EXPECT_EQ(caption, L"plimsa_win32_tests");
    EXPECT_TRUE(stopIcon);

    const auto cell = FindCell(true);
    ASSERT_TRUE(cell);
    Press(*cell);
    EXPECT_GE(Game().Selection.SelCount, 2) << "the game goes on after the box";
}

// At 200 % the layout doubles as a design at 96 dpi would, and the board is drawn at device pixels: the frame's
// edge and each cell's box fall on whole device pixels, two for every logical one.
TEST_F(Win32Window, LayoutAndBoardFollowTheMonitorsResolution)
{
    RECT suggested{};
    GetWindowRect(window_.Handle(), &suggested);
    window_.ChangeDpi(192, suggested);

    RECT client{};
    GetClientRect(window_.Handle(), &client);
    EXPECT_EQ(client.right, 2 * 537);
    EXPECT_EQ(client.bottom, 2 * 374);
    RECT label{};
    GetClientRect(Window(Form().LabelTotal), &label);
    EXPECT_EQ(label.right, 2 * 77);
    EXPECT_EQ(Form().ClientSize().Width, 537) << "the form's own coordinates stay logical";

    SendMessageW(Window(Form().ButtonBegin), BM_CLICK, 0, 0);
    Pump();
    plat::win32::GdiCanvas& canvas = window_.Canvas();
    EXPECT_EQ(canvas.DeviceSize().cx, 880);
    const game::GameSettings& s = Game().GameSettings;
    const int left = 40 * s.ColFirst;
    const int top = 44 * s.RowFirst;
    EXPECT_EQ(CanvasPixel(canvas, left - 1, top + 3), plat::clBlack);
    EXPECT_EQ(CanvasPixel(canvas, left, top + 3), plat::clGray);
    EXPECT_EQ(CanvasPixel(canvas, left + 3, top - 1), plat::clBlack);
    EXPECT_EQ(CanvasPixel(canvas, left + 3, top), plat::clGray);

    // Presses arrive in device pixels and reach the game as logical ones.
    const auto cell = FindCell(true);
    ASSERT_TRUE(cell);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 40 * cell->X + 20, 44 * cell->Y + 22);
    EXPECT_EQ(Game().Selection.SelColumn, cell->X);
    EXPECT_EQ(Game().Selection.SelRow, cell->Y);
}

// At every resolution a press anywhere inside a cell selects that cell: each corner device pixel of a cell, as the
// board is drawn there, maps back to it. Every cell is a lone one, so that a press selects exactly the cell pressed.
TEST(Win32Presses, EveryCornerOfACellSelectsItAtEveryResolution)
{
    for (const UINT dpi : {96u, 120u, 144u, 168u, 192u, 240u, 288u, 384u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        plimsa_win32_test::FormWindow window(20261215u);
        RECT frame{};
        GetWindowRect(window.Handle(), &frame);
        window.ChangeDpi(dpi, frame);
        game::GameBoard& game = window.Form().Game();
        const game::GameSettings& s = game.GameSettings;
        std::vector<std::string> rows;
        for (int y = s.RowFirst; y <= s.RowLast; ++y) {
            rows.emplace_back();
            for (int x = s.ColFirst; x <= s.ColLast; ++x)
                rows.back() += (x + y) % 2 ? '1' : '2';
        }
        plimsa_test::LoadActiveRect(game, rows);
        game.DrawBoard();

        HWND image = window.Window(window.Form().Image);
        const auto device = [dpi](int logical) { return MulDiv(logical, static_cast<int>(dpi), 96); };
        const auto press = [&](int x, int y) { window.Mouse(image, WM_LBUTTONDOWN, MK_LBUTTON, x, y); };
        const Cell cells[] = {{s.ColFirst, s.RowFirst}, {s.ColLast, s.RowLast}, {9, 7}, {10, 8}, {13, 11}};
        for (const Cell& c : cells) {
            const int left = device(20 * c.X), right = device(20 * c.X + 20) - 1;
            const int top = device(22 * c.Y), bottom = device(22 * c.Y + 22) - 1;
            for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
                press(device(20 * s.ColFirst + 30), device(22 * s.RowFirst + 11));  // another cell first
                press(x, y);
                EXPECT_EQ(game.Selection.SelColumn, c.X) << "device pixel " << x << ", " << y;
                EXPECT_EQ(game.Selection.SelRow, c.Y) << "device pixel " << x << ", " << y;
            }
        }
    }
}

}  // namespace
