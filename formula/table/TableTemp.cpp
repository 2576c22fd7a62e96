/*
 * Keeps a table as typed column objects beside a list of row data, and holds them in step as rows
 * and columns come and go. Row inserts and removals visit each column through VisitTypedColumn and
 * then patch the display order, so a sorted view outlives the edit. Columns enter through
 * InsertCol, which sizes them to m_rowCount; the append calls lead there too. Typed reads that
 * find no stored cell of their type fall through to the hidden-cell hooks. Validity sits in
 * records apart from the values, so writing a value does not make its cell valid.
 */
#include "formula/table/TableTemp.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "formula/format/DataToString.h"

namespace {

// Calls f with the column as its typed class; a table holds typed columns only.
template <class F>
void VisitTypedColumn(TColInfo& col, F&& f) {
  // The casts are unchecked and rest on InsertCol, which admits only columns whose class matches
  // their type code. With another code f is not called at all.
  switch (col.GetColDataType()) {
    case kTypeInteger: f(static_cast<TColInfo_integer_vector&>(col)); break;
    case kTypeReal: f(static_cast<TColInfo_double_vector&>(col)); break;
    case kTypeText: f(static_cast<TColInfo_string_vector&>(col)); break;
    case kTypeBool: f(static_cast<TColInfo_bool_vector&>(col)); break;
    case kTypeDate: f(static_cast<TColInfo_date_vector&>(col)); break;
  }
}

// True when the column is the typed class its type code names.
bool IsTypedColumn(TColInfo* col) {
  // The type code is only the column's own claim; the dynamic_cast confirms it, which the later
  // static casts depend on. The caller must rule out null first.
  switch (col->GetColDataType()) {
    case kTypeInteger: return dynamic_cast<TColInfo_integer_vector*>(col) != nullptr;
    case kTypeReal: return dynamic_cast<TColInfo_double_vector*>(col) != nullptr;
    case kTypeText: return dynamic_cast<TColInfo_string_vector*>(col) != nullptr;
    case kTypeBool: return dynamic_cast<TColInfo_bool_vector*>(col) != nullptr;
    case kTypeDate: return dynamic_cast<TColInfo_date_vector*>(col) != nullptr;
  }
  return false;
}

std::unique_ptr<TColInfo> NewTypedColumn(int type) {
  switch (type) {
    case kTypeInteger: return std::make_unique<TColInfo_integer_vector>();
    case kTypeReal: return std::make_unique<TColInfo_double_vector>();
    case kTypeText: return std::make_unique<TColInfo_string_vector>();
    case kTypeBool: return std::make_unique<TColInfo_bool_vector>();
    case kTypeDate: return std::make_unique<TColInfo_date_vector>();
  }
  return nullptr;
}

// The 32-bit cell of an integer, boolean or date column; null for other types.
int32_t* IntegerCell(TColInfo& col, int row) {
  // The row must already be checked against the table. The pointer leads into the column's own
  // cells, so use it before rows are inserted or erased.
  switch (col.GetColDataType()) {
    case kTypeInteger: return &static_cast<TColInfo_integer_vector&>(col).Value(row);
    case kTypeBool: return &static_cast<TColInfo_bool_vector&>(col).Value(row);
    case kTypeDate: return &static_cast<TColInfo_date_vector&>(col).Value(row);
  }
  return nullptr;
}

}  // namespace

int TableTemp::GetColDataType(int col) const {
  return HasCol(col) ? m_cols[col]->GetColDataType() : GetHideColDataType(col);
}

void TableTemp::GetTableString(CString& out, const CString& colSep, const CString& rowSep,
                               const CString& quote) const {
  out.Empty();
  for (const auto& col : m_cols) {
    out += colSep;
    out += quote;
    out += col->m_title;
    out += quote;
  }
  out += rowSep;
  // GetCellString is not const because derived tables may override it, so the const table has to
  // be cast to call it.
  auto* table = const_cast<TableTemp*>(this);
  // Called after the header is written, so the header's real length is part of the estimate.
  ReserveTableText(out, colSep, rowSep, quote, GetColCount());
  for (int position = 0; position < m_rowCount; ++position) {
    // An entry naming a row removed since the last sort is skipped.
    const int row = DisplayRow(position);
    if (!HasRow(row)) continue;
    for (int col = 0; col < GetColCount(); ++col) {
      out += colSep;
      out += quote;
      out += table->GetCellString(row, col);
      out += quote;
    }
    out += rowSep;
  }
}

