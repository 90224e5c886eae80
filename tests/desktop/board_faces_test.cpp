// The board in whatever face this run's fonts give it (as installed, in Noto CJK with the IPA faces hidden, or in
// a fallback face with every Japanese face hidden), at device pixel ratios 1 and 2: every cell whole, in its own
// colours only, and the font chosen the same whichever the canvas is told first, its font or its characters.
#include <string>

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include "game/gameboard.h"
#include "platform/qt/qtcanvas.h"
#include "platform/qt/textfont.h"
#include "tests/desktop/faces.h"
#include "tests/game/pixels.h"
#include "tests/support/qtappenvironment.h"

namespace {

const auto* const qtEnvironment = plimsa_test::RegisterQtApp<QGuiApplication>();

using plimsa_test::CellBox;
using plimsa_test::CountPixels;
using plimsa_test::ToRgb;

const plat::TFontSpec BoardFont{"明朝", 22, true};
const QString BoardCharacters = QStringLiteral("★●◆■▲▼ ");

constexpr int LargeSize = 0;  // columns 1..20, rows 1..15
constexpr int SixMarks = 2;

// The fontconfig file that CTest gives this run, by name; empty for the fonts as installed.
QString FontConfiguration()
{
    const QString file = qEnvironmentVariable("FONTCONFIG_FILE");
    return file.mid(file.lastIndexOf('/') + 1);
}

TEST(BoardFaces, TheRunHasTheFacesItIsNamedFor)
{
    // A fontconfig file that failed to hide what it should would leave this run testing the IPA faces again.
    const QString chosen = QFontInfo(plat::qt::LookUpTextFont(BoardFont, BoardCharacters).Font).family();
    SCOPED_TRACE("board face " + chosen.toStdString());
    const QString configuration = FontConfiguration();
    if (configuration == QStringLiteral("without-ipa-faces.conf")) {
        for (const QString& family : QFontDatabase::families())
            EXPECT_FALSE(family.startsWith(QStringLiteral("IPA"))) << family.toStdString();
        EXPECT_TRUE(chosen.startsWith(QStringLiteral("Noto")) && chosen.contains(QStringLiteral("CJK")));
    } else if (configuration == QStringLiteral("without-japanese-faces.conf")) {
        for (const QString& family : QFontDatabase::families())
            EXPECT_FALSE(plimsa_test::IsJapaneseFace(family)) << family.toStdString();
    } else {
        EXPECT_TRUE(configuration.isEmpty()) << configuration.toStdString();
    }
}

// A large board drawn at a device pixel ratio into a canvas set up like the window's board image. Its cells are
// (x + 2y) mod 7: no two of the eight cells around any cell are alike, so a mark that ran over into a neighbour
// would show there in a colour of its own; 0 makes every seventh cell empty.
class WholeCells : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        canvas.SetRepertoire(BoardCharacters);
        canvas.SetFont(BoardFont);
        game.ApplySettings(LargeSize, SixMarks, 1);
        for (int x = game.GameSettings.ColFirst; x <= game.GameSettings.ColLast; ++x)
            for (int y = game.GameSettings.RowFirst; y <= game.GameSettings.RowLast; ++y)
                game.Board(x, y) = (x + 2 * y) % 7;
        game.DrawBoard();
    }

    int Ratio() const { return GetParam(); }
    const QImage& Image() { return canvas.Image(); }

    // Every cell of the active rectangle, with its mark.
    template <typename F>
    void ForEachCell(F check) const
    {
        for (int x = game.GameSettings.ColFirst; x <= game.GameSettings.ColLast; ++x)
            for (int y = game.GameSettings.RowFirst; y <= game.GameSettings.RowLast; ++y) {
                SCOPED_TRACE("cell " + std::to_string(x) + ", " + std::to_string(y));
                check(x, y, std::abs(game.Board(x, y)));
            }
    }

    // Pixels of the cell that are not the background's colour.
    int Ink(int x, int y, plat::TColor background)
    {
        const QRect box = CellBox(x, y, Ratio());
        return box.width() * box.height() - CountPixels(Image(), box, ToRgb(background));
    }

    // Pixels of the cell in the exact colour of a mark other than its own.
    int ForeignInk(int x, int y, int mark)
    {
        int n = 0;
        for (int other = 1; other <= 6; ++other)
            if (other != mark)
                n += CountPixels(Image(), CellBox(x, y, Ratio()), ToRgb(game::MarkTable[other].Color));
        return n;
    }

    plat::qt::QtCanvas canvas{[] { return QSize(440, 374); }, [this] { return qreal(Ratio()); }};
    plat::RandomSource random{5};
    game::GameBoard game{canvas, random};
};

