// The board image at the monitor's resolution, in real windows under Wine: at every resolution the board the game
// draws is whole, in the bitmap the window paints and on the screen; and when the resolution changes during a game,
// the bitmap is drawn anew at the new resolution, with the selection, the labels and the layout kept; the board's
// focus ring shows over it at each resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/gameboard.h"
#include "platform/focusring.h"
#include "platform/win32/fonts.h"
#include "platform/win32/gdicanvas.h"
#include "tests/win32/formwindow.h"

namespace {

using plat::TColor;
using plat::win32::GdiCanvas;
using plimsa_win32_test::CanvasPixel;
using plimsa_win32_test::FormWindow;
using plimsa_win32_test::Picture;
using plimsa_win32_test::ReadBitmap;
using plimsa_win32_test::ReadShown;

constexpr std::uint64_t Seed = 20261215u;

int Device(int logical, UINT dpi) { return MulDiv(logical, static_cast<int>(dpi), 96); }

// Whether each of the colour's channels lies between the two colours' (either way round): a colour itself, or a
// shade a face smooths a glyph's edge with.
bool Between(TColor colour, TColor a, TColor b)
{
    for (const int shift : {0, 8, 16}) {
        const int c = static_cast<int>((colour >> shift) & 0xFF);
        const int x = static_cast<int>((a >> shift) & 0xFF);
        const int y = static_cast<int>((b >> shift) & 0xFF);
        if (c < std::min(x, y) || c > std::max(x, y))
            return false;
    }
    return true;
}

std::string Hex(TColor colour)
{
    std::ostringstream out;
    out << "0x" << std::hex << colour;
    return out.str();
}

// Where two pictures differ over the part both cover: empty when nowhere, else the count and the first few places.
std::string Differences(const Picture& actual, const Picture& expected)
{
    if (actual.Width == 0 || actual.Height == 0)
        return "nothing to compare";
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < std::min(actual.Height, expected.Height); ++y)
        for (int x = 0; x < std::min(actual.Width, expected.Width); ++x)
            if (actual.At(x, y) != expected.At(x, y) && ++count <= 4)
                out << " (" << x << ", " << y << ") " << Hex(actual.At(x, y)) << " for " << Hex(expected.At(x, y))
                    << ';';
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + out.str();
}

