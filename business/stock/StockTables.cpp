/*
 * Builds new tables by selecting rows on an integer key, and edits existing ones cell by cell. The
 * selections share one path: an empty target takes over the source's column layout, then receives
 * the chosen rows with all their columns. The cell helpers hide whether a number column holds
 * floats or doubles, so a caller can compute in double and write back in the column's own type.
 */
#include "business/stock/StockTables.h"

#include <numeric>

#include "core/table/NoValue.h"
#include "core/table/RowSelection.h"
#include "core/table/VariantData.h"
#include "data/securities/Security.h"

namespace Qn::Business::StockTables {

namespace {

// Lists 0 to count - 1, so a selected row keeps its cells at the same column positions as in the
// source.
std::vector<uint32_t> Columns(const Core::Table& table) {
  std::vector<uint32_t> columns(table.GetColCount());
  std::iota(columns.begin(), columns.end(), 0u);
  return columns;
}

}  // namespace

Core::Table_Indicator InRange(Core::Table_Indicator& source, uint32_t keyCol, int32_t from, int32_t to) {
  Core::Table_Indicator target;
  target.CopyColumnInfoFrom(source);
  const auto columns = Columns(source);
  Core::SelectRowsInRange(keyCol, source, target, columns.data(), static_cast<uint32_t>(columns.size()), from, to,
                          true);
  return target;
}

Core::Table_Indicator InSet(const Core::Table_Indicator& source, uint32_t keyCol, const std::set<int32_t>& keys) {
  Core::Table_Indicator target;
  target.CopyColumnInfoFrom(source);
  const auto columns = Columns(source);
  Core::SelectRowsInSet(keyCol, source, target, columns.data(), static_cast<uint32_t>(columns.size()), keys);
  return target;
}

Core::Table_Indicator InVector(const Core::Table_Indicator& source, uint32_t keyCol,
                               const std::vector<int32_t>& keys) {
  Core::Table_Indicator target;
  target.CopyColumnInfoFrom(source);
  const auto columns = Columns(source);
  Core::SelectRowsInVector(keyCol, source, target, columns.data(), static_cast<uint32_t>(columns.size()), keys);
  return target;
}

int32_t IntAt(const Core::Table& table, uint32_t col, uint32_t row) {
  int32_t value = Core::NOVALUE_INT4;
  table.GetCell(col, row, value);
  return value;
}

// A float no-value is exchanged for the double one instead of being widened, so that callers can
// test the result with the double form, as Scale does. The column count is checked before the type
// is asked for.
double DoubleAt(const Core::Table& table, uint32_t col, uint32_t row) {
  if (col < table.GetColCount() && table.GetColType(col) == Core::dtype_float) {
    float value = Core::NOVALUE_FLOAT;
    table.GetCell(col, row, value);
    return Core::IsNoValue(value) ? Core::NOVALUE_DOUBLE : double{value};
  }
  double value = Core::NOVALUE_DOUBLE;
  table.GetCell(col, row, value);
  return value;
}

void SetNumber(Core::Table& table, uint32_t col, uint32_t row, double value) {
  if (col < table.GetColCount() && table.GetColType(col) == Core::dtype_float)
    table.SetCell(col, row, static_cast<float>(value));
  else
    table.SetCell(col, row, value);
}

void Label(Core::Table& table, uint32_t row, uint32_t col, int32_t id, Data::Security& security) {
  table.SetCell(col, row, id);
  table.SetCell(col + 1, row, security.GetName());
  table.SetCell(col + 2, row, security.GetCode(false));
}

void CopyCompanyRows(Core::Table& table, uint32_t companyCol, int32_t company, uint32_t labelCol, int32_t id,
                     Data::Security& security) {
  std::vector<uint32_t> rows;
  Core::FindRowsOfValue(rows, table, companyCol, company);
  if (rows.empty())
    return;
  const auto count = static_cast<uint32_t>(rows.size());
  // The copies go in front of the first match, which pushes every matched row down by count. With
  // matches at 4 and 7, the copies take rows 4 and 5, and the originals are then read at 6 and 9.
  table.InsertRow(rows.front(), count);
  for (uint32_t n = 0; n < count; ++n) {
    const uint32_t copy = rows.front() + n;
    const uint32_t source = rows[n] + count;
    for (uint32_t col = 0; col < table.GetColCount(); ++col) {
      Core::VariantData value;
      table.GetCell(col, source, value);
      table.SetCell(col, copy, value);
    }
    // Labelling comes after the cell loop, which would otherwise overwrite the new id, name and
    // code with the source row's.
    Label(table, copy, labelCol, id, security);
  }
}

void Scale(Core::Table& table, uint32_t col, double factor) {
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    const double value = DoubleAt(table, col, row);
    // Multiplying a no-value would turn the marker into an ordinary number, so such cells stay as
    // they are.
    if (!Core::IsNoValue(value))
      SetNumber(table, col, row, value * factor);
  }
}

}  // namespace Qn::Business::StockTables
