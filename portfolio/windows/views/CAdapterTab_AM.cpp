/*
 * Feeds a table to a grid and reports the user's row choices. InitAdapter derives the columns from
 * the stored order and the hidden set; clicks and focus moves post the row to the notify window,
 * and a double click opens its security in the main window. SecurityIdAt serves both paths and
 * gives 0 where a row has no usable id.
 */
#include "portfolio/windows/views/CAdapterTab_AM.h"

#include <algorithm>
#include <numeric>

#include "app/MainMessages.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "portfolio/windows/PortfolioMessages.h"

namespace Qn::AM::UI {

void CAdapterTab_AM::AddHiddenCol(int col) {
  if (std::ranges::find(m_hiddenCols, col) == m_hiddenCols.end()) m_hiddenCols.push_back(col);
}

void CAdapterTab_AM::InitAdapter() {
  const auto* display = dynamic_cast<const Qn::Core::Table_Display*>(m_table);
  if (!display) {
    GridAdapterTable::InitAdapter();
    return;
  }
  _ClearCurrentInfo();
  const int cols = static_cast<int>(display->GetColCount());
  std::vector<int> tableOrder(static_cast<size_t>(cols));
  std::iota(tableOrder.begin(), tableOrder.end(), 0);
  std::vector<int> sorted = m_colOrder;
  // The sorted copy equals 0 to cols - 1 only if each column occurs exactly once. With three
  // columns, 2, 0, 1 is kept, while 0, 0, 2 or 0, 1 is replaced by the table's own order.
  std::ranges::sort(sorted);
  // Not each column once: a stored order of another layout, or a damaged one.
  if (sorted != tableOrder) m_colOrder = std::move(tableOrder);
  const auto hidden = [this](int col) { return std::ranges::find(m_hiddenCols, col) != m_hiddenCols.end(); };
  for (int i = 0; i < cols; ++i) m_colInfos.emplace_back(display->GetTitle(i), 60, !hidden(i), true);
  m_visibleCols.clear();
  for (const int col : m_colOrder)
    if (!hidden(col)) m_visibleCols.push_back(col);
}

void CAdapterTab_AM::ApplySortRule() {
  if (!m_table || m_sortKeys.empty()) return;
  // Only the first key is applied, and one that points outside the present table is ignored.
  const SortKey rule = m_sortKeys.front();
  if (rule.col >= 0 && rule.col < static_cast<int>(m_table->GetColCount()))
    m_table->Sort(static_cast<uint32_t>(rule.col), rule.ascending, false);
}

int CAdapterTab_AM::SecurityIdAt(int row) const {
  // The cell is read into a 32-bit integer, so a column of another type counts as having no id.
  if (!m_table || row < 0 || m_securityCol < 0 || m_table->GetColType(m_securityCol) != Qn::Core::dtype_int4) return 0;
  int32_t id = 0;
  m_table->GetCell(m_securityCol, row, id);
  return id;
}

void CAdapterTab_AM::NotifyRow(int row) {
  const int id = SecurityIdAt(row);
  // A row without an id is still reported, with 1 in place of the id.
  if (m_notifyWnd) m_notifyWnd->PostMessage(WM_AM_ROW_SELECTED, id > 0 ? id : 1, row);
}

void CAdapterTab_AM::OnCellClicked(int row, int) { NotifyRow(row); }

void CAdapterTab_AM::OnCellDblClk(int row, int) { OnRowDblClk(row); }

void CAdapterTab_AM::OnRowClicked(int row) {
  GridAdapterTable_Display::OnRowClicked(row);
  NotifyRow(row);
}

void CAdapterTab_AM::OnRowDblClk(int row) {
  const int id = SecurityIdAt(row);
  CWnd* main = AfxGetMainWnd();
  if (id <= 0 || !main || !::IsWindow(main->GetSafeHwnd())) return;
  // The hint is sent and so handled before the request to show the security is even queued.
  main->SendMessage(App::WM_MAIN_ACTIVITY_HINT, 1, 0);
  main->PostMessage(App::WM_SHOW_SECURITY, static_cast<WPARAM>(id), 0);
}

void CAdapterTab_AM::OnFocusCellChanged(int row, int) {
  if (row >= 0 && row < GetRowCount()) NotifyRow(row);
}

}  // namespace Qn::AM::UI
