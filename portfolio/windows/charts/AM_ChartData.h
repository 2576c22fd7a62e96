#pragma once
// The bar charts' data: a chart table whose rows are the categories, column
// 0 their labels, column 1 the first value and column 2 the second (two-bar
// charts only). Whatever lies outside the table, is not a double or has no
// value reads as 0 or as the empty text.
#include "widgets/chart/ChartData.h"

namespace Qn::Core {
class Table_Display;
}

namespace Qn::AM::UI {

class AM_ChartData : public ChartData {
 public:
  // Not owned; null until the window's first update.
  void SetTable(Qn::Core::Table_Display* table) { m_table = table; }

  int GetDataCount() override;
  // The table's column count, label column included.
  int GetSerialCount() override;
  using ChartData::GetDataValue;
  // Series 0 and 1 read column 1, series 2 and above column 2.
  void GetDataValue(int item, double& value, int series) override;
  // The cell text of column `series` (column 0 for a negative series).
  CString GetDataString(int item, int series) override;
  using ChartData::GetDataLimits;
  // Over rows first to last, clamped into the table; both 0 without rows.
  void GetDataLimits(double& low, double& high, int series, int first, int last) override;

 private:
  Qn::Core::Table_Display* m_table = nullptr;
};

}  // namespace Qn::AM::UI
