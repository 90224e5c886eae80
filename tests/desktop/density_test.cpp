// The board at the screen's pixel density. Run at scale factors 1 and 2: the window and its bitmap hold that many
// device pixels per logical pixel, the marks are drawn at that resolution, and cells and presses stay logical.
#include <algorithm>
#include <cmath>

#include <QPixmap>

#include "platform/qt/qtcanvas.h"
#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

// The ratio the test runs at: QT_SCALE_FACTOR, as the application object has read it.
int Ratio() { return static_cast<int>(std::lround(qApp->devicePixelRatio())); }

QRgb ToRgb(plat::TColor c) { return qRgb(plat::RedOf(c), plat::GreenOf(c), plat::BlueOf(c)); }
bool Same(QRgb a, QRgb b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

QRect Scaled(const QRect& r, int ratio)
{
    return {r.left() * ratio, r.top() * ratio, r.width() * ratio, r.height() * ratio};
}

// The smallest rectangle of the pixels inside area that have colour, or (with `other`) any other colour.
QRect Bounds(const QImage& image, const QRect& area, QRgb colour, bool other = false)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Same(image.pixel(x, y), colour) != other)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int Count(const QImage& image, const QRect& area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += Same(image.pixel(x, y), colour);
    return n;
}

int Contrast(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Hard edges: pairs of neighbouring pixels, across or down, that differ by three quarters of the contrast between
// the grey background and a mark. Counted apart: pairs inside a 2 x 2 block of device pixels (columns or rows 2k
// and 2k+1) and pairs across the lines between blocks. A picture blown up from half the resolution by repeating
// pixels has every hard edge on the block lines; one blown up smoothly has hardly any hard edge left.
struct Edges {
    int InsideBlocks = 0;
    int OnBlockLines = 0;
    int Total() const { return InsideBlocks + OnBlockLines; }
};

Edges HardEdges(const QImage& image)
{
    constexpr int Threshold = 96;
    Edges edges;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb here = image.pixel(x, y);
            if (x + 1 < image.width() && Contrast(here, image.pixel(x + 1, y)) > Threshold)
                ++(x % 2 == 0 ? edges.InsideBlocks : edges.OnBlockLines);
            if (y + 1 < image.height() && Contrast(here, image.pixel(x, y + 1)) > Threshold)
                ++(y % 2 == 0 ? edges.InsideBlocks : edges.OnBlockLines);
        }
    }
    return edges;
}

// Drawn at twice the resolution of `half`: as many hard edges again as it has, and a fair share of them inside
// the 2 x 2 blocks, where no blow-up of `half` can put one.
testing::AssertionResult SharperThanABlowUp(const QImage& image, const QImage& half)
{
    const Edges edges = HardEdges(image);
    const int halfEdges = HardEdges(half).Total();
    if (edges.Total() < 3 * halfEdges / 2)
        return testing::AssertionFailure() << edges.Total() << " hard edges, " << halfEdges << " at half the size";
    if (edges.InsideBlocks < edges.Total() / 5)
        return testing::AssertionFailure() << "only " << edges.InsideBlocks << " of " << edges.Total()
                                           << " hard edges inside the 2 x 2 blocks";
    return testing::AssertionSuccess() << edges.InsideBlocks << " of " << edges.Total()
                                       << " hard edges inside the blocks, " << halfEdges << " at half the size";
}

// The window's game beside the same game drawn by a canvas that ignores the screen, one device pixel per logical
// pixel: what the window would show without any regard for the density.
class DensityTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        plain.SetRepertoire(QStringLiteral("★●◆■▲▼"));
        plain.SetFont(Image()->Canvas().Font());
        reference.Board = Game().Board;
        reference.GameSettings = Game().GameSettings;
        reference.DrawBoard();
    }

    // Presses cell (x, y) in the window, through the mouse, and in the reference game.
    void PressBoth(int x, int y)
    {
        PressCell(x, y);
        ASSERT_TRUE(reference.PressCell(x, y));
        ASSERT_EQ(Game().Selection.SelCount, reference.Selection.SelCount);
    }

    // What the board image shows, in device pixels.
    QImage Shown() const { return Image()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage Plain() const { return plain.Image().convertToFormat(QImage::Format_RGB32); }

    // A mouse press and release at a device pixel of the window, entering Qt where the screen's events do, as a
    // point in logical pixels: at ratio 2 every other device pixel lies at a logical x.5.
    void PressAtDevicePixel(QPoint pixel)
    {
        QWindow* window = Window()->windowHandle();
        const QPointF local = QPointF(pixel) / Ratio();
        const QPointF global = window->mapToGlobal(local);
        // Timestamps a second apart, so that no two presses make a double-click.
        timestamp += 1000;
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, timestamp);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, timestamp + 1);
    }

    int timestamp = 1000000;
    plat::qt::QtCanvas plain{[] { return QSize(game::GridPixelWidth, game::GridPixelHeight); }, [] { return 1.0; }};
    plat::RandomSource random{1};
    game::GameBoard reference{plain, random};
};

