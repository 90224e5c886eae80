// Timings of the game board drawing through the GDI canvas, under Wine or on Windows, each at 100 %, 200 % and 300 %
// (96, 192 and 288 dpi): a redraw of the large board in which every cell changes; a press and a take of a small group
// (2 to 10 cells) on a dealt board, what a player does most; the take of a 300-cell group, which changes every cell;
// and, for scale, one plain copy of a bitmap of the board's size. Every step ends by reading the bitmap, as a paint
// does, which writes whatever the canvas holds back. Debian ships Google Benchmark for Linux only, so this is a
// plain timing loop: each figure is the median of many timed repetitions.
//
// Usage: plimsa_board_timing [REPETITIONS]   (default 2000, at each resolution)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "game/gameboard.h"
#include "bench/takeable.h"
#include "platform/win32/gdicanvas.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int LargeSize = 0;  // 大: 20 x 15 = 300 cells
constexpr int SixMarks = 2;

std::wstring MarkCharacters()
{
    std::string glyphs;
    for (int i = 0; i <= 6; ++i)
        glyphs += game::MarkTable[i].Glyph;
    return plat::win32::Wide(glyphs);
}

// A game on the large board with its canvas set up as the window's board image is, at a resolution.
struct LargeGame {
    explicit LargeGame(UINT dpi)
        : canvas([] { return plat::TSize{game::GridPixelWidth, game::GridPixelHeight}; }, [dpi] { return dpi; },
                 MarkCharacters())
    {
        canvas.SetFont({"明朝", 22, true});
        game.ApplySettings(LargeSize, SixMarks, 0);
        game.NewBoard();
        Draw();
    }

    // The board drawn and read as a paint reads it.
    void Draw()
    {
        game.DrawBoard();
        Show();
    }

    void Show() { canvas.DC(); }

    void Cells(const std::function<int(int)>& mark)
    {
        for (int x = game.GameSettings.ColFirst; x <= game.GameSettings.ColLast; ++x)
            for (int y = game.GameSettings.RowFirst; y <= game.GameSettings.RowLast; ++y)
                game.Board(x, y) = mark(game.Board(x, y));
    }

    plat::win32::GdiCanvas canvas;
    plat::RandomSource random{1};
    game::GameBoard game{canvas, random};
};

// One timed step: prepare runs untimed before each call of step; the times are in milliseconds.
struct Timed {
    std::function<void()> Prepare;
    std::function<void()> Step;
    std::vector<double> Times;

    void Run()
    {
        Prepare();
        const auto start = Clock::now();
        Step();
        GdiFlush();
        Times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }

    double Median()
    {
        std::nth_element(Times.begin(), Times.begin() + static_cast<std::ptrdiff_t>(Times.size() / 2), Times.end());
        return Times[Times.size() / 2];
    }
};

// The figures at one resolution.
struct AtResolution {
    explicit AtResolution(UINT resolution) : Dpi(resolution), Game(resolution), Dealt(Game.game.Board)
    {
        bench::FindGroupOfSize(Dealt, 2, 10, x, y);
        const int device = MulDiv(game::GridPixelWidth, static_cast<int>(Dpi), 96) *
                           MulDiv(game::GridPixelHeight, static_cast<int>(Dpi), 96);
        From.assign(static_cast<std::size_t>(device), 0);
        To.assign(From.size(), 0);
        Draw = {[] {},
                [this] {
                    Game.Cells([](int mark) { return mark % 6 + 1; });
                    Game.Draw();
                },
                {}};
        PressTake = {[this] {
                         Game.game.Board = Dealt;
                         Game.Draw();
                     },
                     [this] {
                         Game.game.PressCell(x, y);
                         Game.Show();
                         Game.game.TakeIfAllowed();
                         Game.Show();
                     },
                     {}};
        Take300 = {[this] {
                       Game.Cells([](int) { return 1; });
                       Game.Draw();
                       Game.game.PressCell(1, 1);
                       Game.Show();
                   },
                   [this] {
                       Game.game.TakeIfAllowed();
                       Game.Show();
                   },
                   {}};
        Copy = {[] {}, [this] { std::memcpy(To.data(), From.data(), From.size() * sizeof(std::uint32_t)); }, {}};
    }

    UINT Dpi;
    LargeGame Game;
    game::Board Dealt;
    int x = 0;
    int y = 0;
    std::vector<std::uint32_t> From;
    std::vector<std::uint32_t> To;
    Timed Draw;
    Timed PressTake;
    Timed Take300;
    Timed Copy;
};

}  // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 2000;
    // The resolutions take turns, repetition by repetition, so that a change in the machine's load weighs on all of
    // them alike and their ratios hold.
    std::vector<std::unique_ptr<AtResolution>> runs;
    for (const UINT dpi : {96u, 192u, 288u})
        runs.push_back(std::make_unique<AtResolution>(dpi));
    for (int i = 0; i < repetitions; ++i)
        for (const auto& run : runs) {
            run->Draw.Run();
            run->PressTake.Run();
            run->Take300.Run();
            run->Copy.Run();
        }
    std::printf("repetitions %d; median times in ms, and their ratio to 96 dpi; the take of 300 also against the "
                "plain copy\n",
                repetitions);
    std::printf("dpi  every cell changes   small press + take   take of 300          take/copy  plain copy\n");
    AtResolution& first = *runs.front();
    const double draw = first.Draw.Median();
    const double pressTake = first.PressTake.Median();
    const double take300 = first.Take300.Median();
    for (const auto& run : runs) {
        const double d = run->Draw.Median();
        const double p = run->PressTake.Median();
        const double t = run->Take300.Median();
        const double c = run->Copy.Median();
        std::printf("%-4u %8.4f  x%-5.2f     %8.4f  x%-5.2f     %8.4f  x%-5.2f     %5.2f      %8.4f\n", run->Dpi, d,
                    d / draw, p, p / pressTake, t, t / take300, t / c, c);
    }
    return 0;
}
