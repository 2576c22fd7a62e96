#pragma once
// Test tables that record notifications and reach the protected state.
#include <vector>

#include "core/table/Table.h"

namespace Qn::Core::Testing {

class RecordingTable : public Table {
 public:
  using Table::Table;

  std::vector<tag_struct_notify_data> notes;

  const std::vector<uint32_t>& Arrangement() const { return m_arrangement; }
  const ColumnInfo& Info(uint32_t col) const { return *m_columns[col]; }

  // Appends a description that borrows the lender's column.
  void Borrow(Table& lender, uint32_t col) { m_columns.push_back(ColumnInfoFactory(lender.GetColumn(col), nullptr)); }

  // Installs an arrangement as borrowing operations leave one.
  void SetArrangement(std::vector<uint32_t> arrangement, uint32_t rows, uint32_t capacity) {
    m_arrangement = std::move(arrangement);
    m_rowCount = rows;
    m_capacity = capacity;
  }

 protected:
  void Notify(tag_struct_notify_data& data) override { notes.push_back(data); }
};

// Column values of rows 0 .. row count - 1 in layout order.
template <class T>
std::vector<T> ColumnValues(const Table& table, uint32_t col) {
  std::vector<T> values;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    T value{};
    table.GetCell(col, row, value);
    values.push_back(value);
  }
  return values;
}

// A table with one int column holding the given values.
template <class TableT = Table>
void FillInts(TableT& table, const std::vector<int32_t>& values) {
  table.AddCol(dtype_int4, false);
  table.AddRow(static_cast<uint32_t>(values.size()));
  for (uint32_t row = 0; row < values.size(); ++row) table.SetCell(table.GetColCount() - 1, row, values[row]);
}

}  // namespace Qn::Core::Testing
