// The error report: a run-time error escaping a handler is reported once, captioned with the application's title,
// and the window goes on with the state the handler left.
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/checked.h"
#include "tests/form/formfixture.h"

namespace formtest {
namespace {

// The game's checks fail only on a board that breaks its invariants, so each test breaks one on purpose.
class ErrorReportTest : public FormTest {
protected:
    // The title, which captions the report, comes from the executable's name.
    ErrorReportTest() { plat::TApplication::SetExeName("D:\\Spiele\\Plimsa-2.exe"); }

    // A mark on the grid's empty outer ring lets the flood fill step off the grid.
    void MarkOnTheEdge() { Game().Board(0, 5) = 1; }

    // One group over the whole board and a total so high that adding its price overflows.
    void TotalAtTheLimit()
    {
        LoadBoard(std::vector<std::string>(RectHeight, std::string(RectWidth, '1')));
        Game().TotalScore = INT_MAX - 3;
    }

    void ExpectOneReport(const std::string& message)
    {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].Caption, "Plimsa-2");
        EXPECT_EQ(reports[0].Message, message);
    }
};

TEST_F(ErrorReportTest, RangeErrorInAPressIsReportedAndTheWindowGoesOn)
{
    MarkOnTheEdge();
    PressCell(0, 5);
    ExpectOneReport("範囲チェックエラー.");
    // Abandoned midway: the cell was marked, the labels never written.
    EXPECT_EQ(Game().Board(0, 5), -1);
    EXPECT_EQ(Game().Selection.SelCount, 1);
    EXPECT_EQ(form.LabelCount->Caption(), "個　");

    // The window still answers.
    Type(Letter(U'b'));
    EXPECT_EQ(form.LabelTotal->Caption(), "0点　");
    EXPECT_EQ(Game().Board(0, 5), 0);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ErrorReportTest, OverflowInATakeIsReportedWhicheverWayTheTakeCame)
{
    const std::vector<std::pair<const char*, std::function<void()>>> takes = {
        {"button", [this] { host.Click(*form.ButtonPick); }},
        {"P", [this] { Type(Letter(U'p')); }},
        {"double-click", [this] { DoubleClickCell(10, 10); }},
    };
    for (const auto& [name, take] : takes) {
        SCOPED_TRACE(name);
        reports.clear();
        TotalAtTheLimit();
        PressCell(10, 10);
        ASSERT_EQ(Game().GroupScore, 153 * 153);
        take();
        ExpectOneReport("整数のオーバーフロー.");
        // The board was taken and drawn before the sum failed; the total and its label stayed.
        EXPECT_EQ(Game().TotalScore, INT_MAX - 3);
        EXPECT_EQ(Game().Board(10, 10), 0);
        EXPECT_EQ(form.LabelTotal->Caption(), "点　");
    }
}

// Whatever handler raises, the dispatch reports it and nothing else sees it: not the key rule, not the next event.
TEST_F(ErrorReportTest, AHandlerThatRaisesLeavesItsWorkAndLaterEventsWork)
{
    form.ButtonPick->OnClick = [this](plat::TObject*) {
        form.LabelTotal->SetCaption("half done");
        throw plat::ERangeError();
    };
    EXPECT_TRUE(Type(Letter(U'p', plat::ssAlt)));
    ExpectOneReport("範囲チェックエラー.");
    EXPECT_EQ(form.LabelTotal->Caption(), "half done");

    LoadBoard({"11"});
    PressCell(Left, Bottom);
    EXPECT_EQ(form.LabelCount->Caption(), "2個 ");
    host.Click(*form.ButtonBegin);
    EXPECT_EQ(form.LabelTotal->Caption(), "0点　");
    EXPECT_EQ(reports.size(), 1u);
}

// A radio group with nothing checked gives the deal an index outside its table: the new game is refused with a
// report before anything changes, and a later one goes ahead.
TEST_F(ErrorReportTest, NewGameWithNoSizeCheckedIsReportedAndChangesNothing)
{
    LoadBoard({"3", "1112"});
    PressCell(4, Bottom);
    const auto grid = Grid();
    form.RadioGroupSize->SetItemIndex(-1);
    host.Click(*form.ButtonBegin);
    ExpectOneReport("範囲チェックエラー.");
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Game().Selection.SelCount, 3);

    host.ChooseItem(*form.RadioGroupSize, 2);
    host.Click(*form.ButtonBegin);
    EXPECT_EQ(Game().GameSettings.ColFirst, 7);
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace formtest
