// The window's pixels after a fixed deal and a few fixed moves, compared exactly with reference screenshots of the
// window as it was drawn before it was built from the toolkit-free form (reference/README.md). Run at scale
// factors 1 and 2.
#include <cmath>
#include <functional>

#include <QImage>

#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

// The ratio the test runs at: QT_SCALE_FACTOR, as the application object has read it.
int Ratio() { return static_cast<int>(std::lround(qApp->devicePixelRatio())); }

QImage Comparable(QImage image)
{
    image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

class PixelsTest : public FormTest {
protected:
    // The whole window as it shows now, against reference/<name>-<ratio>x.png; a different picture is written to
    // the working directory for a look.
    testing::AssertionResult LooksAsBefore(const char* name)
    {
        QCoreApplication::processEvents();
        const QString file = QStringLiteral("%1-%2x.png").arg(QLatin1String(name)).arg(Ratio());
        const QImage expected(QStringLiteral(PLIMSA_REFERENCE_DIR "/") + file);
        if (expected.isNull())
            return testing::AssertionFailure() << "no reference " << file.toStdString();
        const QImage shown = Comparable(Window()->grab().toImage());
        if (shown == Comparable(expected))
            return testing::AssertionSuccess();
        shown.save(QStringLiteral("actual-") + file);
        if (shown.size() != expected.size())
            return testing::AssertionFailure() << file.toStdString() << ": the window is " << shown.width() << "x"
                                               << shown.height() << ", the reference " << expected.width() << "x"
                                               << expected.height();
        const QImage reference = Comparable(expected);
        int differing = 0;
        QRect where;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != reference.pixel(x, y)) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
        return testing::AssertionFailure() << file.toStdString() << ": " << differing << " pixels differ, within ("
                                           << where.x() << "," << where.y() << ") " << where.width() << "x"
                                           << where.height() << "; written to actual-" << file.toStdString();
    }
};

// The moves the reference screenshots were taken after, each followed by its screenshot.
TEST_F(PixelsTest, DealSelectionTakeLoneCellAndNewGameLookAsBefore)
{
    EXPECT_TRUE(LooksAsBefore("start"));

    PressCell(8, 8);
    ASSERT_EQ(Game().Selection.SelCount, 3);
    EXPECT_TRUE(LooksAsBefore("selection"));

    Type(Qt::Key_P);
    ASSERT_EQ(Game().TotalScore, 4);
    EXPECT_TRUE(LooksAsBefore("take"));

    PressCell(5, 4);
    ASSERT_EQ(Game().Selection.SelCount, 1);
    EXPECT_TRUE(LooksAsBefore("lone"));

    ClickItem(form->RadioGroupSize, 0);
    ClickItem(form->RadioGroupMark, 2);
    ClickItem(form->RadioGroupIkko, 0);
    ClickButton(form->ButtonBegin);
    ASSERT_EQ(Game().GameSettings.ColFirst, 1);
    EXPECT_TRUE(LooksAsBefore("newgame"));
}

}  // namespace
}  // namespace uitest
