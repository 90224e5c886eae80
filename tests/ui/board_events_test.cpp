// Presses and takes on the board through the window: selection labels, takes by button, key and double-click,
// lone cells, new games, settings, and presses beyond the grid.
#include <cctype>
#include <functional>
#include <map>

#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

// Bottom row: three ★ in columns 4-6, then ● in column 7; a ◆ on top of column 4.
// Taking the ★ group lets the ◆ fall and moves the ● from column 7 to column 5.
const std::vector<std::string> ThreeStars = {
    "3",
    "1112",
};
// The two bottom rows of columns 4-7 once the ★ group is gone.
const std::vector<std::string> ThreeStarsTaken = {
    "....",
    "32..",
};

// Cuts four columns, starting at Left, out of the lowest count rows and keeps them top to bottom,
// so the result compares directly with a layout such as ThreeStarsTaken. With count 2 it reads
// rows Bottom - 1 and Bottom. The row index is unsigned, so count must not exceed Bottom + 1.
std::vector<std::string> BottomRows(const std::vector<std::string>& grid, std::size_t count)
{
    std::vector<std::string> rows;
    for (std::size_t y = Bottom + 1 - count; y <= Bottom; ++y)
        rows.push_back(grid[y].substr(Left, 4));
    return rows;
}

// Loads a small board per case, presses one cell and reads both selection labels; the total label
// must stay as it is, since selecting scores nothing.
TEST_F(FormTest, SelectionShowsCountAndPriceInTheMarkColour)
{
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int x, y;
        QString count, price;
        plat::TColor colour;
    };
    // A group of n cells, n at least 2, is priced (n - 1) squared: 2 give 1, 3 give 4, 10 give 81.
    // A lone cell costs 20. In "two triangles" the neighbours are marks 5 and 6, which don't join,
    // so the press selects one cell.
    const Case cases[] = {
        {"three stars", ThreeStars, 5, Bottom, "3個 ", "4点 ", plat::clRed},
        {"lone circle", ThreeStars, 7, Bottom, "1個 ", "-20点 ", plat::clLime},
        {"lone diamond", ThreeStars, 4, Bottom - 1, "1個 ", "-20点 ", plat::clYellow},
        {"ten squares", {"44444", "44444"}, 8, Bottom, "10個 ", "81点 ", plat::clBlue},
        {"two triangles", {"56"}, 4, Bottom, "1個 ", "-20点 ", plat::clFuchsia},
        {"pair of downward triangles", {"66"}, 5, Bottom, "2個 ", "1点 ", plat::clAqua},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBoard(c.board);
        PressCell(c.x, c.y);
        EXPECT_EQ(form->LabelCount->Caption(), c.count);
        EXPECT_EQ(form->LabelTen->Caption(), c.price);
        EXPECT_EQ(form->LabelCount->Color(), c.colour);
        EXPECT_EQ(form->LabelTen->Color(), c.colour);
        // Before the first take the total label has its unit but no number.
        EXPECT_EQ(form->LabelTotal->Caption(), "点　");
        EXPECT_EQ(form->LabelTotal->Color(), plat::clOlive);
        // Drops the selection directly in the game, so that no case starts with the group of the
        // one before.
        Game().ClearSelection();
    }
}

TEST_F(FormTest, PressesThatSelectNothingChangeNothing)
{
    LoadBoard(ThreeStars);
    PressCell(5, Bottom);
    // Read after the press, so the comparison covers the board with its group already selected.
    const auto grid = Grid();
    const struct {
        const char* name;
        QPoint at;
    } presses[] = {
        {"black area", {5, 5}},
        {"empty grey cell", CellCentre(10, Bottom)},
        {"cell of the current group", CellCentre(4, Bottom)},
        {"right button on the current group", CellCentre(6, Bottom)},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        // The button is chosen by the first letter of the case name: only "right button on the
        // current group" starts with r. A new case whose name starts with r would be pressed with
        // the right button too.
        Press(press.at, press.name[0] == 'r' ? Qt::RightButton : Qt::LeftButton);
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(Game().Selection.SelCount, 3);
        EXPECT_EQ(form->LabelCount->Caption(), "3個 ");
        EXPECT_EQ(form->LabelTen->Caption(), "4点 ");
    }
}

