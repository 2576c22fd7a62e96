#pragma once
// The fund chart of the chart benchmarks: ten years of daily NAV (2,500
// points on 28-day months from 2015) and some overlays, every point shown in
// a 1920 x 1080 window on the headless backend.
#include <cmath>
#include <cstdint>
#include <vector>

#include "marketview/navchart/FundKChartWnd.h"

namespace tenyearchart {

inline constexpr int kWidth = 1920;
inline constexpr int kHeight = 1080;
inline constexpr int kPoints = 2500;

inline int32_t Day(int n) { return (2015 + n / 336) * 10000 + (1 + n / 28 % 12) * 100 + 1 + n % 28; }

// A wandering series, different for each seed.
inline std::vector<Qn::MarketView::NavPoint> Walk(int seed) {
  std::vector<Qn::MarketView::NavPoint> points;
  double value = 1.0 + 0.1 * seed;
  for (int n = 0; n < kPoints; ++n) {
    value *= 1 + 0.004 * std::sin(n * 0.05 + seed) + 0.0003;
    points.push_back({Day(n), value});
  }
  return points;
}

class TenYearFundChart : public Qn::MarketView::FundKChartWnd {
 public:
  explicit TenYearFundChart(int overlays) {
    CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
    m_unitNav = Walk(0);
    m_series.push_back({2000001, m_unitNav});
    for (int k = 1; k <= overlays; ++k) m_series.push_back({1000000 + k, Walk(k)});
    m_visibleCount = kPoints;
    ResetView();
  }
  ~TenYearFundChart() override { DestroyWindow(); }
};

}  // namespace tenyearchart
