#pragma once
// Row selections the fund statistics copy whole rows with: the target is
// cleared, takes the source's columns and receives every column of the rows
// whose key column holds one of the keys.
#include <cstdint>
#include <set>
#include <vector>

#include "core/table/RowSelection.h"
#include "core/table/Table.h"
#include "driver/tables/Table_Indicator.h"

namespace Qn::Business {

// Every column index of a table, for the row selections that copy whole rows.
inline std::vector<uint32_t> AllColumnsOf(const Core::Table& table) {
  std::vector<uint32_t> columns(table.GetColCount());
  for (uint32_t col = 0; col < columns.size(); ++col) columns[col] = col;
  return columns;
}

// Keys in list order, a key listed twice giving its rows twice.
inline void CopyRowsOfKeys(const Core::Table_Indicator& source, Core::Table_Indicator& target, uint32_t keyCol,
                           const std::vector<int32_t>& keys) {
  target.Clear();
  target.CopyColumnInfoFrom(source);
  const std::vector<uint32_t> columns = AllColumnsOf(source);
  Core::SelectRowsInVector(keyCol, source, target, columns.data(), static_cast<uint32_t>(columns.size()), keys);
}

// Keys ascending.
inline void CopyRowsOfKeys(const Core::Table_Indicator& source, Core::Table_Indicator& target, uint32_t keyCol,
                           const std::set<int32_t>& keys) {
  target.Clear();
  target.CopyColumnInfoFrom(source);
  const std::vector<uint32_t> columns = AllColumnsOf(source);
  Core::SelectRowsInSet(keyCol, source, target, columns.data(), static_cast<uint32_t>(columns.size()), keys);
}

}  // namespace Qn::Business
