// The grid window's paint pass on a 1920 x 1080 window over a display table
// of doubles, integers and Chinese texts, with two locked rows and columns
// and a selection of several blocks, on the headless backend. Goal for
// each: under 16 ms.
//  - a full repaint (WM_PAINT through the window's own pass), 5,000 rows;
//  - one page down with its repaint, 5,000 rows (back to the top at the end);
//  - a thumb drag to the middle with its repaint, 50,000 rows (alternating
//    with a drag back to the top).
#include <benchmark/benchmark.h>

#include "GridBenchTable.h"
#include "widgets/grid/GridAdapterTable.h"
#include "widgets/grid/GridWnd.h"

namespace {

constexpr uint32_t kCols = 40;

struct PaintedGrid {
  explicit PaintedGrid(uint32_t rows) {
    gridbench::Fill(table, rows, kCols);
    adapter.AssignTable(&table);
    wnd.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 1920, 1080, nullptr,
                 nullptr);
    wnd.AssignAdapter(&adapter);
    wnd.SetLockedRowCount(2);
    wnd.SetLockedColCount(2);
    wnd.SelectCell(1, 1, 6, 3, GridWnd::kSelectReplace, true);
    wnd.SelectCell(10, 5, 30, 8, GridWnd::kSelectAdd, true);
    wnd.SelectCell(0, 12, static_cast<int>(rows) - 1, 12, GridWnd::kSelectAdd, true);
    Repaint();
  }
  ~PaintedGrid() { wnd.DestroyWindow(); }
  void Repaint() {
    wnd.Invalidate(FALSE);
    wnd.UpdateWindow();
  }
  Qn::Core::Table_Display table;
  GridAdapterTable_Display adapter;
  GridWnd wnd;
};

void BM_FullRepaint(benchmark::State& state) {
  PaintedGrid grid(5000);
  for (auto _ : state) grid.Repaint();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& state) {
  PaintedGrid grid(5000);
  const int last = grid.wnd.GetRowCount() - grid.wnd.GetPageRows();
  for (auto _ : state) {
    grid.wnd.SendMessage(WM_VSCROLL, grid.wnd.GetTopRow() >= last ? SB_TOP : SB_PAGEDOWN, 0);
    grid.wnd.UpdateWindow();
  }
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond);

void BM_ThumbToTheMiddle(benchmark::State& state) {
  PaintedGrid grid(50000);
  const int middle = static_cast<int>(grid.wnd.GetVScrollInfo().GetInfo().nMax / 2);
  bool down = true;
  for (auto _ : state) {
    grid.wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, down ? middle : 0), 0);
    grid.wnd.UpdateWindow();
    down = !down;
  }
  state.counters["top row"] = grid.wnd.GetTopRow();
}
BENCHMARK(BM_ThumbToTheMiddle)->Unit(benchmark::kMillisecond);

}  // namespace
