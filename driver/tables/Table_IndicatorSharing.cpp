// Sharing, copying and appending the columns of indicator tables.
#include <numeric>

#include "driver/tables/Table_Indicator.h"

namespace Qn::Core {

void Table_Indicator::Attach(Table_Indicator& source, bool join) {
  if (join && m_rowCount != source.m_rowCount) return;
  Table::Attach(source, join);
  // Read after the base call, because joining arranges the source first.
  m_capacity = source.m_capacity;
  m_rowCount = source.m_rowCount;
}

void Table_Indicator::AttachColumn(Table_Indicator& source, uint32_t first, uint32_t last, bool join) {
  if (last <= first) return;
  if (join) {
    // A table with neither rows nor capacity takes the size of the source; otherwise both must
    // match or nothing is joined.
    const bool empty = m_rowCount == 0 && m_capacity == 0;
    if (!empty && (m_rowCount != source.m_rowCount || m_capacity != source.m_capacity)) return;
    // Arranged first, so the capacity taken is the one its columns now have.
    source.Arrange();
    m_arrangement = source.m_arrangement;
    for (uint32_t c = first; c < last && c < source.GetColCount(); ++c)
      m_columns.push_back(ColumnInfoFactory(&source.Indicator(c)));
  } else {
    // The base call takes the last column inclusively, hence last - 1; the check at the top keeps
    // it from wrapping below zero.
    Table::AttachColumn(source, first, last - 1, false);
  }
  m_capacity = source.m_capacity;
  m_rowCount = source.m_rowCount;
}

// The index stays put because each erase moves the next column into its place. From start 1, the
// columns parameter, borrowed, borrowed, owned, borrowed become parameter, owned, borrowed: the
// owned one ends the run. A parameter column at start means nothing is removed.
void Table_Indicator::DetachAllIndicators(uint32_t start) {
  while (start < GetColCount()) {
    const ColumnInfo_Indicator& info = Indicator(start);
    if (!info.m_bBorrowed || info.IsParameter()) break;
    delete m_columns[start];  // borrowed: the column object stays with its owner
    m_columns.erase(m_columns.begin() + start);
  }
}

void Table_Indicator::CopyColumnInfoFrom(const Table& source, const std::vector<uint32_t>& cols) {
  Clear();
  for (uint32_t col : cols) {
    // Unknown and borrowed columns are passed over without a gap, so positions can shift: if
    // column 1 of 0, 1, 2 is borrowed, column 2 of the source becomes column 1 here.
    if (col >= source.GetColCount()) continue;
    const ColumnInfo* info = source.GetColumn(col);
    if (info->m_bBorrowed) continue;
    if (auto* indicator = dynamic_cast<const ColumnInfo_Indicator*>(info)) {
      AddColumnLike(*indicator, indicator->m_bSingleCell);
    } else {
      ColumnInfo_Indicator like;
      like.m_type = info->m_type;
      AddColumnLike(like, info->m_bSingleCell);
    }
  }
}

namespace {

std::vector<uint32_t> AllColumns(const Table& table) {
  std::vector<uint32_t> cols(table.GetColCount());
  std::iota(cols.begin(), cols.end(), 0u);
  return cols;
}

}  // namespace

void Table_Indicator::CopyColumnInfoFrom(const Table_Indicator& source) {
  // Passing the source as a plain Table loses no ids, since the shared overload recognises
  // indicator descriptions by dynamic_cast.
  CopyColumnInfoFrom(static_cast<const Table&>(source), AllColumns(source));
}

// The list must hold count entries and sets the order of the new columns. An index listed twice
// gives two columns, and the indicator map keeps the first.
void Table_Indicator::CopyColumnInfoFrom(const Table_Indicator& source, const uint32_t* cols, uint32_t count) {
  CopyColumnInfoFrom(static_cast<const Table&>(source), std::vector<uint32_t>(cols, cols + count));
}

// A plain table's columns carry no ids, so they come out as parameter columns.
void Table_Indicator::CopyColumnInfoFrom(const Table& source) { CopyColumnInfoFrom(source, AllColumns(source)); }

void Table_Indicator::CopyColumnInfoFrom(const Table& source, const uint32_t* cols, uint32_t count) {
  CopyColumnInfoFrom(source, std::vector<uint32_t>(cols, cols + count));
}

// The copy is gathered through the source's arrangement: stored rows past
// the row count (rows deleted without Arrange) may still be named by it.
void Table_Indicator::CloneRows(const Table& source) {
  // Clear() below would empty the source before it is read, so cloning a table onto itself changes
  // nothing.
  if (&source == this) return;
  Clear();
  const uint32_t rows = source.GetRowCount();
  if (rows == 0) {
    CopyColumnInfoFrom(source, AllColumns(source));
    return;
  }
  std::vector<uint32_t> arrangement(rows);
  for (uint32_t row = 0; row < rows; ++row) arrangement[row] = source.GetArrangementAt(row);
  for (uint32_t col = 0; col < source.GetColCount(); ++col) {
    const ColumnInfo* info = source.GetColumn(col);
    auto* copy = new ColumnInfo_Indicator;
    copy->m_pColumn = info->m_pColumn->CloneRows(arrangement.data(), rows);
    copy->m_type = info->m_type;
    copy->m_bSingleCell = info->m_bSingleCell;
    if (auto* indicator = dynamic_cast<const ColumnInfo_Indicator*>(info)) copy->TakeIds(*indicator);
    // Pushed directly instead of through AddColumnLike, so the indicator map gains no entry here;
    // GetColIndex does find the column.
    m_columns.push_back(copy);
  }
  // The rows were already gathered in layout order, so the identity fits: a source arrangement {2,
  // 0} put stored row 2 into row 0 of the copy.
  m_arrangement.resize(rows);
  std::iota(m_arrangement.begin(), m_arrangement.end(), 0u);
  m_rowCount = rows;
  m_capacity = rows;
}

void Table_Indicator::Clone(const Table_Indicator& source) { CloneRows(source); }

void Table_Indicator::Clone(const Table& source) { CloneRows(source); }

void Table_Indicator::CloneFrom(Table& source) { CloneRows(source); }

void Table_Indicator::AppendTableByColumn(Table_Indicator& source, bool share) {
  if (&source == this) return;
  // Both tables are put in order before anything is shared, because a shared column is afterwards
  // read through the arrangement of this table.
  Arrange();
  source.Arrange();
  const uint32_t offset = GetColCount();
  const bool sameRows = m_arrangement.size() == source.m_arrangement.size();
  for (uint32_t col = 0; col < source.GetColCount(); ++col) {
    ColumnInfo_Indicator& from = source.Indicator(col);
    if (share) {
      // A single-cell column answers for any row, so row counts do not matter to it; a per-row
      // column of a different length is left out.
      if (from.m_bSingleCell || sameRows) m_columns.push_back(ColumnInfoFactory(&from));
      continue;
    }
    ColumnInfo_Indicator& to = AddColumnLike(from, from.m_bSingleCell);
    // The copies land in source order from offset on, and no column is skipped on this path. With
    // three columns here before the call, entry 1 becomes 4.
    for (uint32_t& entry : to.m_params) entry += offset;
    const uint32_t at = GetColCount() - 1;
    if (from.m_bSingleCell) {
      // The element type is known only at run time, so the one value travels as a VariantData; the
      // row 0 is ignored for single cells.
      VariantData value;
      source.GetCell(col, 0, value);
      SetCell(at, 0, value);
    } else {
      CopyColumnData(source, col, at);
    }
  }
}

}  // namespace Qn::Core