TEST_F(DensityTest, WindowAndBitmapHoldRatioTimesTheDevicePixels)
{
    const int r = Ratio();
    EXPECT_EQ(Window()->windowHandle()->devicePixelRatio(), r);
    EXPECT_EQ(Window()->size(), QSize(97 + 440, 374));
    EXPECT_EQ(Window()->grab().toImage().size(), QSize(537 * r, 374 * r));

    // The bitmap was made once the ratio was known: device pixels for the screen, logical size for the game.
    const QImage& bitmap = Image()->Canvas().Image();
    EXPECT_EQ(bitmap.devicePixelRatio(), r);
    EXPECT_EQ(bitmap.size(), QSize(440 * r, 374 * r));
    const plat::TSize logical = Image()->Canvas().BitmapSize();
    EXPECT_EQ(QSize(logical.Width, logical.Height), QSize(440, 374));
}

TEST_F(DensityTest, BoardImageShowsItsBitmapPixelForPixel)
{
    PressBoth(8, 8);
    EXPECT_EQ(Shown(), Image()->Canvas().Image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(DensityTest, FrameSelectionAndMarksLandOnTheScaledPixels)
{
    const int r = Ratio();
    PressBoth(8, 8);
    const QImage shown = Shown();
    const QImage plain = Plain();
    const QRgb black = ToRgb(plat::clBlack);
    const QRgb white = ToRgb(plat::clWhite);

    // The grey rectangle on black, and the selection's white boxes, exactly r times the plain ones.
    EXPECT_EQ(Bounds(shown, shown.rect(), black, true), Scaled(Bounds(plain, plain.rect(), black, true), r));
    EXPECT_EQ(Bounds(shown, shown.rect(), white), Scaled(Bounds(plain, plain.rect(), white), r));

    // Every mark inside its cell's box of 20r x 22r device pixels, as large as r times the plain one and at the
    // same place (glyph hinting differs a little between sizes). The last column is left out: a wide glyph
    // overhangs its cell where no later cell covers it.
    const game::GameSettings& s = Game().GameSettings;
    for (int x = s.ColFirst; x < s.ColLast; ++x) {
        for (int y = s.RowFirst; y <= s.RowLast; ++y) {
            SCOPED_TRACE("cell " + std::to_string(x) + ", " + std::to_string(y));
            const QRect cell(game::CellLeft(x), game::CellTop(y), game::CellWidth, game::CellHeight);
            const QRgb ink = ToRgb(game::MarkTable[std::abs(Game().Board(x, y))].Color);
            const QRect mark = Bounds(shown, Scaled(cell.adjusted(-1, -1, 1, 1), r), ink);
            const QRect plainMark = Bounds(plain, cell, ink);
            ASSERT_FALSE(plainMark.isEmpty());
            EXPECT_TRUE(Scaled(cell, r).contains(mark));
            EXPECT_GE(mark.width(), plainMark.width() * r * 3 / 4);
            EXPECT_GE(mark.height(), plainMark.height() * r * 3 / 4);
            EXPECT_LE((mark.center() - plainMark.center() * r).manhattanLength(), 2 * r);
            EXPECT_EQ(Count(shown, Scaled(cell, r), black), 0);
        }
    }
}

TEST_F(DensityTest, MarksAreDrawnAtTheScreensResolution)
{
    PressBoth(8, 8);
    const QImage shown = Shown();
    const QImage plain = Plain();
    if (Ratio() == 1) {
        // At one to one the window draws exactly what a canvas without any regard for the screen draws.
        EXPECT_EQ(shown, plain);
        return;
    }
    ASSERT_EQ(Ratio(), 2);
    EXPECT_TRUE(SharperThanABlowUp(shown, plain));
    // The measure tells a blow-up of the plain picture from a picture drawn at full resolution.
    EXPECT_FALSE(SharperThanABlowUp(plain.scaled(plain.size() * 2), plain));
    EXPECT_FALSE(SharperThanABlowUp(
        plain.scaled(plain.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), plain));
}

TEST_F(DensityTest, PressesSelectTheCellUnderTheLogicalPoint)
{
    // Cell (5, 4) spans logical pixels 100..119 by 88..109.
    struct Case {
        QPoint logical;
        int column, row;
    };
    const Case cases[] = {
        {{100, 88}, 5, 4}, {{119, 109}, 5, 4}, {{110, 98}, 5, 4}, {{120, 88}, 6, 4},
        {{100, 110}, 5, 5}, {{99, 87}, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("logical " + std::to_string(c.logical.x()) + ", " + std::to_string(c.logical.y()));
        Game().ClearSelection();
        Press(c.logical);
        EXPECT_EQ(Game().Selection.SelColumn, c.column);
        EXPECT_EQ(Game().Selection.SelRow, c.row);
    }
}

TEST_F(DensityTest, EveryDevicePixelOfACellSelectsThatCell)
{
    // At ratio 2 the last device pixel of a cell is at logical x.5, half a logical pixel before the next cell, and
    // still belongs to this one.
    const int r = Ratio();
    struct Case {
        QPoint device;
        int column, row;
    };
    const Case cases[] = {
        {{100 * r, 88 * r}, 5, 4},          {{120 * r - 1, 110 * r - 1}, 5, 4}, {{120 * r, 88 * r}, 6, 4},
        {{100 * r, 110 * r}, 5, 5},         {{100 * r - 1, 88 * r - 1}, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("device " + std::to_string(c.device.x()) + ", " + std::to_string(c.device.y()));
        Game().ClearSelection();
        PressAtDevicePixel(c.device);
        EXPECT_EQ(Game().Selection.SelColumn, c.column);
        EXPECT_EQ(Game().Selection.SelRow, c.row);
    }
}

}  // namespace
}  // namespace uitest
