// The grid's table adapter on 10,000 rows x 40 columns of doubles, integers,
// Chinese texts and no-value cells: a column-title double click that sorts
// with the grid window's reset (goal 30 ms), and copying the whole grid to
// the clipboard (goal 300 ms).
#include <benchmark/benchmark.h>

#include "GridBenchTable.h"
#include "widgets/grid/GridAdapterTable.h"
#include "widgets/grid/GridWnd.h"

namespace {

constexpr uint32_t kRows = 10000;
constexpr uint32_t kCols = 40;

struct Grid {
  Grid() {
    gridbench::Fill(table, kRows, kCols);
    adapter.AssignTable(&table);
    wnd.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr);
    wnd.AssignAdapter(&adapter);
  }
  ~Grid() { wnd.DestroyWindow(); }
  Qn::Core::Table_Display table;
  GridAdapterTable_Display adapter;
  GridWnd wnd;
};

// Each pass double-clicks the next column title, alternating the kinds.
void BM_DoubleClickSort(benchmark::State& state) {
  Grid grid;
  int col = 0;
  for (auto _ : state) {
    grid.adapter.DbClkColToSort(col);
    grid.wnd.Reset();
    col = (col + 1) % static_cast<int>(kCols);
    benchmark::DoNotOptimize(grid.adapter.RowIndexGridToActual(0));
  }
}
BENCHMARK(BM_DoubleClickSort)->Unit(benchmark::kMillisecond);

void BM_CopyAll(benchmark::State& state) {
  Grid grid;
  for (auto _ : state) grid.adapter.CopyAll();
}
BENCHMARK(BM_CopyAll)->Unit(benchmark::kMillisecond);

}  // namespace
