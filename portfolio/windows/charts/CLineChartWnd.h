#pragma once
// The line chart window of one date series, as the holdings chart panel
// shows the asset value and profit histories.
#include "portfolio/windows/charts/LineChartWndBase.h"
#include "portfolio/windows/charts/Tech_1DimData.h"

namespace Qn::AM::UI {

class CLineChartWnd : public LineChartWndBase {
 public:
  CLineChartWnd();

  // Column 0 holds dates yyyymmdd, column 1 the values, both read from the
  // cells' display texts. FALSE, with the chart unchanged, for a table of
  // fewer than two columns or an empty title or unit. The caller repaints.
  BOOL SetData(const Qn::Core::Table& table, const CString& title, const CString& unit);

  Tech_1DimData& GetDrawer() { return static_cast<Tech_1DimData&>(*m_drawer); }
};

}  // namespace Qn::AM::UI
