#pragma once
// The line chart window of one or several date series, as the NAV analysis
// page shows them. With several value columns and a positive first row each
// series is drawn as its change from that row, in percent.
#include "portfolio/windows/charts/LineChartWndBase.h"
#include "portfolio/windows/charts/Tech_MultiDimData.h"

namespace Qn::Core {
class Table_Display;
}

namespace Qn::AM::UI {

class CMultiLineChartWnd : public LineChartWndBase {
 public:
  CMultiLineChartWnd();

  // Column 0 holds dates yyyymmdd, each further column one series titled by
  // its column title; cells are read from their display texts. Percent mode
  // needs more than two columns, a row, and every first-row value at least
  // 0.000001; otherwise only the first value column is drawn, as plain
  // values. FALSE, with the chart unchanged, for a table of fewer than two
  // columns or an empty title or unit. The caller repaints.
  BOOL SetData(const Qn::Core::Table_Display& table, const CString& title, const CString& unit);

  bool IsPercent() const { return m_percent; }
  Tech_MultiDimData& GetDrawer() { return static_cast<Tech_MultiDimData&>(*m_drawer); }

 private:
  bool m_percent = false;
};

}  // namespace Qn::AM::UI
