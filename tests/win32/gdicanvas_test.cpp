// The GDI canvas on its own bitmap: its copied text boxes are the pixels ExtTextOut draws in place, and a stand-in
// face narrower than the design's still leaves every cell of the board whole.
#include <gtest/gtest.h>

#include <vector>

#include "game/gameboard.h"
#include "platform/win32/fonts.h"
#include "platform/win32/gdicanvas.h"
#include "tests/win32/formwindow.h"

namespace {

using plat::win32::GdiCanvas;
using plimsa_win32_test::CanvasPixel;

std::wstring MarkCharacters()
{
    std::string glyphs;
    for (int i = 0; i <= 6; ++i)
        glyphs += game::MarkTable[i].Glyph;
    return plat::win32::Wide(glyphs);
}

// The large board with six marks, drawn into a canvas of the grid's size at 96 dpi in the given face.
struct DrawnBoard {
    explicit DrawnBoard(const plat::TFontSpec& font)
    {
        canvas.SetFont(font);
        game.ApplySettings(0, 2, 0);
        game.NewBoard();
    }

    GdiCanvas canvas{[] { return plat::TSize{game::GridPixelWidth, game::GridPixelHeight}; }, [] { return 96u; },
                     MarkCharacters()};
    plat::RandomSource random{7};
    game::GameBoard game{canvas, random};
};

TEST(GdiCanvas, CopiedTextBoxesAreWhatExtTextOutDrawsInPlace)
{
    const plat::TFontSpec font{"明朝", 22, true, plat::clBlack};
    DrawnBoard board(font);
    board.game.Board(5, 5) = 0;
    board.game.DrawBoard();

    // The same board drawn the plain way: each cell's text written at its corner with its opaque box, two half-width
    // columns of the design's font by its cell, 20 x 22, one cell of the board (each mark, and the two half-width
    // spaces of an empty cell).
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = game::GridPixelWidth;
    info.bmiHeader.biHeight = -game::GridPixelHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
    HFONT face = plat::win32::CreateDesignFont(font, MarkCharacters(), 96);
    SelectObject(dc, face);
    SelectObject(dc, CreateSolidBrush(plat::clBlack));
    Rectangle(dc, 0, 0, game::GridPixelWidth, game::GridPixelHeight);
    SetBkColor(dc, plat::clGray);
    const game::GameSettings& s = board.game.GameSettings;
    for (int x = s.ColFirst; x <= s.ColLast; ++x)
        for (int y = s.RowFirst; y <= s.RowLast; ++y) {
            const game::MarkEntry& mark = game::MarkTable[std::abs(board.game.Board(x, y))];
            const std::wstring text = plat::win32::Wide(mark.Glyph);
            SetTextColor(dc, mark.Color);
            const RECT box{20 * x, 22 * y, 20 * x + 20, 22 * y + 22};
            ExtTextOutW(dc, box.left, box.top, ETO_OPAQUE, &box, text.c_str(), static_cast<UINT>(text.size()),
                        nullptr);
        }
    GdiFlush();

    const auto* expected = static_cast<const std::uint32_t*>(bits);
    int different = 0;
    for (int y = 0; y < game::GridPixelHeight; ++y)
        for (int x = 0; x < game::GridPixelWidth; ++x) {
            const std::uint32_t e = expected[y * game::GridPixelWidth + x];
            const plat::TColor colour = ((e >> 16) & 0xFF) | (e & 0xFF00) | ((e & 0xFF) << 16);
            different += CanvasPixel(board.canvas, x, y) != colour;
        }
    EXPECT_EQ(different, 0);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(face);
}

// Noto Sans CJK's character cell holds a smaller em than the design's faces: at a 22-pixel cell its full-width
// marks are some 15 pixels wide, and boxes only as wide as the text would leave black bars between the columns.
TEST(GdiCanvas, EveryCellIsWholeInANarrowerStandInFace)
{
    const plat::TFontSpec font{"Noto Sans CJK JP", 22, true, plat::clBlack};
    if (plat::win32::FaceFor(font.Name, true, MarkCharacters()) != L"Noto Sans CJK JP")
        GTEST_SKIP() << "Noto Sans CJK JP is not installed";
    DrawnBoard board(font);
    const game::GameSettings& s = board.game.GameSettings;
    for (int y = s.RowFirst; y <= s.RowLast; ++y)
        board.game.Board(s.ColFirst + 3, y) = 0;
    board.game.Board(s.ColFirst + 7, s.RowFirst + 4) = 0;
    board.game.DrawBoard();

    int black = 0;
    for (int y = 22 * s.RowFirst; y < 22 * (s.RowLast + 1); ++y)
        for (int x = 20 * s.ColFirst; x < 20 * (s.ColLast + 1); ++x)
            black += CanvasPixel(board.canvas, x, y) == plat::clBlack;
    EXPECT_EQ(black, 0) << "black pixels inside the active rectangle";

    const auto wholeGrey = [&](int cx, int cy) {
        for (int y = 22 * cy; y < 22 * cy + 22; ++y)
            for (int x = 20 * cx; x < 20 * cx + 20; ++x)
                if (CanvasPixel(board.canvas, x, y) != plat::clGray)
                    return false;
        return true;
    };
    EXPECT_TRUE(wholeGrey(s.ColFirst + 3, s.RowFirst));
    EXPECT_TRUE(wholeGrey(s.ColFirst + 7, s.RowFirst + 4));
}

// Rectangle's picture at every resolution the layout is tested at: the box in the brush inside a black outline one
// logical pixel wide, its corners square, the right and bottom edges left out; nothing outside the box changes.
TEST(GdiCanvas, RectangleIsTheBrushInASquareOutlineOneLogicalPixelWideAtEveryResolution)
{
    const RECT logical{3, 4, 13, 11};
    for (const UINT dpi : {96u, 120u, 144u, 168u, 192u, 240u, 288u, 384u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        GdiCanvas canvas([] { return plat::TSize{16, 14}; }, [dpi] { return dpi; }, L"");
        canvas.SetBrushColor(plat::clRed);
        canvas.Rectangle(logical.left, logical.top, logical.right, logical.bottom);
        const auto device = [dpi](int n) { return MulDiv(n, static_cast<int>(dpi), 96); };
        const int l = device(logical.left), t = device(logical.top);
        const int r = device(logical.right), b = device(logical.bottom), pen = device(1);
        int wrong = 0;
        for (int y = 0; y < canvas.DeviceSize().cy; ++y)
            for (int x = 0; x < canvas.DeviceSize().cx; ++x) {
                const bool inside = x >= l && x < r && y >= t && y < b;
                const bool outline = x < l + pen || x >= r - pen || y < t + pen || y >= b - pen;
                const plat::TColor expected = !inside ? plat::clWhite : outline ? plat::clBlack : plat::clRed;
                if (CanvasPixel(canvas, x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " is " << std::hex << CanvasPixel(canvas, x, y)
                                  << ", not " << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace

namespace {

// A design face that is not installed, as "ＭＳ 明朝" is not under Wine without its replacement: the face chosen must
// have glyphs of its own for every character, or the text shows as boxes.
TEST(FaceChoice, AFaceMissingHereGivesWayToOneThatHoldsTheText)
{
    const std::wstring text = L"サイズ大中小マーク数２４６１つだけ取れない開始取る終了個点★●◆■▲▼";
    for (const bool fixedPitch : {false, true}) {
        const std::wstring face = plat::win32::FaceFor("Plimsa Missing Mincho", fixedPitch, text);
        EXPECT_NE(face, L"Plimsa Missing Mincho");
        EXPECT_TRUE(plat::win32::FaceHolds(face, text)) << plat::win32::Utf8(face);
    }
    EXPECT_FALSE(plat::win32::FaceHolds(L"Plimsa Missing Mincho", text));
}

}  // namespace
