/*
 * Wraps a report list so that callers need no checks of their own: each operation asks IsBound or
 * IsReport first and otherwise does nothing or returns an empty or negative answer. The only state
 * is the borrowed pointer; rows, columns and selection are read from the control on each call, so
 * changes made directly on the list are seen here too. Bind may be called again to switch to
 * another list.
 */
#include "portfolio/windows/CListCtrlWrapper.h"

#include <algorithm>

#include "platform/gui/Window.h"

namespace Qn::AM::UI::DLG {

CListCtrlWrapper::CListCtrlWrapper(CListCtrl* list) { Bind(list); }

void CListCtrlWrapper::Bind(CListCtrl* list) {
  m_list = list;
  if (IsBound()) m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}

// The list's window may go before the wrapper, so it is looked for each time.
bool CListCtrlWrapper::IsBound() const { return m_list && ::IsWindow(m_list->m_hWnd); }

// The view type is a two-bit value under LVS_TYPEMASK, not a flag: LVS_REPORT is 1 and LVS_LIST is
// 3, so a plain test for the LVS_REPORT bit would accept list view as well.
bool CListCtrlWrapper::IsReport() const {
  return IsBound() && (m_list->GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
}

void CListCtrlWrapper::GetSelectedItems(std::vector<int>& rows) const {
  rows.clear();
  if (!IsBound()) return;
  // The search starts after the row it is given, so -1 begins at row 0; a negative result ends it.
  for (int row = m_list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list->GetNextItem(row, LVNI_SELECTED))
    rows.push_back(row);
}

int CListCtrlWrapper::GetFirstSelected() const {
  return IsBound() ? m_list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CListCtrlWrapper::GetItemText(int row, int column, CString& text) const {
  text.Empty();
  if (!IsBound() || row < 0 || column < 0 || row >= m_list->GetItemCount() || column >= GetColumnCount()) return;
  text = m_list->GetItemText(row, column);
}

int CListCtrlWrapper::FindItem(const CString& text) const {
  if (!IsReport() || GetColumnCount() <= 0) return -1;
  const int rows = m_list->GetItemCount();
  for (int row = 0; row < rows; ++row)
    if (m_list->GetItemText(row, 0).CompareNoCase(text) == 0) return row;
  return -1;
}

void CListCtrlWrapper::SelectItem(int row) {
  if (!IsBound() || row < 0 || row >= m_list->GetItemCount()) return;
  m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CListCtrlWrapper::ClearSelection() {
  std::vector<int> rows;
  GetSelectedItems(rows);
  for (const int row : rows) m_list->SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

int CListCtrlWrapper::GetColumnCount() const {
  if (!IsBound()) return -1;
  if (!IsReport()) return 0;
  LVCOLUMN column;
  // Asking only for the format needs no text buffer. With three columns, indexes 0 to 2 succeed
  // and 3 fails, leaving the count at 3.
  column.mask = LVCF_FMT;
  int count = 0;
  while (m_list->GetColumn(count, &column)) ++count;
  return count;
}

void CListCtrlWrapper::DeleteAllColumns() {
  if (!IsReport()) return;
  // Going from the last column down keeps the indexes still to be deleted valid.
  for (int column = GetColumnCount() - 1; column >= 0; --column) m_list->DeleteColumn(column);
}

int CListCtrlWrapper::AddColumn(const CString& title) { return InsertColumn(GetColumnCount(), title); }

int CListCtrlWrapper::InsertColumn(int index, const CString& title) {
  if (!IsReport()) return -1;
  const int column = m_list->InsertColumn(index, title, LVCFMT_LEFT);
  // A column inserted without a width would have none.
  if (column >= 0) m_list->SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
  return column;
}

void CListCtrlWrapper::AutoSizeColumns() {
  if (!IsReport()) return;
  const int columns = GetColumnCount();
  for (int column = 0; column < columns; ++column) {
    // Each autosize call overwrites the width, so the cell width is kept before the title is
    // measured: cells 80 and title 50 end at 80.
    m_list->SetColumnWidth(column, LVSCW_AUTOSIZE);
    const int cells = m_list->GetColumnWidth(column);
    m_list->SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
    m_list->SetColumnWidth(column, std::max(cells, m_list->GetColumnWidth(column)));
  }
}

int CListCtrlWrapper::AddRow(const CString& text) {
  // Covers both -1 (unbound) and 0 (no columns or another view).
  if (GetColumnCount() <= 0) return -1;
  return m_list->InsertItem(m_list->GetItemCount(), text);
}

}  // namespace Qn::AM::UI::DLG
