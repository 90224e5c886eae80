// Selecting a group: flood order, prices, group borders, the press rule's no-ops and giving a group up.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/gameboard.h"
#include "tests/support/boardtext.h"
#include "tests/support/gridcanvas.h"

namespace {

using plimsa_test::CanvasCall;
using Cell = std::pair<int, int>;

// The cells of SelCells 1..SelCount, in order.
std::vector<Cell> SelectedCells(const game::GameBoard& g)
{
    std::vector<Cell> cells;
    // SelCells counts from 1, so index 0 is not read, and an empty selection gives an empty list.
    for (int i = 1; i <= g.Selection.SelCount; ++i)
        cells.emplace_back(g.Selection.SelCells[i].Column, g.Selection.SelCells[i].Row);
    return cells;
}

// The cells that the recorded text calls were written to.
std::vector<Cell> DrawnCells(const plimsa_test::GridCanvas& canvas)
{
    std::vector<Cell> cells;
    // Integer division turns the pixel position of a text back into its cell: X 160 and Y 176 give
    // 160 / 20 = 8 and 176 / 22 = 8.
    for (const CanvasCall& c : canvas.Texts())
        cells.emplace_back(c.X / game::CellWidth, c.Y / game::CellHeight);
    return cells;
}

std::vector<Cell> Reversed(std::vector<Cell> cells) { return {cells.rbegin(), cells.rend()}; }

// A game on the small board (columns 7..14, rows 5..11), with the cell helpers in its coordinates.
class SmallBoard : public testing::Test {
protected:
    static constexpr int Left = 7;
    static constexpr int Top = 5;

    void Load(const std::vector<std::string>& rows)
    {
        // The settings come first, since they fix the rectangle that the rows are then loaded
        // into.
        game.ApplySettings(2, 2, 0);
        plimsa_test::LoadActiveRect(game, rows);
    }
    // Test coordinates count from the rectangle's top-left cell: At(1, 3) is column 8, row 8 of
    // the grid.
    static Cell At(int c, int r) { return {Left + c, Top + r}; }
    bool Press(int c, int r) { return game.PressCell(Left + c, Top + r); }

