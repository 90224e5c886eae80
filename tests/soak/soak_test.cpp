// A long seeded stream of user events on the real window over all eighteen settings, with the invariants checked
// after every handler they run.
#include <array>
#include <climits>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "tests/support/checkedgame.h"

namespace {

using plimsa_test::CheckedGame;

constexpr long EventCount = 100000;
constexpr int SettingCount = 18;  // size 0..2, marks 0..2, lone cells 0..1

// Draws the events of the stream: mostly presses and takes, now and then a new game with any setting.
class EventStream {
public:
    explicit EventStream(std::uint64_t seed) : random_(seed) {}

    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    // A pixel to press: most over the active rectangle, where the marks are; some anywhere on the grid; some beyond
    // it, near (the black area of an enlarged window) or far (any coordinates at all).
    std::pair<int, int> Pixel(const game::GameSettings& s)
    {
        const int roll = Between(0, 99);
        if (roll < 60)
            return {Between(game::CellLeft(s.ColFirst), game::CellLeft(s.ColLast + 1) - 1),
                    Between(game::CellTop(s.RowFirst), game::CellTop(s.RowLast + 1) - 1)};
        if (roll < 85)
            return {Between(0, game::GridPixelWidth - 1), Between(0, game::GridPixelHeight - 1)};
        if (roll < 95)
            return {Between(-50, 3 * game::GridPixelWidth), Between(-50, 3 * game::GridPixelHeight)};
        return {Between(INT_MIN, INT_MAX), Between(INT_MIN, INT_MAX)};
    }

private:
    std::mt19937_64 random_;
};

int NonEmptyColumns(const game::GameBoard& g)
{
    int columns = 0;
    for (int x = 0; x < game::GridColumns; ++x)
        columns += g.Board(x, g.GameSettings.RowLast) != 0;
    return columns;
}

TEST(Soak, EveryEventKeepsTheInvariantsUnderAllSettings)
{
    EventStream stream(0x5eed'2024);
    CheckedGame game(0x0de'a1);
    ASSERT_EQ(game.StartUp(), "");
    std::array<long, SettingCount> takesPerSetting{};
    long columnsClosed = 0;
    long boardsCleared = 0;
    int setting = 0;

    auto newGame = [&] {
        setting = stream.Between(0, SettingCount - 1);
        return game.NewGame(setting / 6, setting / 2 % 3, setting % 2);
    };
    const std::string first = newGame();
    ASSERT_TRUE(first.empty()) << first;

    for (long i = 0; i < EventCount; ++i) {
        const long takesBefore = game.EventCounts().takes;
        const int columnsBefore = NonEmptyColumns(game.Game());
        const int roll = stream.Between(0, 999);
        std::string message;
        if (roll < 4) {
            message = newGame();
        } else if (roll < 720) {
            const auto [px, py] = stream.Pixel(game.Game().GameSettings);
            message = game.Press(px, py);
        } else if (roll < 950) {
            message = game.Take();
        } else {
            const auto [px, py] = stream.Pixel(game.Game().GameSettings);
            message = game.DoubleClick(px, py);
        }
        ASSERT_TRUE(message.empty()) << message;

        if (game.EventCounts().takes > takesBefore) {
            ++takesPerSetting[static_cast<std::size_t>(setting)];
            const int columnsAfter = NonEmptyColumns(game.Game());
            columnsClosed += columnsAfter < columnsBefore;
            boardsCleared += columnsAfter == 0;
        }
    }

    // The stream reached what it is meant to exercise.
    for (int s = 0; s < SettingCount; ++s)
        EXPECT_GT(takesPerSetting[static_cast<std::size_t>(s)], 0) << "no take under setting " << s;
    const CheckedGame::Counts& counts = game.EventCounts();
    EXPECT_GT(counts.pressesOutside, 0);
    EXPECT_GT(counts.refusedTakes, 0);
    EXPECT_GT(columnsClosed, 0);
    EXPECT_GT(boardsCleared, 0);
    std::printf("%ld deals, %ld presses (%ld outside the grid, %ld selecting), %ld takes (%ld refused), "
                "%ld columns closed, %ld boards cleared\n",
                counts.deals, counts.presses, counts.pressesOutside, counts.selections, counts.takes,
                counts.refusedTakes, columnsClosed, boardsCleared);
}

}  // namespace