// The board's bitmap at a resolution as the GDI canvas draws it, drawing by drawing: the black ground over the whole
// bitmap, then each cell's text box, opaque, over what is there. A box's top-left corner is its cell's top-left
// device pixel. It is as high as the face's character cell, and no less than the font's height at the resolution;
// as wide as a column of the board (every mark, and the blank, takes two half-width columns, one column of the
// board), rounded up to whole device pixels, or as the text if that is wider; and cut at the top of the cell below.
// So a box that overhangs the next column does so until that cell is drawn over it.
class BoardPicture {
public:
    BoardPicture(UINT dpi, SIZE bitmap, const plat::TFontSpec& font, const std::wstring& characters)
        : dpi_(dpi), size_(bitmap), top_(static_cast<std::size_t>(bitmap.cx) * static_cast<std::size_t>(bitmap.cy))
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT face = plat::win32::CreateDesignFont(font, characters, dpi);
        HGDIOBJ old = SelectObject(dc, face);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        const int height = std::max<int>(metrics.tmHeight, Device(font.Height, dpi));
        const int column = (game::CellWidth * static_cast<int>(dpi) + 95) / 96;
        for (int mark = 0; mark <= 6; ++mark) {
            const std::wstring text = plat::win32::Wide(game::MarkTable[mark].Glyph);
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            boxes_[static_cast<std::size_t>(mark)] = {std::max<LONG>(extent.cx, column), height};
        }
        SelectObject(dc, old);
        DeleteObject(face);
        DeleteDC(dc);
    }

    // Every pixel of the picture against the drawing on top there: black where only the ground shows; in a cell's
    // box its background (grey, white while selected) or its mark's colour or a shade between the two, and nothing
    // but the background for an empty cell. Every mark shows some pixels of its own colour. The game's drawing is
    // taken to be that of a deal or a take (the board column by column, each top to bottom), then of a press (the
    // group in the order it was marked). Returns what is wrong, empty when nothing.
    std::string Faults(const Picture& picture, const game::GameBoard& game)
    {
        if (picture.Width != size_.cx || picture.Height != size_.cy)
            return "the bitmap is " + std::to_string(picture.Width) + " x " + std::to_string(picture.Height);
        Stack(game);
        std::ostringstream out;
        int count = 0;
        // describe writes what is wrong; only the first few are written.
        const auto fault = [&](auto&& describe) {
            if (++count <= 4) {
                out << ' ';
                describe();
                out << ';';
            }
        };
        std::vector<int> markPixels(top_.size(), 0);
        for (int y = 0; y < size_.cy; ++y)
            for (int x = 0; x < size_.cx; ++x) {
                const int owner = top_[Index(x, y)];
                const TColor pixel = picture.At(x, y);
                if (owner == Ground) {
                    if (pixel != plat::clBlack)
                        fault([&] { out << '(' << x << ", " << y << ") " << Hex(pixel) << " on the ground"; });
                    continue;
                }
                const int value = game.Board(owner / game::GridRows, owner % game::GridRows);
                const TColor background = value < 0 ? plat::clWhite : plat::clGray;
                const TColor ink = game::MarkTable[std::abs(value)].Color;
                if (value == 0 ? pixel != background : !Between(pixel, background, ink))
                    fault([&] {
                        out << '(' << x << ", " << y << ") " << Hex(pixel) << " in the box of cell "
                            << CellName(owner) << ", " << Hex(background) << " with " << Hex(ink);
                    });
                markPixels[static_cast<std::size_t>(owner)] += value != 0 && pixel == ink;
            }
        const game::GameSettings& s = game.GameSettings;
        for (int x = s.ColFirst; x <= s.ColLast; ++x)
            for (int y = s.RowFirst; y <= s.RowLast; ++y)
                if (game.Board(x, y) != 0 && markPixels[static_cast<std::size_t>(Owner(x, y))] == 0)
                    fault([&] { out << "cell " << CellName(Owner(x, y)) << " shows none of its mark"; });
        return count == 0 ? std::string() : std::to_string(count) + " faults:" + out.str();
    }

private:
    static constexpr int Ground = -1;

    static int Owner(int x, int y) { return x * game::GridRows + y; }
    static std::string CellName(int owner)
    {
        std::ostringstream out;
        out << owner / game::GridRows << ',' << owner % game::GridRows;
        return out.str();
    }
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.cx) + static_cast<std::size_t>(x);
    }

    void Stack(const game::GameBoard& game)
    {
        std::fill(top_.begin(), top_.end(), Ground);
        const game::GameSettings& s = game.GameSettings;
        for (int x = s.ColFirst; x <= s.ColLast; ++x)
            for (int y = s.RowFirst; y <= s.RowLast; ++y)
                Lay(game, x, y);
        for (int i = 1; i <= game.Selection.SelCount; ++i)
            Lay(game, game.Selection.SelCells[i].Column, game.Selection.SelCells[i].Row);
    }

    // Cell (x, y)'s box over what is there.
    void Lay(const game::GameBoard& game, int x, int y)
    {
        const SIZE box = boxes_[static_cast<std::size_t>(std::abs(game.Board(x, y)))];
        const int left = Device(game::CellLeft(x), dpi_);
        const int top = Device(game::CellTop(y), dpi_);
        const int bottom = std::min<int>(top + box.cy, Device(game::CellTop(y) + game::CellHeight, dpi_));
        for (int py = top; py < std::min<int>(bottom, size_.cy); ++py)
            for (int px = left; px < std::min<int>(left + box.cx, size_.cx); ++px)
                top_[Index(px, py)] = Owner(x, y);
    }

    UINT dpi_;
    SIZE size_;
    std::array<SIZE, 7> boxes_{};  // by mark, 0 the blank
    std::vector<int> top_;         // the cell whose box shows at each pixel, or the ground
};

