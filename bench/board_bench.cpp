// Benchmarks of the game board drawing into the real QImage canvas: a full redraw, selecting and taking a 300-cell
// group, switching between two large groups, and whole games played to the end. Each runs at device pixel ratios 1,
// 2 and 3 (the argument), as on screens of those densities: the bitmap and the text boxes hold ratio squared times
// the pixels.
#include <cstdint>

#include <QGuiApplication>
#include <QSize>
#include <QString>

#include <benchmark/benchmark.h>

#include "game/gameboard.h"
#include "bench/takeable.h"
#include "platform/qt/qtcanvas.h"

namespace {

constexpr int LargeSize = 0;  // 大: columns 1..20, rows 1..15
constexpr int SixMarks = 2;

// Every glyph the board is drawn with, as the window's image tells its canvas.
QString MarkCharacters()
{
    QString glyphs;
    for (int i = 0; i <= 6; ++i) {
        const std::string_view glyph = game::MarkTable[i].Glyph;
        glyphs += QString::fromUtf8(glyph.data(), static_cast<qsizetype>(glyph.size()));
    }
    return glyphs;
}

// A game on the large board, drawing into a canvas set up like the window's board image: its size, its characters
// and its font.
struct LargeGame {
    explicit LargeGame(int markIndex, qreal ratio = 1, std::uint64_t seed = 1)
        : canvas([] { return QSize(game::GridPixelWidth, game::GridPixelHeight); }, [ratio] { return ratio; }),
          random(seed)
    {
        canvas.SetRepertoire(MarkCharacters());
        canvas.SetFont({"明朝", 22, true});
        game.ApplySettings(LargeSize, markIndex, 0);
        game.NewBoard();
        game.DrawBoard();
    }

    // Every cell of the rectangle bears mark 1: one group of 300.
    void FillOneMark()
    {
        game.ClearSelection();
        for (int x = game.GameSettings.ColFirst; x <= game.GameSettings.ColLast; ++x)
            for (int y = game.GameSettings.RowFirst; y <= game.GameSettings.RowLast; ++y)
                game.Board(x, y) = 1;
        game.DrawBoard();
    }


    plat::qt::QtCanvas canvas;
    plat::RandomSource random;
    game::GameBoard game{canvas, random};
};

void BM_DrawBoardLarge(benchmark::State& state)
{
    LargeGame g(SixMarks, static_cast<qreal>(state.range(0)));
    for (auto _ : state) {
        g.game.DrawBoard();
        benchmark::DoNotOptimize(g.canvas.Image().constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawBoardLarge)->ArgName("ratio")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// A press on a board of one mark: the press rule selects all 300 cells and draws each on white.
void BM_Select300(benchmark::State& state)
{
    LargeGame g(SixMarks, static_cast<qreal>(state.range(0)));
    g.FillOneMark();
    for (auto _ : state) {
        state.PauseTiming();
        g.game.ClearSelection();
        state.ResumeTiming();
        g.game.PressCell(1, 1);
        benchmark::DoNotOptimize(g.canvas.Image().constBits());
    }
    state.counters["cells"] = static_cast<int>(g.game.Selection.SelCount);
}
BENCHMARK(BM_Select300)->ArgName("ratio")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The take of the selected 300-cell group: sort, drop, close 20 columns, redraw the board, add the price.
void BM_Take300(benchmark::State& state)
{
    LargeGame g(SixMarks, static_cast<qreal>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        g.FillOneMark();
        g.game.PressCell(1, 1);
        g.game.TotalScore = 0;
        state.ResumeTiming();
        g.game.TakeIfAllowed();
        benchmark::DoNotOptimize(g.canvas.Image().constBits());
    }
}
BENCHMARK(BM_Take300)->ArgName("ratio")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Presses that alternate between the left and right halves of the board, two groups of 150 cells: each press gives
// one group up on grey and selects the other on white.
void BM_SwitchGroups150(benchmark::State& state)
{
    LargeGame g(SixMarks, static_cast<qreal>(state.range(0)));
    for (int x = 1; x <= 20; ++x)
        for (int y = 1; y <= 15; ++y)
            g.game.Board(x, y) = x <= 10 ? 1 : 2;
    g.game.DrawBoard();
    bool left = true;
    for (auto _ : state) {
        g.game.PressCell(left ? 1 : 20, 1);
        left = !left;
        benchmark::DoNotOptimize(g.canvas.Image().constBits());
    }
}
BENCHMARK(BM_SwitchGroups150)->ArgName("ratio")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Whole games on the large board with six marks: deal and draw, then press the first cell that has a neighbour of
// its mark and take its group, until no group of two is left. The same sixteen deals come round in every run.
void BM_WholeGameLarge6(benchmark::State& state)
{
    LargeGame g(SixMarks, static_cast<qreal>(state.range(0)));
    std::uint64_t round = 0;
    std::int64_t takes = 0;
    for (auto _ : state) {
        g.random.Seed(1 + round++ % 16);
        g.game.ApplySettings(LargeSize, SixMarks, 1);
        g.game.NewBoard();
        g.game.DrawBoard();
        g.game.TotalScore = 0;
        int x = 0;
        int y = 0;
        while (bench::FindTakeable(g.game.Board, x, y)) {
            g.game.PressCell(x, y);
            g.game.TakeIfAllowed();
            ++takes;
        }
        benchmark::DoNotOptimize(g.game.TotalScore);
    }
    state.counters["takes"] = benchmark::Counter(static_cast<double>(takes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeGameLarge6)->ArgName("ratio")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Fonts and QPainter need an application object; the benchmarks draw into an image, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
