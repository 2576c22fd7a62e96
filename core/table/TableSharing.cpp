/*
 * Fills a table with columns from another, either as loans that point at the other table's data or
 * as copies this table owns. Copies are cut by stored row, so the source is arranged first to make
 * stored order equal row order. Loans are read through the borrowing table's own arrangement,
 * which therefore has to name the lender's stored rows.
 */
#include <algorithm>

#include "core/table/Table.h"

namespace Qn::Core {

bool Table::BorrowColumns(Table& lender, uint32_t first, uint32_t last, bool append) {
  if (append) {
    // A table never joins its own columns: it would grow while it borrows,
    // and a loan of its own column would outlive that column's deletion.
    // (Without append it is cleared first, and so borrows nothing.)
    if (m_rowCount != lender.m_rowCount || &lender == this) return false;
    // Joined columns are read through this table's arrangement, so both tables are first brought
    // to plain row order.
    Arrange();
    lender.Arrange();
  } else {
    Clear();
    // Follows Clear, which empties the arrangement; entries past the lender's row count belong to
    // removed rows and stay behind.
    m_arrangement.assign(lender.m_arrangement.begin(), lender.m_arrangement.begin() + lender.m_rowCount);
  }
  // The range is the caller's; columns past the lender's last are skipped.
  for (uint32_t c = first; c <= last && c < lender.m_columns.size(); ++c)
    m_columns.push_back(ColumnInfoFactory(lender.m_columns[c], nullptr));
  return true;
}

void Table::Attach(Table& lender, bool append) {
  if (BorrowColumns(lender, 0, NOT_FOUND, append)) RaiseNotify(NOTIFY_TABLE, 1, 1);
}

void Table::AttachColumn(Table& lender, uint32_t first, uint32_t last, bool append) {
  if (BorrowColumns(lender, first, last, append)) RaiseNotify(NOTIFY_TABLE, 1, 0);
}

// Copies no columns. A borrow without append leaves row count and capacity at 0, and this call
// sets both on the table passed in.
void Table::FinishAttach(Table& lender) {
  lender.m_capacity = m_capacity;
  lender.m_rowCount = m_rowCount;
  lender.m_arrangement = m_arrangement;
}

void Table::CloneFrom(Table& source) {
  if (&source == this) return;
  Clear();
  source.Arrange();
  // With no rows, the last index passed to SubClone below would wrap round, so only the column
  // types are taken.
  if (source.m_rowCount == 0) {
    CopyColumnInfoFrom(source);
    return;
  }
  m_capacity = source.m_capacity;
  m_rowCount = source.m_rowCount;
  m_arrangement.assign(source.m_arrangement.begin(), source.m_arrangement.begin() + m_rowCount);
  for (ColumnInfo* info : source.m_columns) {
    // A column the source itself borrowed is lent on, not copied, so the clone still depends on
    // that column's owner.
    m_columns.push_back(info->m_bBorrowed ? ColumnInfoFactory(info, nullptr)
                                          : info->SubClone(0, source.m_rowCount - 1));
  }
  m_sortFirst = source.m_sortFirst;
  m_sortLast = source.m_sortLast;
  RaiseNotify(NOTIFY_TABLE, 1, 1);
}

void Table::SubDrill(uint32_t firstCol, uint32_t firstRow, uint32_t lastCol, uint32_t lastRow,
                     Table& destination, bool share) {
  if (lastRow < firstRow || lastCol < firstCol || lastCol >= m_columns.size() || lastRow >= m_rowCount ||
      &destination == this)
    return;
  Arrange();
  destination.Clear();
  const uint32_t rows = lastRow - firstRow + 1;
  if (share) {
    destination.m_capacity = rows;
    destination.m_rowCount = rows;
    // Sharing rows 2 to 4 gives the arrangement {2, 3, 4} with a row count of 3, over whole
    // borrowed columns.
    destination.m_arrangement.assign(m_arrangement.begin() + firstRow, m_arrangement.begin() + lastRow + 1);
    for (uint32_t c = firstCol; c <= lastCol; ++c)
      destination.m_columns.push_back(ColumnInfoFactory(m_columns[c], nullptr));
  } else {
    // Rows come before columns, so growing the capacity finds no column to resize.
    destination.AddRow(rows);
    for (uint32_t c = firstCol; c <= lastCol; ++c)
      destination.m_columns.push_back(m_columns[c]->SubClone(firstRow, lastRow));
  }
}

void Table::CopyColumnInfoFrom(const Table& source) {
  Clear();
  for (const ColumnInfo* info : source.m_columns) {
    if (info->m_bBorrowed) break;
    AddCol(info->m_type, info->m_bSingleCell);
  }
}

void Table::CopyColumnInfoFrom(const Table& source, const uint32_t* columns, uint32_t count) {
  Clear();
  for (uint32_t i = 0; i < count; ++i) {
    // A skipped index leaves no gap: {0, 9, 2} on a four-column source yields two columns.
    if (columns[i] >= source.m_columns.size()) continue;
    const ColumnInfo* info = source.m_columns[columns[i]];
    if (info->m_bBorrowed) break;
    AddCol(info->m_type, info->m_bSingleCell);
  }
}

void Table::CopyColumnData(Table& source, uint32_t sourceCol, uint32_t col) {
  if (sourceCol >= source.m_columns.size() || col >= m_columns.size()) return;
  Arrange();
  source.Arrange();
  const ColumnInfo* from = source.m_columns[sourceCol];
  ColumnInfo* to = m_columns[col];
  if (from->m_bSingleCell != to->m_bSingleCell || from->m_type != to->m_type) return;
  // An empty table takes its row count from the source, so that the size check below can pass.
  if (m_rowCount == 0) AddRow(from->m_bSingleCell ? 1 : source.m_rowCount);

  if (from->m_bSingleCell) {
    VariantData value;
    source.GetCell(sourceCol, 0, value);
    SetCell(col, 0, value);
  } else if (m_rowCount == source.m_rowCount && m_rowCount > 0) {
    // A borrowed column is the lender's: replace the reference, never free it.
    if (!to->m_bBorrowed) delete to->m_pColumn;
    to->m_pColumn = from->m_pColumn->SubClone(0, source.m_rowCount - 1);
    to->m_bBorrowed = false;
  }
}

}  // namespace Qn::Core
