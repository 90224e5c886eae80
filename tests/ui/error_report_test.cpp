// The program's error report: a modal box captioned with the executable's name.
#include <QMessageBox>
#include <QTimer>

#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

// The box is a critical one with one OK button; the run-time error that raised it comes from a mark on the grid's
// empty outer ring, which lets the flood fill step off the grid.
TEST_F(FormTest, TheErrorReportIsACriticalBoxWithOneOkButton)
{
    plat::TApplication::SetErrorReport(&plat::qt::Application::ShowErrorBox);
    Game().Board(0, 5) = 1;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // The box runs its own event loop; read it and close it from there.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->accept();
    });
    PressCell(0, 5);
    EXPECT_EQ(title.toStdString(), "plimsa_ui_tests");
    EXPECT_EQ(text, "範囲チェックエラー.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

}  // namespace
}  // namespace uitest
