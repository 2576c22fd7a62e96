#pragma once
// The holdings page's bar chart windows: CAM_ChartWnd draws one bar per
// category, CAM_TwoBarChartWnd a solid and a hollow bar per category. Each
// shows the table it was last given, a legend of the categories above the
// chart and, beside the value axis, the unit and the chart's title. Until
// the first SetData a window shows only white.
#include <memory>

#include "platform/base/CString.h"
#include "widgets/chart/QnChartWnd.h"

class ChartContainer;
class ChartLegendObject;

namespace Qn::Core {
class Table_Display;
}

namespace Qn::AM::UI {

class AM_BarChartObject;

// What both bar chart windows are: the root container holds the chart, its
// top border area the legend's container.
class AM_BarChartWnd : public QnChartWnd {
 public:
  // The root container (and with it chart and legend) goes first, then the
  // chart table.
  ~AM_BarChartWnd() override;
  AM_BarChartWnd(const AM_BarChartWnd&) = delete;
  AM_BarChartWnd& operator=(const AM_BarChartWnd&) = delete;

  // Shows a copy of the source (rows are categories: column 0 the label,
  // columns 1 and 2 the values) under the title, in the unit of the code
  // (1 千元, 2 万元, 3 百万元, 4 亿元, any other 元), and repaints. The source
  // is only arranged by the copy.
  void SetData(Qn::Core::Table_Display& source, const CString& title, int unit);
  // The copy shown.
  const Qn::Core::Table_Display& GetTable() const { return *m_table; }

 protected:
  // Takes the chart, which the root container owns from then on.
  explicit AM_BarChartWnd(AM_BarChartObject* chart);
  // Fits the legend after every resize.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  AM_BarChartObject* m_chart;
  ChartLegendObject* m_legend;
  std::unique_ptr<Qn::Core::Table_Display> m_table;
};

class CAM_ChartWnd : public AM_BarChartWnd {
 public:
  CAM_ChartWnd();
};

class CAM_TwoBarChartWnd : public AM_BarChartWnd {
 public:
  CAM_TwoBarChartWnd();
};

}  // namespace Qn::AM::UI
