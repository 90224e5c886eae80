// The board at the screen's pixel density. Run at scale factors from 1 to 4, fractional ones among them: the window
// and its bitmap hold that many device pixels per logical pixel, the marks are drawn at that resolution, every cell
// covers exactly the device pixels its logical box rounds to, and presses stay the exact inverse of the drawing.
// Another run gives the offscreen platform screens of several ratios and moves the window between them.
#include <algorithm>
#include <cmath>
#include <string>

#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "platform/qt/qtcanvas.h"
#include "tests/game/pixels.h"
#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

using plimsa_test::DrawnAfresh;

// The ratio the test runs at: QT_SCALE_FACTOR, as the application object has read it.
qreal Ratio() { return qApp->devicePixelRatio(); }

// The device pixel a logical coordinate starts at, rounded as the canvas rounds it.
int ToDevice(int logical, qreal ratio = Ratio()) { return static_cast<int>(std::lround(logical * ratio)); }

// The device pixels a logical rectangle covers: from its rounded top-left corner up to, not including, its rounded
// bottom-right corner.
QRect Scaled(const QRect& r, qreal ratio = Ratio())
{
    return {QPoint(ToDevice(r.left(), ratio), ToDevice(r.top(), ratio)),
            QPoint(ToDevice(r.left() + r.width(), ratio) - 1, ToDevice(r.top() + r.height(), ratio) - 1)};
}

QRect CellBox(int x, int y, qreal ratio = Ratio())
{
    return Scaled({game::CellLeft(x), game::CellTop(y), game::CellWidth, game::CellHeight}, ratio);
}

QString RatioText(qreal ratio) { return QString::number(ratio); }

QRgb ToRgb(plat::TColor c) { return qRgb(plat::RedOf(c), plat::GreenOf(c), plat::BlueOf(c)); }
bool Same(QRgb a, QRgb b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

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

// Whether device pixels x and x + 1 lie in one logical pixel, as the canvas maps logical to device pixels.
bool InOneLogicalPixel(int x, qreal ratio)
{
    const int logical = static_cast<int>(std::floor((x + 1) / ratio));
    return ToDevice(logical, ratio) != x + 1 && ToDevice(logical + 1, ratio) != x + 1;
}

// Hard edges: pairs of neighbouring pixels, across or down, that differ by three quarters of the contrast between
// the grey background and a mark. Counted apart: pairs inside the device pixels of one logical pixel, and pairs
// across the lines between logical pixels. A picture blown up from one device pixel per logical pixel by repeating
// pixels has every hard edge on those lines; one blown up smoothly has few hard edges left.
struct Edges {
    int InsideBlocks = 0;
    int OnBlockLines = 0;
    int Total() const { return InsideBlocks + OnBlockLines; }
};

Edges HardEdges(const QImage& image, qreal ratio)
{
    constexpr int Threshold = 96;
    Edges edges;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb here = image.pixel(x, y);
            if (x + 1 < image.width() && Contrast(here, image.pixel(x + 1, y)) > Threshold)
                ++(InOneLogicalPixel(x, ratio) ? edges.InsideBlocks : edges.OnBlockLines);
            if (y + 1 < image.height() && Contrast(here, image.pixel(x, y + 1)) > Threshold)
                ++(InOneLogicalPixel(y, ratio) ? edges.InsideBlocks : edges.OnBlockLines);
        }
    }
    return edges;
}

// Drawn at ratio times the resolution of `plain`: at least as many hard edges as it has (a smooth blow-up keeps a
// small part of them), and a fair share of them inside the logical pixels' blocks, where no blow-up of `plain` by
// repeating pixels can put one. A fair share: the blocks' inner lines are 1 - 1/ratio of all the lines, and edges
// fall on them about as often as on any other.
testing::AssertionResult SharperThanABlowUp(const QImage& image, const QImage& plain, qreal ratio)
{
    const Edges edges = HardEdges(image, ratio);
    const int plainEdges = HardEdges(plain, 1).Total();
    if (edges.Total() < plainEdges)
        return testing::AssertionFailure() << edges.Total() << " hard edges, " << plainEdges << " at one to one";
    if (edges.InsideBlocks < 0.4 * (1 - 1 / ratio) * edges.Total())
        return testing::AssertionFailure() << "only " << edges.InsideBlocks << " of " << edges.Total()
                                           << " hard edges inside the logical pixels";
    return testing::AssertionSuccess() << edges.InsideBlocks << " of " << edges.Total()
                                       << " hard edges inside the logical pixels, " << plainEdges
                                       << " at one to one";
}