int TableTemp::DisplayRow(int position) const {
  // The position must not be negative. With an order of {2, 0, 1}, position 0 gives row 2 and
  // position 3, which the order does not cover, gives row 3.
  return position < static_cast<int>(m_displayOrder.size()) ? m_displayOrder[position] : position;
}

void TableTemp::ReserveTableText(CString& out, const CString& colSep, const CString& rowSep, const CString& quote,
                                 int fields) const {
  // A guess of a dozen units a field spares the copies of a growing text.
  const int64_t field = colSep.GetLength() + 2 * quote.GetLength() + 12;
  out.Preallocate(static_cast<int>(
      std::min<int64_t>(out.GetLength() + int64_t{m_rowCount} * (fields * field + rowSep.GetLength()), 1 << 28)));
}

bool TableTemp::RemoveCol(int pos, int count) {
  // Comparing pos with the difference avoids the sum pos + count, which could overflow for a huge
  // count.
  if (count < 1 || pos < 0 || pos > GetColCount() - count) return false;
  m_cols.erase(m_cols.begin() + pos, m_cols.begin() + pos + count);
  return true;
}

bool TableTemp::InsertRow(int pos, int count) {
  if (count < 1) return false;
  // A position out of range is moved to the nearest end instead of being refused, so only a count
  // below 1 fails.
  pos = std::clamp(pos, 0, m_rowCount);
  m_rowCount += count;
  m_rowData.insert(m_rowData.begin() + pos, count, 0);
  for (auto& col : m_cols) VisitTypedColumn(*col, [&](auto& typed) { typed.Insert(pos, count); });
  // An empty order already means stored order and needs no patch. Otherwise, with {2, 0, 1} and
  // two rows inserted at 1, the old rows become {4, 0, 3} and the new ones follow: {4, 0, 3, 1,
  // 2}.
  if (!m_displayOrder.empty()) {
    // The sorted rows keep their places; the new rows show after them until the next sort.
    for (int& row : m_displayOrder)
      if (row >= pos) row += count;
    for (int row = pos; row < pos + count; ++row) m_displayOrder.push_back(row);
  }
  return true;
}

bool TableTemp::AppendRow(int count) { return InsertRow(GetRowCount(), count); }

bool TableTemp::RemoveRow(int pos, int count) {
  if (count < 1 || pos < 0 || pos > m_rowCount - count) return false;
  m_rowCount -= count;
  m_rowData.erase(m_rowData.begin() + pos, m_rowData.begin() + pos + count);
  for (auto& col : m_cols) VisitTypedColumn(*col, [&](auto& typed) { typed.Erase(pos, count); });
  // The removed run is spelled out as an ascending list, for example 2, 3, 4 for pos 2 and count
  // 3, because that is the form ForgetRowsInDisplayOrder searches.
  std::vector<int> removed(static_cast<size_t>(count));
  std::iota(removed.begin(), removed.end(), pos);
  ForgetRowsInDisplayOrder(removed);
  return true;
}

bool TableTemp::RemoveRows(std::vector<int> rows) {
  // Sorting comes first because unique only drops neighbours, and the display order update needs
  // ascending rows. In a table of six rows {5, 2, 2, -1} becomes {2, 5}, which leaves four rows.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // The range test has to run while m_rowCount still holds the old count.
  std::erase_if(rows, [this](int row) { return !HasRow(row); });
  if (rows.empty()) return false;
  EraseIndexes(m_rowData, rows);
  m_rowCount -= static_cast<int>(rows.size());
  for (auto& col : m_cols) VisitTypedColumn(*col, [&](auto& typed) { typed.EraseRows(rows); });
  ForgetRowsInDisplayOrder(rows);
  return true;
}

void TableTemp::ForgetRowsInDisplayOrder(const std::vector<int>& removed) {
  // Removed entries must go before the renumbering, since both steps compare with old row numbers.
  // With {4, 0, 2, 3, 1} and rows 1 and 3 removed, {4, 0, 2} remains; two removed rows lie below 4
  // and one below 2, so the result is {2, 0, 1}.
  std::erase_if(m_displayOrder,
                [&](int row) { return std::binary_search(removed.begin(), removed.end(), row); });
  for (int& row : m_displayOrder)
    row -= static_cast<int>(std::lower_bound(removed.begin(), removed.end(), row) - removed.begin());
}

