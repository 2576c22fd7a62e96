/*
 * Turns the first two columns of a table into a single series, one item per row in table order,
 * and leaves the legend text and the rest to FinishData.
 */
#include "portfolio/windows/charts/CLineChartWnd.h"

#include "core/table/Table.h"

namespace Qn::AM::UI {

CLineChartWnd::CLineChartWnd() : LineChartWndBase(std::make_unique<Tech_1DimData>()) {}

BOOL CLineChartWnd::SetData(const Qn::Core::Table& table, const CString& title, const CString& unit) {
  if (table.GetColCount() <= 1 || title.IsEmpty() || unit.IsEmpty()) return FALSE;
  CLineChartDataSource& source = m_chart->Source();
  // Cleared only after the checks, so a refused call keeps the items.
  source.Clear();
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    LINE_CHART_DATA item(CellDate(table, 0, row), 1);
    item.values[0] = CellValue(table, 1, row);
    source.Add(item);
  }
  FinishData({FormatString(u"%s 单位：%s", title, unit)}, 2);
  return TRUE;
}

}  // namespace Qn::AM::UI
