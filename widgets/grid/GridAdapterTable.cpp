/*
 * Connects the grid to a table by translating grid columns and rows into table positions.
 * Assigning a table runs the virtual InitAdapter, where each class chooses its column titles, and
 * a table of an unexpected class falls back to numbered ones. Cell text, sorting and alignment
 * then go through the translated column, and an index of -1 marks a position that has no
 * counterpart.
 */
#include "widgets/grid/GridAdapterTable.h"

#include "core/table/Table_ADO.h"

using Qn::Core::Table;

void GridAdapterTable::AssignTable(Table* table) {
  m_table = table;
  InitAdapter();
}

void GridAdapterTable::InitAdapter() {
  if (!m_table) {
    _ClearCurrentInfo();
    return;
  }
  // Titles count from 1, so table column 0 becomes "列1".
  InitColumns([](uint32_t i) { return FormatString(u"列%d", static_cast<int>(i) + 1); });
}

int GridAdapterTable::GetRowCount() const { return m_table ? static_cast<int>(m_table->GetRowCount()) : 0; }

CString GridAdapterTable::CellString(int row, int col) const {
  CString text;
  const int actual = ColIndexGridToActual(col);
  // The row test also covers a missing table, since GetRowCount is then 0.
  if (actual >= 0 && row >= 0 && row < GetRowCount()) m_table->GetCellString(actual, row, text);
  return text;
}

CString GridAdapterTable::GetCellText(int row, int col) {
  if (!m_table) return FormatString(u"%d, %d", row, ColIndexGridToActual(col));
  return CellString(row, col);
}

int GridAdapterTable::RowIndexGridToActual(int row) const {
  if (row < 0 || row >= GetRowCount()) return -1;
  return static_cast<int>(m_table->GetArrangementAt(row));
}

// Searches the arrangement from the top, so the cost grows with the row count; -1 means the table
// row is not arranged.
int GridAdapterTable::RowIndexActualToGrid(int row) const {
  const int rows = GetRowCount();
  for (int i = 0; i < rows; ++i)
    if (static_cast<int>(m_table->GetArrangementAt(i)) == row) return i;
  return -1;
}

void GridAdapterTable::Sort(int col, bool ascending) {
  const int actual = ColIndexGridToActual(col);
  if (!m_table || actual < 0 || actual >= static_cast<int>(m_table->GetColCount())) return;
  m_table->Sort(actual, ascending, false);
  // The key is stored as a table column, not a grid column.
  SetSortKey(actual, ascending);
}

TextDrawer* GridAdapterTable::GetTextDrawer(int row, int col) {
  TextDrawer* drawer = GridAdapter::GetTextDrawer(row, col);
  const int actual = ColIndexGridToActual(col);
  // Without a table or a valid column the type counts as 0, which centres the text.
  const int type = m_table && actual >= 0 ? m_table->GetColType(actual) : 0;
  UINT align = DT_LEFT;
  if (type == 0)
    align = DT_CENTER;
  else if ((type >= 1 && type <= 11) || (type >= 14 && type <= 16))
    align = DT_RIGHT;
  drawer->SetFormat(align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  return drawer;
}

void GridAdapterTable_ADO::InitAdapter() {
  const auto* ado = dynamic_cast<const Qn::Core::Table_ADO*>(m_table);
  if (!ado) {
    GridAdapterTable::InitAdapter();
    return;
  }
  InitColumns([ado](uint32_t i) { return ado->GetFieldName(i); });
}

void GridAdapterTable_Display::InitAdapter() {
  const auto* display = dynamic_cast<const Qn::Core::Table_Display*>(m_table);
  if (!display) {
    GridAdapterTable::InitAdapter();
    return;
  }
  InitColumns([display](uint32_t i) { return display->GetTitle(i); });
}
