// The window at start-up: its size, caption, layout, first deal, labels and focus; painting; quitting.
#include <QFrame>
#include <QScreen>

#include "platform/qt/qtcolor.h"
#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

// U+3000, the full-width space, spelled as a code point because in a literal it is hard to tell
// from ordinary spaces.
const QString Ideographic(QChar(0x3000));

TEST_F(FormTest, OpensWithTheGridSizedClientAreaAndItsCaption)
{
    EXPECT_EQ(FormPlimsa, form.get());
    // The board and the panel tile the client area: the image covers x 0 to 439, the panel's 97
    // pixels start at 440, and both are 374 high.
    EXPECT_EQ(form->size(), QSize(97 + 440, 374));
    EXPECT_EQ(form->Image->geometry(), QRect(0, 0, 440, 374));
    EXPECT_EQ(form->PanelMain->geometry(), QRect(440, 0, 97, 374));
    const plat::TSize bitmap = form->Image->Canvas().BitmapSize();
    EXPECT_EQ(bitmap.Width, 440);
    EXPECT_EQ(bitmap.Height, 374);

    EXPECT_EQ(form->windowTitle(), Ideographic.repeated(15) + "ゲーム" + Ideographic + "プリムサ");
    EXPECT_EQ(form->palette().color(QPalette::Window), plat::ToQColor(plat::clBtnFace));
    // The form's font, which the buttons and labels use as well.
    for (const QWidget* w : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->ButtonBegin),
                             static_cast<QWidget*>(form->LabelTotal)})
        EXPECT_EQ(w->font().pixelSize(), 12) << w->objectName().toStdString();
    // These are Qt's defaults for a widget with no size limits. A fixed size here would also stop
    // the resize to 700 by 500 in the enlarged-image test.
    EXPECT_EQ(form->minimumSize(), QSize(0, 0));
    EXPECT_EQ(form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // Centred on the screen.
    const QRect screen = form->screen()->availableGeometry();
    // QRect::center() rounds to whole pixels, so a frame and a screen whose sizes differ in parity
    // can be one pixel apart and still count as centred.
    EXPECT_LE(std::abs(form->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(form->frameGeometry().center().y() - screen.center().y()), 1);
}

TEST_F(FormTest, FirstDealUsesTheDesignSettings)
{
    // The values agree with the items the radio groups start on, index 1 in each: 中, ４ and 取れない.
    const game::GameSettings& s = Game().GameSettings;
    EXPECT_EQ(s.ColFirst, 4);
    EXPECT_EQ(s.ColLast, 17);
    EXPECT_EQ(s.RowFirst, 3);
    EXPECT_EQ(s.RowLast, 13);
    EXPECT_EQ(s.MarkCount, 4);
    EXPECT_FALSE(s.SingleTakeAllowed);
    EXPECT_EQ(Game().TotalScore, 0);
    EXPECT_EQ(Game().Selection.SelCount, 0);
    for (int x = 0; x < game::GridColumns; ++x)
        for (int y = 0; y < game::GridRows; ++y) {
            // The active rectangle is 14 columns by 11 rows, the same one the fixture's constants
            // give: 4 + 14 - 1 = 17 and 13 - 11 + 1 = 3.
            const bool active = x >= 4 && x <= 17 && y >= 3 && y <= 13;
            const int value = Game().Board(x, y);
            // Inside the rectangle any mark from 1 to 4 will do, outside it only 0, so the check
            // holds for whatever deal the seed produces.
            EXPECT_TRUE(active ? value >= 1 && value <= 4 : value == 0) << "cell " << x << "," << y;
        }
}

TEST_F(FormTest, StartsWithDesignLabelsOnOliveAndTheFocusOnTheStartButton)
{
    for (const plat::Label* label : {form->LabelCount, form->LabelTen, form->LabelTotal})
        EXPECT_EQ(label->Color(), plat::clOlive) << label->objectName().toStdString();
    EXPECT_EQ(form->LabelCount->Caption(), "個　");
    EXPECT_EQ(form->LabelTen->Caption(), "点　");
    EXPECT_EQ(form->LabelTotal->Caption(), "点　");
    // Qt reports a focus widget only while a window of the application is active, which the
    // fixture's SetUp has waited for.
    EXPECT_EQ(QApplication::focusWidget(), form->ButtonBegin);
}

// The layout table: every control by name, with its parent, place and caption.
TEST_F(FormTest, ControlsFollowTheLayoutTable)
{
    struct Row {
        const char* name;
        const char* parent;
        QRect bounds;
        QString caption;
    };
    // Bounds are relative to the parent. From ButtonBegin down, the controls are 31 high and 34
    // apart: 158, 192, 226 and so on to 328. The ampersand marks the shortcut letter and is part
    // of the text read back.
    const Row table[] = {
        {"PanelMain", "", {440, 0, 97, 374}, ""},
        {"RadioGroupSize", "PanelMain", {1, 1, 95, 48}, "サイズ"},
        {"RadioGroupMark", "PanelMain", {1, 49, 95, 45}, "マーク数"},
        {"RadioGroupIkko", "PanelMain", {2, 96, 91, 53}, "１つだけ"},
        {"ButtonBegin", "PanelMain", {8, 158, 77, 31}, "開始　&B"},
        {"ButtonPick", "PanelMain", {8, 192, 77, 31}, "取る &P"},
        {"LabelCount", "PanelMain", {8, 226, 77, 31}, "個　"},
        {"LabelTen", "PanelMain", {8, 260, 77, 31}, "点　"},
        {"LabelTotal", "PanelMain", {8, 294, 77, 31}, "点　"},
        {"ButtonClose", "PanelMain", {8, 328, 77, 31}, "終了 &X"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // The search goes through all descendants, so it also finds the controls nested in the
        // panel. A missing one ends the whole test, since the lines below dereference the pointer.
        const QWidget* control = form->findChild<QWidget*>(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), row.parent);
        EXPECT_EQ(control->geometry(), row.bounds);
        // Each kind of widget keeps its caption behind a different accessor; a control of none of
        // these three kinds is checked for parent and place only.
        if (auto* button = qobject_cast<const QPushButton*>(control)) {
            EXPECT_EQ(button->text(), row.caption);
        } else if (auto* label = qobject_cast<const plat::Label*>(control)) {
            EXPECT_EQ(label->Caption(), row.caption);
        } else if (auto* group = qobject_cast<const plat::RadioGroup*>(control)) {
            EXPECT_EQ(group->title(), row.caption);
        }
    }
}

TEST_F(FormTest, RadioGroupsHoldTheirItemsColumnsAndFonts)
{
    struct Row {
        plat::RadioGroup* group;
        int columns;
        QStringList items;
        int fontPixels;
    };
    const Row table[] = {
        {form->RadioGroupSize, 3, {"大", "中", "小"}, 11},
        {form->RadioGroupMark, 3, {"２", "４", "６"}, 11},
        {form->RadioGroupIkko, 1, {"取れる", "取れない"}, 12},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.group->objectName().toStdString());
        EXPECT_EQ(row.group->Columns(), row.columns);
        // A wrong count must stop the test here, as the loop indexes the expected items by the
        // group's own count.
        ASSERT_EQ(row.group->Count(), row.items.size());
        for (int i = 0; i < row.group->Count(); ++i)
            EXPECT_EQ(row.group->Item(i)->text(), row.items[i]);
        EXPECT_EQ(row.group->ItemIndex(), 1);
        EXPECT_EQ(row.group->font().pixelSize(), row.fontPixels);
    }
    // Three columns side by side, one column stacked.
    EXPECT_EQ(form->RadioGroupSize->Item(0)->y(), form->RadioGroupSize->Item(2)->y());
    EXPECT_LT(form->RadioGroupSize->Item(0)->x(), form->RadioGroupSize->Item(1)->x());
    EXPECT_EQ(form->RadioGroupIkko->Item(0)->x(), form->RadioGroupIkko->Item(1)->x());
    EXPECT_LT(form->RadioGroupIkko->Item(0)->y(), form->RadioGroupIkko->Item(1)->y());
}

