// Timings of the game board drawing through the GDI canvas, under Wine or on Windows: a full redraw of the large
// board, and a press followed by a take with their redraw on the 300-cell board, each at 100 %, 200 % and 300 %
// (96, 192 and 288 dpi). Debian ships Google Benchmark for Linux only, so this is a plain timing loop: each figure is
// the median of many timed repetitions.
//
// Usage: plimsa_board_timing [REPETITIONS]   (default 2000, at each resolution)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// The figures at one resolution: a full redraw, the black ground it starts with, and a press on the first takeable
// group with its take. A board with nothing left to take is dealt again, untimed.
struct AtResolution {
    explicit AtResolution(UINT resolution) : Dpi(resolution), Game(resolution)
    {
        Draw = {[] {}, [this] { Game.game.DrawBoard(); }, {}};
        Ground = {[] {},
                  [this] {
                      Game.canvas.SetBrushColor(plat::clBlack);
                      Game.canvas.Rectangle(0, 0, game::GridPixelWidth, game::GridPixelHeight);
                  },
                  {}};
        PressTake = {[this] {
                         if (!bench::FindTakeable(Game.game.Board, x, y))
                             Game.Deal();
                         bench::FindTakeable(Game.game.Board, x, y);
                     },
                     [this] {
                         Game.game.PressCell(x, y);
                         Game.game.TakeIfAllowed();
                     },
                     {}};
    }

    UINT Dpi;
    LargeGame Game;
    Timed Draw;
    Timed Ground;
    Timed PressTake;
    int x = 0;
    int y = 0;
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
        }
    // The ground on its own, after the rest: timed between the others, it would take their place in the caches.
    for (int i = 0; i < repetitions; ++i)
        for (const auto& run : runs)
            run->Ground.Run();
    std::printf("repetitions %d; median times, and their ratio to 96 dpi\n", repetitions);
    std::printf("dpi  DrawBoard, 300-cell board  press + take with redraw  of which the black ground\n");
    const double draw = runs.front()->Draw.Median();
    const double pressTake = runs.front()->PressTake.Median();
    const double ground = runs.front()->Ground.Median();
    for (const auto& run : runs) {
        const double d = run->Draw.Median();
        const double p = run->PressTake.Median();
        const double g = run->Ground.Median();
        std::printf("%-4u %8.4f ms  x%-5.2f          %8.4f ms  x%-5.2f     %8.4f ms  x%-5.2f\n", run->Dpi, d,
                    d / draw, p, p / pressTake, g, g / ground);
    }
    return 0;
}
