// The result grid on the headless backend: 10,000 funds by 60 indicator
// columns with two-line titles in a 1920 x 1080 client; a painted frame, a
// wheel step and fitting every column (goals: 16 ms, 16 ms and 50 ms); the
// frame beside a full screen of texts painted with Cairo and Pango alone.
#include <benchmark/benchmark.h>

#include "bench/PlainCairoGrid.h"
#include "bench/ScreeningBenchTable.h"
#include "parampanel/grid/IndGrid.h"

namespace {

// The table and a full-screen grid showing it, made once for all benchmarks.
struct IndGridBenchScene : bench::ScreeningBenchTable {
  IndGridBenchScene() {
    parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, bench::kWidth, bench::kHeight, nullptr, nullptr);
    grid.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, bench::kWidth, bench::kHeight), &parent, 100);
    grid.SetHeaderHeight(31);
    grid.AssignTable(&table);
  }

  CWnd parent;
  IndGrid grid;
};

IndGridBenchScene& Scene() {
  static IndGridBenchScene* scene = new IndGridBenchScene;  // lives to the end of the process with its windows
  return *scene;
}

void BM_IndGridFrame(benchmark::State& state) {
  IndGrid& grid = Scene().grid;
  for (auto _ : state) {
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
  }
}
BENCHMARK(BM_IndGridFrame)->Unit(benchmark::kMillisecond);

// The same screen of short Chinese texts painted with Cairo and Pango alone.
void BM_IndGridFrameAnchor(benchmark::State& state) {
  bench::PlainGrid grid;
  for (auto _ : state) grid.Paint();
}
BENCHMARK(BM_IndGridFrameAnchor)->Unit(benchmark::kMillisecond);

void BM_IndGridWheelStep(benchmark::State& state) {
  IndGrid& grid = Scene().grid;
  grid.SetTopRow(5000);
  short delta = -120;
  for (auto _ : state) {
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
    grid.UpdateWindow();
    delta = static_cast<short>(-delta);
  }
}
BENCHMARK(BM_IndGridWheelStep)->Unit(benchmark::kMillisecond);

void BM_IndGridFitAllColumns(benchmark::State& state) {
  IndGrid& grid = Scene().grid;
  for (auto _ : state) grid.SetAllColToFitWidth(8);
}
BENCHMARK(BM_IndGridFitAllColumns)->Unit(benchmark::kMillisecond);

}  // namespace
