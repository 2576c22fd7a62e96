// The simple grid window over a display table of 70,000 rows x 30 columns
// on the headless backend, 1920 x 1080: a thumb drag step with its repaint
// (goal one frame, 16 ms).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "driver/tables/Table_Display.h"
#include "platform/gui/Paint.h"
#include "platform/gui/controls/ControlMessages.h"
#include "widgets/grid/CTestGrid.h"

namespace {

constexpr int kRows = 70000;
constexpr int kColumns = 30;
// mallopt returns 1 on success. Blocks under 32 MiB then come from the heap instead of a fresh
// mapping, and up to 1 GiB of freed heap top stays in the process, so repaints don't keep paying
// for page faults.
const bool kSteadyHeap = mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;

void BM_TestGridThumbDrag(benchmark::State& state) {
  benchmark::DoNotOptimize(kSteadyHeap);
  Qn::Core::Table_Display table;
  // Even columns hold integers and odd ones doubles; the SetCell calls below choose their value
  // type by the same parity.
  for (int c = 0; c < kColumns; ++c) table.AddCol(c % 2 ? Qn::Core::dtype_double : Qn::Core::dtype_int4, false);
  table.AddRow(kRows);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      if (c % 2) table.SetCell(c, r, r * 0.25 + c);
      else table.SetCell(c, r, int32_t(r * 31 + c));
    }
  CWnd parent;
  parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr);
  CTestGrid grid;
  grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), &parent, 1);
  // The grid gets the table's address. The table is declared first, so it outlives the grid.
  grid.SetDataBuffer(&table);
  ::UpdateWindow(grid);
  const LPARAM bar = reinterpret_cast<LPARAM>(grid.GetVScrollBar().m_hWnd);
  int pos = 0;
  for (auto _ : state) {
    // 37 shares no factor with 1000, so the thumb visits all 1000 positions before repeating (...,
    // 962, 999, 36, ...) and each step moves it.
    pos = (pos + 37) % 1000;
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, pos), bar);
    ::UpdateWindow(grid);
  }
  grid.DestroyWindow();
  parent.DestroyWindow();
}

BENCHMARK(BM_TestGridThumbDrag)->Unit(benchmark::kMillisecond);

}  // namespace
