// The money-market yield chart's repaint on the headless backend: 4,000 days
// (about sixteen years) all shown in a 1920 x 1080 window, with the overview
// strip of the whole history, the extremes' callouts and the cross-hair
// (goal one frame, 16 ms).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <vector>

#include "marketview/yieldchart/CurrencyChartWnd.h"

namespace {

using Qn::MarketView::YieldPoint;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPoints = 4000;

// Freed surfaces stay with the allocator, as in the drawing benchmarks.
const bool kSteadyHeap = mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;

// Daily yields on 28-day months from 2010, a day without figures now and then.
std::vector<YieldPoint> Days() {
  std::vector<YieldPoint> points;
  for (int n = 0; n < kPoints; ++n) {
    const int date = (2010 + n / 336) * 10000 + (1 + n / 28 % 12) * 100 + 1 + n % 28;
    const double perTenThousand = 0.6 + 0.2 * std::sin(n * 0.01) + 0.01 * (n % 7);
    const double sevenDay = n % 97 == 0 ? -1.7976931348623157e308 : 2.2 + 0.8 * std::sin(n * 0.01 + 0.3);
    points.push_back({date, {perTenThousand, sevenDay}});
  }
  return points;
}

class BenchChart : public Qn::MarketView::CurrencyChartWnd {
 public:
  BenchChart() {
    CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
    SetWantedCount(kPoints);
    ShowPoints(Days());
    m_mouse = CPoint(m_plotRects[0].left + m_plotRects[0].Width() / 3, m_plotRects[0].CenterPoint().y);
  }
  ~BenchChart() override { DestroyWindow(); }
  void Repaint() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
  int Visible() const { return m_last - m_first + 1; }
  bool HasOverview() const { return m_overviewRect.Height() > 0; }
};

void BM_YieldChartRepaint(benchmark::State& state) {
  BenchChart chart;
  if (!chart.HasOverview() || chart.Visible() != kPoints) state.SkipWithError("not every point with the overview");
  for (auto _ : state) chart.Repaint();
  state.counters["points"] = chart.Visible();
}
BENCHMARK(BM_YieldChartRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
