// Drawing on real pixels: the QImage canvas with the board's font, the black frame, grey cells, marks and selection.
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRawFont>

#include <gtest/gtest.h>

#include "game/gameboard.h"
#include "platform/qt/qtcanvas.h"
#include "platform/qt/textfont.h"
#include "tests/game/pixels.h"
#include "tests/support/boardtext.h"
#include "tests/support/qtappenvironment.h"

namespace {

// The call runs during static initialisation, ahead of the tests, because Qt's font classes need a
// QGuiApplication to exist.
const auto* const qtEnvironment = plimsa_test::RegisterQtApp<QGuiApplication>();

using plimsa_test::CellBox;
using plimsa_test::CountPixels;
using plimsa_test::NonBlackBounds;
using plimsa_test::ToRgb;

const QRgb Black = ToRgb(plat::clBlack);
const QRgb Gray = ToRgb(plat::clGray);
const QRgb White = ToRgb(plat::clWhite);

// A game drawing into a QtCanvas whose control is `control` pixels, set up like the window's board image.
class QtBoard : public testing::Test {
protected:
    // The font height of 22 equals the height of a cell, so one line of text covers a cell from
    // top to bottom.
    void SetUp() override { canvas.SetFont({"明朝", 22, true}); }

    const QImage& Image() { return canvas.Image(); }

