// The portfolio's multi-series line chart window on the headless backend at
// 1200 x 600 with 5,000 items of three series in percent mode: one paint at
// the widest level (a few dozen items with their circles) and fully zoomed
// out (every item, several to a pixel column), and one cross-hair move (the
// mouse move and the full repaint it asks for) on the zoomed-out chart.
// Goals: under 16 ms each, and within 3x the anchor timed in the same run:
// the same visible points drawn with one Polyline per series into a memory
// DC over the window, copied back.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AnchorPair.h"
#include "driver/tables/Table_Display.h"
#include "platform/gui/Paint.h"
#include "platform/mfc/CDC.h"
#include "portfolio/windows/charts/CMultiLineChartWnd.h"
#include "widgets/draw/MemDC.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;
constexpr int kItems = 5000;
constexpr int kSeries = 3;

Qn::Core::Table_Display WaveTable() {
  Qn::Core::Table_Display table;
  table.AddCol(Qn::Core::dtype_int4, false);
  for (int s = 0; s < kSeries; ++s) table.AddCol(Qn::Core::dtype_double, false);
  table.AddRow(kItems);
  for (int i = 0; i < kItems; ++i) {
    const auto row = static_cast<uint32_t>(i);
    table.SetCell(0, row, static_cast<int32_t>(20000101 + (i / 28 % 12) * 100 + i % 28 + (i / 336) * 10000));
    for (int s = 0; s < kSeries; ++s)
      table.SetCell(static_cast<uint32_t>(s + 1), row, 10 + s + 3 * std::sin(i / (200.0 + 50 * s)));
  }
  return table;
}

struct ChartHost : CWnd {
  explicit ChartHost(bool compressed) {
    CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
    chart.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), this, 1);
    SetActiveWindow();
    chart.SetData(WaveTable(), u"净值", u"元");
    if (compressed)
      while (chart.GetChart().ZoomOut()) {
      }
    else
      while (chart.GetChart().ZoomIn()) {
      }
    Repaint();
  }
  ~ChartHost() override {
    chart.DestroyWindow();
    DestroyWindow();
  }
  void Repaint() {
    chart.Invalidate(FALSE);
    chart.UpdateWindow();
  }
  // The visible points of every series, scaled into the chart's height.
  std::vector<std::vector<POINT>> VisiblePoints() {
    const Qn::AM::UI::WIDTHINFO& g = chart.GetChart().Geometry();
    std::vector<std::vector<POINT>> series(kSeries);
    for (int s = 0; s < kSeries; ++s)
      for (int i = g.firstVisible; i <= g.lastVisible; ++i) {
        const double v = chart.GetChart().Source().ValueAt(i, s);
        series[s].push_back({73 + (i - g.firstVisible) * static_cast<int>(g.itemWidth) / g.compression,
                             kHeight - 40 - static_cast<int>(v * 500)});
      }
    return series;
  }

  Qn::AM::UI::CMultiLineChartWnd chart;
};

// The anchor: the same points as three polylines in a memory DC over the window.
void DrawAnchor(HWND hwnd, const std::vector<std::vector<POINT>>& series) {
  CDC* target = CDC::FromHandle(::GetDC(hwnd));
  {
    Qn::UI::MemDC memory(target, CRect(0, 0, kWidth, kHeight), RGB(0, 0, 0));
    for (const auto& points : series) {
      CPen pen(PS_SOLID, 1, RGB(200, 200, 0));
      CPen* previous = memory.SelectObject(&pen);
      memory.Polyline(points.data(), static_cast<int>(points.size()));
      memory.SelectObject(previous);
    }
  }
  ::ReleaseDC(hwnd, target->m_hDC);
}

void Report(benchmark::State& state, const Pair& pair, ChartHost& host) {
  pair.Report(state);
  const Qn::AM::UI::WIDTHINFO& g = host.chart.GetChart().Geometry();
  state.counters["visible"] = g.lastVisible - g.firstVisible + 1;
  state.counters["compression"] = g.compression;
  state.counters["goal_ms"] = 16;
  state.counters["goal_ratio"] = 3;
}

void BM_LineChartPaint(benchmark::State& state) {
  ChartHost host(state.range(0) != 0);
  const auto points = host.VisiblePoints();
  Pair pair;
  for (auto _ : state) {
    const Measured project = Measure([&] { host.Repaint(); });
    const Measured anchor = Measure([&] { DrawAnchor(host.chart.m_hWnd, points); });
    pair.Add(state, project, anchor);
  }
  Report(state, pair, host);
}
BENCHMARK(BM_LineChartPaint)->ArgName("compressed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_LineChartCrossHairMove(benchmark::State& state) {
  ChartHost host(true);
  const auto points = host.VisiblePoints();
  Pair pair;
  int step = 0;
  for (auto _ : state) {
    const LPARAM at = MAKELPARAM(200 + step % 700, 150 + step % 300);
    ++step;
    const Measured project = Measure([&] {
      host.chart.SendMessage(WM_MOUSEMOVE, 0, at);
      host.chart.UpdateWindow();
    });
    const Measured anchor = Measure([&] { DrawAnchor(host.chart.m_hWnd, points); });
    pair.Add(state, project, anchor);
  }
  Report(state, pair, host);
}
BENCHMARK(BM_LineChartCrossHairMove)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
