// Presses and takes on the board through the window: selection labels, takes by button, key and double-click,
// lone cells, and presses beyond the grid.
#include <functional>
#include <string>
#include <vector>

#include "tests/form/formfixture.h"

namespace formtest {
namespace {

using plat::ssAlt;
using plat::ssShift;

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

std::vector<std::string> BottomRows(const std::vector<std::string>& grid, std::size_t count)
{
    std::vector<std::string> rows;
    for (std::size_t y = Bottom + 1 - count; y <= Bottom; ++y)
        rows.push_back(grid[y].substr(Left, 4));
    return rows;
}

TEST_F(FormTest, SelectionShowsCountAndPriceInTheMarkColour)
{
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int x, y;
        std::string count, price;
        plat::TColor colour;
    };
    const Case cases[] = {
        {"three stars", ThreeStars, 5, Bottom, "3個 ", "4点 ", plat::clRed},
        {"lone circle", ThreeStars, 7, Bottom, "1個 ", "-20点 ", plat::clLime},
        {"lone diamond", ThreeStars, 4, Bottom - 1, "1個 ", "-20点 ", plat::clYellow},
        {"ten squares", {"44444", "44444"}, 8, Bottom, "10個 ", "81点 ", plat::clBlue},
        {"lone upward triangle", {"56"}, 4, Bottom, "1個 ", "-20点 ", plat::clFuchsia},
        {"pair of downward triangles", {"66"}, 5, Bottom, "2個 ", "1点 ", plat::clAqua},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBoard(c.board);
        PressCell(c.x, c.y);
        EXPECT_EQ(form.LabelCount->Caption(), c.count);
        EXPECT_EQ(form.LabelTen->Caption(), c.price);
        EXPECT_EQ(form.LabelCount->Color(), c.colour);
        EXPECT_EQ(form.LabelTen->Color(), c.colour);
        EXPECT_EQ(form.LabelTotal->Caption(), "点　");
        EXPECT_EQ(form.LabelTotal->Color(), plat::clOlive);
        Game().ClearSelection();
    }
}

TEST_F(FormTest, PressesThatSelectNothingChangeNothing)
{
    LoadBoard(ThreeStars);
    PressCell(5, Bottom);
    const auto grid = Grid();
    const struct {
        const char* name;
        Pixel at;
        TMouseButton button;
    } presses[] = {
        {"black area", {5, 5}, TMouseButton::mbLeft},
        {"empty grey cell", CellCentre(10, Bottom), TMouseButton::mbLeft},
        {"cell of the current group", CellCentre(4, Bottom), TMouseButton::mbLeft},
        {"right button on the current group", CellCentre(6, Bottom), TMouseButton::mbRight},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        Press(press.at, press.button);
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(Game().Selection.SelCount, 3);
        EXPECT_EQ(form.LabelCount->Caption(), "3個 ");
        EXPECT_EQ(form.LabelTen->Caption(), "4点 ");
    }
}

// Every button of the mouse, with any modifier, presses alike.
TEST_F(FormTest, EveryMouseButtonSelects)
{
    LoadBoard(ThreeStars);
    host.Press(CellCentre(7, Bottom).X, CellCentre(7, Bottom).Y, TMouseButton::mbMiddle, ssShift | plat::ssCtrl);
    EXPECT_EQ(form.LabelCount->Color(), plat::clLime);
    PressCell(4, Bottom, TMouseButton::mbRight);
    EXPECT_EQ(form.LabelCount->Caption(), "3個 ");
}

// Every way of taking a group does the same: the group goes, the total shows its price, and the count and price
// labels keep showing the taken group.
class TakeTest : public FormTest, public testing::WithParamInterface<const char*> {};

TEST_P(TakeTest, TakesTheSelectedGroup)
{
    const std::string how = GetParam();
    const std::vector<std::pair<std::string, std::function<void()>>> takes = {
        {"Button", [this] { host.Click(*form.ButtonPick); }},
        {"P", [this] { Type(Letter(U'p')); }},
        {"ShiftP", [this] { Type(Letter(U'P', ssShift)); }},
        {"AltP", [this] { Type(Letter(U'p', ssAlt)); }},
        {"AltShiftP", [this] { Type(Letter(U'P', ssAlt | ssShift)); }},
        // Column 6 is empty once the group is gone, so the double-click's second press selects nothing.
        {"DoubleClick", [this] { DoubleClickCell(6, Bottom); }},
    };
    LoadBoard(ThreeStars);
    if (how != "DoubleClick")
        PressCell(6, Bottom);
    for (const auto& [name, take] : takes)
        if (name == how)
            take();

    EXPECT_EQ(BottomRows(Grid(), 2), ThreeStarsTaken);
    EXPECT_EQ(Game().Selection.SelCount, 0);
    EXPECT_EQ(Game().TotalScore, 4);
    EXPECT_EQ(form.LabelTotal->Caption(), "4点　");
    EXPECT_EQ(form.LabelTotal->Color(), plat::clOlive);
    EXPECT_EQ(form.LabelCount->Caption(), "3個 ");
    EXPECT_EQ(form.LabelTen->Caption(), "4点 ");
    EXPECT_EQ(form.LabelCount->Color(), plat::clRed);

    // With nothing selected a further take changes nothing.
    host.Click(*form.ButtonPick);
    DoubleClickCell(10, Bottom);
    EXPECT_EQ(Game().TotalScore, 4);
    EXPECT_EQ(BottomRows(Grid(), 2), ThreeStarsTaken);
}

INSTANTIATE_TEST_SUITE_P(Ways, TakeTest,
                         testing::Values("Button", "P", "ShiftP", "AltP", "AltShiftP", "DoubleClick"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(FormTest, DoubleClickSelectsWhatMovedUnderThePointer)
{
    LoadBoard(ThreeStars);
    // The ● of column 7 closes up into column 5, under the pointer.
    DoubleClickCell(5, Bottom);
    EXPECT_EQ(Game().TotalScore, 4);
    EXPECT_EQ(form.LabelTotal->Caption(), "4点　");
    EXPECT_EQ(Game().Selection.SelCount, 1);
    EXPECT_EQ(Game().Board(5, Bottom), -2);
    EXPECT_EQ(form.LabelCount->Caption(), "1個 ");
    EXPECT_EQ(form.LabelTen->Caption(), "-20点 ");
    EXPECT_EQ(form.LabelCount->Color(), plat::clLime);
}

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
    for (const TMouseButton button : {TMouseButton::mbRight, TMouseButton::mbMiddle}) {
        DoubleClickCell(5, Bottom, button);
        EXPECT_EQ(Game().TotalScore, 0);
        EXPECT_EQ(Game().Selection.SelCount, 3);
        EXPECT_EQ(form.LabelCount->Caption(), "3個 ");
    }
}

TEST_F(FormTest, LoneCellIsPricedButNotTakenWhileLoneCellsAreRefused)
{
    LoadBoard(ThreeStars);
    const std::vector<std::function<void()>> attempts = {
        [this] { host.Click(*form.ButtonPick); },
        [this] { Type(Letter(U'p')); },
        [this] { Type(Letter(U'P', ssAlt)); },
        [this] { DoubleClickCell(7, Bottom); },
    };
    PressCell(7, Bottom);
    EXPECT_EQ(form.LabelCount->Caption(), "1個 ");
    EXPECT_EQ(form.LabelTen->Caption(), "-20点 ");
    const auto grid = Grid();
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        SCOPED_TRACE(i);
        attempts[i]();
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(Game().TotalScore, 0);
        EXPECT_EQ(Game().Selection.SelCount, 1);
        EXPECT_EQ(form.LabelTotal->Caption(), "点　");
    }
}

TEST_F(FormTest, LoneCellIsTakenOnceTheNextGameAllowsIt)
{
    host.ChooseItem(*form.RadioGroupIkko, 0);
    LoadBoard(ThreeStars);
    PressCell(7, Bottom);
    Type(Letter(U'p'));
    EXPECT_EQ(Game().TotalScore, 0) << "the setting waits for the next game";

    host.Click(*form.ButtonBegin);
    LoadBoard(ThreeStars);
    PressCell(7, Bottom);
    Type(Letter(U'p'));
    EXPECT_EQ(Game().TotalScore, -20);
    EXPECT_EQ(form.LabelTotal->Caption(), "-20点　");
    EXPECT_EQ(Game().Board(7, Bottom), 0);
}

// The image grows with the window; the grid does not. Presses beyond it land on no cell and are ignored.
TEST_F(FormTest, PressBeyondTheGridAfterEnlargingChangesNothing)
{
    host.Resize(800, 560);
    ASSERT_EQ(form.Image->BoundsRect(), (plat::TRect{0, 0, 703, 560}));
    LoadBoard(ThreeStars);
    PressCell(4, Bottom);
    const auto grid = Grid();

    const Pixel beyond[] = {{440, 10}, {10, 374}, {600, 500}, {702, 559}, {439, 374}, {440, 373}, {-1, 5}};
    for (const Pixel at : beyond) {
        SCOPED_TRACE(testing::Message() << at.X << "," << at.Y);
        for (const TMouseButton button : {TMouseButton::mbLeft, TMouseButton::mbRight})
            Press(at, button);
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(Game().Selection.SelCount, 3);
        EXPECT_EQ(form.LabelCount->Caption(), "3個 ");
    }
    EXPECT_TRUE(reports.empty());

    // The grid's last pixel is still a cell (an empty one), and presses inside go on working.
    Press({439, 373});
    EXPECT_EQ(Game().Selection.SelCount, 3);
    PressCell(7, Bottom);
    EXPECT_EQ(Game().Selection.SelCount, 1);
    EXPECT_EQ(form.LabelCount->Color(), plat::clLime);
    EXPECT_TRUE(reports.empty());
}

// A double-click is a take wherever it lands on the image; only its presses are ignored beyond the grid.
TEST_F(FormTest, DoubleClickBeyondTheGridStillTakes)
{
    host.Resize(800, 560);
    LoadBoard(ThreeStars);
    PressCell(4, Bottom);
    DoubleClick({600, 500});
    EXPECT_EQ(Game().TotalScore, 4);
    EXPECT_EQ(BottomRows(Grid(), 2), ThreeStarsTaken);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace formtest
