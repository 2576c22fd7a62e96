#pragma once
// The painting tests' chart: a fund chart window whose series a test loads
// straight into it (as SetFund leaves them after reading the files), whose
// mouse and box state a test sets, and whose picture a test reads from the
// headless screen.
#include <cstdint>
#include <vector>

#include "marketview/navchart/FundKChartWnd.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/tests/PumpSupport.h"

namespace charttest {

using Qn::MarketView::ChartSeries;
using Qn::MarketView::NavPoint;

inline constexpr COLORREF kFrame = RGB(160, 0, 0);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kCyan = RGB(0, 255, 255);
inline constexpr COLORREF kCross = RGB(204, 204, 204);
inline constexpr COLORREF kLabelBox = RGB(230, 230, 255);

// The n-th day of a calendar of 28-day months: valid dates, simply made.
inline int32_t DayDate(int n) {
  const int year = 2015 + n / (12 * 28);
  const int month = 1 + n / 28 % 12;
  const int day = 1 + n % 28;
  return year * 10000 + month * 100 + day;
}

// Points on consecutive days from day `firstDay`, one value each.
inline std::vector<NavPoint> Points(const std::vector<double>& values, int firstDay = 0) {
  std::vector<NavPoint> points;
  for (size_t i = 0; i < values.size(); ++i) points.push_back({DayDate(firstDay + static_cast<int>(i)), values[i]});
  return points;
}

// n values from `from`, each `step` more than the one before.
inline std::vector<double> Ramp(int n, double from, double step) {
  std::vector<double> values;
  for (int i = 0; i < n; ++i) values.push_back(from + step * i);
  return values;
}

class PaintedChart : public Qn::MarketView::FundKChartWnd {
 public:
  static constexpr int32_t kFundId = 2000001;

  // A pop-up of the size on the headless screen, at (0, 0).
  bool Open(int width, int height) {
    return CreateEx(0, nullptr, u"基金走势", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr) != FALSE;
  }
  // The main series, then overlays with ids from 1000001, and the latest view.
  void Load(const std::vector<NavPoint>& main, const std::vector<std::vector<NavPoint>>& overlays = {}) {
    m_unitNav = main;
    m_series.clear();
    m_series.push_back({kFundId, main});
    int32_t id = 1000001;
    for (const std::vector<NavPoint>& overlay : overlays) m_series.push_back({id++, overlay});
    m_visibleFirst = m_visibleLast = -1;
    ResetView();
  }
  // Lets every pending paint happen, then reads the client area.
  Image Shot() {
    pumptest::Pump();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return CaptureClient(m_hWnd);
  }

  using FundKChartWnd::GetValueY;
  using FundKChartWnd::m_adjustMode;
  using FundKChartWnd::m_boxMode;
  using FundKChartWnd::m_boxRect;
  using FundKChartWnd::m_dateAxisRect;
  using FundKChartWnd::m_dividendNotes;
  using FundKChartWnd::m_dividendTips;
  using FundKChartWnd::m_endDateLink;
  using FundKChartWnd::m_hotLegend;
  using FundKChartWnd::m_intervalClose;
  using FundKChartWnd::m_intervalEndLink;
  using FundKChartWnd::m_intervalFirst;
  using FundKChartWnd::m_intervalHigh;
  using FundKChartWnd::m_intervalLast;
  using FundKChartWnd::m_intervalLow;
  using FundKChartWnd::m_intervalPreviousClose;
  using FundKChartWnd::m_intervalStartLink;
  using FundKChartWnd::m_legendRects;
  using FundKChartWnd::m_managerJobs;
  using FundKChartWnd::m_mouse;
  using FundKChartWnd::m_navigatorRect;
  using FundKChartWnd::m_percentAxisRect;
  using FundKChartWnd::m_plotRect;
  using FundKChartWnd::m_postDates;
  using FundKChartWnd::m_showManagerMarks;
  using FundKChartWnd::m_startDateLink;
  using FundKChartWnd::m_thumbRect;
  using FundKChartWnd::m_valueAxisRect;
  using FundKChartWnd::m_visibleCount;
  using FundKChartWnd::m_visibleFirst;
  using FundKChartWnd::m_visibleLast;
};

// The golden picture of the fund alone: the demo fund with its information
// box, the mouse a third into the plot, in a client area of 800 x 500.
inline constexpr int kGoldenWidth = 800;
inline constexpr int kGoldenHeight = 500;
inline constexpr int32_t kGoldenFund = 2000001;
inline constexpr const char* kGoldenFundAlone = "fund_alone_info_box.png";

inline void PointAtThirdOfPlot(PaintedChart& chart) {
  const CRect plot = chart.m_plotRect;
  chart.m_boxMode = 1;
  chart.m_mouse = CPoint(plot.left + plot.Width() / 3, plot.top + plot.Height() / 2);
}

// How many pixels of the rectangle have the colour.
inline int CountColour(const Image& shot, const RECT& area, COLORREF colour) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (shot.At(x, y) == colour) ++n;
  return n;
}

}  // namespace charttest