// The board's bitmap as a canvas made at dpi draws the game as it is now: the board, then the press that selected its
// group.
Picture DrawnAfresh(const game::GameBoard& game, UINT dpi, plat::TSize size, const plat::TFontSpec& font,
                    const std::wstring& characters)
{
    GdiCanvas canvas([size] { return size; }, [dpi] { return dpi; }, characters);
    canvas.SetFont(font);
    plat::RandomSource random{1};
    game::GameBoard copy(canvas, random);
    copy.GameSettings = game.GameSettings;
    copy.Board = game.Board;
    for (int x = 0; x < game::GridColumns; ++x)
        for (int y = 0; y < game::GridRows; ++y)
            copy.Board(x, y) = std::abs(copy.Board(x, y));
    copy.DrawBoard();
    if (game.Selection.SelCount > 0)
        copy.PressCell(game.Selection.SelColumn, game.Selection.SelRow);
    return ReadBitmap(canvas);
}

// The form's window moved to the screen's top-left corner, so that at a higher resolution as much of it as the
// screen holds shows, to be read back.
void MoveToCorner(FormWindow& window)
{
    SetWindowPos(window.Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    window.Pump();
}

// A press on the middle of a cell, at the window's device pixels.
void PressCell(FormWindow& window, game::CellPoint cell)
{
    const UINT dpi = window.Dpi();
    window.Mouse(window.Window(window.Form().Image), WM_LBUTTONDOWN, MK_LBUTTON,
                 Device(game::CellLeft(cell.Column) + game::CellWidth / 2, dpi),
                 Device(game::CellTop(cell.Row) + game::CellHeight / 2, dpi));
}

void Click(FormWindow& window, const plat::TControl* button)
{
    SendMessageW(window.Window(button), BM_CLICK, 0, 0);
    window.Pump();
}

// At every resolution, on a window moved there: the first board drawn again, a new deal, a press and a take, each
// whole in the bitmap and shown as it is.
TEST(Win32Board, IsWholeInTheBitmapAndOnTheScreenAtEveryResolution)
{
    for (const UINT dpi : {96u, 120u, 144u, 168u, 192u, 240u, 288u, 384u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        FormWindow window(Seed);
        MoveToCorner(window);
        if (window.Dpi() != dpi)
            window.ChangeDpi(dpi);
        GdiCanvas& canvas = window.Canvas();
        // The bitmap made at this resolution: at its size for it.
        ASSERT_EQ(canvas.DeviceSize().cx, Device(game::GridPixelWidth, dpi));
        ASSERT_EQ(canvas.DeviceSize().cy, Device(game::GridPixelHeight, dpi));
        game::GameBoard& game = window.Form().Game();
        HWND image = window.Window(window.Form().Image);
        BoardPicture expected(dpi, canvas.DeviceSize(), window.Form().Image->GetCanvas().Font(),
                              plat::win32::Wide(window.Form().ImageCharacters()));
        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            const Picture bitmap = ReadBitmap(canvas);
            EXPECT_EQ(expected.Faults(bitmap, game), "");
            EXPECT_EQ(Differences(ReadShown(image), bitmap), "") << "what the window shows";
        };

        check("the first board");
        Click(window, window.Form().ButtonBegin);
        check("a new board");
        const auto cell = plimsa_win32_test::FindCell(game, true);
        ASSERT_TRUE(cell);
        PressCell(window, *cell);
        ASSERT_GE(game.Selection.SelCount, 2);
        check("a group selected");
        Click(window, window.Form().ButtonPick);
        ASSERT_EQ(game.Selection.SelCount, 0);
        check("the group taken");
    }
}

// The window moves during a game from 100 % to 150 %, to 200 % and back: each time the board is drawn anew at the new
// resolution, pixel for pixel as a canvas made there draws the same game (not the old bitmap scaled), its group still
// selected; the labels keep their texts, and the client area grows to hold every control.
TEST(Win32ResolutionChange, DrawsTheBoardAnewWithItsSelectionLabelsAndLayout)
{
    FormWindow window(Seed);
    MoveToCorner(window);
    TFormPlimsa& form = window.Form();
    game::GameBoard& game = form.Game();
    // A take first, for a board with gaps, then a group selected.
    for (int press = 0; press < 2; ++press) {
        if (press > 0)
            Click(window, form.ButtonPick);
        const auto cell = plimsa_win32_test::FindCell(game, true);
        ASSERT_TRUE(cell);
        PressCell(window, *cell);
    }
    ASSERT_GE(game.Selection.SelCount, 2);
    ASSERT_GT(game.TotalScore, 0);
    const plat::TControl* labels[] = {form.LabelCount, form.LabelTen, form.LabelTotal};
    std::vector<std::wstring> texts;
    for (const plat::TControl* label : labels)
        texts.push_back(plimsa_win32_test::Text(window.Window(label)));
    const int selected = game.Selection.SelCount;
    const int total = game.TotalScore;
    const plat::TFontSpec font = form.Image->GetCanvas().Font();
    const std::wstring characters = plat::win32::Wide(form.ImageCharacters());
    GdiCanvas& canvas = window.Canvas();
    const plat::TSize logical = canvas.BitmapSize();
    HWND image = window.Window(form.Image);

    for (const UINT dpi : {144u, 192u, 96u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        window.ChangeDpi(dpi);
        // The bitmap made again at this resolution: at its size for it.
        ASSERT_EQ(canvas.DeviceSize().cx, Device(logical.Width, dpi));
        ASSERT_EQ(canvas.DeviceSize().cy, Device(logical.Height, dpi));
        const Picture bitmap = ReadBitmap(canvas);
        EXPECT_EQ(BoardPicture(dpi, canvas.DeviceSize(), font, characters).Faults(bitmap, game), "");
        EXPECT_EQ(Differences(bitmap, DrawnAfresh(game, dpi, logical, font, characters)), "")
            << "the bitmap against a canvas made at this resolution";
        EXPECT_EQ(Differences(ReadShown(image), bitmap), "") << "what the window shows";
        ASSERT_EQ(game.Selection.SelCount, selected);
        for (int i = 1; i <= selected; ++i) {
            const game::CellPos c = game.Selection.SelCells[i];
            EXPECT_EQ(CanvasPixel(canvas, Device(game::CellLeft(c.Column), dpi), Device(game::CellTop(c.Row), dpi)),
                      plat::clWhite)
                << "selected cell " << static_cast<int>(c.Column) << "," << static_cast<int>(c.Row);
        }

        for (std::size_t i = 0; i < std::size(labels); ++i)
            EXPECT_EQ(plimsa_win32_test::Text(window.Window(labels[i])), texts[i]) << labels[i]->Name();
        EXPECT_EQ(game.TotalScore, total);

        RECT client{};
        GetClientRect(window.Handle(), &client);
        EXPECT_EQ(client.right, Device(form.ClientSize().Width, dpi));
        EXPECT_EQ(client.bottom, Device(form.ClientSize().Height, dpi));
        RECT button{};
        GetWindowRect(window.Window(form.ButtonClose), &button);
        MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&button), 2);
        EXPECT_TRUE(button.left >= 0 && button.top >= 0 && button.right <= client.right &&
                    button.bottom <= client.bottom)
            << "終了 at " << button.left << "," << button.top << " to " << button.right << "," << button.bottom;
    }
}

}  // namespace