// The board image shows its bitmap from the top-left corner; where the control is larger, the form's colour.
TEST_F(FormTest, EnlargedImageShowsTheBitmapAndTheFormColourBeyondIt)
{
    // The panel keeps its width of 97, so the image gets 700 - 97 = 603 pixels and both take the
    // full height of 500.
    form->resize(700, 500);
    QCoreApplication::processEvents();
    ASSERT_EQ(form->Image->size(), QSize(603, 500));
    EXPECT_EQ(form->PanelMain->geometry(), QRect(603, 0, 97, 500));

    const QImage shown = form->Image->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2), Qt::black);
    EXPECT_EQ(shown.pixelColor(game::CellLeft(4) + 1, game::CellTop(3) + 1), plat::ToQColor(plat::clGray));
    // x 500 lies right of the 440-pixel bitmap and y 450 in the next check lies below its 374
    // rows, yet both are within the control.
    EXPECT_EQ(shown.pixelColor(500, 100), plat::ToQColor(plat::clBtnFace));
    EXPECT_EQ(shown.pixelColor(100, 450), plat::ToQColor(plat::clBtnFace));
    // The bitmap keeps its first size, and a new deal still blacks it all.
    ClickButton(form->ButtonBegin);
    EXPECT_EQ(form->Image->Canvas().BitmapSize().Width, 440);
    // The last pixel of the bitmap, 440 - 1 and 374 - 1.
    EXPECT_EQ(form->Image->grab().toImage().pixelColor(439, 373), Qt::black);
}

// A label is filled with its colour edge to edge, its caption against the right edge.
TEST_F(FormTest, LabelFillsItselfWithItsColourAndRightAlignsTheCaption)
{
    plat::Label* label = form->LabelCount;
    label->SetColor(plat::clRed);
    label->SetCaption("12個 ");
    const QImage shown = label->grab().toImage();
    const QColor red = plat::ToQColor(plat::clRed);
    // The label is 77 by 31, so its last column is 76 and its last row 30.
    for (const QPoint corner : {QPoint(0, 0), QPoint(76, 0), QPoint(0, 30), QPoint(76, 30)})
        EXPECT_EQ(shown.pixelColor(corner), red);

    // The ink of the caption ends near the right edge (the trailing space is blank) and starts past the middle.
    int inkLeft = shown.width();
    // Starting at -1 makes a label without any ink fail the first check on the right edge below.
    int inkRight = -1;
    for (int x = 0; x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y)
            if (shown.pixelColor(x, y) != red) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    // With a space 4 pixels wide, for example, the last ink column must be from 69 to 72: 76 - 4 -
    // 3 up to, but not including, 76 - 4 + 1.
    const int spaceWidth = label->fontMetrics().horizontalAdvance(' ');
    EXPECT_GE(inkRight, 76 - spaceWidth - 3);
    EXPECT_LT(inkRight, 76 - spaceWidth + 1);
    EXPECT_GT(inkLeft, 38);
}

TEST_F(FormTest, TheCloseButtonClosesTheWindow)
{
    ClickButton(form->ButtonClose);
    // The fixture still owns the form after the close, so it can be asked, and it has turned off
    // quitting with the last window.
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace uitest