TEST_P(WholeCells, EveryCellIsAWholeGreyBoxWithItsOwnMarkAndNothingElse)
{
    const int r = Ratio();
    const QRect rect(CellBox(1, 1, r).topLeft(), CellBox(20, 15, r).bottomRight());
    ASSERT_EQ(Image().size(), QSize(440 * r, 374 * r));
    EXPECT_EQ(plimsa_test::NonBlackBounds(Image()), rect) << "the frame is black up to the rectangle's edge";
    EXPECT_EQ(CountPixels(Image(), rect, ToRgb(plat::clBlack)), 0) << "black between or inside the cells";

    const int cellPixels = 20 * 22 * r * r;
    ForEachCell([&](int x, int y, int mark) {
        if (mark == 0) {
            EXPECT_EQ(CountPixels(Image(), CellBox(x, y, r), ToRgb(plat::clGray)), cellPixels);
            return;
        }
        // The glyph shows in its colour, not shrunk to a speck (a fallback face's star is a small one), and the
        // background reaches all corners.
        EXPECT_GT(Ink(x, y, plat::clGray), 30 * r * r);
        EXPECT_GT(CountPixels(Image(), CellBox(x, y, r), ToRgb(game::MarkTable[mark].Color)), 0);
        EXPECT_EQ(ForeignInk(x, y, mark), 0) << "a neighbour's mark runs into this cell";
        for (const QPoint corner : {CellBox(x, y, r).topLeft(), CellBox(x, y, r).topRight(),
                                    CellBox(x, y, r).bottomLeft(), CellBox(x, y, r).bottomRight()})
            EXPECT_EQ(Image().pixel(corner) & 0xFFFFFF, ToRgb(plat::clGray) & 0xFFFFFF);
    });
}

TEST_P(WholeCells, SelectedCellIsWhiteToItsEdgesAndItsNeighboursKeepTheirOwn)
{
    // Cell (5, 5) bears mark (5 + 10) mod 7 = 1, with no neighbour alike: its group is itself.
    ASSERT_TRUE(game.PressCell(5, 5));
    const int r = Ratio();
    const QRect box = CellBox(5, 5, r);
    EXPECT_EQ(CountPixels(Image(), box, ToRgb(plat::clGray)), 0);
    EXPECT_EQ(CountPixels(Image(), box, ToRgb(plat::clBlack)), 0);
    EXPECT_GT(Ink(5, 5, plat::clWhite), 30 * r * r);
    EXPECT_GT(CountPixels(Image(), box, ToRgb(plat::clRed)), 0);
    for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
        EXPECT_EQ(Image().pixel(corner) & 0xFFFFFF, ToRgb(plat::clWhite) & 0xFFFFFF);
    ForEachCell([&](int x, int y, int mark) {
        if (x != 5 || y != 5) {
            EXPECT_EQ(CountPixels(Image(), CellBox(x, y, r), ToRgb(plat::clWhite)), 0);
            EXPECT_EQ(ForeignInk(x, y, mark), 0);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Ratio, WholeCells, testing::Values(1, 2),
                         [](const auto& info) { return "Ratio" + std::to_string(info.param); });

// The whole board written into a canvas, every mark on grey and on white.
QImage Written(plat::qt::QtCanvas& canvas)
{
    for (int mark = 0; mark <= 6; ++mark) {
        for (const plat::TColor brush : {plat::clGray, plat::clWhite}) {
            canvas.SetBrushColor(brush);
            canvas.SetFontColor(game::MarkTable[mark].Color);
            canvas.TextOut(game::CellLeft(mark), brush == plat::clGray ? 0 : game::CellTop(1), game::MarkTable[mark].Glyph);
        }
    }
    return canvas.Image();
}

TEST(BoardFaces, CharactersToldAfterTheFontOrAfterWritingAreHeldToAsIfToldFirst)
{
    const auto control = [] { return QSize(140, 44); };
    plat::qt::QtCanvas first{control};
    first.SetRepertoire(BoardCharacters);
    first.SetFont(BoardFont);

    plat::qt::QtCanvas afterFont{control};
    afterFont.SetFont(BoardFont);
    afterFont.SetRepertoire(BoardCharacters);

    // Written once with the font looked up for no characters in particular, then told them.
    plat::qt::QtCanvas afterWriting{control};
    afterWriting.SetFont(BoardFont);
    Written(afterWriting);
    afterWriting.SetRepertoire(BoardCharacters);

    const QImage expected = Written(first);
    // The marks written in the face chosen for other characters would differ from these.
    for (plat::qt::QtCanvas* canvas : {&afterFont, &afterWriting})
        EXPECT_EQ(Written(*canvas), expected);
}

}  // namespace
