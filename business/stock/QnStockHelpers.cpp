// The helpers the stock statistics share to reshape their tables: report-date
// snapping, double columns to int, keyed fills and row alignment.
#include <climits>
#include <cmath>
#include <map>
#include <set>

#include "business/stat/ReportDate.h"
#include "business/stock/QnStock.h"
#include "core/table/NoValue.h"
#include "data/securities/LogicalBusiness.h"

namespace Qn::Business {

bool QnStock::ChangeDateToReportdate(int& begin, int& end) {
  begin = ReportDateOf(begin);
  end = ReportDateOf(end);
  return true;
}

void QnStock::ChangeDoubleColToInt(Core::Table& table, int col) {
  if (table.GetColCount() == 0 || col < 0 || static_cast<uint32_t>(col) >= table.GetColCount() ||
      table.GetRowCount() == 0)
    return;
  const uint32_t index = static_cast<uint32_t>(col);
  // A copy of the column's own double type, so that its data can be copied.
  table.AddCol(table.GetColType(index), false);
  const uint32_t copy = table.GetColCount() - 1;
  table.CopyColumnData(table, index, copy);
  table.DeleteCol(index, 1);
  table.InsertCol(index, Core::dtype_int4, false);
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    double value = Core::NOVALUE_DOUBLE;
    table.GetCell(copy, row, value);
    const double rounded = std::trunc(value + 0.5);
    // Values an int cannot hold have no int value either.
    const bool fits = !Core::IsNoValue(value) && rounded >= INT_MIN && rounded <= INT_MAX;
    table.SetCell(index, row, fits ? static_cast<int32_t>(rounded) : Core::NOVALUE_INT4);
  }
  table.DeleteCol(copy, 1);
}

}  // namespace Qn::Business

namespace Qn::Business {

bool QnStock::FillColumn(Core::Table_Indicator& query, int queryCol, Core::Table_Indicator& target, int targetKeyCol,
                         int targetCol) {
  // A query column at the column count names no column: refused like any
  // index past it.
  if (query.GetRowCount() == 0 || target.GetRowCount() == 0 || queryCol < 0 || targetKeyCol < 0 ||
      targetCol < 0 || static_cast<uint32_t>(queryCol) >= query.GetColCount())
    return false;
  std::set<int32_t> keys;
  for (uint32_t row = 0; row < target.GetRowCount(); ++row) {
    int32_t key = Core::NOVALUE_INT4;
    target.GetCell(0, row, key);
    keys.insert(key);
  }
  uint32_t row = 0;
  for (const int32_t key : keys) {
    query.AddRow(1);
    query.SetCell(0, row++, key);
  }
  m_pLogicalBusiness->GetData(query, false, nullptr);
  if (query.GetRowCount() == 0 || query.GetColCount() != 2)
    return false;
  std::map<int32_t, uint32_t> rowOfKey;
  for (uint32_t r = 0; r < query.GetRowCount(); ++r) {
    int32_t key = Core::NOVALUE_INT4;
    query.GetCell(0, r, key);
    rowOfKey.emplace(key, r);
  }
  uint32_t col = static_cast<uint32_t>(targetCol);
  if (col < target.GetColCount()) {
    if (query.GetColType(static_cast<uint32_t>(queryCol)) != target.GetColType(col))
      return false;
  } else {
    target.AddCol(query.GetColType(1), false);
    col = target.GetColCount() - 1;
  }
  for (uint32_t r = 0; r < target.GetRowCount(); ++r) {
    int32_t key = Core::NOVALUE_INT4;
    target.GetCell(static_cast<uint32_t>(targetKeyCol), r, key);
    const auto found = rowOfKey.find(key);
    if (found == rowOfKey.end())
      continue;
    Core::VariantData value;
    query.GetCell(1, found->second, value);
    target.SetCell(col, r, value);
  }
  return true;
}

namespace {

// A row standing in for a key the table lacks: the key, zero counts and
// zero figures.
void InsertPlaceholder(Core::Table_Indicator& table, uint32_t keyCol, uint32_t row, int32_t key) {
  table.InsertRow(row, 1);
  table.SetCell(keyCol, row, key);
  table.SetCell(1, row, int32_t{0});
  table.SetCell(2, row, int32_t{0});
  table.SetCell(3, row, 0.0);
  table.SetCell(4, row, 0.0);
}

int32_t KeyAt(const Core::Table_Indicator& table, uint32_t keyCol, uint32_t row) {
  int32_t key = Core::NOVALUE_INT4;
  table.GetCell(keyCol, row, key);
  return key;
}

}  // namespace

// Both tables are walked as ascending key sequences: the smaller key is
// missing from the other table and gets a placeholder there, before the
// other's current row; a table that has run out gets the rest at its end.
bool QnStock::AlignRows(Core::Table_Indicator& first, int firstKeyCol, Core::Table_Indicator& second,
                        int secondKeyCol) {
  const auto keyA = static_cast<uint32_t>(firstKeyCol);
  const auto keyB = static_cast<uint32_t>(secondKeyCol);
  uint32_t a = 0;
  uint32_t b = 0;
  while (a < first.GetRowCount() || b < second.GetRowCount()) {
    if (a == first.GetRowCount()) {
      InsertPlaceholder(first, keyA, a, KeyAt(second, keyB, b));
    } else if (b == second.GetRowCount()) {
      InsertPlaceholder(second, keyB, b, KeyAt(first, keyA, a));
    } else {
      const int32_t ka = KeyAt(first, keyA, a);
      const int32_t kb = KeyAt(second, keyB, b);
      if (ka < kb)
        InsertPlaceholder(second, keyB, b, ka);
      else if (kb < ka)
        InsertPlaceholder(first, keyA, a, kb);
    }
    ++a;
    ++b;
  }
  return true;
}

}  // namespace Qn::Business
