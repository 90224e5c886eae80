// Taking a group: cells falling, columns closing up, the redraw, the lone-cell rule, the total, and whole games.
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/gameboard.h"
#include "tests/support/boardtext.h"
#include "tests/support/gridcanvas.h"
#include "tests/support/invariants.h"

namespace {

using plimsa_test::CanvasCall;
using Rows = std::vector<std::string>;

// A game on the small board (columns 7..14, rows 5..11), pressed in the rectangle's own coordinates.
class SmallTake : public testing::Test {
protected:
    // Left and Top must match the first column and row of size index 2, which Load applies:
    // Press(1, 6) reaches board cell (8, 11).
    static constexpr int Left = 7;
    static constexpr int Top = 5;

    void Load(const Rows& rows, bool loneAllowed = true)
    {
        // The settings come first because they define the rectangle that the rows are loaded into.
        // Mark index 2 gives six marks, so pictures may use the digits 1 to 6, and the third
        // argument is inverted: 0 allows lone cells.
        game.ApplySettings(2, 2, loneAllowed ? 0 : 1);
        plimsa_test::LoadActiveRect(game, rows);
    }
    bool Press(int c, int r) { return game.PressCell(Left + c, Top + r); }

    // Takes the selected group with the recorder cleared first, so that it holds the take's drawing only.
    bool Take()
    {
        canvas.Calls.clear();
        return game.TakeIfAllowed();
    }

    plimsa_test::GridCanvas canvas;
    plat::RandomSource random{11};
    game::GameBoard game{canvas, random};
};

// Before and After hold seven strings of eight characters, top row first, with a dot for an empty
// cell. The press position counts from the rectangle's top left corner. Price for a group of n
// cells, n at least 2, is (n - 1) squared.
struct TakeCase {
    const char* Name;
    Rows Before;
    int PressColumn, PressRow;
    Rows After;
    int Price;
};

// SmallTake already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Takes : public SmallTake, public testing::WithParamInterface<TakeCase> {};

TEST_P(Takes, SettleTheBoardThenRedrawItAndAddThePrice)
{
    const TakeCase& t = GetParam();
    Load(t.Before);
    ASSERT_TRUE(Press(t.PressColumn, t.PressRow));
    ASSERT_EQ(game.GroupScore, t.Price);
    // A starting total other than zero tells adding the price apart from overwriting the total
    // with it.
    game.TotalScore = 100;

    ASSERT_TRUE(Take());
    EXPECT_EQ(plimsa_test::ActiveRows(game), t.After);
    EXPECT_EQ(int(game.Selection.SelCount), 0);
    EXPECT_EQ(game.TotalScore, 100 + t.Price);
    EXPECT_EQ(game.GroupScore, t.Price);  // kept until the next selection

    // Nothing is drawn before the board has settled: one black rectangle over the image, then every cell of the
    // rectangle as it now is, columns outer, on grey.
    ASSERT_EQ(canvas.Calls.size(), 1u + 56u);
    const CanvasCall& frame = canvas.Calls[0];
    EXPECT_EQ(frame.What, CanvasCall::Kind::Rectangle);
    EXPECT_EQ(frame.Brush, plat::clBlack);
    // The frame spans the whole grid: 22 columns of 20 pixels make 440, and 17 rows of 22 pixels
    // make 374.
    EXPECT_EQ(std::vector<int>({frame.X, frame.Y, frame.Right, frame.Bottom}), std::vector<int>({0, 0, 440, 374}));
    std::size_t i = 1;
    for (int x = 7; x <= 14; ++x) {
        // i advances with every cell, so the recorded calls must follow this exact order. Empty
        // cells are expected to produce a text call too, using entry 0 of MarkTable.
        for (int y = 5; y <= 11; ++y, ++i) {
            const CanvasCall& c = canvas.Calls[i];
            const game::MarkEntry& mark = game::MarkTable[std::abs(game.Board(x, y))];
            EXPECT_EQ(c.What, CanvasCall::Kind::Text);
            // A cell's position comes from its grid indexes, not from the rectangle's corner: the
            // first one, (7, 5), is drawn at (140, 110).
            EXPECT_EQ(std::pair(c.X, c.Y), std::pair(20 * x, 22 * y));
            EXPECT_EQ(c.Text, mark.Glyph);
            EXPECT_EQ(c.FontColor, mark.Color);
            EXPECT_EQ(c.Brush, plat::clGray);
        }
    }
    EXPECT_EQ(canvas.BrushColor(), plat::clGray);
}

// In the first case the press selects eight connected 1s, priced 7 * 7 = 49. Column 0 reads 5, 1,
// 4, 1, 2 downwards and keeps 5, 4, 2; in column 1 the 6 drops four rows to the bottom.
// SecondTakeAddsNothing picks its case by index, so reordering the table affects it.
const TakeCase TakeCases[] = {
    {"OtherMarksBetweenTheCellsKeepTheirOrder",
     {"........",
      "........",
      "56......",
      "111.....",
      "412.....",
      "113.....",
      "2113....",},
     0, 3,
     {"........",
      "........",
      "........",
      "........",
      "5.......",
      "4.2.....",
      "2633....",},
     49},
    {"MiddleColumnEmptiedColumnsToItsRightMoveLeft",
     {"........",
      "........",
      "........",
      "........",
      ".1..2...",
      "314.3...",
      "21564...",},
     1, 6,
     {"........",
      "........",
      "........",
      "........",
      "...2....",
      "34.3....",
      "2564....",},
     4},
    {"TwoSeparateColumnsEmptied",
     {"........",
      "........",
      "........",
      "........",
      "........",
      ".15.3...",
      "211146..",},
     3, 6,
     {"........",
      "........",
      "........",
      "........",
      "........",
      "..3.....",
      "2546....",},
     9},
    {"TwoAdjacentColumnsEmptied",
     {"........",
      "........",
      "........",
      "........",
      "........",
      "...4....",
      "31156...",},
     2, 6,
     {"........",
      "........",
      "........",
      "........",
      "........",
      ".4......",
      "356.....",},
     1},
    {"FirstColumnEmptied",
     {"........",
      "........",
      "........",
      "........",
      "........",
      "1.3.....",
      "124.....",},
     0, 5,
     {"........",
      "........",
      "........",
      "........",
      "........",
      ".3......",
      "24......",},
     1},
    {"LastOccupiedColumnEmptiedMovesNothingElse",
     {"........",
      "........",
      "........",
      "........",
      "........",
      "..1.....",
      "231.....",},
     2, 6,
     {"........",
      "........",
      "........",
      "........",
      "........",
      "........",
      "23......",},
     1},
    {"RectanglesLastColumnEmptied",
     {"........",
      "........",
      "........",
      "........",
      "........",
      ".......1",
      "23456231",},
     7, 5,
     {"........",
      "........",
      "........",
      "........",
      "........",
      "........",
      "2345623.",},
     1},
    {"CellsFallInSeveralColumnsAndAnEmptiedOneCloses",
     {"........",
      "........",
      "........",
      "56......",
      "42......",
      "111.....",
      "1113....",},
     2, 5,
     {"........",
      "........",
      "........",
      "........",
      "........",
      "56......",
      "423.....",},
     25},
    {"WholeBottomRow",
     {"........",
      "........",
      "........",
      "........",
      "2.4.5.6.",
      "34253645",
      "11111111",},
     4, 6,
     {"........",
      "........",
      "........",
      "........",
      "........",
      "2.4.5.6.",
      "34253645",},
     49},
};

// Name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Board, Takes, testing::ValuesIn(TakeCases),
    [](const testing::TestParamInfo<TakeCase>& info) { return std::string(info.param.Name); });