    // Members are built in this order, so canvas and random exist before game is constructed from
    // them.
    plimsa_test::GridCanvas canvas;
    plat::RandomSource random{5};
    game::GameBoard game{canvas, random};
};

// Ten 1s form a ring with a tail at (4, 4), enclosing a single 2 at (2, 2); the other 45 cells are
// one group of 2s.
const std::vector<std::string> RingBoard = {
    "22222222",
    "21112222",
    "21212222",
    "21111222",
    "22221222",
    "22222222",
    "22222222",
};

TEST_F(SmallBoard, FloodMarksLeftRightUpDownInThatOrderAndDrawsOnWhite)
{
    Load(RingBoard);
    ASSERT_TRUE(Press(1, 3));

    // The fill goes deep first. From (1, 3) it runs right to (4, 3), then down to (4, 4); with
    // that branch finished it returns to (3, 3), goes up to (3, 1), left to (1, 1) and down to (1,
    // 2), where it meets the marked starting cell. Trying the directions in another order would
    // change this list.
    const std::vector<Cell> order = {At(1, 3), At(2, 3), At(3, 3), At(4, 3), At(4, 4),
                                     At(3, 2), At(3, 1), At(2, 1), At(1, 1), At(1, 2)};
    EXPECT_EQ(SelectedCells(game), order);
    EXPECT_EQ(int(game.Selection.SelCount), 10);
    EXPECT_EQ(game.GroupScore, 81);
    EXPECT_EQ(int(game.Selection.SelMark), 1);
    EXPECT_EQ(int(game.Selection.SelColumn), Left + 1);
    EXPECT_EQ(int(game.Selection.SelRow), Top + 3);
    // Letters stand for selected cells: a is a selected 1, held on the board as -1.
    EXPECT_EQ(plimsa_test::ActiveRows(game), (std::vector<std::string>{
        "22222222",
        "2aaa2222",
        "2a2a2222",
        "2aaaa222",
        "2222a222",
        "22222222",
        "22222222",
    }));

    // Each cell is drawn once, as it is marked, in its mark's colour on white.
    EXPECT_EQ(DrawnCells(canvas), order);
    for (const CanvasCall& c : canvas.Texts()) {
        EXPECT_EQ(c.Text, "★");
        EXPECT_EQ(c.Brush, plat::clWhite);
        EXPECT_EQ(c.FontColor, plat::clRed);
    }
}

TEST(GroupPrice, LoneCellCostsTwentyLargerGroupsEarnTheSquareOfOneLess)
{
    // The square of one less would make a single cell worth 0; it costs 20 instead, so a count of
    // 1 is a case of its own.
    const std::pair<int, std::int32_t> table[] = {{1, -20}, {2, 1}, {3, 4}, {10, 81}, {150, 149 * 149}, {300, 299 * 299}};
    for (auto [count, price] : table)
        EXPECT_EQ(game::GroupPrice(count), price) << count << " cells";
}

// A large board of mark 2 whose first `count` cells, counted up each column from the bottom and then column by
// column, bear mark 1: one connected group of exactly that many cells.
class GroupOfSize : public testing::TestWithParam<std::pair<int, std::int32_t>> {
protected:
    plimsa_test::GridCanvas canvas;
    plat::RandomSource random{5};
    game::GameBoard game{canvas, random};
};

TEST_P(GroupOfSize, SelectsAllItsCellsAndPricesThem)
{
    const auto [count, price] = GetParam();
    game.ApplySettings(0, 0, 0);
    game.NewBoard();
    int placed = 0;
    // With a count of 16, column 1 takes 15 cells and the last goes to (2, 15), next to (1, 15),
    // so the group stays connected across columns; with 300 no 2 is left.
    for (int x = 1; x <= 20; ++x)
        for (int y = 15; y >= 1; --y)
            game.Board(x, y) = placed++ < count ? 1 : 2;

    ASSERT_TRUE(game.PressCell(1, 15));
    EXPECT_EQ(int(game.Selection.SelCount), count);
    EXPECT_EQ(game.GroupScore, price);
    // The scan takes in the black border too, so a fill that ran out of the rectangle, or marked a
    // cell without counting it, would show as a difference.
    int negative = 0;
    for (int x = 0; x < game::GridColumns; ++x)
        for (int y = 0; y < game::GridRows; ++y)
            negative += game.Board(x, y) < 0;
    EXPECT_EQ(negative, count);
    EXPECT_EQ(static_cast<int>(canvas.Texts().size()), count);
}

const std::pair<int, std::int32_t> GroupSizes[] = {{1, -20}, {2, 1}, {3, 4}, {10, 81}, {16, 225}, {300, 299 * 299}};

INSTANTIATE_TEST_SUITE_P(PriceTable, GroupOfSize, testing::ValuesIn(GroupSizes),
    [](const auto& info) { return std::to_string(info.param.first) + "Cells"; });

TEST_F(SmallBoard, CellsTouchingOnlyAtACornerAreSeparateGroups)
{
    Load({
        "12121212",
        "21212121",
        "12121212",
        "21212121",
        "12121212",
        "21212121",
        "12121212",
    });
    // The pressed 1 has 2s on its four sides and 1s at its four corners; only the sides count as
    // neighbours.
    ASSERT_TRUE(Press(3, 3));
    EXPECT_EQ(int(game.Selection.SelCount), 1);
    EXPECT_EQ(game.GroupScore, -20);
    EXPECT_EQ(plimsa_test::ActiveRows(game)[3], "212a2121");
    EXPECT_EQ(plimsa_test::ActiveRows(game)[2], "12121212");
    EXPECT_EQ(plimsa_test::ActiveRows(game)[4], "12121212");
}

TEST_F(SmallBoard, LoneCellAmongOtherMarksAndEmptiesIsAGroupOfOne)
{
    Load({
        "........",
        "........",
        "........",
        "........",
        "........",
        ".3......",
        "242.....",
    });
    // The 4 has a 2 on either side, a 3 above and the edge of the rectangle below, so the fill
    // stops at once.
    ASSERT_TRUE(Press(1, 6));
    EXPECT_EQ(SelectedCells(game), std::vector<Cell>{At(1, 6)});
    EXPECT_EQ(game.GroupScore, -20);
}

// Presses that the press rule ignores; the selected group of the ring board stays as it is.
struct IgnoredPress {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char* What;
    int X, Y;  // grid cell
};

class IgnoredPresses : public SmallBoard, public testing::WithParamInterface<IgnoredPress> {};

TEST_P(IgnoredPresses, ChangeNothingAndKeepTheSelection)
{
    Load({
        "........",
        "........",
        "........",
        "1.......",
        "11......",
        "213.....",
        "3244....",
    });
    // Selects four connected 1s, worth 9 points.
    ASSERT_TRUE(Press(0, 3));
    // A total other than 0 would show both an unwanted addition and a reset.
    game.TotalScore = 12;
    canvas.Calls.clear();
    const auto rows = plimsa_test::GridText(game);
    const auto cells = SelectedCells(game);
    const int score = game.GroupScore;

    EXPECT_FALSE(game.PressCell(GetParam().X, GetParam().Y));
    EXPECT_EQ(plimsa_test::GridText(game), rows);
    EXPECT_EQ(SelectedCells(game), cells);
    EXPECT_EQ(int(game.Selection.SelColumn), Left);
    EXPECT_EQ(int(game.Selection.SelRow), Top + 3);
    EXPECT_EQ(int(game.Selection.SelMark), 1);
    EXPECT_EQ(game.GroupScore, score);
    EXPECT_EQ(game.TotalScore, 12);
    EXPECT_TRUE(canvas.Calls.empty());
}

// The last four lie inside the 22 x 17 grid but outside the active rectangle: a press there
// returns false, while one beyond the grid raises a range error. AnotherCellOfTheGroup shows that
// pressing a selected group again does not take it.
const IgnoredPress IgnoredPressTable[] = {
    {"EmptyGreyCell", 7 + 5, 5 + 2},
    {"EmptyCellAboveAColumn", 7 + 2, 5 + 4},
    {"TheAnchor", 7 + 0, 5 + 3},
    {"AnotherCellOfTheGroup", 7 + 1, 5 + 5},
    {"BlackTopLeftCorner", 0, 0},
    {"BlackBottomRightCorner", 21, 16},
    {"BlackNextToTheRectangle", 6, 11},
    {"BlackBelowTheRectangle", 7, 12},
};

INSTANTIATE_TEST_SUITE_P(PressRule, IgnoredPresses, testing::ValuesIn(IgnoredPressTable),
    [](const auto& info) { return std::string(info.param.What); });

TEST_F(SmallBoard, PressingAnotherGroupGivesTheFirstUpOnGreyInReverseOrder)
{
    Load(RingBoard);
    ASSERT_TRUE(Press(1, 3));
    const std::vector<Cell> ring = SelectedCells(game);
    canvas.Calls.clear();

    ASSERT_TRUE(Press(0, 0));  // the surrounding group of mark 2
    const std::vector<CanvasCall> texts = canvas.Texts();
    // Without this check the iterator arithmetic below could run past the end of the list.
    ASSERT_GT(texts.size(), ring.size());
    const std::vector<Cell> drawn = DrawnCells(canvas);

    // First the ring, restored from its last-marked cell to its first, each drawn grey with its own mark...
    EXPECT_EQ(std::vector<Cell>(drawn.begin(), drawn.begin() + ring.size()), Reversed(ring));
    for (std::size_t i = 0; i < ring.size(); ++i) {
        EXPECT_EQ(texts[i].Brush, plat::clGray);
        EXPECT_EQ(texts[i].FontColor, plat::clRed);
        EXPECT_EQ(texts[i].Text, "★");
    }
    // ...then the new group, on white.
    EXPECT_EQ(std::vector<Cell>(drawn.begin() + ring.size(), drawn.end()), SelectedCells(game));
    for (std::size_t i = ring.size(); i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].Brush, plat::clWhite);
        EXPECT_EQ(texts[i].FontColor, plat::clLime);
    }
    // The 2 enclosed by the ring touches the rest of its mark only at corners and stays out.
    EXPECT_EQ(int(game.Selection.SelCount), 56 - 10 - 1);
    EXPECT_EQ(game.GroupScore, 44 * 44);
    EXPECT_EQ(plimsa_test::ActiveRows(game), (std::vector<std::string>{
        "bbbbbbbb",
        "b111bbbb",
        "b121bbbb",
        "b1111bbb",
        "bbbb1bbb",
        "bbbbbbbb",
        "bbbbbbbb",
    }));
}

