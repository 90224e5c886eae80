// The widgets the Qt back end makes from the form: the window, one widget per control where the design puts it,
// every change of a component shown on its widget, resizes realigning the controls, and closing.
#include <algorithm>
#include <set>

#include <QWindow>
#include <QFrame>
#include <QScreen>

#include "platform/qt/qtcolor.h"
#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

TEST_F(FormTest, WindowShowsTheFormCentredWithItsCaptionColourAndFont)
{
    const QWidget* window = Window();
    EXPECT_EQ(window->windowTitle().toStdString(), form->Caption());
    EXPECT_EQ(window->size(), QSize(97 + 440, 374));
    EXPECT_EQ(window->palette().color(QPalette::Window), plat::qt::ToQColor(plat::clBtnFace));
    EXPECT_EQ(window->font().pixelSize(), 12);
    EXPECT_EQ(window->minimumSize(), QSize(0, 0));
    EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    const QRect screen = window->screen()->availableGeometry();
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(window->frameGeometry().center().y() - screen.center().y()), 1);
}

// Each control's widget shows what its component holds, in the parent's widget at the component's bounds.
TEST_F(FormTest, EveryControlHasAWidgetShowingItsComponent)
{
    const QString characters = QString::fromStdString(form->TextCharacters());
    for (const auto& control : form->AllControls()) {
        SCOPED_TRACE(control->Name());
        QWidget* widget = WidgetOf(control.get());
        ASSERT_NE(widget, nullptr);
        // Found by the design's name of its control, which no other widget of the window carries.
        EXPECT_EQ(Window()->findChildren<QWidget*>(QString::fromStdString(control->Name())).size(), 1);
        EXPECT_EQ(widget->parentWidget(), control->Parent() ? WidgetOf(control->Parent()) : Window());
        const plat::TRect& r = control->BoundsRect();
        EXPECT_EQ(widget->geometry(), QRect(r.Left, r.Top, r.Width, r.Height));
        EXPECT_EQ(widget->font().pixelSize(), -control->Font().Height);
        EXPECT_TRUE(widget->isVisible());

        const std::string caption = control->Caption();
        switch (control->Kind()) {
        case plat::TControlKind::Button: {
            const auto* button = static_cast<const QPushButton*>(widget);
            EXPECT_EQ(button->text().toStdString(), caption);
            // The form's rules press it; Qt's own delayed Alt+letter is off.
            EXPECT_TRUE(button->shortcut().isEmpty());
            break;
        }
        case plat::TControlKind::RadioGroup: {
            const auto& group = static_cast<const plat::TRadioGroup&>(*control);
            const auto* shown = static_cast<const plat::qt::RadioGroup*>(widget);
            EXPECT_EQ(shown->title().toStdString(), caption);
            ASSERT_EQ(shown->Count(), static_cast<int>(group.Items().size()));
            std::set<int> columns;
            for (int i = 0; i < shown->Count(); ++i) {
                EXPECT_EQ(shown->Item(i)->text().toStdString(), group.Items()[static_cast<std::size_t>(i)]);
                columns.insert(shown->Item(i)->x());
            }
            EXPECT_EQ(static_cast<int>(columns.size()), std::min(group.Columns(), shown->Count()));
            EXPECT_EQ(shown->Buttons().checkedId(), group.ItemIndex());
            break;
        }
        case plat::TControlKind::Label: {
            EXPECT_EQ(static_cast<const plat::qt::Label*>(widget)->text().toStdString(), caption);
            EXPECT_EQ(plimsa_test::ShownFill(*widget), plat::ClassicColor(control->Color()));
            break;
        }
        case plat::TControlKind::Panel:
            EXPECT_EQ(static_cast<const QFrame*>(widget)->frameStyle(), QFrame::Panel | QFrame::Raised);
            break;
        case plat::TControlKind::Image:
            EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
            break;
        }
    }
    // Three columns side by side, one column stacked.
    const plat::qt::RadioGroup* size = Group(form->RadioGroupSize);
    EXPECT_EQ(size->Item(0)->y(), size->Item(2)->y());
    EXPECT_LT(size->Item(0)->x(), size->Item(1)->x());
    const plat::qt::RadioGroup* ikko = Group(form->RadioGroupIkko);
    EXPECT_EQ(ikko->Item(0)->x(), ikko->Item(1)->x());
    EXPECT_LT(ikko->Item(0)->y(), ikko->Item(1)->y());
}

// A label's widget is filled with its colour edge to edge, its caption against the right edge.
TEST_F(FormTest, ChangesOfALabelShowOnItsWidgetsPixels)
{
    form->LabelCount->SetColor(plat::clRed);
    form->LabelCount->SetCaption("12個 ");
    plat::qt::Label* label = Label(form->LabelCount);
    const QImage shown = label->grab().toImage();
    const QColor red = plat::qt::ToQColor(plat::clRed);
    for (const QPoint corner : {QPoint(0, 0), QPoint(76, 0), QPoint(0, 30), QPoint(76, 30)})
        EXPECT_EQ(shown.pixelColor(corner), red);

    // The ink of the caption ends near the right edge (the trailing space is blank) and starts past the middle.
    int inkLeft = shown.width();
    int inkRight = -1;
    for (int x = 0; x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y)
            if (shown.pixelColor(x, y) != red) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    const int spaceWidth = label->fontMetrics().horizontalAdvance(' ');
    EXPECT_GE(inkRight, 76 - spaceWidth - 3);
    EXPECT_LT(inkRight, 76 - spaceWidth + 1);
    EXPECT_GT(inkLeft, 38);
}

TEST_F(FormTest, ChangesOfButtonsAndRadioGroupsShowOnTheirWidgets)
{
    form->ButtonPick->SetCaption("もう一度 &Q");
    EXPECT_EQ(Button(form->ButtonPick)->text(), "もう一度 &Q");
    EXPECT_TRUE(Button(form->ButtonPick)->shortcut().isEmpty());

    form->RadioGroupMark->SetItemIndex(0);
    EXPECT_TRUE(Group(form->RadioGroupMark)->Item(0)->isChecked());
    form->RadioGroupMark->SetItemIndex(-1);
    EXPECT_EQ(Group(form->RadioGroupMark)->Buttons().checkedId(), -1);
}

// The user's resize realigns the controls; where the image is larger than its bitmap the form's colour shows.
TEST_F(FormTest, ResizeRealignsTheControls)
{
    Window()->resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ClientSize().Width, 700);
    EXPECT_EQ(form->ClientSize().Height, 500);
    EXPECT_EQ(Image()->geometry(), QRect(0, 0, 603, 500));
    EXPECT_EQ(WidgetOf(form->PanelMain)->geometry(), QRect(603, 0, 97, 500));
    EXPECT_EQ(WidgetOf(form->RadioGroupSize)->geometry(), QRect(1, 1, 95, 48));

    const QImage shown = Image()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2), Qt::black);
    EXPECT_EQ(shown.pixelColor(500, 100), plat::qt::ToQColor(plat::clBtnFace));
    EXPECT_EQ(shown.pixelColor(100, 450), plat::qt::ToQColor(plat::clBtnFace));
    EXPECT_EQ(Image()->Canvas().BitmapSize().Width, 440);
}

// The close box (or Alt+F4) closes the form like its own quit button: the window goes, and the program with it.
TEST_F(FormTest, TheCloseBoxClosesTheForm)
{
    // What the window system sends when the close box is pressed.
    Window()->windowHandle()->close();
    EXPECT_TRUE(form->IsClosed());
    EXPECT_FALSE(Window()->isVisible());
}

}  // namespace
}  // namespace uitest