// A column holding 3 and 4 above k cells of mark 1 above a 2: the two fall k rows onto the 2.
class VerticalGroup : public SmallTake, public testing::WithParamInterface<int> {};

TEST_P(VerticalGroup, CellsAboveFallByItsLength)
{
    const int k = GetParam();
    Rows before(7, "........");
    // With k = 1 the 3 starts in row 3 and the group is row 5 alone; with k = 4 the 3 starts in
    // row 0 and the group fills rows 2 to 5. A larger k would index before the first row.
    before[4 - k][0] = '3';
    before[5 - k][0] = '4';
    for (int r = 6 - k; r <= 5; ++r)
        before[r][0] = '1';
    before[6][0] = '2';
    // A neighbour in column 1 that must stay where it is while column 0 falls.
    before[6][1] = '5';
    Load(before);
    // Pressing the top cell means the rest of the group has to be found downwards. The case k = 1
    // can be taken only because Load allows lone cells by default.
    ASSERT_TRUE(Press(0, 6 - k));  // the top cell of the group
    ASSERT_EQ(int(game.Selection.SelCount), k);

    ASSERT_TRUE(Take());
    EXPECT_EQ(plimsa_test::ActiveRows(game), (Rows{
        "........",
        "........",
        "........",
        "........",
        "3.......",
        "4.......",
        "25......",
    }));
}

INSTANTIATE_TEST_SUITE_P(Lengths, VerticalGroup, testing::Values(1, 2, 3, 4));

// No two neighbouring cells share a mark, so every press selects a group of one.
const Rows LoneOne = {
    "........",
    "........",
    "........",
    "........",
    "........",
    "3.......",
    "12......",
};

