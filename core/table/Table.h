#pragma once
// The in-memory table of typed columns. Rows are reached through the
// arrangement (a row's stored row), so sorts and row edits move no values
// until Arrange. Columns are owned, or borrowed from another table.
#include <cstdint>
#include <vector>

#include "core/table/ColumnInfo.h"
#include "core/table/MultiSortRule.h"
#include "core/table/TypeColumn.h"
#include "core/table/TypeColumn_SingleCell.h"
#include "core/table/VariantData.h"

namespace Qn::Core {

class StringFormat;

class Table {
 public:
  // A change: kind 1 rows, 2 columns, 4 one cell, 8 multi-column sort,
  // 0xFFFF the whole table.
  struct tag_struct_notify_data {
    uint32_t kind;
    uint32_t first;
    uint32_t second;
  };
  static constexpr uint32_t NOTIFY_ROWS = 1;
  static constexpr uint32_t NOTIFY_COLUMNS = 2;
  static constexpr uint32_t NOTIFY_CELL = 4;
  static constexpr uint32_t NOTIFY_SORT = 8;
  static constexpr uint32_t NOTIFY_TABLE = 0xFFFF;
  static constexpr uint32_t NOT_FOUND = 0xFFFFFFFFu;

  Table();
  explicit Table(uint32_t capacity);
  // Copies are deep: every column is copied and owned by the copy.
  Table(const Table& other);
  Table& operator=(const Table& other);
  virtual ~Table();

  uint32_t GetColCount() const { return static_cast<uint32_t>(m_columns.size()); }
  uint32_t GetRowCount() const { return m_rowCount; }
  uint32_t GetActualSize() const { return m_rowCount; }
  uint32_t GetExceptSize() const { return m_capacity; }

  // Columns.
  void AddCol(tagDataType type, bool singleCell);
  void InsertCol(uint32_t index, tagDataType type, bool singleCell);
  void DeleteCol(uint32_t index, uint32_t count);
  void SwapColumn(uint32_t a, uint32_t b);
  tagDataType GetColType(uint32_t index) const;
  virtual ColumnInfo* GetColumn(uint32_t index);
  const ColumnInfo* GetColumn(uint32_t index) const { return m_columns[index]; }

  // Rows and arrangement.
  void AddRow(uint32_t n);
  void InsertRow(uint32_t position, uint32_t n);
  void DeleteRow(uint32_t position, uint32_t n);
  void MoveRow(uint32_t from, uint32_t to);
  void Arrange();
  void ResetArrangement();
  virtual uint32_t GetArrangementAt(uint32_t row) const { return m_arrangement[row]; }
  uint32_t OriginalToLayout(uint32_t row) const;
  uint32_t LayoutToOriginal(uint32_t storedRow) const;
  void Clear();

  // Sorting: only the arrangement changes. With a sort range set, Sort
  // orders the rows inside it only.
  bool SetSortRange(uint32_t first, uint32_t last);
  void Sort(uint32_t col, bool ascending, bool unused = false);
  void PartialSort(uint32_t col, uint32_t first, uint32_t last, bool ascending);
  // Stable: rows equal on every key keep their order.
  void SortInMultiCol(const MultiSortRule& rules);

  // Sharing: borrow the lender's columns (all, or first to last). With
  // append the columns join this table's when the row counts agree;
  // without, this table is cleared and takes the lender's arrangement.
  // With append, a table lent to itself does nothing; without, it is
  // cleared first and so borrows nothing.
  void Attach(Table& lender, bool append);
  void AttachColumn(Table& lender, uint32_t first, uint32_t last, bool append);
  // Hands this table's capacity, row count and arrangement to the lender.
  void FinishAttach(Table& lender);

  // Copying. Clone goes through CloneFrom, so that a derived table copied
  // through a Table still copies what it keeps beside the columns.
  void Clone(Table& source) { CloneFrom(source); }
  void SubDrill(uint32_t firstCol, uint32_t firstRow, uint32_t lastCol, uint32_t lastRow, Table& destination,
                bool share);
  void CopyColumnInfoFrom(const Table& source);
  // Listed indexes past the source's last column are passed over.
  void CopyColumnInfoFrom(const Table& source, const uint32_t* columns, uint32_t count);
  void CopyColumnData(Table& source, uint32_t sourceCol, uint32_t col);

