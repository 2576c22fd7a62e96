/*
 * Translates view positions into raw rows and columns and hands each read or write on to the data
 * source. Both axes go through two lists, the arrangement first and the slot list second, with -1
 * as the mark for no target. The cell calls share RawCell, which settles both coordinates before
 * the source is touched, and the plain overloads enter the same path with a null order list.
 * Nothing here fills the lists, so a view stays empty until a derived class does.
 */
#include "formula/table/TableEx.h"

IMPLEMENT_DYNCREATE(TableDataSource, CObject)
IMPLEMENT_DYNCREATE(TableColInfo, CObject)
IMPLEMENT_DYNCREATE(TableEx, CObject)

namespace {

// The entry at index, -1 when index lies outside the list.
int EntryOf(const std::vector<int>& list, int index) {
  // A -1 from an inner lookup is itself an index outside the list, so nested calls end in -1
  // without a check between them.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : -1;
}

// The first position whose raw entry, found through toRaw, is raw.
template <class ToRaw>
int FirstPositionOf(int count, int raw, ToRaw toRaw) {
  // toRaw also answers -1 for a position without a target, so a search for -1 would wrongly hit
  // such a position.
  if (raw < 0) return -1;
  for (int position = 0; position < count; ++position)
    if (toRaw(position) == raw) return position;
  return -1;
}

}  // namespace

TableEx::TableEx() : m_source(std::make_unique<TableDataSource>()) {}

// With m_rowArrangement {2, 0} and m_rows {10, 11, 12}, view row 0 takes slot 2 and gives 12; view
// row 2 has no slot and gives -1.
int TableEx::_Row_Arrangement_To_Raw(int row) const { return EntryOf(m_rows, EntryOf(m_rowArrangement, row)); }

int TableEx::_Row_Raw_To_Arrangement(int raw) const {
  // Scans from the front through the virtual lookup, so an overridden mapping is followed here
  // too; the cost grows with the arrangement.
  return FirstPositionOf(static_cast<int>(m_rowArrangement.size()), raw,
                         [this](int row) { return _Row_Arrangement_To_Raw(row); });
}

int TableEx::_Col_Arrangement_To_Raw(int col) const { return EntryOf(m_columns, EntryOf(m_colArrangement, col)); }

int TableEx::_Col_Raw_To_Arrangement(int raw) const {
  return FirstPositionOf(static_cast<int>(m_colArrangement.size()), raw,
                         [this](int col) { return _Col_Arrangement_To_Raw(col); });
}

bool TableEx::RawCell(int row, int col, const std::vector<int>* order, int& rawRow, int& rawCol) const {
  // The row limit is the size of m_rows, not of the arrangement: a view row past a shorter
  // arrangement passes here and is turned down by the -1 test at the end.
  if (!m_source || row < 0 || row >= GetRowCount() || col < 0 || col >= GetColCount()) return false;
  // An order entry outside the row slots leads nowhere rather than past the list.
  rawRow = order ? EntryOf(m_rows, EntryOf(*order, row)) : _Row_Arrangement_To_Raw(row);
  rawCol = _Col_Arrangement_To_Raw(col);
  return rawRow >= 0 && rawCol >= 0;
}

int TableEx::GetColDataType(int col) const {
  if (!m_source || col < 0 || col >= GetColCount()) return 0;
  const int rawCol = _Col_Arrangement_To_Raw(col);
  return rawCol >= 0 ? m_source->GetColDataType(rawCol) : 0;
}

bool TableEx::GetCell(int row, int col, CString& out, const std::vector<int>* order) const {
  int rawRow, rawCol;
  // RawCell has to stand left of &&: it fills the raw indices and proves that the source exists.
  // When it fails, out keeps its old value.
  return RawCell(row, col, order, rawRow, rawCol) && m_source->GetCell(rawRow, rawCol, out);
}

bool TableEx::GetCell(int row, int col, double& out, const std::vector<int>* order) const {
  int rawRow, rawCol;
  return RawCell(row, col, order, rawRow, rawCol) && m_source->GetCell(rawRow, rawCol, out);
}

bool TableEx::GetCell(int row, int col, int& out, const std::vector<int>* order) const {
  int rawRow, rawCol;
  return RawCell(row, col, order, rawRow, rawCol) && m_source->GetCell(rawRow, rawCol, out);
}

bool TableEx::GetCell(int row, int col, CString& out) const { return GetCell(row, col, out, nullptr); }
bool TableEx::GetCell(int row, int col, double& out) const { return GetCell(row, col, out, nullptr); }
bool TableEx::GetCell(int row, int col, int& out) const { return GetCell(row, col, out, nullptr); }

int TableEx::GetCellAsInteger(int row, int col, const std::vector<int>* order) const {
  int rawRow, rawCol;
  // A 0 may be a stored value or a failed lookup; GetCell reports the failed lookup as false.
  return RawCell(row, col, order, rawRow, rawCol) ? m_source->GetCellAsInteger(rawRow, rawCol) : 0;
}

int TableEx::GetCellAsInteger(int row, int col) const { return GetCellAsInteger(row, col, nullptr); }

double TableEx::GetCellAsDouble(int row, int col, const std::vector<int>* order) const {
  int rawRow, rawCol;
  return RawCell(row, col, order, rawRow, rawCol) ? m_source->GetCellAsDouble(rawRow, rawCol) : 0.0;
}

double TableEx::GetCellAsDouble(int row, int col) const { return GetCellAsDouble(row, col, nullptr); }

CString TableEx::GetCellAsString(int row, int col, const std::vector<int>* order) {
  int rawRow, rawCol;
  return RawCell(row, col, order, rawRow, rawCol) ? m_source->GetCellAsString(rawRow, rawCol) : CString();
}

CString TableEx::GetCellAsString(int row, int col) { return GetCellAsString(row, col, nullptr); }

bool TableEx::SetCell(int row, int col, const CString& value, const std::vector<int>* order) {
  int rawRow, rawCol;
  // The write lands in the raw cell, so it shows at every view position that maps to the same raw
  // row and column.
  return RawCell(row, col, order, rawRow, rawCol) && m_source->SetCell(rawRow, rawCol, value);
}

bool TableEx::SetCell(int row, int col, double value, const std::vector<int>* order) {
  int rawRow, rawCol;
  return RawCell(row, col, order, rawRow, rawCol) && m_source->SetCell(rawRow, rawCol, value);
}

bool TableEx::SetCell(int row, int col, int value, const std::vector<int>* order) {
  int rawRow, rawCol;
  return RawCell(row, col, order, rawRow, rawCol) && m_source->SetCell(rawRow, rawCol, value);
}

bool TableEx::SetCell(int row, int col, const CString& value) { return SetCell(row, col, value, nullptr); }
bool TableEx::SetCell(int row, int col, double value) { return SetCell(row, col, value, nullptr); }
bool TableEx::SetCell(int row, int col, int value) { return SetCell(row, col, value, nullptr); }