bool TableTemp::InsertCol(int& pos, TColInfo* col) {
  pos = std::clamp(pos, 0, GetColCount());
  // On false the table has not taken the column and the caller still owns it; pos has been clamped
  // by then all the same. A boolean column is refused here.
  if (!col || col->GetColDataType() == kTypeBool || !IsTypedColumn(col)) return false;
  // Whatever cells the column brought are dropped and replaced by m_rowCount new ones, so that its
  // length matches the other columns.
  VisitTypedColumn(*col, [&](auto& typed) {
    typed.Clear();
    typed.Insert(0, m_rowCount);
  });
  // From here on the table owns the column and deletes it with the entry.
  m_cols.emplace(m_cols.begin() + pos, col);
  return true;
}

bool TableTemp::InsertCol(int& pos, int type, int count) {
  // Unlike the overload that takes a column, this one leaves pos alone when it refuses the
  // request.
  if (count < 1 || type < kTypeInteger || type > kTypeDate) return false;
  pos = std::clamp(pos, 0, GetColCount());
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<TColInfo> col = NewTypedColumn(type);
    VisitTypedColumn(*col, [&](auto& typed) { typed.Insert(0, m_rowCount); });
    // Adding i keeps the new columns together in one block that starts at pos.
    m_cols.insert(m_cols.begin() + pos + i, std::move(col));
  }
  return true;
}

bool TableTemp::AppendCol(TColInfo* col) {
  // InsertCol writes the clamped position back through its reference, so it needs a variable of
  // its own.
  int pos = GetColCount();
  return InsertCol(pos, col);
}

bool TableTemp::AppendCol(int type, int count) {
  int pos = GetColCount();
  return InsertCol(pos, type, count);
}

void TableTemp::ClearRow() {
  // The columns stay with their titles and types; only their rows go.
  for (auto& col : m_cols) VisitTypedColumn(*col, [](auto& typed) { typed.Clear(); });
  m_rowData.clear();
  m_rowCount = 0;
}

// The row count and row data stay, so a column inserted later is again filled to the old number of
// rows.
void TableTemp::ClearCol() { m_cols.clear(); }

void TableTemp::ClearTable() {
  ClearCol();
  m_rowData.clear();
  m_displayOrder.clear();
  m_rowCount = 0;
}

bool TableTemp::GetCell(int row, int col, CString& out) const {
  // Types are not converted: only a text column answers here. The validity record is not
  // consulted, so an invalid cell still gives its stored text.
  if (!HasCell(row, col) || m_cols[col]->GetColDataType() != kTypeText) return false;
  out = static_cast<const TColInfo_string_vector&>(*m_cols[col]).Value(row);
  return true;
}

bool TableTemp::GetCell(int row, int col, double& out) const {
  if (!HasCell(row, col) || m_cols[col]->GetColDataType() != kTypeReal) return false;
  out = static_cast<const TColInfo_double_vector&>(*m_cols[col]).Value(row);
  return true;
}

bool TableTemp::GetCell(int row, int col, int& out) const {
  const int32_t* cell = HasCell(row, col) ? IntegerCell(*m_cols[col], row) : nullptr;
  if (!cell) return false;
  out = *cell;
  return true;
}

int TableTemp::GetCellAsInteger(int row, int col) const {
  int value = 0;
  // The hook also receives visible cells of another type and rows out of range, not just hidden
  // columns.
  return GetCell(row, col, value) ? value : GetHideCellAsInteger(row, col);
}

double TableTemp::GetCellAsDouble(int row, int col) const {
  double value = 0.0;
  if (!GetCell(row, col, value)) return GetHideCellAsDouble(row, col);
  CString reason;
  // The validity test applies to stored real cells only; a value from the hidden hook is returned
  // as it comes.
  return IsCellInvalid(row, col, reason) ? kInvalidReal : value;
}

CString TableTemp::GetCellAsString(int row, int col) {
  CString value;
  return GetCell(row, col, value) ? value : GetHideCellAsString(row, col);
}

bool TableTemp::SetCell(int row, int col, const CString& value) {
  if (!HasCell(row, col) || m_cols[col]->GetColDataType() != kTypeText) return false;
  static_cast<TColInfo_string_vector&>(*m_cols[col]).Value(row) = value;
  return true;
}