TEST_F(SmallTake, LoneCellIsTakenForTwentyPointsWhenAllowed)
{
    Load(LoneOne, true);
    ASSERT_TRUE(Press(1, 6));
    ASSERT_EQ(game.GroupScore, -20);
    ASSERT_TRUE(Take());
    EXPECT_EQ(plimsa_test::ActiveRows(game)[5], "3.......");
    EXPECT_EQ(plimsa_test::ActiveRows(game)[6], "1.......");
    // The total may go below zero.
    EXPECT_EQ(game.TotalScore, -20);
    // The 1 now has only the 3 above it, so it is a lone cell again, and the second take shows
    // that the penalty accumulates.
    ASSERT_TRUE(Press(0, 6));
    ASSERT_TRUE(Take());
    EXPECT_EQ(game.TotalScore, -40);
}

TEST_F(SmallTake, LoneCellIsRefusedWhenNotAllowedAndNothingChanges)
{
    Load(LoneOne, false);
    // The rule acts on the take, not on the press: the lone cell is still selected and priced at
    // -20, and the refused take must leave both as they are.
    ASSERT_TRUE(Press(1, 6));
    game.TotalScore = 7;
    const Rows rows = plimsa_test::ActiveRows(game);

    EXPECT_FALSE(Take());
    EXPECT_EQ(plimsa_test::ActiveRows(game), rows);
    EXPECT_EQ(int(game.Selection.SelCount), 1);
    EXPECT_EQ(game.GroupScore, -20);
    EXPECT_EQ(game.TotalScore, 7);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(SmallTake, WithoutASelectionNothingIsTakenWhateverTheLoneCellRule)
{
    // Having nothing selected must be refused separately from the lone-cell rule, so both settings
    // of that rule are tried.
    for (bool loneAllowed : {true, false}) {
        Load(LoneOne, loneAllowed);
        game.TotalScore = 3;
        EXPECT_FALSE(Take());
        EXPECT_EQ(plimsa_test::ActiveRows(game), LoneOne);
        EXPECT_EQ(game.TotalScore, 3);
        EXPECT_TRUE(canvas.Calls.empty());
    }
}

TEST_F(SmallTake, SecondTakeAddsNothing)
{
    // The press selects the three 1s of column 1, worth 2 * 2 = 4.
    Load(TakeCases[1].Before);
    ASSERT_TRUE(Press(1, 6));
    ASSERT_TRUE(Take());
    const Rows rows = plimsa_test::ActiveRows(game);
    EXPECT_EQ(game.TotalScore, 4);

    // GroupScore still holds 4 after the first take, so a take that did not look at the selection
    // would add it again.
    EXPECT_FALSE(Take());
    EXPECT_EQ(game.TotalScore, 4);
    EXPECT_EQ(plimsa_test::ActiveRows(game), rows);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST(LargeTake, AllThreeHundredCellsEmptyTheBoardAndCloseTwentyColumns)
{
    plimsa_test::GridCanvas canvas;
    plat::RandomSource random{1};
    game::GameBoard game{canvas, random};
    game.ApplySettings(0, 0, 0);
    // One mark over all 15 rows of 20 columns makes a single connected group of 300, the largest
    // the board can hold.
    plimsa_test::LoadActiveRect(game, Rows(15, std::string(20, '2')));
    ASSERT_TRUE(game.PressCell(10, 8));
    ASSERT_EQ(int(game.Selection.SelCount), 300);

    ASSERT_TRUE(game.TakeIfAllowed());
    EXPECT_EQ(plimsa_test::GridText(game), Rows(17, std::string(22, '.')));
    // 299 * 299 is 89401, more than a 16-bit integer can hold.
    EXPECT_EQ(game.TotalScore, 299 * 299);
}

// ---- Whole games against a simple model ----

// What the board should look like after taking the selected (negative) cells: every column keeps its other cells
// in order, packed down onto RowLast, and the non-empty columns are packed left onto ColFirst.
Rows ModelTake(const game::GameBoard& g)
{
    const game::GameSettings& s = g.GameSettings;
    std::vector<std::string> columns;  // each bottom first
    for (int x = 0; x < game::GridColumns; ++x) {
        std::string kept;
        // Walking up from the bottom row puts the lowest kept cell first. The test for a positive
        // value drops empty cells (0) and selected ones (negative) alike.
        for (int y = game::GridRows - 1; y >= 0; --y)
            if (g.Board(x, y) > 0)
                kept += plimsa_test::CellChar(g.Board(x, y));
        // Skipping an empty column is what closes the gap: the next kept column takes its place in
        // the vector.
        if (!kept.empty())
            columns.push_back(kept);
    }
    Rows rows(game::GridRows, std::string(game::GridColumns, '.'));
    // Cell j of column i lands j rows above RowLast and i columns right of ColFirst. On the small
    // board the first cell of the first column goes to column 7, row 11.
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (std::size_t j = 0; j < columns[i].size(); ++j)
            rows[s.RowLast - j][s.ColFirst + i] = columns[i][j];
    return rows;
}

bool HasSameMarkNeighbour(const game::GameBoard& g, int x, int y)
{
    const int v = g.Board(x, y);
    return g.Board(x - 1, y) == v || g.Board(x + 1, y) == v || g.Board(x, y - 1) == v || g.Board(x, y + 1) == v;
}

struct GameSetup {
    int Size, Marks;
    bool LoneAllowed;
};

const char* const SizeNames[] = {"Large", "Medium", "Small"};

class WholeGame : public testing::TestWithParam<GameSetup> {};

// Plays random games to the end, pressing a random takeable cell each time; checks every take against the model and
// every event against the board's invariants.
TEST_P(WholeGame, EveryTakeMatchesTheModelAndKeepsTheBoardSettled)
{
    const GameSetup setup = GetParam();
    plimsa_test::GridCanvas canvas;
    // The seed depends on size and marks only: {2, 1} gives 1021. The two setups for {0, 2}
    // therefore start from the same deal and differ only in the lone-cell rule.
    plat::RandomSource random{static_cast<std::uint64_t>(1000 + setup.Size * 10 + setup.Marks)};
    // A separate generator chooses the cells, so picking does not use up draws from the game's own
    // sequence.
    std::mt19937 picker(42);
    game::GameBoard game{canvas, random};
    plimsa_test::InvariantChecker checker;

    for (int round = 0; round < 3; ++round) {
        game.ApplySettings(setup.Size, setup.Marks, setup.LoneAllowed ? 0 : 1);
        game.NewBoard();
        game.DrawBoard();
        // NewBoard keeps the total, so each round has to reset it for the comparison with
        // expectedTotal.
        game.TotalScore = 0;
        ASSERT_EQ(checker.AfterDeal(game), "");
        int expectedTotal = 0;
        int takes = 0;
        // Every pass takes at least one cell or leaves the loop, so a round ends after at most 300
        // takes.
        for (;;) {
            std::vector<std::pair<int, int>> takeable;
            // The bounds are those of the largest rectangle; on smaller boards the cells outside
            // the active one are 0 and drop out.
            for (int x = 1; x <= 20; ++x)
                for (int y = 1; y <= 15; ++y)
                    if (game.Board(x, y) > 0 && (setup.LoneAllowed || HasSameMarkNeighbour(game, x, y)))
                        takeable.emplace_back(x, y);
            if (takeable.empty())
                break;
            // The distribution includes both ends, hence size() - 1. The break above guarantees
            // that the list is not empty, without which the subtraction would wrap around.
            const auto [x, y] = takeable[std::uniform_int_distribution<std::size_t>(0, takeable.size() - 1)(picker)];
            ASSERT_TRUE(game.PressCell(x, y));
            ASSERT_EQ(checker.AfterPress(game, {x, y}, true), "");
            // Has to run between the press and the take, because the model recognises the group by
            // its negative cells.
            const Rows expected = ModelTake(game);
            expectedTotal += game.GroupScore;

            ASSERT_TRUE(game.TakeIfAllowed());
            ++takes;
            ASSERT_EQ(plimsa_test::GridText(game), expected) << "take " << takes << " at " << x << ", " << y;
            ASSERT_EQ(checker.AfterTake(game, true), "");
        }
        EXPECT_EQ(game.TotalScore, expectedTotal);
        EXPECT_GT(takes, 0);
        // When lone cells may be taken, any remaining mark is takeable, so the game can end only
        // on an empty board. Otherwise isolated cells may be left over.
        if (setup.LoneAllowed) {
            EXPECT_EQ(plimsa_test::GridText(game), Rows(17, std::string(22, '.')));
        }
    }
}

// Covers all nine pairs of size and marks, with {0, 2} played under both lone-cell rules.
const GameSetup GameSetups[] = {
    {0, 0, false}, {0, 1, true}, {0, 2, false}, {0, 2, true}, {1, 0, true},
    {1, 1, false}, {1, 2, true}, {2, 0, false}, {2, 1, true}, {2, 2, false},
};

INSTANTIATE_TEST_SUITE_P(Settings, WholeGame, testing::ValuesIn(GameSetups),
    [](const testing::TestParamInfo<GameSetup>& info) {
        // The lone-cell part keeps the two {0, 2} setups apart: Large6MarksLoneRefused and
        // Large6MarksLoneAllowed.
        return std::string(SizeNames[info.param.Size]) + std::to_string(2 * info.param.Marks + 2) + "Marks" +
               (info.param.LoneAllowed ? "LoneAllowed" : "LoneRefused");
    });

}  // namespace