// Every way of taking a group does the same: the group goes, the total shows its price, and the count and price
// labels keep showing the taken group.
class TakeTest : public FormTest, public testing::WithParamInterface<const char*> {};

// Runs once per way of taking. The parameter is a key into the map below, and at() throws for a
// name that is missing there, so the map and the instantiated values must be kept in step.
TEST_P(TakeTest, TakesTheSelectedGroup)
{
    const std::string how = GetParam();
    const std::map<std::string, std::function<void()>> takes = {
        {"button", [this] { ClickButton(form->ButtonPick); }},
        {"P", [this] { Type(Qt::Key_P); }},
        {"Shift+P", [this] { Type(Qt::Key_P, Qt::ShiftModifier); }},
        {"Alt+P", [this] { Type(Qt::Key_P, Qt::AltModifier); }},
        {"Alt+Shift+P", [this] { Type(Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier); }},
        // Column 6 is empty once the group is gone, so the double-click's second press selects nothing.
        {"double-click", [this] { DoubleClickCell(6, Bottom); }},
    };
    LoadBoard(ThreeStars);
    // The double-click brings its own selection: its first press selects the group that it then
    // takes. The button and the keys need a group selected beforehand.
    if (how != "double-click")
        PressCell(6, Bottom);
    takes.at(how)();

    EXPECT_EQ(BottomRows(Grid(), 2), ThreeStarsTaken);
    EXPECT_EQ(Game().Selection.SelCount, 0);
    EXPECT_EQ(Game().TotalScore, 4);
    EXPECT_EQ(form->LabelTotal->Caption(), "4点　");
    EXPECT_EQ(form->LabelTotal->Color(), plat::clOlive);
    EXPECT_EQ(form->LabelCount->Caption(), "3個 ");
    EXPECT_EQ(form->LabelTen->Caption(), "4点 ");
    EXPECT_EQ(form->LabelCount->Color(), plat::clRed);

    // With nothing selected a further take changes nothing.
    ClickButton(form->ButtonPick);
    // Column 10 is empty, so the presses of this double-click select nothing and its take finds no
    // group. The total would differ from 4 if the old group were counted again.
    DoubleClickCell(10, Bottom);
    EXPECT_EQ(Game().TotalScore, 4);
    EXPECT_EQ(BottomRows(Grid(), 2), ThreeStarsTaken);
}

