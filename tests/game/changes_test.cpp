// Writing only what changed: after a press or a take, the QImage canvas reports the part of the bitmap it wrote,
// which must be the cells whose drawing changed and no more, and the bitmap must be the very one the same board
// drawn afresh gives, at whole and fractional ratios alike.
#include <cstdint>
#include <string>

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include "bench/takeable.h"
#include "game/gameboard.h"
#include "platform/qt/qtcanvas.h"
#include "tests/game/pixels.h"
#include "tests/support/qtappenvironment.h"

namespace {

const auto* const qtEnvironment = plimsa_test::RegisterQtApp<QGuiApplication>();

constexpr int Large = 0;  // 大
constexpr int Small = 2;  // 小
constexpr int SixMarks = 2;

const plat::TFontSpec BoardFont{"明朝", 22, true};

// A dealt board drawing into a canvas like the window's board image, at a ratio.
class Board {
public:
    explicit Board(qreal ratio, std::uint64_t seed = 3)
        : canvas_([] { return QSize(game::GridPixelWidth, game::GridPixelHeight); }, [ratio] { return ratio; }),
          random_(seed),
          ratio_(ratio)
    {
        canvas_.SetRepertoire(QStringLiteral("★●◆■▲▼"));
        canvas_.SetFont(BoardFont);
        Deal(Large);
    }

    void Deal(int size)
    {
        game.ApplySettings(size, SixMarks, 0);
        game.NewBoard();
        game.DrawBoard();
    }

    // The part of the bitmap written since the last call.
    plat::PixelBox Written() { return canvas_.TakeChanges(); }

    QImage Image() { return canvas_.Image().convertToFormat(QImage::Format_RGB32); }
    QImage Afresh() const { return plimsa_test::DrawnAfresh(game, BoardFont, ratio_); }

    game::GameBoard game{canvas_, random_};

private:
    plat::qt::QtCanvas canvas_;
    plat::RandomSource random_;
    qreal ratio_;
};

// The device pixels of every cell whose value differs between two boards (a selected cell holds the negative of its
// mark, and is drawn on white), bounded by one box.
plat::PixelBox ChangedCells(const game::Board& before, const game::Board& after, int ratio)
{
    plat::PixelBox bounds;
    for (int x = 0; x < game::GridColumns; ++x)
        for (int y = 0; y < game::GridRows; ++y)
            if (before(x, y) != after(x, y)) {
                const QRect cell = plimsa_test::CellBox(x, y, ratio);
                bounds = plat::Bounds(bounds, {cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1});
            }
    return bounds;
}

std::string Describe(const plat::PixelBox& b)
{
    return std::to_string(b.Left) + "," + std::to_string(b.Top) + " to " + std::to_string(b.Right) + "," +
           std::to_string(b.Bottom);
}

class WholeRatio : public testing::TestWithParam<int> {};

// A press of a small group writes its cells; its take writes the cells that fell, and the group's, not the board.
TEST_P(WholeRatio, PressAndTakeOfASmallGroupWriteOnlyTheCellsThatChanged)
{
    const int ratio = GetParam();
    Board b(ratio);
    b.Written();
    int x = 0;
    int y = 0;
    ASSERT_TRUE(bench::FindGroupOfSize(b.game.Board, 2, 10, x, y));

    game::Board before = b.game.Board;
    ASSERT_TRUE(b.game.PressCell(x, y));
    EXPECT_EQ(Describe(b.Written()), Describe(ChangedCells(before, b.game.Board, ratio)));

    before = b.game.Board;
    ASSERT_TRUE(b.game.TakeIfAllowed());
    const plat::PixelBox taken = b.Written();
    EXPECT_EQ(Describe(taken), Describe(ChangedCells(before, b.game.Board, ratio)));
    EXPECT_LT((taken.Right - taken.Left) * (taken.Bottom - taken.Top),
              game::GridPixelWidth * game::GridPixelHeight * ratio * ratio / 4);
    EXPECT_EQ(b.Image(), b.Afresh());
}

// A board dealt smaller than the last: the cells no longer dealt go black again, the others are written.
TEST_P(WholeRatio, ASmallerDealBlacksTheCellsNoLongerDealt)
{
    const int ratio = GetParam();
    Board b(ratio);
    b.Written();
    b.Deal(Small);
    b.Written();
    EXPECT_EQ(b.Image(), b.Afresh());
    EXPECT_EQ(plimsa_test::NonBlackBounds(b.Image()),
              plimsa_test::CellBox(b.game.GameSettings.ColFirst, b.game.GameSettings.RowFirst, ratio) |
                  plimsa_test::CellBox(b.game.GameSettings.ColLast, b.game.GameSettings.RowLast, ratio));
}

INSTANTIATE_TEST_SUITE_P(Ratio, WholeRatio, testing::Values(1, 2, 3));

class AnyRatio : public testing::TestWithParam<double> {};

// A game played on: every press (one that gives up another group first) and every take, columns closing among
// them, and new deals of another size, leave the bitmap as the board drawn afresh.
TEST_P(AnyRatio, EveryEventLeavesTheBoardAsDrawnAfresh)
{
    Board b(GetParam(), 11);
    for (int deal = 0; deal < 3; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        b.Deal(deal == 1 ? Small : Large);
        ASSERT_EQ(b.Image(), b.Afresh());
        for (int take = 0; take < 30; ++take) {
            int x = 0;
            int y = 0;
            if (!bench::FindGroupOfSize(b.game.Board, 2, 300, x, y))
                break;
            SCOPED_TRACE("take " + std::to_string(take) + " at " + std::to_string(x) + "," + std::to_string(y));
            int other = 0;
            int otherRow = 0;
            if (bench::FindGroupOfSize(b.game.Board, 1, 1, other, otherRow)) {
                b.game.PressCell(other, otherRow);
                ASSERT_EQ(b.Image(), b.Afresh());
            }
            b.game.PressCell(x, y);
            ASSERT_EQ(b.Image(), b.Afresh());
            b.game.TakeIfAllowed();
            ASSERT_EQ(b.Image(), b.Afresh());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratio, AnyRatio, testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "x" + std::to_string(static_cast<int>(info.param * 100));
                         });

}  // namespace