TEST_F(SmallBoard, ClearSelectionRestoresTheCellsAndKeepsMarkAnchorAndPrice)
{
    Load(RingBoard);
    ASSERT_TRUE(Press(3, 1));
    // Copied before the call, since ClearSelection brings SelCount to 0 and the list would then
    // come out empty.
    const std::vector<Cell> marked = SelectedCells(game);
    canvas.Calls.clear();

    game.ClearSelection();
    EXPECT_EQ(DrawnCells(canvas), Reversed(marked));
    for (const CanvasCall& c : canvas.Texts())
        EXPECT_EQ(c.Brush, plat::clGray);
    EXPECT_EQ(canvas.BrushColor(), plat::clGray);
    EXPECT_EQ(plimsa_test::ActiveRows(game), RingBoard);
    EXPECT_EQ(int(game.Selection.SelCount), 0);
    // Of these fields the count alone says whether a group is selected: mark, anchor and price
    // keep their old values after the group is given up, so test SelCount before relying on them.
    EXPECT_EQ(int(game.Selection.SelMark), 1);
    EXPECT_EQ(int(game.Selection.SelColumn), Left + 3);
    EXPECT_EQ(int(game.Selection.SelRow), Top + 1);
    EXPECT_EQ(game.GroupScore, 81);

    // Nothing left to give up: a second call only sets the brush.
    canvas.Calls.clear();
    game.ClearSelection();
    EXPECT_TRUE(canvas.Calls.empty());
    EXPECT_EQ(plimsa_test::ActiveRows(game), RingBoard);
}

TEST_F(SmallBoard, AfterGivingUpAGroupItCanBeSelectedAgain)
{
    Load(RingBoard);
    ASSERT_TRUE(Press(1, 3));
    const std::vector<Cell> first = SelectedCells(game);
    // Selecting the 2s gives the ring up and turns its cells positive again; had one stayed
    // negative, the second fill would miss it and the two lists would differ.
    ASSERT_TRUE(Press(0, 0));
    ASSERT_TRUE(Press(1, 3));
    EXPECT_EQ(SelectedCells(game), first);
    EXPECT_EQ(game.GroupScore, 81);
}

}  // namespace
