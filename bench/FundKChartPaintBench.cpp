// The fund chart's repaint on the headless backend: ten years of daily NAV
// (2,500 points) with five overlays, all shown in a 1920 x 1080 window, with
// the cross-hair and the information box on (goal one frame, 16 ms); beside
// it the same six polylines drawn alone on a memory DC of that size, the
// floor of what the chart can cost.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

#include "bench/TenYearFundChart.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/MemDC.h"

namespace {

using tenyearchart::kHeight;
using tenyearchart::kPoints;
using tenyearchart::kWidth;
constexpr int kOverlays = 5;

// Freed surfaces stay with the allocator, as in the drawing benchmarks.
const bool kSteadyHeap = mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;

class BenchChart : public tenyearchart::TenYearFundChart {
 public:
  BenchChart() : TenYearFundChart(kOverlays) {
    m_mouse = CPoint(m_plotRect.left + m_plotRect.Width() / 3, m_plotRect.CenterPoint().y);
    m_boxMode = 1;
  }
  void Repaint() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
  // The polylines the chart draws, at its pixels.
  std::vector<std::vector<POINT>> Lines() const {
    std::vector<std::vector<POINT>> lines(m_series.size());
    for (size_t s = 0; s < m_series.size(); ++s)
      for (size_t j = 0; j < m_viewPoints.size(); ++j)
        lines[s].push_back({GetPointX(m_visibleFirst + static_cast<int>(j)), GetValueY(m_viewPoints[j].values[s])});
    return lines;
  }
  int Visible() const { return m_visibleLast - m_visibleFirst + 1; }
};

void BM_FundChartRepaint(benchmark::State& state) {
  BenchChart chart;
  for (auto _ : state) chart.Repaint();
  state.counters["points"] = chart.Visible();
  state.counters["series"] = kOverlays + 1;
}
BENCHMARK(BM_FundChartRepaint)->Unit(benchmark::kMillisecond);

void BM_FundChartPolylinesAlone(benchmark::State& state) {
  BenchChart chart;
  const std::vector<std::vector<POINT>> lines = chart.Lines();
  CClientDC target(&chart);
  CPen solid(PS_SOLID, 2, RGB(255, 255, 255));
  CPen dotted(PS_DOT, 1, RGB(0, 255, 255));
  for (auto _ : state) {
    Qn::UI::MemDC memory(&target, CRect(0, 0, kWidth, kHeight), RGB(0, 0, 0));
    memory.SetBkMode(TRANSPARENT);
    for (size_t s = 0; s < lines.size(); ++s) {
      CPen* previous = memory.SelectObject(s == 0 ? &solid : &dotted);
      memory.Polyline(lines[s].data(), static_cast<int>(lines[s].size()));
      memory.SelectObject(previous);
    }
  }
  state.counters["points"] = chart.Visible();
}
BENCHMARK(BM_FundChartPolylinesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
