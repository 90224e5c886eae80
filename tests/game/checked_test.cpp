// Range and overflow errors: the checked types themselves, and the board refusing a bad press or a total that overflows.
#include <climits>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "game/gameboard.h"
#include "platform/checked.h"
#include "tests/support/boardtext.h"
#include "tests/support/gridcanvas.h"

namespace {

using plat::EIntOverflow;
using plat::ERangeError;
using plat::ERunError;

// Runs f, expects it to throw E, and returns the error's text.
template <typename E, typename F>
std::string ErrorText(F f)
{
    // Catching by reference keeps the thrown object's real type, so a derived error still answers
    // with its own text when E is its base. A wrong exception and a normal return each give a text
    // of their own, so a failed comparison shows which of the two happened.
    try {
        f();
    } catch (const E& e) {
        return e.what();
    } catch (...) {
        return "<another exception>";
    }
    return "<no exception>";
}

TEST(CheckedTypes, ErrorTextsAreTheRunTimesAndShareOneBase)
{
    EXPECT_EQ(std::string(ERangeError().what()), "範囲チェックエラー");
    EXPECT_EQ(std::string(EIntOverflow().what()), "整数のオーバーフロー");
    // Here E is the base class: were either error not derived from ERunError, the catch-all would
    // answer "<another exception>" instead.
    EXPECT_EQ(ErrorText<ERunError>([] { throw ERangeError(); }), "範囲チェックエラー");
    EXPECT_EQ(ErrorText<ERunError>([] { throw EIntOverflow(); }), "整数のオーバーフロー");
}

TEST(CheckedTypes, RangedAcceptsItsBoundsAndRefusesOneBeyond)
{
    using Mark = plat::Ranged<1, 6, std::uint8_t>;
    EXPECT_EQ(int(Mark(1)), 1);
    EXPECT_EQ(int(Mark(6)), 6);
    EXPECT_EQ(ErrorText<ERangeError>([] { Mark m = 0; (void)m; }), "範囲チェックエラー");
    EXPECT_EQ(ErrorText<ERangeError>([] { Mark m = 7; (void)m; }), "範囲チェックエラー");

    using Cell = plat::Ranged<-6, 6, std::int8_t>;
    EXPECT_EQ(int(Cell(-6)), -6);
    EXPECT_THROW(Cell(-7), ERangeError);
    // A value that the storage type would wrap into range is still refused.
    EXPECT_THROW(Cell(256 + 3), ERangeError);
}

TEST(CheckedTypes, FailedAssignmentOrStepKeepsTheOldValue)
{
    plat::Ranged<0, 300, std::uint16_t> count = 300;
    // The uint16_t storage could hold 301, so it is the declared range that refuses the step, and
    // it must do so before the stored value changes.
    EXPECT_THROW(++count, ERangeError);
    EXPECT_EQ(int(count), 300);
    EXPECT_THROW(count = -1, ERangeError);
    EXPECT_EQ(int(count), 300);

    plat::Ranged<0, 20> zero;
    EXPECT_EQ(int(zero), 0);
    EXPECT_THROW(--zero, ERangeError);
    EXPECT_EQ(int(zero), 0);
}

TEST(CheckedTypes, RangedArrayChecksEveryIndex)
{
    plat::RangedArray<int, 1, 20> list;
    list[1] = 11;
    list[20] = 20;
    EXPECT_EQ(list[1], 11);
    EXPECT_EQ(list[20], 20);
    EXPECT_EQ(ErrorText<ERangeError>([&] { list[0] = 1; }), "範囲チェックエラー");
    EXPECT_EQ(ErrorText<ERangeError>([&] { (void)list[21]; }), "範囲チェックエラー");
    const auto& constList = list;
    EXPECT_THROW((void)constList[-1], ERangeError);
}

TEST(CheckedTypes, ArithmeticRaisesOverflowInsteadOfWrapping)
{
    EXPECT_EQ(plat::CheckedAdd(INT32_MAX - 1, 1), INT32_MAX);
    EXPECT_EQ(plat::CheckedSub(INT32_MIN + 1, 1), INT32_MIN);
    // 46340 squared still fits below INT32_MAX, 2147483647; 46341 squared is 2147488281, which
    // does not, so the two products pin the limit from both sides.
    EXPECT_EQ(plat::CheckedMul(46340, 46340), 2147395600);
    EXPECT_EQ(ErrorText<EIntOverflow>([] { plat::CheckedAdd(INT32_MAX, 1); }), "整数のオーバーフロー");
    EXPECT_EQ(ErrorText<EIntOverflow>([] { plat::CheckedAdd(INT32_MIN, -1); }), "整数のオーバーフロー");
    EXPECT_EQ(ErrorText<EIntOverflow>([] { plat::CheckedSub(INT32_MIN, 1); }), "整数のオーバーフロー");
    EXPECT_EQ(ErrorText<EIntOverflow>([] { plat::CheckedMul(46341, 46341); }), "整数のオーバーフロー");
}

TEST(BoardIndex, ColumnsRunZeroToTwentyOneAndRowsZeroToSixteen)
{
    game::Board board;
    // The first index is the column and the second the row: with the two swapped, this very cell
    // would be refused.
    board(21, 16) = 6;
    board(0, 0) = -6;
    EXPECT_EQ(int(board(21, 16)), 6);
    EXPECT_EQ(int(board(0, 0)), -6);
    EXPECT_EQ(ErrorText<ERangeError>([&] { (void)board(22, 0); }), "範囲チェックエラー");
    EXPECT_THROW((void)board(0, 17), ERangeError);
    EXPECT_THROW((void)board(-1, 0), ERangeError);
    EXPECT_THROW((void)board(0, -1), ERangeError);
    // The place is valid but the value is not: cells hold -6 to 6. The check below shows that the
    // cell keeps the 0 it had in a new board.
    EXPECT_THROW(board(1, 1) = 7, ERangeError);
    EXPECT_EQ(int(board(1, 1)), 0);
}

// Everything a failed event could have touched, for comparing before and after.
struct GameState {
    std::vector<std::string> Grid;
    int SelColumn, SelRow, SelMark, SelCount;
    std::int32_t GroupScore, TotalScore;
    // The defaulted comparison takes in each field, so a field added to the struct is compared as
    // well, provided StateOf fills it in the same position.
    bool operator==(const GameState&) const = default;
};

GameState StateOf(const game::GameBoard& g)
{
    const game::Selection& s = g.Selection;
    return {plimsa_test::GridText(g), s.SelColumn, s.SelRow, s.SelMark, s.SelCount, g.GroupScore, g.TotalScore};
}

class BoardErrors : public testing::Test {
protected:
    void SetUp() override
    {
        game.ApplySettings(2, 2, 0);  // 小: columns 7..14, rows 5..11
        plimsa_test::LoadActiveRect(game, {
            "........",
            "........",
            "........",
            "........",
            "1.......",
            "13......",
            "124.....",
        });
        // Selects the three 1s in column 7, rows 9 to 11, worth (3 - 1) squared = 4 points; the
        // overflow tests rest on that 4. Dropping the recorded calls afterwards lets a test see
        // just the drawing it causes itself.
        ASSERT_TRUE(game.PressCell(7, 9));
        canvas.Calls.clear();
    }

