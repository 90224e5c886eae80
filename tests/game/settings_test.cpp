// Settings and dealing: the nine size and mark combinations, the order of the random draws, and a new game's reset.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/gameboard.h"
#include "tests/support/boardtext.h"
#include "tests/support/gridcanvas.h"

namespace {

// Both ends of each range are inclusive, so Cells has to equal (ColLast - ColFirst + 1) * (RowLast
// - RowFirst + 1): columns 4..17 by rows 3..13 give 14 * 11 = 154.
struct Rect {
    int ColFirst, ColLast, RowFirst, RowLast, Cells;
};

// The three sizes 大, 中, 小 (radio index 0, 1, 2).
const Rect SizeTable[] = {
    {1, 20, 1, 15, 300},
    {4, 17, 3, 13, 154},
    {7, 14, 5, 11, 56},
};
const int MarkCountTable[] = {2, 4, 6};
const char* const SizeNames[] = {"Large", "Medium", "Small"};

// Both fields are indexes, not values: {1, 2} means columns 4..17, rows 3..13 and six marks.
struct Deal {
    int Size;
    int Marks;
};

// Members are initialised in declaration order, so canvas and random must stay above game, whose
// initialiser uses them.
class NineDeals : public testing::TestWithParam<Deal> {
protected:
    plimsa_test::GridCanvas canvas;
    // The fixed seed makes the deals repeatable. The check that every mark turns up depends on it,
    // since another seed could leave a mark out.
    plat::RandomSource random{20240611};
    game::GameBoard game{canvas, random};
};

TEST_P(NineDeals, DealExactlyTheRectangleWithTheirMarksOnly)
{
    const Rect& rect = SizeTable[GetParam().Size];
    const int markCount = MarkCountTable[GetParam().Marks];
    game.ApplySettings(GetParam().Size, GetParam().Marks, 1);
    EXPECT_EQ(int(game.GameSettings.ColFirst), rect.ColFirst);
    EXPECT_EQ(int(game.GameSettings.ColLast), rect.ColLast);
    EXPECT_EQ(int(game.GameSettings.RowFirst), rect.RowFirst);
    EXPECT_EQ(int(game.GameSettings.RowLast), rect.RowLast);
    EXPECT_EQ(int(game.GameSettings.MarkCount), markCount);

    game.NewBoard();
    int dealt = 0;
    std::set<int> marksSeen;
    // The scan covers the whole grid, not just the rectangle, so that a mark dealt one cell too
    // far is caught as well.
    for (int x = 0; x < game::GridColumns; ++x) {
        for (int y = 0; y < game::GridRows; ++y) {
            const int v = game.Board(x, y);
            const bool inside = x >= rect.ColFirst && x <= rect.ColLast && y >= rect.RowFirst && y <= rect.RowLast;
            if (inside) {
                EXPECT_TRUE(v >= 1 && v <= markCount) << "cell " << x << ", " << y << " holds " << v;
                ++dealt;
                marksSeen.insert(v);
            } else {
                EXPECT_EQ(v, 0) << "cell " << x << ", " << y << " lies outside the rectangle";
            }
        }
    }
    // dealt counts visits inside the rectangle whatever the cells hold, so this ties Cells to the
    // four bounds and shows that the rectangle lies wholly within the grid.
    EXPECT_EQ(dealt, rect.Cells);
    // Every mark has its chance: with this seed each one turns up even on the 56 cells of 小.
    EXPECT_EQ(static_cast<int>(marksSeen.size()), markCount);
    // Dealing draws nothing.
    EXPECT_TRUE(canvas.Calls.empty());
}

const Deal AllDeals[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};

INSTANTIATE_TEST_SUITE_P(SizeByMarks, NineDeals, testing::ValuesIn(AllDeals),
    [](const testing::TestParamInfo<Deal>& info) {
        // Test names may hold only letters, digits and underscores and must be unique; {1, 2}
        // becomes Medium6Marks.
        return std::string(SizeNames[info.param.Size]) + std::to_string(MarkCountTable[info.param.Marks]) + "Marks";
    });

TEST(ApplySettings, LoneCellRuleFollowsTheThirdGroup)
{
    plimsa_test::GridCanvas canvas;
    plat::RandomSource random{1};
    game::GameBoard game{canvas, random};
    // Index 0 of the third group allows taking a lone cell and index 1 forbids it. The second call
    // shows that the flag is also switched back off.
    game.ApplySettings(1, 1, 0);
    EXPECT_TRUE(game.GameSettings.SingleTakeAllowed);
    game.ApplySettings(1, 1, 1);
    EXPECT_FALSE(game.GameSettings.SingleTakeAllowed);
}

TEST(ApplySettings, TouchesNeitherBoardNorSelectionNorScores)
{
    plimsa_test::GridCanvas canvas;
    plat::RandomSource random{7};
    game::GameBoard game{canvas, random};
    game.ApplySettings(1, 1, 1);
    game.NewBoard();
    // Column 4, row 13 is the bottom left corner of the middle rectangle, so it holds a mark
    // whatever was dealt.
    ASSERT_TRUE(game.PressCell(4, 13));
    game.TotalScore = 55;
    const auto grid = plimsa_test::GridText(game);
    const int count = game.Selection.SelCount;
    const int score = game.GroupScore;

    // All three arguments differ from the first call, so a setting that leaked into the board,
    // selection or scores has a chance to show.
    game.ApplySettings(0, 2, 0);
    EXPECT_EQ(plimsa_test::GridText(game), grid);
    EXPECT_EQ(int(game.Selection.SelCount), count);
    EXPECT_EQ(game.GroupScore, score);
    EXPECT_EQ(game.TotalScore, 55);
}

// The marks a deal of rect should hold when drawn from source: columns outer, rows inner, each r + 1.
std::vector<int> ExpectedDeal(plat::RandomSource& source, const Rect& rect, int markCount)
{
    std::vector<int> cells;
    // The loop order is part of the expectation: for columns 4..17 and rows 3..13, the first 11
    // draws belong to column 4. The draws also advance the caller's source, ready for the next
    // deal.
    for (int x = rect.ColFirst; x <= rect.ColLast; ++x)
        for (int y = rect.RowFirst; y <= rect.RowLast; ++y)
            cells.push_back(source.Random(markCount) + 1);
    return cells;
}

// Reads the cells in the same order as ExpectedDeal, so the two vectors can be compared directly.
std::vector<int> DealtCells(const game::GameBoard& g, const Rect& rect)
{
    std::vector<int> cells;
    for (int x = rect.ColFirst; x <= rect.ColLast; ++x)
        for (int y = rect.RowFirst; y <= rect.RowLast; ++y)
            cells.push_back(g.Board(x, y));
    return cells;
}

TEST(NewBoard, DrawsColumnsOuterRowsInnerAndNewGamesContinueTheSequence)
{
    plimsa_test::GridCanvas canvas;
    plat::RandomSource random{99};
    // Seeded like random but never given to the game, so it replays the same sequence
    // independently. It stays in step only if NewBoard makes exactly one draw per cell.
    plat::RandomSource reference{99};
    game::GameBoard game{canvas, random};

    game.ApplySettings(1, 2, 1);
    game.NewBoard();
    const std::vector<int> first = DealtCells(game, SizeTable[1]);
    EXPECT_EQ(first, ExpectedDeal(reference, SizeTable[1], 6));

    // A second game in the same run, even of another size, goes on from where the first deal stopped.
    game.ApplySettings(2, 1, 1);
    game.NewBoard();
    EXPECT_EQ(DealtCells(game, SizeTable[2]), ExpectedDeal(reference, SizeTable[2], 4));

    game.ApplySettings(1, 2, 1);
    game.NewBoard();
    const std::vector<int> third = DealtCells(game, SizeTable[1]);
    EXPECT_EQ(third, ExpectedDeal(reference, SizeTable[1], 6));
    // The settings equal those of the first game, so only the later position in the sequence can
    // make the deals differ.
    EXPECT_NE(third, first);
}

TEST(NewBoard, DiscardsTheSelectionWithoutRestoringItAndKeepsTheScores)
{
    plimsa_test::GridCanvas canvas;
    plat::RandomSource random{3};
    game::GameBoard game{canvas, random};
    game.ApplySettings(2, 0, 0);
    game.NewBoard();
    // Column 10, row 8 lies inside columns 7..14 and rows 5..11, so the press always finds a mark,
    // though its group may be a single cell.
    ASSERT_TRUE(game.PressCell(10, 8));
    ASSERT_GE(int(game.Selection.SelCount), 1);
    game.TotalScore = -40;
    const int groupScore = game.GroupScore;
    // Drops whatever was recorded so far, so that the last check speaks for the second NewBoard
    // alone.
    canvas.Calls.clear();

    game.NewBoard();
    EXPECT_EQ(int(game.Selection.SelCount), 0);
    EXPECT_EQ(int(game.Selection.SelColumn), 0);
    EXPECT_EQ(int(game.Selection.SelRow), 0);
    EXPECT_EQ(int(game.Selection.SelMark), 0);
    EXPECT_EQ(game.GroupScore, groupScore);
    EXPECT_EQ(game.TotalScore, -40);
    // Selected cells are held as negative marks; none may survive the new deal.
    for (int x = 0; x < game::GridColumns; ++x)
        for (int y = 0; y < game::GridRows; ++y)
            EXPECT_GE(int(game.Board(x, y)), 0) << "cell " << x << ", " << y;
    EXPECT_TRUE(canvas.Calls.empty());
}

}  // namespace
