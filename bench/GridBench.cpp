// The grid's table adapter on 10,000 rows x 40 columns of doubles, integers,
// Chinese texts and no-value cells: a column-title double click that sorts
// with the grid window's reset (goal 30 ms), and copying the whole grid to
// the clipboard (goal 300 ms).
#include <benchmark/benchmark.h>

#include <limits>

#include "driver/tables/Table_Display.h"
#include "widgets/grid/GridAdapterTable.h"
#include "widgets/grid/GridWnd.h"

namespace {

constexpr uint32_t kRows = 10000;
constexpr uint32_t kCols = 40;

const char16_t* const kNames[] = {u"华夏成长", u"嘉实增长", u"南方积配", u"易方达", u"博时价值", u"广发稳健"};

// Columns cycle through double, integer and text; every seventh cell holds
// the no-value sentinel (or an empty text).
void Fill(Qn::Core::Table_Display& table) {
  for (uint32_t c = 0; c < kCols; ++c)
    table.AddCol(c % 3 == 0 ? Qn::Core::dtype_double : c % 3 == 1 ? Qn::Core::dtype_int4 : Qn::Core::dtype_val_string,
                 false);
  table.AddRow(kRows);
  uint32_t seed = 12345;
  for (uint32_t r = 0; r < kRows; ++r)
    for (uint32_t c = 0; c < kCols; ++c) {
      seed = seed * 1103515245u + 12345u;
      const bool none = (seed >> 16) % 7 == 0;
      if (c % 3 == 0)
        table.SetCell(c, r, none ? -std::numeric_limits<double>::max() : (seed >> 8) / 1000.0);
      else if (c % 3 == 1)
        table.SetCell(c, r, none ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(seed >> 12));
      else
        table.SetCell(c, r, none ? CString() : CString(kNames[(seed >> 16) % 6]));
    }
}

struct Grid {
  Grid() {
    Fill(table);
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
