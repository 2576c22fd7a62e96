#pragma once
// The tables FundDeriveData builds: its result tables and the dated
// indicator tables it fills.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/table/NoValue.h"
#include "core/table/Table.h"
#include "driver/tables/Table_Indicator.h"

namespace Qn::Business {

// Clears the table and gives it one row per fund (its id in column 0) and
// `columns` double columns of no value.
inline void ResetFundResult(Core::Table& table, const std::vector<int>& funds, size_t columns) {
  table.Clear();
  table.AddCol(Core::dtype_int4, false);
  for (size_t col = 0; col < columns; ++col)
    table.AddCol(Core::dtype_double, false);
  table.AddRow(static_cast<uint32_t>(funds.size()));
  for (uint32_t row = 0; row < funds.size(); ++row) {
    table.SetCell(0, row, static_cast<int32_t>(funds[row]));
    for (uint32_t col = 1; col <= columns; ++col)
      table.SetCell(col, row, Core::NOVALUE_DOUBLE);
  }
}

// Two int32 parameter columns (security id, date), then each indicator as a double over them.
inline void MakeDatedIndicatorTable(Core::Table_Indicator& table, std::initializer_list<uint32_t> indicators) {
  static constexpr uint32_t kParameters[] = {0, 1};
  table.AddParameterColumn(Core::dtype_int4, false);
  table.AddParameterColumn(Core::dtype_int4, false);
  for (const uint32_t indicator : indicators)
    table.AddIndicatorColumn(indicator, Core::dtype_double, kParameters, 2);
}

// A double cell; no value when the cell is missing.
inline double DoubleCell(const Core::Table& table, uint32_t col, uint32_t row) {
  double value = Core::NOVALUE_DOUBLE;
  table.GetCell(col, row, value);
  return value;
}

// A NAV or price fit to divide by.
inline bool Positive(double value) { return value > 0 && !Core::IsNoValue(value); }

}  // namespace Qn::Business
