// The holdings page's bar chart windows on the headless backend at
// 1200 x 600 with 300 securities: a repaint after the chart changed, and a
// new table given and painted (SetData: copy, scale, legend, layout), for
// the one-bar and the two-bar window. Goal one frame, 16 ms each.
#include <benchmark/benchmark.h>

#include <cmath>

#include "driver/tables/Table_Display.h"
#include "platform/gui/Paint.h"
#include "portfolio/windows/charts/BarChartObjects.h"
#include "portfolio/windows/charts/CAM_ChartWnd.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;

Qn::Core::Table_Display SecurityTable(int rows) {
  Qn::Core::Table_Display table;
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddRow(static_cast<uint32_t>(rows));
  for (int i = 0; i < rows; ++i) {
    CString label;
    label.Format(u"证券%06d", 600000 + i);
    const auto row = static_cast<uint32_t>(i);
    table.SetCell(0, row, label);
    table.SetCell(1, row, 100 * std::sin(i / 30.0) + 20);
    table.SetCell(2, row, 80 * std::cos(i / 40.0) + 30);
  }
  return table;
}

template <class Wnd>
class BenchWnd : public Wnd {
 public:
  BenchWnd() {
    this->CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
  }
  ~BenchWnd() override { this->DestroyWindow(); }
  void Paint(bool changed) {
    if (changed) this->m_chart->SetChanged(true);
    this->Invalidate();
    ::UpdateWindow(this->m_hWnd);
  }
};

template <class Wnd>
void Repaint(benchmark::State& state) {
  Qn::Core::Table_Display table = SecurityTable(static_cast<int>(state.range(0)));
  BenchWnd<Wnd> wnd;
  wnd.SetData(table, u"摊薄成本/市值", 2);
  wnd.Paint(false);
  for (auto _ : state) wnd.Paint(true);
}

template <class Wnd>
void SetDataAndPaint(benchmark::State& state) {
  Qn::Core::Table_Display table = SecurityTable(static_cast<int>(state.range(0)));
  BenchWnd<Wnd> wnd;
  for (auto _ : state) {
    wnd.SetData(table, u"摊薄成本/市值", 2);
    wnd.Paint(false);
  }
}

using Qn::AM::UI::CAM_ChartWnd;
using Qn::AM::UI::CAM_TwoBarChartWnd;

BENCHMARK(Repaint<CAM_TwoBarChartWnd>)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(Repaint<CAM_ChartWnd>)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(SetDataAndPaint<CAM_TwoBarChartWnd>)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(SetDataAndPaint<CAM_ChartWnd>)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
