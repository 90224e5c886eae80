// Benchmarks of the form's own work in an event, on the headless back end (no pixels): a press on a small group and
// its take by the P key, as a back end hands them to the form, with the board read cell by cell for assistive
// technology after each event (the argument 1) and without (0). The difference is what keeping the board's cells
// told costs a press and a take; the drawing's cost is the board benchmarks'.
#include <benchmark/benchmark.h>

#include "bench/takeable.h"
#include "game/geometry.h"
#include "platform/headless/headless.h"
#include "ui/PlimsaU.h"

namespace {

void BM_FormPressTake(benchmark::State& state)
{
    plat::headless::HeadlessHost host(false);
    TFormPlimsa form(host, 1);
    host.Show();
    // The large board with six marks, as the board benchmarks deal it.
    form.RadioGroupSize->SetItemIndex(0);
    form.RadioGroupMark->SetItemIndex(2);
    host.Click(*form.ButtonBegin);
    if (state.range(0) == 0)
        form.Image->SetGrid(nullptr);
    const game::Board dealt = form.Game().Board;
    int x = 0;
    int y = 0;
    if (!bench::FindGroupOfSize(dealt, 2, 10, x, y)) {
        state.SkipWithError("no group of 2 to 10 cells on the deal");
        return;
    }
    const plat::TKeyPress p{plat::TKey::Character, U'p', 0};
    for (auto _ : state) {
        state.PauseTiming();
        form.Game().Board = dealt;
        form.Image->GridChanged();
        state.ResumeTiming();
        host.Press(game::CellLeft(x) + game::CellWidth / 2, game::CellTop(y) + game::CellHeight / 2);
        host.Key(p);
    }
}
BENCHMARK(BM_FormPressTake)->ArgName("cells")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