INSTANTIATE_TEST_SUITE_P(Ways, TakeTest,
                         testing::Values("button", "P", "Shift+P", "Alt+P", "Alt+Shift+P", "double-click"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may not contain signs such as + and -, so only letters
                             // and digits are kept: "Alt+Shift+P" becomes AltShiftP. The shortened
                             // names must stay distinct from each other.
                             std::string name;
                             for (const char* p = info.param; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

// Depends on the order within a double-click: the first press selects the three stars, the take
// removes them and closes the columns, and only then does the second press look at the cell under
// the pointer.
TEST_F(FormTest, DoubleClickSelectsWhatMovedUnderThePointer)
{
    LoadBoard(ThreeStars);
    // The ● of column 7 closes up into column 5, under the pointer.
    DoubleClickCell(5, Bottom);
    EXPECT_EQ(Game().TotalScore, 4);
    EXPECT_EQ(form->LabelTotal->Caption(), "4点　");
    EXPECT_EQ(Game().Selection.SelCount, 1);
    // A selected cell holds its mark negated, so -2 is a selected ●.
    EXPECT_EQ(Game().Board(5, Bottom), -2);
    // Unlike after the other takes, the labels now show the new selection. Its price of -20 is
    // only displayed; the total stays at 4.
    EXPECT_EQ(form->LabelCount->Caption(), "1個 ");
    EXPECT_EQ(form->LabelTen->Caption(), "-20点 ");
    EXPECT_EQ(form->LabelCount->Color(), plat::clLime);
}

// The take acts on the current selection, not on the cell under the pointer, and pressing an empty
// cell leaves that selection alone.
TEST_F(FormTest, DoubleClickOnAnEmptyCellTakesTheSelectedGroup)
{
    LoadBoard(ThreeStars);
    PressCell(4, Bottom);
    DoubleClickCell(12, 8);  // grey and empty
    EXPECT_EQ(Game().TotalScore, 4);
    EXPECT_EQ(BottomRows(Grid(), 2), ThreeStarsTaken);
    EXPECT_EQ(Game().Selection.SelCount, 0);
}

TEST_F(FormTest, DoubleClickOfAnotherButtonOnlyPressesTwice)
{
    LoadBoard(ThreeStars);
    // The board is loaded once for both buttons, so the middle button starts with the group still
    // selected. A take by either would raise the total to 4 and clear the selection.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        DoubleClickCell(5, Bottom, button);
        EXPECT_EQ(Game().TotalScore, 0);
        EXPECT_EQ(Game().Selection.SelCount, 3);
        EXPECT_EQ(form->LabelCount->Caption(), "3個 ");
    }
}

TEST_F(FormTest, LoneCellIsPricedButNotTakenWhileLoneCellsAreRefused)
{
    LoadBoard(ThreeStars);
    // All attempts run in turn on the same board, which works because each must leave the cell in
    // place and selected. The double-click presses the cell that is already the current group.
    const std::vector<std::function<void()>> attempts = {
        [this] { ClickButton(form->ButtonPick); },
        [this] { Type(Qt::Key_P); },
        [this] { Type(Qt::Key_P, Qt::AltModifier); },
        [this] { DoubleClickCell(7, Bottom); },
    };
    PressCell(7, Bottom);
    EXPECT_EQ(form->LabelCount->Caption(), "1個 ");
    EXPECT_EQ(form->LabelTen->Caption(), "-20点 ");
    const auto grid = Grid();
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        SCOPED_TRACE(i);
        attempts[i]();
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(Game().TotalScore, 0);
        EXPECT_EQ(Game().Selection.SelCount, 1);
        EXPECT_EQ(form->LabelTotal->Caption(), "点　");
    }
}

TEST_F(FormTest, LoneCellIsTakenOnceTheNextGameAllowsIt)
{
    // The order matters: the choice is applied when the new game begins, and that game deals its
    // own cells, so the known board has to be loaded afterwards.
    QTest::mouseClick(form->RadioGroupIkko->Item(0), Qt::LeftButton);
    ClickButton(form->ButtonBegin);
    LoadBoard(ThreeStars);
    PressCell(7, Bottom);
    Type(Qt::Key_P);
    EXPECT_EQ(Game().TotalScore, -20);
    EXPECT_EQ(form->LabelTotal->Caption(), "-20点　");
    // Zero is an empty cell. The ● stood in the last filled column, so nothing closes up into its
    // place.
    EXPECT_EQ(Game().Board(7, Bottom), 0);
}

TEST_F(FormTest, NewGameResetsTheTotalAndKeepsTheLastGroupShown)
{
    LoadBoard(ThreeStars);
    PressCell(4, Bottom);
    ClickButton(form->ButtonPick);
    // Makes sure there is a total to reset; otherwise the checks below would prove nothing.
    ASSERT_EQ(form->LabelTotal->Caption(), "4点　");

    ClickButton(form->ButtonBegin);
    EXPECT_EQ(Game().TotalScore, 0);
    // After a reset the label shows the number 0, unlike the bare unit before the first take.
    EXPECT_EQ(form->LabelTotal->Caption(), "0点　");
    EXPECT_EQ(form->LabelCount->Caption(), "3個 ");
    EXPECT_EQ(form->LabelTen->Caption(), "4点 ");
    EXPECT_EQ(form->LabelCount->Color(), plat::clRed);
    EXPECT_EQ(form->LabelTen->Color(), plat::clRed);
    // A fresh, full deal.
    EXPECT_EQ(Game().Selection.SelCount, 0);
    // Greater than zero means both filled and unselected, as empty cells are 0 and selected ones
    // negative.
    for (int x = 4; x <= 17; ++x)
        for (int y = 3; y <= Bottom; ++y)
            EXPECT_GT(Game().Board(x, y), 0);
}

TEST_F(FormTest, SettingsTakeEffectAtTheNextGameOnly)
{
    const auto grid = Grid();
    QTest::mouseClick(form->RadioGroupSize->Item(0), Qt::LeftButton);
    QTest::mouseClick(form->RadioGroupMark->Item(2), Qt::LeftButton);
    QTest::mouseClick(form->RadioGroupIkko->Item(0), Qt::LeftButton);
    // Shows that the clicks reached the radio groups, so the unchanged settings below mean that
    // the choices are waiting, not that they were missed.
    ASSERT_EQ(form->RadioGroupSize->ItemIndex(), 0);
    ASSERT_EQ(form->RadioGroupMark->ItemIndex(), 2);
    ASSERT_EQ(form->RadioGroupIkko->ItemIndex(), 0);
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Game().GameSettings.ColFirst, 4);
    EXPECT_EQ(Game().GameSettings.MarkCount, 4);
    EXPECT_FALSE(Game().GameSettings.SingleTakeAllowed);

    Type(Qt::Key_B);
    const game::GameSettings& s = Game().GameSettings;
    EXPECT_EQ(s.ColFirst, 1);
    EXPECT_EQ(s.ColLast, 20);
    EXPECT_EQ(s.RowFirst, 1);
    EXPECT_EQ(s.RowLast, 15);
    EXPECT_EQ(s.MarkCount, 6);
    EXPECT_TRUE(s.SingleTakeAllowed);
    int dealt = 0;
    // Counts over the whole array, not just the new playing area, so a cell dealt outside it would
    // show. Columns 1-20 by rows 1-15 give 20 * 15 = 300.
    for (int x = 0; x < game::GridColumns; ++x)
        for (int y = 0; y < game::GridRows; ++y)
            dealt += Game().Board(x, y) != 0;
    EXPECT_EQ(dealt, 300);
}