  // Joining. A table appended to itself takes the columns it had before:
  // copied, or none when shared (it never borrows from itself).
  void AppendColumn(Table& source, uint32_t first, uint32_t last, bool share);
  void AppendTableByColumn(Table& source, bool share);
  void AppendTableByRow(Table& source, bool unused = false);

  // Typed cell access; nothing happens for a column or row out of range or
  // a column whose element type is not T.
  template <class T>
  void GetCell(uint32_t col, uint32_t row, T& value) const;
  template <class T>
  void SetCell(uint32_t col, uint32_t row, const T& value);

  // Cell access by value: GetCell reads the cell as a value of the column's
  // code; SetCell writes the value's field by the value's own code.
  void GetCell(uint32_t col, uint32_t row, VariantData& value) const;
  void SetCell(uint32_t col, uint32_t row, const VariantData& value);

  // The display text of a cell; the no-value sentinels print as "--", a
  // cell out of range gives the empty text.
  virtual void GetCellString(uint32_t col, uint32_t row, CString& text) const;

  // Table text: each cell followed by the separator; the table's lines are
  // tab-separated and end in CR LF.
  CString RowToString(uint32_t row, const CString& separator) const;
  CString ColToString(uint32_t col, const CString& separator) const;
  CString TableToString() const;
  // Exports the rectangle to a new workbook that CExcel::Show saves and
  // opens; a negative last index means the table's last column or row.
  void TableToExcel(uint32_t firstCol, uint32_t firstRow, int32_t lastCol, int32_t lastRow) const;

 protected:
  virtual void Notify(tag_struct_notify_data& data);
  void RaiseNotify(uint32_t kind, uint32_t first, uint32_t second);
  // Grows every column to n rows when n exceeds the capacity.
  void Capacity(uint32_t n);

  // Makes this table a copy of the source; nothing for the table itself.
  virtual void CloneFrom(Table& source);

  // A description borrowing the source's column.
  virtual ColumnInfo* ColumnInfoFactory(ColumnInfo* source, StringFormat* format);
  // A description owning a new column.
  virtual ColumnInfo* ColumnInfoFactory(tagDataType type, uint32_t capacity, bool singleCell,
                                        StringFormat* format);

  std::vector<ColumnInfo*> m_columns;
  std::vector<uint32_t> m_arrangement;
  uint32_t m_capacity = 0;
  uint32_t m_rowCount = 0;
  uint32_t m_sortFirst = NOT_FOUND;
  uint32_t m_sortLast = NOT_FOUND;

 private:
  void FreeColumns();
  bool BorrowColumns(Table& lender, uint32_t first, uint32_t last, bool append);
  void AppendColumns(Table& source, uint32_t first, uint32_t last, bool share, bool stopWithoutColumns);
  void CopyFrom(const Table& other);
  bool ArrangementIsPermutation() const;
};

template <class T>
void Table::GetCell(uint32_t col, uint32_t row, T& value) const {
  if (col >= m_columns.size() || row >= m_rowCount) return;
  const ColumnInfo* info = m_columns[col];
  if (info->m_bSingleCell) {
    if (auto* column = dynamic_cast<const TypeColumn_SingleCell<T>*>(info->m_pColumn)) value = column->GetValue();
  } else if (auto* column = dynamic_cast<const TypeColumn<T>*>(info->m_pColumn)) {
    value = column->GetValue(GetArrangementAt(row));
  }
}

template <class T>
void Table::SetCell(uint32_t col, uint32_t row, const T& value) {
  if (col >= m_columns.size() || row >= m_rowCount) return;
  ColumnInfo* info = m_columns[col];
  if (info->m_bSingleCell) {
    auto* column = dynamic_cast<TypeColumn_SingleCell<T>*>(info->m_pColumn);
    if (!column) return;
    column->SetValue(value);
  } else {
    auto* column = dynamic_cast<TypeColumn<T>*>(info->m_pColumn);
    if (!column) return;
    column->SetValue(GetArrangementAt(row), value);
  }
  RaiseNotify(NOTIFY_CELL, col, row);
}

}  // namespace Qn::Core
