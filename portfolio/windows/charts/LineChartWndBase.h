#pragma once
// What the portfolio's two line chart windows share: the chart and its
// series drawer (both owned), and one window procedure for painting through
// a memory DC, keys, wheel, mouse tracking and the cursor steps. The
// derived windows only fill the chart from a table.
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CWnd.h"
#include "portfolio/windows/charts/CAM_LineChart.h"
#include "portfolio/windows/charts/TechChartBase.h"

namespace Qn::Core {
class Table;
}

namespace Qn::AM::UI {

class LineChartWndBase : public CWnd {
 public:
  // The chart goes first, with its source, geometry and style, then the drawer.
  ~LineChartWndBase() override;

  CAM_LineChart& GetChart() { return *m_chart; }
  bool IsHovering() const { return m_hover; }

 protected:
  explicit LineChartWndBase(std::unique_ptr<TechChartBase> drawer);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // A cell as a date yyyymmdd or a value: a number cell (int, float or
  // double) as stored, any other by its display text; 0 for no value or no
  // number.
  static int32_t CellDate(const Qn::Core::Table& table, uint32_t col, uint32_t row);
  static double CellValue(const Qn::Core::Table& table, uint32_t col, uint32_t row);
  // The end of every data update: legends, the value format with that many
  // decimals, and the newest items shown at the right.
  void FinishData(const std::vector<CString>& legends, int decimals);

  std::unique_ptr<TechChartBase> m_drawer;
  std::unique_ptr<CAM_LineChart> m_chart;

 private:
  void OnSize();
  void OnPaint();
  bool OnKey(UINT key);
  void OnMouseMove(const CPoint& point);
  // Moves the cursor one item (direction -1 or 1) and the view with it when
  // it leaves the visible range; the mouse pointer is brought into the
  // plot first so that hover and cross-hair follow.
  bool StepCursor(int direction);
  void Repaint() { Invalidate(FALSE); }

  CRect m_client;
  bool m_hover = true;
};

}  // namespace Qn::AM::UI
