// Benchmarks of the game board drawing into the real QImage canvas: a redraw in which every cell changes, a press and
// a take of a small group, selecting and taking a 300-cell group, switching between two large groups, and whole games
// played to the end; and, for scale, one plain copy of the whole bitmap. Each runs at device pixel ratios 1, 2 and 3
// (the argument), as on screens of those densities: the bitmap and the text boxes hold ratio squared times the
// pixels. Every iteration ends by reading the bitmap, as a paint does, which writes whatever the canvas holds back.
#include <cstdint>
#include <cstring>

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
        Draw();
    }

    // Every cell of the rectangle bears mark 1: one group of 300.
    void FillOneMark()
    {
        game.ClearSelection();
        for (int x = game.GameSettings.ColFirst; x <= game.GameSettings.ColLast; ++x)
            for (int y = game.GameSettings.RowFirst; y <= game.GameSettings.RowLast; ++y)
                game.Board(x, y) = 1;
        Draw();
    }

    // The board drawn and shown.
    void Draw()
    {
        game.DrawBoard();
        Show();
    }

    void Show() { benchmark::DoNotOptimize(canvas.Image().constBits()); }

    plat::qt::QtCanvas canvas;
    plat::RandomSource random;
    game::GameBoard game{canvas, random};
};

// A redraw of the board in which every cell changes: each mark becomes the next one, by turns.
void BM_DrawBoardLarge(benchmark::State& state)
{
    LargeGame g(SixMarks, static_cast<qreal>(state.range(0)));
    for (auto _ : state) {
        for (int x = g.game.GameSettings.ColFirst; x <= g.game.GameSettings.ColLast; ++x)
            for (int y = g.game.GameSettings.RowFirst; y <= g.game.GameSettings.RowLast; ++y)
                g.game.Board(x, y) = g.game.Board(x, y) % 6 + 1;
        g.Draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawBoardLarge)->ArgName("ratio")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// What a player does most: a press on a small group (2 to 10 cells) of a dealt board and its take, each shown. Only
// the cells that change are written: the group, the cells above it that fall, and any column that closes. The board
// goes back to the deal between iterations, untimed.
void BM_PressTakeSmall(benchmark::State& state)
{
    LargeGame g(SixMarks, static_cast<qreal>(state.range(0)));
    const game::Board dealt = g.game.Board;
    int x = 0;
    int y = 0;
    if (!bench::FindGroupOfSize(dealt, 2, 10, x, y)) {
        state.SkipWithError("no group of 2 to 10 cells on the deal");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        g.game.Board = dealt;
        g.Draw();
        state.ResumeTiming();
        g.game.PressCell(x, y);
        g.Show();
        g.game.TakeIfAllowed();
        g.Show();
    }
    state.counters["cells"] = bench::GroupSize(dealt, x, y);
}
BENCHMARK(BM_PressTakeSmall)->ArgName("ratio")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The floor of any redraw that changes every pixel: one plain copy of a bitmap of the board image's size.
void BM_CopyBitmap(benchmark::State& state)
{
    const qreal ratio = static_cast<qreal>(state.range(0));
    const QImage from(QSize(game::GridPixelWidth, game::GridPixelHeight) * ratio, QImage::Format_RGB32);
    QImage to(from.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
        benchmark::DoNotOptimize(to.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyBitmap)->ArgName("ratio")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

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
        g.Show();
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
        g.Show();
        state.ResumeTiming();
        g.game.TakeIfAllowed();
        g.Show();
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
    g.Draw();
    bool left = true;
    for (auto _ : state) {
        g.game.PressCell(left ? 1 : 20, 1);
        left = !left;
        g.Show();
    }
}
BENCHMARK(BM_SwitchGroups150)->ArgName("ratio")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Whole games on the large board with six marks: deal and draw, then press the first cell that has a neighbour of
// its mark and take its group, each shown, until no group of two is left. The same sixteen deals come round in every run.
void BM_WholeGameLarge6(benchmark::State& state)
{
    LargeGame g(SixMarks, static_cast<qreal>(state.range(0)));
    std::uint64_t round = 0;
    std::int64_t takes = 0;
    for (auto _ : state) {
        g.random.Seed(1 + round++ % 16);
        g.game.ApplySettings(LargeSize, SixMarks, 1);
        g.game.NewBoard();
        g.Draw();
        g.game.TotalScore = 0;
        int x = 0;
        int y = 0;
        while (bench::FindTakeable(g.game.Board, x, y)) {
            g.game.PressCell(x, y);
            g.Show();
            g.game.TakeIfAllowed();
            g.Show();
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
