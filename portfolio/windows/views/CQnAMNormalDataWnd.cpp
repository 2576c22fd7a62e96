/*
 * Holds the life of a page's table: views add and describe columns, a reload fills the table, and
 * the grid shows it through the adapter. WM_AM_PAGE_SHOW starts a reload, which detaches the grid,
 * runs the three view hooks in order and attaches the grid again. Grid commands arriving as
 * messages are passed up to the parent page, while a row selection message is passed down to the
 * grid. The clicked row kept by the grid is the source for GetFocusedRows.
 */
#include "portfolio/windows/views/CQnAMNormalDataWnd.h"

#include "portfolio/windows/PortfolioMessages.h"

namespace Qn::AM::UI {

int CQnAMNormalDataWnd::GetPointBelowSecurity(int, CPoint&) { return 0; }

int CQnAMNormalDataWnd::GetPointAboveSecurity(int, CPoint&) { return 0; }

void CQnAMNormalDataWnd::AddColumn(const CString& title, Qn::Core::tagDataType type, Qn::Core::tagEnumFormatStyle style,
                                   int precision) {
  m_table.AddCol(type, false);
  // The new column is the last one, so its index is known only after AddCol.
  DescribeColumn(m_table.GetColCount() - 1, title, style, precision);
}

void CQnAMNormalDataWnd::InsertColumn(const CString& title, Qn::Core::tagDataType type,
                                      Qn::Core::tagEnumFormatStyle style, int precision, int index) {
  // An index equal to the column count is refused too: with 4 columns 0 to 3 are accepted, and
  // appending needs AddColumn.
  if (index < 0 || index >= static_cast<int>(m_table.GetColCount())) return;
  m_table.InsertCol(static_cast<uint32_t>(index), type, false);
  DescribeColumn(static_cast<uint32_t>(index), title, style, precision);
}

void CQnAMNormalDataWnd::DescribeColumn(uint32_t col, const CString& title, Qn::Core::tagEnumFormatStyle style,
                                        int precision) {
  m_table.SetTitle(col, title);
  m_table.SetFormatStyle(col, style);
  if (precision >= 0) m_table.SetPrecise(col, precision);
}

void CQnAMNormalDataWnd::SetTitleByField(const CString& title, const CString& field) {
  const int cols = m_result.GetColCount();
  // The index found in the record set is used directly on the table. Equal counts are the check
  // that the two still line up, so titles must be set before extra columns are inserted.
  if (cols < 1 || cols != static_cast<int>(m_table.GetColCount())) return;
  CString upper = field;
  upper.MakeUpper();
  const int col = m_result.GetColIndex(upper);
  if (col >= 0) m_table.SetTitle(static_cast<uint32_t>(col), title);
}

void CQnAMNormalDataWnd::GetFocusedRows(std::vector<int>& rows) {
  rows.clear();
  const int row = m_grid.GetClickedRow();
  if (row >= 0 && m_adapter.GetActualColCount() > 0 && row < m_adapter.GetRowCount()) rows.push_back(row);
}

int CQnAMNormalDataWnd::FindSecurityRow(int securityId) const {
  const int rows = m_adapter.GetRowCount();
  if (rows < 2) return -1;
  // With 5 rows, rows 0 to 3 are searched and 4 is the fallback, so a result of 4 does not mean
  // that the id was found. SecurityIdAt answers 0 for a row without a usable id, so a search for 0
  // stops at the first such row.
  for (int row = 0; row < rows - 1; ++row)
    if (m_adapter.SecurityIdAt(row) == securityId) return row;
  return rows - 1;
}

LRESULT CQnAMNormalDataWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= kFirstGridCommand && message <= kLastGridCommand) {
    CWnd* parent = GetParent();
    // The parent gets zeros in place of the original wParam and lParam, so a command cannot carry
    // data along this path.
    if (parent && ::IsWindow(parent->m_hWnd)) parent->SendMessage(message, 0, 0);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  switch (message) {
    case WM_CREATE: return OnCreate();
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (::IsWindow(m_grid.m_hWnd)) {
        CRect client;
        GetClientRect(&client);
        m_grid.MoveWindow(&client);
        // Each resize also moves the keyboard focus to the grid.
        m_grid.SetFocus();
      }
      return result;
    }
    case WM_AM_PAGE_SHOW: {
      // A nested request answers 0, the same as a finished reload, so the sender cannot tell that
      // it was dropped.
      if (m_busy) return 0;
      m_busy = true;
      const LRESULT result = Reload();
      m_busy = false;
      return result;
    }
    case WM_AM_ROW_SELECTED: return OnSelectRow(wParam, lParam);
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

int CQnAMNormalDataWnd::OnCreate() {
  if (Default() == -1) return -1;
  m_grid.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, kGridId);
  return 0;
}

LRESULT CQnAMNormalDataWnd::Reload() {
  m_grid.ModifyOpFlags(224, 0);
  // The grid lets go of the adapter before the hooks change the table, so it cannot draw from
  // columns and rows that are half built. QueryData comes first because the columns are made from
  // its record set, and FinishTable last because it alters the built columns.
  m_grid.AssignAdapter(nullptr);
  QueryData();
  BuildColumns();
  FinishTable();
  m_adapter.AssignTable(&m_table);
  m_grid.AssignAdapter(&m_adapter);
  // Widths are fitted to the content, so this has to follow the attaching of the filled table.
  m_grid.SetAllColFitWidth(8);
  return 0;
}

LRESULT CQnAMNormalDataWnd::OnSelectRow(WPARAM, LPARAM lParam) {
  if (::IsWindow(m_grid.m_hWnd)) m_grid.SelectRow(static_cast<int>(lParam));
  return 1;
}

}  // namespace Qn::AM::UI
