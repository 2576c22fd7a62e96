#pragma once
// Table steps the fund report statistics share: whole-table row selections
// into a new table of the same columns, and cell reads with the no-value
// as the default.
#include <cstdint>
#include <vector>

#include "business/fund/RowCopies.h"
#include "core/table/NoValue.h"
#include "core/table/RowSelection.h"
#include "driver/tables/Table_Indicator.h"

namespace Qn::Business {

// A new table of the source's columns holding the rows `select` copies:
// select(source, target, columns, count) as the Core row selections take them.
template <class Select>
Core::Table_Indicator SelectedRows(const Core::Table_Indicator& source, Select select) {
  Core::Table_Indicator target;
  target.CopyColumnInfoFrom(source);
  const std::vector<uint32_t> columns = AllColumnsOf(source);
  select(source, target, columns.data(), static_cast<uint32_t>(columns.size()));
  return target;
}

// The rows whose int key lies in [start, end] (the source is left sorted by
// it), or a copy of every row with `allRows`.
inline Core::Table_Indicator RowsInRange(Core::Table_Indicator& source, uint32_t keyCol, int start, int end,
                                         bool allRows) {
  if (allRows)
    return source;
  return SelectedRows(source, [&](const auto&, auto& target, const uint32_t* columns, uint32_t count) {
    Core::SelectRowsInRange(keyCol, source, target, columns, count, start, end, true);
  });
}

inline double DoubleAt(const Core::Table& table, uint32_t col, uint32_t row) {
  double value = Core::NOVALUE_DOUBLE;
  table.GetCell(col, row, value);
  return value;
}

inline int32_t IntAt(const Core::Table& table, uint32_t col, uint32_t row) {
  int32_t value = Core::NOVALUE_INT4;
  table.GetCell(col, row, value);
  return value;
}

}  // namespace Qn::Business