    QSize control{440, 374};
    // The lambda reads control anew at each call, so a test can resize the control in mid-game by
    // assigning to the member. control is declared first so that it exists before the canvas can
    // ask for it.
    plat::qt::QtCanvas canvas{[this] { return control; }};
    plat::RandomSource random{77};
    game::GameBoard game{canvas, random};
};

struct Size {
    int Index;
    QRect Cells;  // columns and rows of the active rectangle
};

class DealtBoard : public QtBoard, public testing::WithParamInterface<std::tuple<Size, int>> {};

TEST_P(DealtBoard, ShowsTheGreyRectangleAtItsPlaceOnBlackWithEveryMarkInItsColour)
{
    const auto [size, marks] = GetParam();
    game.ApplySettings(size.Index, marks, 1);
    game.NewBoard();
    game.DrawBoard();

    // For the small size, columns 7 to 14 and rows 5 to 11 give left 140, top 110, width 8 * 20 =
    // 160 and height 7 * 22 = 154. A QRect built from two points includes both, hence 8 columns
    // and not 7.
    const QRect rect(size.Cells.left() * 20, size.Cells.top() * 22, size.Cells.width() * 20, size.Cells.height() * 22);
    EXPECT_EQ(NonBlackBounds(Image()), rect);
    EXPECT_EQ(CountPixels(Image(), rect, Black), 0) << "black showing between the cells";

    for (int x = size.Cells.left(); x <= size.Cells.right(); ++x) {
        for (int y = size.Cells.top(); y <= size.Cells.bottom(); ++y) {
            const plat::TColor colour = game::MarkTable[game.Board(x, y)].Color;
            // A cell has 440 pixels. The lower limits ask for a clear amount of ink and of
            // background without tying the test to the exact shape of a glyph.
            EXPECT_GT(CountPixels(Image(), CellBox(x, y), ToRgb(colour)), 10) << "mark of cell " << x << ", " << y;
            EXPECT_GT(CountPixels(Image(), CellBox(x, y), Gray), 100) << "background of cell " << x << ", " << y;
        }
    }
    // A cell drawn later without setting the brush first takes this colour, so DrawBoard has to
    // leave it grey.
    EXPECT_EQ(canvas.BrushColor(), plat::clGray);
}

const Size Sizes[] = {
    {0, QRect(QPoint(1, 1), QPoint(20, 15))},
    {1, QRect(QPoint(4, 3), QPoint(17, 13))},
    {2, QRect(QPoint(7, 5), QPoint(14, 11))},
};
const char* const SizeNames[] = {"Large", "Medium", "Small"};

INSTANTIATE_TEST_SUITE_P(SizeByMarks, DealtBoard, testing::Combine(testing::ValuesIn(Sizes), testing::Values(0, 1, 2)),
    [](const auto& info) {
        // The mark setting 0, 1 or 2 stands for 2, 4 or 6 marks, giving names such as
        // "Small6Marks". GoogleTest needs these names to be unique and free of spaces and
        // punctuation.
        return std::string(SizeNames[std::get<0>(info.param).Index]) + std::to_string(2 * std::get<1>(info.param) + 2) +
               "Marks";
    });

const std::vector<std::string> Sparse = {
    "........",
    "........",
    "........",
    "........",
    "2.......",
    "13......",
    "1156....",
};

TEST_F(QtBoard, EmptyCellOfTheRectangleIsBlankGreyAndTheOutsideStaysBlack)
{
    game.ApplySettings(2, 2, 1);
    plimsa_test::LoadActiveRect(game, Sparse);
    game.DrawBoard();
    // Two empty cells, one in the rectangle's corner, must be grey in all 440 pixels; the three
    // cells after them lie just left of, right of and below the rectangle and must be wholly
    // black.
    EXPECT_EQ(CountPixels(Image(), CellBox(12, 6), Gray), 20 * 22);
    EXPECT_EQ(CountPixels(Image(), CellBox(7, 5), Gray), 20 * 22);
    EXPECT_EQ(CountPixels(Image(), CellBox(6, 5), Black), 20 * 22);
    EXPECT_EQ(CountPixels(Image(), CellBox(15, 11), Black), 20 * 22);
    EXPECT_EQ(CountPixels(Image(), CellBox(7, 12), Black), 20 * 22);
}

TEST_F(QtBoard, SelectedCellsShowTheirMarkOnWhiteAndReturnToGreyWhenGivenUp)
{
    game.ApplySettings(2, 2, 1);
    plimsa_test::LoadActiveRect(game, Sparse);
    game.DrawBoard();
    // The three 1s of Sparse, connected through (7, 11), which is the cell pressed.
    const QRect ones[] = {CellBox(7, 10), CellBox(7, 11), CellBox(8, 11)};

    ASSERT_TRUE(game.PressCell(7, 11));
    for (const QRect& box : ones) {
        EXPECT_GT(CountPixels(Image(), box, ToRgb(plat::clRed)), 10);
        EXPECT_GT(CountPixels(Image(), box, White), 100);
        EXPECT_EQ(CountPixels(Image(), box, Gray), 0);
    }
    EXPECT_EQ(CountPixels(Image(), CellBox(8, 10), White), 0) << "the 3 next to the group is not part of it";

    // (8, 10) holds the 3, a group of its own, so this press gives the 1s up, which must repaint
    // them on grey, and selects the 3 on white.
    ASSERT_TRUE(game.PressCell(8, 10));
    for (const QRect& box : ones) {
        EXPECT_GT(CountPixels(Image(), box, ToRgb(plat::clRed)), 10);
        EXPECT_EQ(CountPixels(Image(), box, White), 0);
        EXPECT_GT(CountPixels(Image(), box, Gray), 100);
    }
    EXPECT_GT(CountPixels(Image(), CellBox(8, 10), ToRgb(plat::clYellow)), 10);
    EXPECT_GT(CountPixels(Image(), CellBox(8, 10), White), 100);
}

TEST_F(QtBoard, CellDrawnAfterDrawBoardLandsOnGrey)
{
    game.ApplySettings(2, 2, 1);
    plimsa_test::LoadActiveRect(game, Sparse);
    game.DrawBoard();
    game.Board(9, 11) = 4;
    game.DrawCell(9, 11);
    EXPECT_GT(CountPixels(Image(), CellBox(9, 11), ToRgb(plat::clBlue)), 10);
    EXPECT_GT(CountPixels(Image(), CellBox(9, 11), Gray), 100);
    EXPECT_EQ(CountPixels(Image(), CellBox(9, 11), White), 0);
}

TEST_F(QtBoard, EmptyGlyphCoversAMarkCompletely)
{
    // Two half-width spaces must be exactly as wide and high as a mark, or redrawing an emptied cell would leave
    // part of the old mark standing.
    game.ApplySettings(2, 2, 1);
    plimsa_test::LoadActiveRect(game, Sparse);
    game.DrawBoard();
    // No board redraw comes in between, so the text box written for value 0 must itself cover the
    // old star: a single leftover pixel brings the count below 440.
    game.Board(7, 11) = 0;
    game.DrawCell(7, 11);
    EXPECT_EQ(CountPixels(Image(), CellBox(7, 11), Gray), 20 * 22);
}

TEST_F(QtBoard, DrawBoardBlacksTheWholeBitmapEvenWhenTheControlIsSmaller)
{
    game.ApplySettings(0, 2, 1);
    game.NewBoard();
    game.DrawBoard();
    ASSERT_EQ(Image().size(), QSize(440, 374));

    // The window shrinks, then a small board is dealt: nothing of the large board may survive outside it, in the
    // part of the bitmap that the control does not show now but will once the window grows again.
    control = QSize(200, 150);
    game.ApplySettings(2, 2, 1);
    game.NewBoard();
    game.DrawBoard();
    EXPECT_EQ(Image().size(), QSize(440, 374));
    // The small board reaches to x = 300 and y = 264, past the control's 200 x 150, so drawing
    // clipped to the control would fail here.
    EXPECT_EQ(NonBlackBounds(Image()), QRect(7 * 20, 5 * 22, 8 * 20, 7 * 22));
}

TEST_F(QtBoard, ControlLargerThanTheBitmapKeepsTheBitmapSize)
{
    game.ApplySettings(1, 1, 1);
    game.NewBoard();
    game.DrawBoard();
    control = QSize(900, 700);
    game.DrawBoard();
    EXPECT_EQ(Image().size(), QSize(440, 374));
    EXPECT_EQ(NonBlackBounds(Image()), QRect(4 * 20, 3 * 22, 14 * 20, 11 * 22));
}

TEST_F(QtBoard, RectangleFillsWithTheBrushInsideAOnePixelBlackOutline)
{
    canvas.SetBrushColor(plat::clGray);
    // Right and bottom are exclusive: the outline runs through columns 10 and 29 and rows 20 and
    // 39, leaving 18 x 18 pixels for the fill.
    canvas.Rectangle(10, 20, 30, 40);
    const QImage& image = Image();
    for (QPoint corner : {QPoint(10, 20), QPoint(29, 20), QPoint(10, 39), QPoint(29, 39), QPoint(20, 20), QPoint(10, 30)})
        EXPECT_EQ(image.pixel(corner), Black) << corner.x() << ", " << corner.y();
    EXPECT_EQ(CountPixels(image, QRect(QPoint(11, 21), QPoint(28, 38)), Gray), 18 * 18);
    // These pixels lie one step outside the outline and still have the white that a new bitmap
    // starts with.
    for (QPoint outside : {QPoint(9, 20), QPoint(30, 20), QPoint(10, 19), QPoint(10, 40), QPoint(30, 40)})
        EXPECT_EQ(image.pixel(outside), White) << outside.x() << ", " << outside.y();
}

TEST_F(QtBoard, TextTakesTheFontAndBrushColoursInForceWhenWritten)
{
    // The canvas reuses finished text boxes; one written earlier in other colours must not come back.
    const QRect box(0, 0, 20, 22);
    for (plat::TColor brush : {plat::clWhite, plat::clGray}) {
        // Red comes back after blue, and the whole sequence repeats on a second brush, so a stored
        // box looked up without one of the two colours would show the wrong ink or background.
        for (plat::TColor ink : {plat::clRed, plat::clBlue, plat::clRed}) {
            canvas.SetBrushColor(brush);
            canvas.SetFontColor(ink);
            canvas.TextOut(0, 0, "★");
            EXPECT_GT(CountPixels(Image(), box, ToRgb(ink)), 10);
            EXPECT_EQ(CountPixels(Image(), box, ToRgb(ink == plat::clRed ? plat::clBlue : plat::clRed)), 0);
            EXPECT_GT(CountPixels(Image(), box, ToRgb(brush)), 100);
        }
    }
}

TEST_F(QtBoard, FontIsAJapaneseFaceWithAllSixMarksAndA22PixelCell)
{
    // The font the canvas writes in, for its font and the characters it was told (none).
    const QFont font = plat::qt::LookUpTextFont(canvas.Font(), {}).Font;
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    SCOPED_TRACE("resolved family: " + QFontInfo(font).family().toStdString());
    for (char32_t mark : {U'★', U'●', U'◆', U'■', U'▲', U'▼'})
        EXPECT_TRUE(raw.supportsCharacter(mark)) << "U+" << std::hex << static_cast<unsigned>(mark);
    // Kanji and kana of the interface: a Latin fallback face has none of them.
    for (char32_t japanese : {U'明', U'個', U'点', U'プ', U'　'})
        EXPECT_TRUE(raw.supportsCharacter(japanese)) << "U+" << std::hex << static_cast<unsigned>(japanese);

    const QFontMetrics metrics(font);
    EXPECT_EQ(metrics.height(), 22);
    // Each mark must advance exactly as far as the two spaces that blank a cell; a face with marks
    // of another width would leave remains or run into the next cell.
    const int empty = metrics.horizontalAdvance(QStringLiteral("  "));
    for (const char* mark : {"★", "●", "◆", "■", "▲", "▼"})
        EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8(mark)), empty) << mark;
}

}  // namespace