// What the board window shows outside a box of device pixels, against another picture of it: the places that differ.
std::string DifferencesOutside(const Picture& actual, const Picture& expected, const plat::PixelBox& box)
{
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < std::min(actual.Height, expected.Height); ++y)
        for (int x = 0; x < std::min(actual.Width, expected.Width); ++x) {
            const bool inside = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
            if (!inside && actual.At(x, y) != expected.At(x, y) && ++count <= 4)
                out << " (" << x << ", " << y << ") " << Hex(actual.At(x, y)) << " for " << Hex(expected.At(x, y))
                    << ';';
        }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + out.str();
}

// Where a box of the ring shows another colour than its own: the first such place.
std::string RingFaults(const Picture& shown, const std::vector<plat::TRingBox>& ring)
{
    for (const plat::TRingBox& box : ring)
        for (int y = box.Box.Top; y < box.Box.Bottom; ++y)
            for (int x = box.Box.Left; x < box.Box.Right; ++x)
                if (shown.At(x, y) != box.Color)
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + Hex(shown.At(x, y)) +
                           " for " + Hex(box.Color);
    return "";
}

// F6 gives the board the focus at 100 %, 150 % and 200 %: the window shows the ring round the cursor's cell, black
// against the cell and white outside that, over the board's own pixels, which are untouched elsewhere and in the
// bitmap; an arrow moves it, leaving the old cell as it was; F6 back leaves every pixel as before the ring came.
TEST(Win32FocusRing, ShowsOverTheBoardOnlyWhileItHasTheFocusAtEveryResolution)
{
    for (const UINT dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        FormWindow window(Seed);
        MoveToCorner(window);
        if (window.Dpi() != dpi)
            window.ChangeDpi(dpi);
        const double ratio = dpi / 96.0;
        const plat::TImage& board = *window.Form().Image;
        HWND image = window.Window(window.Form().Image);
        const Picture bitmap = ReadBitmap(window.Canvas());
        const Picture unfocused = ReadShown(image);
        ASSERT_EQ(Differences(unfocused, bitmap), "");

        // The cursor away from the board's edge, so that the ring lies over the board's cells on every side.
        const game::GameSettings& dealt = window.Form().Game().GameSettings;
        PressCell(window, {(dealt.ColFirst + dealt.ColLast) / 2, (dealt.RowFirst + dealt.RowLast) / 2});
        const Picture pressed = ReadShown(image);
        window.Type({}, VK_F6);
        ASSERT_EQ(GetFocus(), image);
        const std::vector<plat::TRingBox> ring = plat::FocusRing(board, ratio);
        ASSERT_FALSE(ring.empty());
        Picture shown = ReadShown(image);
        EXPECT_EQ(RingFaults(shown, ring), "");
        EXPECT_EQ(DifferencesOutside(shown, pressed, plat::FocusRingBounds(board, ratio)), "");
        // Just left of the cursor's cell the black band; the cell's own pixels are the board's.
        const plat::TRect cell = board.GridShape().CellRect(board.Cursor());
        const int left = plat::DevicePixel(cell.Left, ratio);
        const int middle = plat::DevicePixel(cell.Top + cell.Height / 2, ratio);
        EXPECT_EQ(shown.At(left - 1, middle), plat::clBlack);
        EXPECT_EQ(shown.At(left, middle), pressed.At(left, middle));
        EXPECT_EQ(Differences(ReadBitmap(window.Canvas()), pressed), "") << "the bitmap holds no ring";

        const plat::PixelBox before = plat::FocusRingBounds(board, ratio);
        window.Type({}, VK_RIGHT);
        const std::vector<plat::TRingBox> moved = plat::FocusRing(board, ratio);
        ASSERT_NE(moved, ring);
        shown = ReadShown(image);
        EXPECT_EQ(RingFaults(shown, moved), "");
        EXPECT_EQ(DifferencesOutside(shown, pressed, plat::FocusRingBounds(board, ratio)), "")
            << "the old ring at " << before.Left << "," << before.Top << " is gone";

        window.Type({}, VK_F6);
        ASSERT_NE(GetFocus(), image);
        EXPECT_EQ(Differences(ReadShown(image), pressed), "") << "every pixel as before the ring, after F6";

        // A click on the checked size takes the focus from the board, and the ring goes with it.
        window.Type({}, VK_F6);
        ASSERT_EQ(GetFocus(), image);
        const plat::TRadioGroup& size = *window.Form().RadioGroupSize;
        HWND item = window.Item(size, size.ItemIndex());
        window.Mouse(item, WM_LBUTTONDOWN, MK_LBUTTON, 4, 4);
        window.Mouse(item, WM_LBUTTONUP, 0, 4, 4);
        ASSERT_EQ(GetFocus(), item);
        EXPECT_EQ(Differences(ReadShown(image), pressed), "") << "every pixel as before the ring, after a click";
    }
}