TEST_F(FormTest, PressBeyondTheGridAfterEnlargingChangesNothing)
{
    form->resize(800, 560);
    // Lets the resize take effect before the image is measured and pressed. The points below rely
    // on an image of 703 by 560 pixels around a grid of 440 by 374.
    QCoreApplication::processEvents();
    ASSERT_EQ(form->Image->size(), QSize(703, 560));
    LoadBoard(ThreeStars);
    PressCell(4, Bottom);
    const auto grid = Grid();

    // The grid's last pixel is (439, 373). The points include one step past it on each axis, (440,
    // 373) and (439, 374), and the image's own last pixel, (702, 559).
    const QPoint beyond[] = {{440, 10}, {10, 374}, {600, 500}, {702, 559}, {439, 374}, {440, 373}};
    for (const QPoint at : beyond) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
            Press(at, button);
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(Game().Selection.SelCount, 3);
        EXPECT_EQ(form->LabelCount->Caption(), "3個 ");
    }
    EXPECT_TRUE(reports.empty());

    // The grid's last pixel is still a cell (an empty one), and presses inside go on working.
    Press({439, 373});
    EXPECT_EQ(Game().Selection.SelCount, 3);
    // The selection drops from three cells to one, which shows that this press was handled.
    PressCell(7, Bottom);
    EXPECT_EQ(Game().Selection.SelCount, 1);
    EXPECT_EQ(form->LabelCount->Color(), plat::clLime);
    EXPECT_TRUE(reports.empty());
}

// A double-click is a take wherever it lands on the image; only its presses are ignored beyond the grid.
TEST_F(FormTest, DoubleClickBeyondTheGridStillTakes)
{
    form->resize(800, 560);
    QCoreApplication::processEvents();
    LoadBoard(ThreeStars);
    // The group has to be selected here, because the double-click's own presses land outside the
    // grid and can't select one.
    PressCell(4, Bottom);
    DoubleClick({600, 500});
    EXPECT_EQ(Game().TotalScore, 4);
    EXPECT_EQ(BottomRows(Grid(), 2), ThreeStarsTaken);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace uitest
