/*
 * Reads chart values and labels from a display table that someone else owns. The counts are 0
 * without a table, and the range checks in both readers rely on that to return before the null
 * pointer is used.
 */
#include "portfolio/windows/charts/AM_ChartData.h"

#include <algorithm>

#include "core/table/NoValue.h"
#include "driver/tables/Table_Display.h"

namespace Qn::AM::UI {

int AM_ChartData::GetDataCount() { return m_table ? static_cast<int>(m_table->GetRowCount()) : 0; }

int AM_ChartData::GetSerialCount() { return m_table ? static_cast<int>(m_table->GetColCount()) : 0; }

void AM_ChartData::GetDataValue(int item, double& value, int series) {
  // Set first, so an early return leaves 0 in the caller's variable.
  value = 0;
  if (item < 0 || item >= GetDataCount() || series >= GetSerialCount()) return;
  // Series 0 and 1 share the first value column, as column 0 holds labels; series 3 of a
  // four-column table still reads column 2.
  m_table->GetCell(series <= 1 ? 1u : 2u, static_cast<uint32_t>(item), value);
  // A cell without a value would stretch the scale to the lowest double.
  if (Qn::Core::IsNoValue(value)) value = 0;
}

CString AM_ChartData::GetDataString(int item, int series) {
  CString text;
  const int col = std::max(series, 0);
  if (item >= 0 && item < GetDataCount() && col < GetSerialCount())
    m_table->GetCellString(static_cast<uint32_t>(col), static_cast<uint32_t>(item), text);
  return text;
}

void AM_ChartData::GetDataLimits(double& low, double& high, int series, int first, int last) {
  SeriesLimits(low, high, series, first, last);
}

}  // namespace Qn::AM::UI