// A picture at one device pixel per logical pixel blown up to a ratio by repeating each pixel over the device
// pixels the canvas gives it.
QImage BlownUp(const QImage& plain, qreal ratio)
{
    QImage big(ToDevice(plain.width(), ratio), ToDevice(plain.height(), ratio), QImage::Format_RGB32);
    const auto logical = [ratio](int device) {
        int p = static_cast<int>(std::floor(device / ratio));
        while (ToDevice(p + 1, ratio) <= device)
            ++p;
        return p;
    };
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, plain.pixel(logical(x), logical(y)));
    return big;
}

// Whether a pixel lies between two colours, channel by channel: a mark's ink smoothed into its background.
bool Between(QRgb pixel, QRgb a, QRgb b)
{
    constexpr int Slack = 2;
    const auto within = [](int v, int p, int q) { return v >= std::min(p, q) - Slack && v <= std::max(p, q) + Slack; };
    return within(qRed(pixel), qRed(a), qRed(b)) && within(qGreen(pixel), qGreen(a), qGreen(b)) &&
           within(qBlue(pixel), qBlue(a), qBlue(b));
}

// The board whole, as the canvas draws it at a ratio: each cell of the active rectangle covers exactly the device
// pixels its logical box rounds to with its background (white when selected, else grey) and its mark, and nothing
// of any other colour, a neighbour's background or black, crosses into it; every other pixel of the board is black.
// The board's device pixels start at the picture's top-left corner.
testing::AssertionResult BoardIsWhole(const QImage& picture, game::GameBoard& game, qreal ratio)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect board = Scaled({0, 0, game::GridPixelWidth, game::GridPixelHeight}, ratio);
    if (!image.rect().contains(board))
        return testing::AssertionFailure() << "the picture is " << image.width() << " x " << image.height();
    const game::GameSettings& s = game.GameSettings;
    const QRect active = CellBox(s.ColFirst, s.RowFirst, ratio) | CellBox(s.ColLast, s.RowLast, ratio);
    const QRgb black = ToRgb(plat::clBlack);
    for (int x = s.ColFirst; x <= s.ColLast; ++x) {
        for (int y = s.RowFirst; y <= s.RowLast; ++y) {
            const int value = game.Board(x, y);
            const QRgb background = ToRgb(value < 0 ? plat::clWhite : plat::clGray);
            const QRgb ink = ToRgb(game::MarkTable[std::abs(value)].Color);
            const QRect box = CellBox(x, y, ratio);
            for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
                if (!Same(image.pixel(corner), background))
                    return testing::AssertionFailure()
                           << "cell " << x << ", " << y << ": corner " << corner.x() << ", " << corner.y() << " is #"
                           << std::hex << (image.pixel(corner) & 0xFFFFFF);
            if (value != 0 && Count(image, box, ink) == 0)
                return testing::AssertionFailure() << "cell " << x << ", " << y << " shows no mark";
            for (int py = box.top(); py <= box.bottom(); ++py)
                for (int px = box.left(); px <= box.right(); ++px)
                    if (!Between(image.pixel(px, py), background, ink))
                        return testing::AssertionFailure()
                               << "cell " << x << ", " << y << ": device pixel " << px << ", " << py << " is #"
                               << std::hex << (image.pixel(px, py) & 0xFFFFFF);
        }
    }
    for (int py = board.top(); py <= board.bottom(); ++py)
        for (int px = board.left(); px <= board.right(); ++px)
            if (!active.contains(px, py) && !Same(image.pixel(px, py), black))
                return testing::AssertionFailure() << "device pixel " << px << ", " << py
                                                   << " outside the active rectangle is not black";
    return testing::AssertionSuccess();
}

