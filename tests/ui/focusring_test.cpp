// The focus ring over the board, at the ratio the test runs at (QT_SCALE_FACTOR): while the board has the focus,
// the ring's boxes on their device pixels round the cursor's cell, over the bitmap, following the cursor and gone
// with the focus; with the board unfocused, the window shows the bitmap pixel for pixel. Read from what the window
// last showed (its backing store, where only what was asked to be painted again is new) and from a fresh grab.
#include <vector>

#include <QImage>
#include <QBackingStore>

#include "platform/focusring.h"
#include "platform/qt/qtcolor.h"
#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

QImage Comparable(QImage image)
{
    image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

class FocusRingTest : public FormTest {
protected:
    qreal Ratio() { return Image()->Canvas().Image().devicePixelRatio(); }
    QImage Bitmap() { return Comparable(Image()->Canvas().Image()); }

    // The bitmap with the ring's boxes filled in, pixel by pixel.
    QImage WithRing()
    {
        QImage picture = Bitmap();
        for (const plat::TRingBox& ring : plat::FocusRing(*form->Image, Ratio()))
            for (int y = std::max(ring.Box.Top, 0); y < std::min(ring.Box.Bottom, picture.height()); ++y)
                for (int x = std::max(ring.Box.Left, 0); x < std::min(ring.Box.Right, picture.width()); ++x)
                    picture.setPixel(x, y, plat::qt::ToQColor(ring.Color).rgb());
        return picture;
    }

    // The board as the window shows it now: the part of the window's backing store under the image, once the
    // repaints asked for have been made (a queued call asks for them, and Qt paints on an event of its own).
    QImage OnScreen()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The offscreen platform's backing store is an image, kept between paints.
        const auto* store = dynamic_cast<const QImage*>(Window()->backingStore()->paintDevice());
        if (!store)
            return {};
        return Comparable(*store).copy(QRect(QPoint(0, 0), Bitmap().size()));
    }
    // The board painted afresh, whole.
    QImage Grabbed() { return Comparable(Image()->grab().toImage()).copy(QRect(QPoint(0, 0), Bitmap().size())); }

    // Both pictures as expected; a different one is written to the working directory for a look.
    testing::AssertionResult Shows(const QImage& expected, const char* name)
    {
        const QImage screen = OnScreen();
        const QImage grabbed = Grabbed();
        if (screen == expected && grabbed == expected)
            return testing::AssertionSuccess();
        const QString file = QStringLiteral("focusring-%1-%2x").arg(QLatin1String(name)).arg(Ratio());
        screen.save(file + "-screen.png");
        grabbed.save(file + "-grabbed.png");
        expected.save(file + "-expected.png");
        return testing::AssertionFailure() << name << " differs at ratio " << Ratio() << ": see " << file.toStdString()
                                           << "-*.png";
    }
};

TEST_F(FocusRingTest, TheBoardRunsAtTheScreensRatio) { EXPECT_EQ(Ratio(), qApp->devicePixelRatio()); }

// Without the focus the board is its bitmap: at the start, after a press that moves the cursor, and once the focus
// has been on the board and gone.
TEST_F(FocusRingTest, TheUnfocusedBoardShowsItsBitmapPixelForPixel)
{
    EXPECT_TRUE(Shows(Bitmap(), "start"));
    PressCell(8, 8);
    EXPECT_TRUE(Shows(Bitmap(), "pressed"));
    Type(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), Image());
    ASSERT_FALSE(plat::FocusRing(*form->Image, Ratio()).empty());
    Type(Qt::Key_F6);
    ASSERT_NE(QApplication::focusWidget(), Image());
    EXPECT_TRUE(plat::FocusRing(*form->Image, Ratio()).empty());
    EXPECT_TRUE(Shows(Bitmap(), "focus-gone"));
}

// With the focus, the ring is on the cursor's cell, and moves with it: to the next cell, to the grid's corners,
// after a press with Space that selects the group under it, and back to the cell a mouse press moves it to.
TEST_F(FocusRingTest, TheRingFollowsTheCursorOnItsDevicePixels)
{
    Type(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), Image());
    EXPECT_TRUE(Shows(WithRing(), "focused"));
    // The ring lies outside the cell: the cell's own pixels are the bitmap's.
    const plat::TRect cell = form->Image->GridShape().CellRect(form->Image->Cursor());
    const QRect inside(QPointF(cell.Left * Ratio(), cell.Top * Ratio()).toPoint() + QPoint(1, 1),
                       QPointF((cell.Left + cell.Width) * Ratio(), (cell.Top + cell.Height) * Ratio()).toPoint() -
                           QPoint(2, 2));
    EXPECT_EQ(OnScreen().copy(inside), Bitmap().copy(inside));
    EXPECT_NE(OnScreen(), Bitmap());

    struct Step {
        const char* name;
        Qt::Key key;
        int times;
    };
    const Step steps[] = {
        {"right", Qt::Key_Right, 1},   {"down", Qt::Key_Down, 1},       {"top-left", Qt::Key_Up, RectHeight},
        {"left", Qt::Key_Left, RectWidth}, {"bottom-right", Qt::Key_Down, RectHeight},
        {"right-edge", Qt::Key_Right, RectWidth}, {"selected", Qt::Key_Space, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (int i = 0; i < step.times; ++i)
            Type(step.key);
        EXPECT_TRUE(Shows(WithRing(), step.name));
    }
    PressCell(8, 8);
    EXPECT_EQ(form->Image->Cursor(), (plat::TCellPlace{8 - Left, 8 - (Bottom - RectHeight + 1)}));
    EXPECT_TRUE(Shows(WithRing(), "pressed"));
}

}  // namespace
}  // namespace uitest