    plimsa_test::GridCanvas canvas;
    plat::RandomSource random{1};
    game::GameBoard game{canvas, random};
};

TEST_F(BoardErrors, PressOutsideTheGridRaisesARangeErrorAndChangesNothing)
{
    // What a press beyond the 440 x 374 bitmap of an enlarged window turns into.
    const GameState before = StateOf(game);
    // The cases put the column, the row or both out of range. The selection made in SetUp must
    // survive, so the refusal has to come before the old group is given up.
    for (const std::pair<int, int>& cell : {std::pair{22, 3}, {3, 17}, {22, 17}, {100, 0}}) {
        // Named copies, not structured bindings: the web build's clang 14 cannot capture those in a lambda.
        const int x = cell.first;
        const int y = cell.second;
        SCOPED_TRACE(testing::Message() << "cell " << x << ", " << y);
        EXPECT_EQ(ErrorText<ERangeError>([&] { game.PressCell(x, y); }), "範囲チェックエラー");
        EXPECT_EQ(StateOf(game), before);
        EXPECT_TRUE(canvas.Calls.empty());
    }
}

TEST_F(BoardErrors, TotalOverflowRaisesAndLeavesTheTotal)
{
    ASSERT_EQ(game.GroupScore, 4);
    // Adding the group's 4 points would give INT32_MAX + 1, one more than the type holds.
    game.TotalScore = INT32_MAX - 3;
    EXPECT_EQ(ErrorText<EIntOverflow>([&] { game.TakeIfAllowed(); }), "整数のオーバーフロー");
    EXPECT_EQ(game.TotalScore, INT32_MAX - 3);
    // The addition is the take's last step: the group is already gone and the board drawn.
    EXPECT_EQ(int(game.Selection.SelCount), 0);
    EXPECT_FALSE(canvas.Calls.empty());
}

TEST_F(BoardErrors, TotalMayReachTheLargestValueExactly)
{
    game.TotalScore = INT32_MAX - 4;
    EXPECT_TRUE(game.TakeIfAllowed());
    EXPECT_EQ(game.TotalScore, INT32_MAX);
}

TEST(BoardSettingsErrors, MarkCountOutOfRangeRaises)
{
    plimsa_test::GridCanvas canvas;
    plat::RandomSource random{1};
    game::GameBoard game{canvas, random};
    // The mark count is twice the second argument plus 2, so 3 gives 8, above the largest mark, 6.
    // The left column is 1, 4 and 7 for sizes 0, 1 and 2, so size -1 gives -2.
    EXPECT_THROW(game.ApplySettings(0, 3, 0), ERangeError);  // 8 marks
    EXPECT_THROW(game.ApplySettings(-1, 0, 0), ERangeError);  // column -2
}

}  // namespace
