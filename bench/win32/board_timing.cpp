// Timings of the game board drawing through the GDI canvas, under Wine or on Windows: a full redraw of the large
// board, and a press followed by a take with their redraw on the 300-cell board. Debian ships Google Benchmark for
// Linux only, so this is a plain timing loop: each figure is the median of many timed repetitions.
//
// Usage: plimsa_board_timing [REPETITIONS]   (default 2000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

// A game on the large board with its canvas set up as the window's board image is, at 96 dpi.
struct LargeGame {
    LargeGame() : canvas([] { return plat::TSize{game::GridPixelWidth, game::GridPixelHeight}; }, [] { return 96u; },
                         MarkCharacters())
    {
        canvas.SetFont({"明朝", 22, true});
        Deal();
    }

    void Deal()
    {
        game.ApplySettings(LargeSize, SixMarks, 0);
        game.NewBoard();
        game.DrawBoard();
    }


    plat::win32::GdiCanvas canvas;
    plat::RandomSource random{1};
    game::GameBoard game{canvas, random};
};

// The median time of one call of step, in milliseconds; prepare runs untimed before each.
double MedianMs(int repetitions, const std::function<void()>& prepare, const std::function<void()>& step)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(repetitions));
    for (int i = 0; i < repetitions; ++i) {
        prepare();
        const auto start = Clock::now();
        step();
        GdiFlush();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 2000;
    LargeGame g;

    const double draw = MedianMs(repetitions, [] {}, [&] { g.game.DrawBoard(); });

    // A press on the first takeable group and its take; a board with nothing left to take is dealt again, untimed.
    int x = 0;
    int y = 0;
    const double pressTake = MedianMs(
        repetitions,
        [&] {
            if (!bench::FindTakeable(g.game.Board, x, y))
                g.Deal();
            bench::FindTakeable(g.game.Board, x, y);
        },
        [&] {
            g.game.PressCell(x, y);
            g.game.TakeIfAllowed();
        });

    std::printf("repetitions                         %d\n", repetitions);
    std::printf("DrawBoard, 300-cell board           %.4f ms\n", draw);
    std::printf("press + take with redraw, 300 cells %.4f ms\n", pressTake);
    return 0;
}