// A cell in the active rectangle with a neighbour of its mark, to the right or below; false if there is none.
bool FindGroup(const game::GameBoard& game, int& column, int& row)
{
    const game::GameSettings& s = game.GameSettings;
    for (int x = s.ColFirst; x <= s.ColLast; ++x)
        for (int y = s.RowFirst; y <= s.RowLast; ++y)
            if (game.Board(x, y) > 0 &&
                ((x < s.ColLast && game.Board(x + 1, y) == game.Board(x, y)) ||
                 (y < s.RowLast && game.Board(x, y + 1) == game.Board(x, y)))) {
                column = x;
                row = y;
                return true;
            }
    return false;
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

    // What the board image shows, in device pixels: the widget on its own, and the board's part of the whole window
    // (the board is the window's left part).
    QImage Shown() const { return Image()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage ShownInTheWindow() const
    {
        return Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage Plain() { return plain.Image().convertToFormat(QImage::Format_RGB32); }
    QImage Fresh() { return DrawnAfresh(Game(), Image()->Canvas().Font(), Ratio()); }

    // A mouse press and release at a device pixel of the window, entering Qt where the screen's events do, as a
    // point in logical pixels: at a ratio of 2 every other device pixel lies at a logical x.5.
    void PressAtDevicePixel(QPoint pixel)
    {
        QWindow* window = Window()->windowHandle();
        const QPointF local = QPointF(pixel) / window->devicePixelRatio();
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
    const qreal r = Ratio();
    EXPECT_EQ(Window()->windowHandle()->devicePixelRatio(), r);
    EXPECT_EQ(Window()->size(), QSize(97 + 440, 374));
    EXPECT_EQ(Window()->grab().toImage().size(), (QSizeF(537, 374) * r).toSize());

    // The bitmap was made once the ratio was known: device pixels for the screen, logical size for the game.
    const QImage& bitmap = Image()->Canvas().Image();
    // Exactly the window's ratio, which its backing store is made at, so that the bitmap is copied one to one.
    EXPECT_EQ(bitmap.devicePixelRatio(), r);
    EXPECT_EQ(bitmap.size(), QSize(ToDevice(440), ToDevice(374)));
    const plat::TSize logical = Image()->Canvas().BitmapSize();
    EXPECT_EQ(QSize(logical.Width, logical.Height), QSize(440, 374));
}

TEST_F(DensityTest, BoardImageShowsItsBitmapPixelForPixel)
{
    PressBoth(8, 8);
    const QImage bitmap = Image()->Canvas().Image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Shown(), bitmap);
    EXPECT_EQ(ShownInTheWindow().copy(bitmap.rect()), bitmap);
}

TEST_F(DensityTest, FrameSelectionAndMarksLandOnTheScaledPixels)
{
    const qreal r = Ratio();
    PressBoth(8, 8);
    const QImage shown = Shown();
    const QImage plain = Plain();
    const QRgb black = ToRgb(plat::clBlack);
    const QRgb white = ToRgb(plat::clWhite);

    // The grey rectangle on black, and the selection's white boxes, exactly on the device pixels of the plain ones.
    EXPECT_EQ(Bounds(shown, shown.rect(), black, true), Scaled(Bounds(plain, plain.rect(), black, true)));
    EXPECT_EQ(Bounds(shown, shown.rect(), white), Scaled(Bounds(plain, plain.rect(), white)));

    // Every mark inside its cell's box, as large as r times the plain one and at the same place (glyph hinting
    // differs a little between sizes). The last column is left out: a wide glyph overhangs its cell where no later
    // cell covers it.
    const game::GameSettings& s = Game().GameSettings;
    for (int x = s.ColFirst; x < s.ColLast; ++x) {
        for (int y = s.RowFirst; y <= s.RowLast; ++y) {
            SCOPED_TRACE("cell " + std::to_string(x) + ", " + std::to_string(y));
            const QRect cell(game::CellLeft(x), game::CellTop(y), game::CellWidth, game::CellHeight);
            const QRgb ink = ToRgb(game::MarkTable[std::abs(Game().Board(x, y))].Color);
            const QRect mark = Bounds(shown, Scaled(cell.adjusted(-1, -1, 1, 1)), ink);
            const QRect plainMark = Bounds(plain, cell, ink);
            ASSERT_FALSE(plainMark.isEmpty());
            EXPECT_TRUE(Scaled(cell).contains(mark));
            EXPECT_GE(mark.width(), plainMark.width() * r * 3 / 4);
            EXPECT_GE(mark.height(), plainMark.height() * r * 3 / 4);
            const QPointF centre = QRectF(mark).center();
            const QPointF plainCentre = QRectF(plainMark).center() * r;
            EXPECT_LE(std::abs(centre.x() - plainCentre.x()) + std::abs(centre.y() - plainCentre.y()), 2 * r);
            EXPECT_EQ(Count(shown, Scaled(cell), black), 0);
        }
    }
}

TEST_F(DensityTest, MarksAreDrawnAtTheScreensResolution)
{
    const qreal r = Ratio();
    PressBoth(8, 8);
    const QImage shown = Shown();
    const QImage plain = Plain();
    if (r == 1) {
        // At one to one the window draws exactly what a canvas without any regard for the screen draws.
        EXPECT_EQ(shown, plain);
        return;
    }
    EXPECT_TRUE(SharperThanABlowUp(shown, plain, r));
    // The measure tells a blow-up of the plain picture from a picture drawn at full resolution.
    EXPECT_FALSE(SharperThanABlowUp(BlownUp(plain, r), plain, r));
    EXPECT_FALSE(SharperThanABlowUp(
        plain.scaled(QSize(ToDevice(plain.width()), ToDevice(plain.height())), Qt::IgnoreAspectRatio,
                     Qt::SmoothTransformation),
        plain, r));
}

// The first board, then with a group selected, then after the group is taken: whole every time, in the bitmap, in
// the board widget and in the window, and the very pixels a canvas of its own draws for the same game.
TEST_F(DensityTest, BoardIsWholeAfterEveryStep)
{
    const auto whole = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(BoardIsWhole(Image()->Canvas().Image(), Game(), Ratio()));
        EXPECT_TRUE(BoardIsWhole(Shown(), Game(), Ratio()));
        EXPECT_TRUE(BoardIsWhole(ShownInTheWindow(), Game(), Ratio()));
        EXPECT_EQ(Shown(), Fresh());
    };
    whole("first board");

    int column = 0;
    int row = 0;
    ASSERT_TRUE(FindGroup(Game(), column, row));
    PressAtDevicePixel(CellBox(column, row).center());
    ASSERT_EQ(Game().Selection.SelColumn, column);
    ASSERT_GE(Game().Selection.SelCount, 2);
    whole("a group selected");

    const int left = Game().Selection.SelCount;
    ClickButton(form->ButtonPick);
    ASSERT_EQ(Game().Selection.SelCount, 0) << "the group of " << left << " was not taken";
    whole("the group taken");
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

TEST_F(DensityTest, EveryCornerDevicePixelOfACellSelectsThatCell)
{
    // The first and last device column and row the canvas draws a cell on belong to that cell: at ratio 2 the last
    // is at logical x.5, half a logical pixel before the next cell; at 1.25 and 1.75 cells are 27 or 28 device
    // pixels high by turns. The cells: the active rectangle's corners, and cells at odd and even places inside.
    struct Cell {
        int column, row;
    };
    const Cell cells[] = {{4, 3}, {17, 3}, {4, 13}, {17, 13}, {5, 4}, {6, 5}, {9, 8}, {10, 9}, {13, 12}, {16, 7}};
    for (const Cell& c : cells) {
        const QRect box = CellBox(c.column, c.row);
        for (const QPoint device : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
            SCOPED_TRACE("cell " + std::to_string(c.column) + ", " + std::to_string(c.row) + ", device pixel " +
                         std::to_string(device.x()) + ", " + std::to_string(device.y()));
            Game().ClearSelection();
            PressAtDevicePixel(device);
            EXPECT_EQ(Game().Selection.SelColumn, c.column);
            EXPECT_EQ(Game().Selection.SelRow, c.row);
        }
    }
}

TEST_F(DensityTest, DevicePixelsJustOutsideACellSelectItsNeighbours)
{
    // Cell (5, 4): one device pixel past its right, bottom and top-left edges.
    struct Case {
        QPoint device;
        int column, row;
    };
    const Case cases[] = {
        {{ToDevice(120), ToDevice(88)}, 6, 4},
        {{ToDevice(100), ToDevice(110)}, 5, 5},
        {{ToDevice(100) - 1, ToDevice(88) - 1}, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("device " + std::to_string(c.device.x()) + ", " + std::to_string(c.device.y()));
        Game().ClearSelection();
        PressAtDevicePixel(c.device);
        EXPECT_EQ(Game().Selection.SelColumn, c.column);
        EXPECT_EQ(Game().Selection.SelRow, c.row);
    }
}

// The canvas drawn again at another ratio, as the board's widget has it when its window moves to another screen:
// the bitmap is remade at the new ratio and holds what a canvas made at that ratio draws for the same game, the
// selection included.
TEST(CanvasRedraw, ADrawnBoardFollowsANewRatio)
{
    struct Case {
        qreal from, to;
    };
    const Case cases[] = {{1, 2}, {2, 1}, {1, 1.5}, {1.25, 1.75}, {1.75, 1.25}, {2, 3}, {3, 2.5}, {1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(("from " + RatioText(c.from) + " to " + RatioText(c.to)).toStdString());
        qreal ratio = c.from;
        plat::qt::QtCanvas canvas([] { return QSize(game::GridPixelWidth, game::GridPixelHeight); },
                                  [&ratio] { return ratio; });
        canvas.SetRepertoire(QStringLiteral("★●◆■▲▼"));
        const plat::TFontSpec font{"明朝", 22, true};
        canvas.SetFont(font);
        plat::RandomSource random{7};
        game::GameBoard game{canvas, random};
        game.ApplySettings(1, 2, 0);
        game.NewBoard();
        game.DrawBoard();
        int column = 0;
        int row = 0;
        ASSERT_TRUE(FindGroup(game, column, row));
        ASSERT_TRUE(game.PressCell(column, row));

        ratio = c.to;
        canvas.Redraw();
        const QImage& bitmap = canvas.Image();
        EXPECT_EQ(bitmap.devicePixelRatio(), c.to);
        EXPECT_EQ(bitmap.size(), QSize(ToDevice(440, c.to), ToDevice(374, c.to)));
        EXPECT_TRUE(BoardIsWhole(bitmap, game, c.to));
        EXPECT_EQ(bitmap.convertToFormat(QImage::Format_RGB32), DrawnAfresh(game, font, c.to));

        // Drawing goes on at the new ratio: the selection given up, on grey again.
        game.ClearSelection();
        EXPECT_TRUE(BoardIsWhole(canvas.Image(), game, c.to));
        EXPECT_EQ(canvas.Image().convertToFormat(QImage::Format_RGB32), DrawnAfresh(game, font, c.to));
    }
}

// The window moved between screens of different ratios, which the offscreen platform offers when its configuration
// lists them (the run registered for these tests does): the board is drawn again at each screen's ratio, crisp and
// whole, with its selection kept, and presses still select the cell under them.
class ThreeScreensTest : public DensityTest {};

TEST_F(ThreeScreensTest, MovingToAScreenOfAnotherRatioDrawsTheBoardAgainAtIt)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_GE(screens.size(), 3) << "the run gives the offscreen platform three screens";
    int column = 0;
    int row = 0;
    ASSERT_TRUE(FindGroup(Game(), column, row));
    PressCell(column, row);
    const int selected = Game().Selection.SelCount;
    ASSERT_GE(selected, 2);

    // Every screen in turn, and back to the first.
    for (QScreen* screen : {screens[1], screens[2], screens[0], screens[2]}) {
        const qreal ratio = screen->devicePixelRatio();
        SCOPED_TRACE(("to " + screen->name() + " at " + RatioText(ratio)).toStdString());
        Window()->windowHandle()->setScreen(screen);
        ASSERT_EQ(Window()->windowHandle()->screen(), screen);
        // The screen change asks for a paint, which draws the board again; no grab forces it.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The widget follows the screen; the offscreen platform leaves the window's own ratio, and so its backing
        // store and what grab() returns (Qt 6.8), at the first screen's, which no real platform does: the window's
        // picture is not compared here, and the board is painted into a picture at the screen's ratio instead.
        ASSERT_EQ(Image()->screen(), screen);
        const QImage& bitmap = Image()->Canvas().Image();
        EXPECT_EQ(bitmap.devicePixelRatio(), ratio);
        EXPECT_EQ(bitmap.size(), QSize(ToDevice(440, ratio), ToDevice(374, ratio)));
        EXPECT_EQ(Game().Selection.SelCount, selected);
        EXPECT_TRUE(BoardIsWhole(bitmap, Game(), ratio));
        EXPECT_EQ(bitmap.convertToFormat(QImage::Format_RGB32),
                  DrawnAfresh(Game(), Image()->Canvas().Font(), ratio));
        QImage painted(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
        painted.setDevicePixelRatio(ratio);
        painted.fill(Qt::black);
        Image()->render(&painted);
        EXPECT_TRUE(BoardIsWhole(painted, Game(), ratio));
    }

    // On the last screen, at ratio 2, a press at the last logical pixel of a cell selects that cell.
    Game().ClearSelection();
    Press({game::CellLeft(column) + game::CellWidth - 1, game::CellTop(row) + game::CellHeight - 1});
    EXPECT_EQ(Game().Selection.SelColumn, column);
    EXPECT_EQ(Game().Selection.SelRow, row);
    EXPECT_TRUE(BoardIsWhole(Image()->Canvas().Image(), Game(), 2));
}

}  // namespace
}  // namespace uitest
