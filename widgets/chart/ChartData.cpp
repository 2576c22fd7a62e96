/*
 * Answers a chart's questions about values, names and limits, with a base class that returns zeros
 * and empty text and a derived one that reads a table. SeriesLimits scans through the virtual
 * GetDataValue, so it works on whatever lookup a derived class provides. The table is not owned
 * and must stay alive while assigned; without one the item count is 0, which the range checks turn
 * into empty answers.
 */
#include "widgets/chart/ChartData.h"

#include <algorithm>

#include "core/table/Table.h"

void ChartData::GetDataValue(int, double& value, int) { value = 0; }
void ChartData::GetDataValue(int, int& value, int) { value = 0; }
CString ChartData::GetDataString(int, int) { return CString(); }
void ChartData::GetDataLimits(double& low, double& high, int, int, int) { low = high = 0; }
void ChartData::GetDataLimits(int& low, int& high, int, int, int) { low = high = 0; }

void ChartData::SeriesLimits(double& low, double& high, int series, int first, int last) {
  low = high = 0;
  const int count = GetDataCount();
  if (count == 0) return;
  first = std::clamp(first, 0, count - 1);
  if (last < 0 || last >= count) last = count - 1;
  // A last before first pulls first back, so items 5 to 2 scan item 2 alone.
  first = std::min(first, last);
  // Starting from a real value, not 0, keeps a range such as 5 to 9 from stretching down to zero.
  GetDataValue(first, low, series);
  high = low;
  for (int i = first + 1; i <= last; ++i) {
    double value;
    GetDataValue(i, value, series);
    low = std::min(low, value);
    high = std::max(high, value);
  }
}

void ChartData_Table::AssignTable(Qn::Core::Table* table) {
  m_table = table;
  SetDataChanged(true);
}

int ChartData_Table::GetDataCount() { return m_table ? static_cast<int>(m_table->GetRowCount()) : 0; }

int ChartData_Table::GetSerialCount() {
  // Four columns make three series; a table without columns gives 0, not -1.
  return m_table && m_table->GetColCount() > 0 ? static_cast<int>(m_table->GetColCount()) - 1 : 0;
}

void ChartData_Table::GetDataValue(int item, double& value, int series) {
  value = 0;
  if (item < 0 || item >= GetDataCount() || series < 0 || series >= GetSerialCount()) return;
  const auto col = static_cast<uint32_t>(series + 1);
  // Columns of another type leave the value at 0, and that 0 counts in the limits.
  if (m_table->GetColType(col) == Qn::Core::dtype_double) m_table->GetCell(col, static_cast<uint32_t>(item), value);
}

CString ChartData_Table::GetDataString(int item, int) {
  CString text;
  if (item >= 0 && item < GetDataCount() && m_table->GetColCount() > 0)
    m_table->GetCellString(0, static_cast<uint32_t>(item), text);
  return text;
}

void ChartData_Table::GetDataLimits(double& low, double& high, int series, int first, int last) {
  if (series >= 0) return SeriesLimits(low, high, series, first, last);
  // Series 0 seeds the result for the merge; with no series its values read as 0, so both limits
  // are 0.
  SeriesLimits(low, high, 0, first, last);
  for (int s = 1; s < GetSerialCount(); ++s) {
    double l, h;
    SeriesLimits(l, h, s, first, last);
    low = std::min(low, l);
    high = std::max(high, h);
  }
}
