#pragma once
// Row selections and labels the stock statistics build their results with.
#include <cstdint>
#include <set>
#include <vector>

#include "driver/tables/Table_Indicator.h"

namespace Qn::Data {
class Security;
}

namespace Qn::Business::StockTables {

// The table's columns with the rows whose int key lies in [from, to]
// (ascending by it; the source is sorted by the key too).
Core::Table_Indicator InRange(Core::Table_Indicator& source, uint32_t keyCol, int32_t from, int32_t to);
// The table's columns with the rows whose int key is in the set, by key.
Core::Table_Indicator InSet(const Core::Table_Indicator& source, uint32_t keyCol, const std::set<int32_t>& keys);
// The table's columns with the rows of the keys in vector order.
Core::Table_Indicator InVector(const Core::Table_Indicator& source, uint32_t keyCol,
                               const std::vector<int32_t>& keys);
// Keeps the rows the predicate accepts, in their order.
template <class Keep>
void KeepRows(Core::Table_Indicator& table, Keep keep) {
  table.Arrange();
  for (uint32_t row = table.GetRowCount(); row-- > 0;)
    if (!keep(row))
      table.DeleteRow(row, 1);
}

int32_t IntAt(const Core::Table& table, uint32_t col, uint32_t row);
// A double or float cell as a double (no value: the double no-value).
double DoubleAt(const Core::Table& table, uint32_t col, uint32_t row);
// Writes a double or float cell.
void SetNumber(Core::Table& table, uint32_t col, uint32_t row, double value);
// Writes the security's id, name and code (without the exchange suffix)
// into three columns from `col` of the row.
void Label(Core::Table& table, uint32_t row, uint32_t col, int32_t id, Data::Security& security);
// Inserts, in front of the first row whose company column holds the
// company, a copy of each of its rows (every cell) labelled from labelCol
// with the security's id, name and code. Nothing when it has no rows.
void CopyCompanyRows(Core::Table& table, uint32_t companyCol, int32_t company, uint32_t labelCol, int32_t id,
                     Data::Security& security);
// Multiplies the present numbers of a double or float column.
void Scale(Core::Table& table, uint32_t col, double factor);

}  // namespace Qn::Business::StockTables