bool TableTemp::SetCell(int row, int col, double value) {
  if (!HasCell(row, col) || m_cols[col]->GetColDataType() != kTypeReal) return false;
  // The validity record is left as it is, so a cell without one goes on reading as kInvalidReal
  // after the write.
  static_cast<TColInfo_double_vector&>(*m_cols[col]).Value(row) = value;
  return true;
}

bool TableTemp::SetCell(int row, int col, int value) {
  int32_t* cell = HasCell(row, col) ? IntegerCell(*m_cols[col], row) : nullptr;
  if (!cell) return false;
  *cell = value;
  return true;
}

CString TableTemp::GetCellString(int row, int col) {
  // Hidden columns fail this test as well and print as empty text.
  if (!HasCell(row, col)) return CString();
  CString reason;
  // Validity is settled before the value is looked at. A cell that never got a record counts as
  // invalid with an empty reason and so prints nothing.
  if (IsCellInvalid(row, col, reason)) return reason;
  const int type = GetColDataType(col);
  // Text is returned before the format lookup, because a text column has no shared format and
  // would otherwise print as empty.
  if (type == kTypeText) return GetCellAsString(row, col);
  const NumberFormat* format = GetCellFormat(row, col);
  if (!format) return CString();
  if (type == kTypeInteger || type == kTypeDate) return format->GetFormatString(GetCellAsInteger(row, col));
  if (type == kTypeReal) return format->GetFormatString(GetCellAsDouble(row, col));
  return CString();
}

NumberFormat* TableTemp::GetCellFormat(int, int col) const {
  // The row plays no part: a format belongs to a whole column. A hidden column skips this line and
  // gets the shared format of the type its hook reports.
  if (HasCol(col) && m_cols[col]->m_format) return m_cols[col]->m_format.get();
  switch (GetColDataType(col)) {
    case kTypeInteger: return DataToString::I2S();
    case kTypeReal: return DataToString::F2S(2, 0, false);
    case kTypeDate: return DataToString::D2S();
  }
  return nullptr;
}

bool TableTemp::RemoveCol(std::vector<int>& cols) {
  if (cols.empty()) return false;
  // Works on a copy so that the caller's list keeps its order.
  std::vector<int> sorted = cols;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end() || sorted.front() < 0 ||
      sorted.back() >= GetColCount())
    return false;
  // The highest index goes first so that the lower ones still name the right columns: for {1, 3},
  // removing 1 first would turn old column 3 into column 2.
  for (auto col = sorted.rbegin(); col != sorted.rend(); ++col) RemoveCol(*col, 1);
  return true;
}

bool TableTemp::AdjustCol(std::vector<int>& order) {
  const int count = GetColCount();
  if (order.empty() || static_cast<int>(order.size()) != count) return false;
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  // Sorted, a permutation reads 0, 1, 2 and so on. This has to be proved before anything moves,
  // since a repeated index would move the same column twice and leave a null entry.
  for (int i = 0; i < count; ++i)
    if (sorted[i] != i) return false;
  std::vector<std::unique_ptr<TColInfo>> arranged;
  // For columns A, B, C the order {2, 0, 1} gives C, A, B.
  for (int old : order) arranged.push_back(std::move(m_cols[old]));
  m_cols = std::move(arranged);
  return true;
}

