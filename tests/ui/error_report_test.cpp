// The default error report: a run-time error escaping a handler is reported once, with its text and the
// executable's name, and the window goes on with the state the handler left.
#include <climits>
#include <functional>

#include <QMessageBox>
#include <QTimer>

#include "tests/ui/formfixture.h"

// An error is thrown in a handler and caught in the application object, unwinding through Qt's frames in
// between. Qt's widget library is built without exception support, so those frames skip their destructors and a
// few hundred bytes of Qt's locals (event points, guarded pointers, strings) are lost per report. The game itself
// never reaches a report with a consistent board; here, where every test forces one, LeakSanitizer is told about
// exactly those allocations, and this program holds nothing but these tests so the rest of the suite is not
// covered by it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n"
           "leak:QMutableEventPoint::detach\n"
           "leak:QEventPoint::QEventPoint\n"
           "leak:QArrayData::allocate\n";
}

namespace uitest {
namespace {

const std::string TestProgram = "plimsa_ui_error_tests";

// The game's checks fail only on a board that breaks its invariants, so each test breaks one on purpose.
class ErrorReportTest : public FormTest {
protected:
    // A mark on the grid's empty outer ring lets the flood fill step off the grid.
    void MarkOnTheEdge() { Game().Board(0, 5) = 1; }

    // One group over the whole board and a total so high that adding its price overflows.
    void TotalAtTheLimit()
    {
        LoadBoard(std::vector<std::string>(RectHeight, std::string(RectWidth, '1')));
        Game().TotalScore = INT_MAX - 3;
    }
};

TEST_F(ErrorReportTest, RangeErrorInAPressIsReportedAndTheWindowGoesOn)
{
    MarkOnTheEdge();
    PressCell(0, 5);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Caption, TestProgram);
    EXPECT_EQ(reports[0].Message, "範囲チェックエラー.");
    // Abandoned midway: the cell was marked, the labels never written.
    EXPECT_EQ(Game().Board(0, 5), -1);
    EXPECT_EQ(Game().Selection.SelCount, 1);
    EXPECT_EQ(Label(form->LabelCount)->Caption(), "個　");

    // The window still answers.
    Type(Qt::Key_B);
    EXPECT_EQ(Label(form->LabelTotal)->Caption(), "0点　");
    EXPECT_EQ(Game().Board(0, 5), 0);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ErrorReportTest, OverflowInATakeIsReportedWhicheverWayTheTakeCame)
{
    const std::vector<std::pair<const char*, std::function<void()>>> takes = {
        {"button", [this] { ClickButton(form->ButtonPick); }},
        {"P", [this] { Type(Qt::Key_P); }},
        {"double-click", [this] { DoubleClick(CellCentre(10, 10)); }},
    };
    for (const auto& [name, take] : takes) {
        SCOPED_TRACE(name);
        reports.clear();
        TotalAtTheLimit();
        PressCell(10, 10);
        ASSERT_EQ(Game().GroupScore, 153 * 153);
        take();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].Caption, TestProgram);
        EXPECT_EQ(reports[0].Message, "整数のオーバーフロー.");
        // The board was taken and drawn before the sum failed; the total and its label stayed.
        EXPECT_EQ(Game().TotalScore, INT_MAX - 3);
        EXPECT_EQ(Game().Board(10, 10), 0);
        EXPECT_EQ(Label(form->LabelTotal)->Caption(), "点　");
    }
}

// The program's report is a modal box: critical icon, the message, one OK button, the program's name.
TEST_F(ErrorReportTest, DefaultReportIsACriticalBoxWithOneOkButton)
{
    plat::TApplication::SetErrorReport(&plat::Application::ShowErrorBox);
    MarkOnTheEdge();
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
    EXPECT_EQ(title.toStdString(), TestProgram);
    EXPECT_EQ(text, "範囲チェックエラー.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

}  // namespace
}  // namespace uitest
