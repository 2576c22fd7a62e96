/*
 * Fills the chart with one series per value column or, when the first row cannot serve as a base,
 * with the first value column alone. SetData decides this before it touches the source, then tells
 * the drawer the mode and builds the matching legends for FinishData.
 */
#include "portfolio/windows/charts/CMultiLineChartWnd.h"

#include <algorithm>

#include "driver/tables/Table_Display.h"

namespace Qn::AM::UI {

namespace {
// Smallest divisor accepted; zero, negative and tiny bases rule out percent mode for the whole
// table.
constexpr double kSmallestBase = 0.000001;
}  // namespace

CMultiLineChartWnd::CMultiLineChartWnd() : LineChartWndBase(std::make_unique<Tech_MultiDimData>()) {}

BOOL CMultiLineChartWnd::SetData(const Qn::Core::Table_Display& table, const CString& title, const CString& unit) {
  if (title.IsEmpty() || unit.IsEmpty() || table.GetColCount() <= 1) return FALSE;
  const int columns = static_cast<int>(table.GetColCount()) - 1;
  std::vector<double> bases;
  if (table.GetColCount() > 2 && table.GetRowCount() > 0)
    for (int j = 1; j <= columns; ++j) bases.push_back(CellValue(table, j, 0));
  const bool percent =
      !bases.empty() && std::all_of(bases.begin(), bases.end(), [](double base) { return base >= kSmallestBase; });

  CLineChartDataSource& source = m_chart->Source();
  source.Clear();
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    LINE_CHART_DATA item(CellDate(table, 0, row), columns);
    if (percent) {
      for (int j = 1; j <= columns; ++j) {
        const double base = bases[static_cast<size_t>(j - 1)];
        // Stored as a fraction: base 2.0 and value 2.5 give 0.25, and the first row gives 0.
        item.values[static_cast<size_t>(j - 1)] = (CellValue(table, j, row) - base) / base;
      }
    } else {
      // The item still has room for every column; the other values stay zero.
      item.values[0] = CellValue(table, 1, row);
    }
    source.Add(item);
  }
  m_percent = percent;
  GetDrawer().SetPercent(percent);

  std::vector<CString> legends;
  if (percent)
    for (int j = 1; j <= columns; ++j) legends.push_back(FormatString(u"%d%s", j, table.GetTitle(j)));
  else
    legends.push_back(FormatString(u"%s 单位：%s", title, unit));
  FinishData(legends, 4);
  return TRUE;
}

}  // namespace Qn::AM::UI