bool TableTemp::MoveCol(int to, int from, int count) {
  const int cols = GetColCount();
  if (cols == 0 || count < 1) return false;
  to = std::clamp(to, 0, cols - 1);
  // A target inside the moved run is refused, so to lies either left of the run or past its end.
  if (from < 0 || from > cols - count || (from <= to && to < from + count)) return false;
  std::vector<std::unique_ptr<TColInfo>> run;
  for (int i = 0; i < count; ++i) run.push_back(std::move(m_cols[from + i]));
  m_cols.erase(m_cols.begin() + from, m_cols.begin() + from + count);
  // With A to E, from 1, count 2 and to 3, taking out B and C leaves A, D, E; they go in at 3 - 2
  // + 1 = 2, giving A, D, B, C, E with C at 3. A move to the left needs no correction, as the
  // columns before the run have not shifted.
  const int at = from < to ? to - count + 1 : to;
  m_cols.insert(m_cols.begin() + at, std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
  return true;
}

void TableTemp::EmptyCol(int col) {
  if (HasCol(col)) m_cols[col]->Empty();
}

uintptr_t TableTemp::GetRowData(int row) const { return HasRow(row) ? m_rowData[row] : 0; }

void TableTemp::SetRowData(int row, uintptr_t value) {
  if (HasRow(row)) m_rowData[row] = value;
}

TColInfo* TableTemp::GetColInfo(int col) const { return HasCol(col) ? m_cols[col].get() : nullptr; }

CString TableTemp::GetColTitle(int col) const { return HasCol(col) ? m_cols[col]->m_title : CString(); }

void TableTemp::SetColTitle(int col, const CString& title) {
  if (HasCol(col)) m_cols[col]->m_title = title;
}

NumberFormat* TableTemp::SetColFormat(int col, NumberFormat* format) {
  // Without such a column the new format itself comes back, so the caller owns whatever is
  // returned in either case.
  if (!HasCol(col)) return format;
  // The old format is released first because reset would delete it. A null format returns the
  // column to the shared format of its type.
  NumberFormat* previous = m_cols[col]->m_format.release();
  m_cols[col]->m_format.reset(format);
  return previous;
}

TExtData* TableTemp::GetColExtData(int col, int id) const {
  return HasCol(col) ? m_cols[col]->GetExtData(id) : nullptr;
}

TExtData* TableTemp::SetColExtData(int col, TExtData* record) {
  return HasCol(col) ? m_cols[col]->SetExtData(record) : nullptr;
}

TCellInfo* TableTemp::GetCellInfo(int row, int col) const {
  // Only the column is checked here; the row goes to the column as it is.
  return HasCol(col) ? m_cols[col]->GetCellInfo(row) : nullptr;
}

TCellInfo* TableTemp::SetCellInfo(int row, int col, TCellInfo* info) {
  return HasCol(col) ? m_cols[col]->SetCellInfo(row, info) : info;
}

bool TableTemp::IsCellInvalid(int row, int col, CString& reason) const {
  const TCellInfo* info = GetCellInfo(row, col);
  if (!info) {
    reason.Empty();
    return true;
  }
  // For a valid cell the reason is left untouched, so read it only after a true result.
  if (info->m_valid) return false;
  reason = info->m_reason;
  return true;
}

bool TableTemp::IsRowInvalid(int row) const {
  for (int col = 0; col < GetColCount(); ++col) {
    const TCellInfo* info = GetCellInfo(row, col);
    // One valid cell is enough to make the row count as valid; a table without columns reports
    // each row as invalid.
    if (info && info->m_valid) return false;
  }
  return true;
}

bool TableTemp::IsColInvalid(int col) const {
  for (int row = 0; row < m_rowCount; ++row) {
    const TCellInfo* info = GetCellInfo(row, col);
    if (info && info->m_valid) return false;
  }
  return true;
}

void TableTemp::SetCellInvalid(int row, int col, const CString& reason) {
  // The check comes first so that no record is created for a cell outside the table.
  if (!HasCell(row, col)) return;
  TCellInfo* info = GetCellInfo(row, col);
  if (!info) {
    info = new TCellInfo;
    // The record is handed to the column and then filled in through the same pointer. An existing
    // record is changed in place instead of being replaced.
    SetCellInfo(row, col, info);
  }
  info->m_valid = false;
  info->m_reason = reason;
}

void TableTemp::SetRowInvalid(int row, const CString& reason) {
  for (int col = 0; col < GetColCount(); ++col) SetCellInvalid(row, col, reason);
}

void TableTemp::SetColInvalid(int col, const CString& reason) {
  for (int row = 0; row < m_rowCount; ++row) SetCellInvalid(row, col, reason);
}

void TableTemp::ClearCellInvalid(int row, int col) {
  // The old reason text stays in the record, but IsCellInvalid does not pass it on while the cell
  // is valid.
  if (TCellInfo* info = GetCellInfo(row, col)) info->m_valid = true;
}

void TableTemp::ClearRowInvalid(int row) {
  for (int col = 0; col < GetColCount(); ++col) ClearCellInvalid(row, col);
}

void TableTemp::ClearColInvalid(int col) {
  for (int row = 0; row < m_rowCount; ++row) ClearCellInvalid(row, col);
}

void TableTemp::ClearCellInvalid() {
  for (int col = 0; col < GetColCount(); ++col) ClearColInvalid(col);
}

void TableTemp::ClearInvalid() {
  // The table-wide flag is separate from the cell records: the ClearCellInvalid calls do not reset
  // it, so it is cleared here.
  m_tableInvalid = false;
  ClearCellInvalid();
}
