#pragma once
// The fund chart as its tests reach it: a window on the headless screen
// whose client area is the size asked for, its protected view state opened
// up, and a way to give it a main series without the data layer. The chart's
// drawing area is the client shrunk by 2 pixels on every side.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/shared/FundChartFormat.h"
#include "platform/base/TextConvert.h"

namespace Qn::MarketView {

class ChartProbe : public FundKChartWnd {
 public:
  using FundKChartWnd::m_accumulatedNav;
  using FundKChartWnd::AdjustMenu;
  using FundKChartWnd::ClearInterval;
  using FundKChartWnd::ContextMenu;
  using FundKChartWnd::FillWorkbook;
  using FundKChartWnd::KindMenu;
  using FundKChartWnd::m_adjustMode;
  using FundKChartWnd::m_boxMode;
  using FundKChartWnd::m_boxRect;
  using FundKChartWnd::m_dividendTips;
  using FundKChartWnd::m_showDividendMarks;
  using FundKChartWnd::m_dragState;
  using FundKChartWnd::m_endDateLink;
  using FundKChartWnd::m_intervalEndLink;
  using FundKChartWnd::m_intervalHighlight;
  using FundKChartWnd::m_intervalLast;
  using FundKChartWnd::m_intervalStartLink;
  using FundKChartWnd::m_legendRects;
  using FundKChartWnd::m_rubberBand;
  using FundKChartWnd::m_startDateLink;
  using FundKChartWnd::m_dateAxisRect;
  using FundKChartWnd::m_infoRows;
  using FundKChartWnd::m_intervalFirst;
  using FundKChartWnd::m_lastInfoIndex;
  using FundKChartWnd::m_maximum;
  using FundKChartWnd::m_maximumIndex;
  using FundKChartWnd::m_minimum;
  using FundKChartWnd::m_minimumIndex;
  using FundKChartWnd::m_minimumVisibleCount;
  using FundKChartWnd::m_navigatorRect;
  using FundKChartWnd::m_percentAxisRect;
  using FundKChartWnd::m_pixelsPerPoint;
  using FundKChartWnd::m_pixelsPerValue;
  using FundKChartWnd::m_plotRect;
  using FundKChartWnd::m_postDates;
  using FundKChartWnd::m_postMarks;
  using FundKChartWnd::m_series;
  using FundKChartWnd::m_shareRecords;
  using FundKChartWnd::m_showPercentAxis;
  using FundKChartWnd::m_showValueAxis;
  using FundKChartWnd::m_thumbRect;
  using FundKChartWnd::m_titleRect;
  using FundKChartWnd::m_unitNav;
  using FundKChartWnd::m_valueAxisRect;
  using FundKChartWnd::m_valueFormat;
  using FundKChartWnd::m_viewPostDates;
  using FundKChartWnd::m_visibleCount;
  using FundKChartWnd::m_visibleDates;
  using FundKChartWnd::m_visibleFirst;
  using FundKChartWnd::m_visibleLast;

  // A top-level window whose client area is width x height.
  void Open(int width, int height) {
    ASSERT_TRUE(CreateEx(0, nullptr, u"净值图", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr));
    CRect client;
    GetClientRect(&client);
    ASSERT_EQ(client.Size(), CSize(width, height));
  }
  // The fund's unit NAV as its only series, shown as SetFund shows it.
  void Show(const std::vector<NavPoint>& points) {
    ClearData();
    m_fundId = 1;
    m_unitNav = points;
    m_series = {ChartSeries{1, points}};
    ResetView();
  }
  std::vector<double> MainValues() const {
    std::vector<double> values;
    if (!m_series.empty())
      for (const NavPoint& point : m_series.front().points) values.push_back(point.value);
    return values;
  }
  std::vector<int32_t> MainDates() const {
    std::vector<int32_t> dates;
    if (!m_series.empty())
      for (const NavPoint& point : m_series.front().points) dates.push_back(point.date);
    return dates;
  }
};

// The date of the i-th point of a made-up history: valid dates, ascending,
// 28 a month.
inline int32_t ProbeDate(int i) { return (2000 + i / 336) * 10000 + (i / 28 % 12 + 1) * 100 + i % 28 + 1; }

// n points from ProbeDate(0), the value of point i given by the function.
template <class Value>
std::vector<NavPoint> ProbeHistory(int n, Value value) {
  std::vector<NavPoint> points;
  for (int i = 0; i < n; ++i) points.push_back(NavPoint{ProbeDate(i), value(i)});
  return points;
}

inline std::string ProbeUtf8(const CString& text) { return ToUtf8(text.View()); }

inline std::string ProbeRect(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

}  // namespace Qn::MarketView
