// The grid's areas, scroll bars and scrolling.
#include <algorithm>

#include "formula/table/IndSampleTable.h"
#include "parampanel/grid/IndGrid.h"

// Computes where the header, fixed columns and data cells lie, decides which scroll bars are
// needed, and moves the top row and column. _Relayout drives the first two: ComputeAreas and the
// bar updates alternate, because each depends on the other's result. Vertical positions count rows
// and horizontal ones count columns, not pixels. While the code itself changes a bar,
// m_scrollNotices is off, so OnScroll ignores a notice that this causes.
void IndGrid::ComputeAreas() {
  CRect client;
  GetClientRect(&client);
  m_headerRect.SetRect(client.left, client.top, client.right, std::min(client.top + m_headerHeight, client.bottom));
  m_fixedRect.SetRect(client.left, client.top, std::min(client.left + m_fixedWidth, client.right), client.bottom);
  m_dataRect.SetRect(m_fixedRect.right, m_headerRect.bottom, client.right, client.bottom);
  m_rowsPerPage = (client.bottom - m_headerRect.bottom) / m_rowHeight;
}

void IndGrid::UpdateVertBar() {
  const int rows = m_table ? m_table->GetRowCount() : 0;
  m_scrollNotices = false;
  if (m_table && m_rowsPerPage < rows) {
    m_topRow = std::clamp(m_topRow, 0, rows - m_rowsPerPage);
    ShowScrollBar(SB_VERT, TRUE);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    // Together with the page size this makes the bar's last position rows - m_rowsPerPage, the
    // limit of the clamp above: 99 - 10 + 1 = 90 for 100 rows and 10 per page.
    info.nMax = rows - 1;
    info.nPage = static_cast<UINT>(std::max(m_rowsPerPage, 0));
    info.nPos = m_topRow;
    SetScrollInfo(SB_VERT, &info);
  } else {
    m_topRow = 0;
    ShowScrollBar(SB_VERT, FALSE);
  }
  m_scrollNotices = true;
}

void IndGrid::UpdateHorzBar() {
  const int cols = m_table ? m_table->GetColCount() : 0;
  m_scrollNotices = false;
  if (!m_table || m_dataRect.Width() >= GetAllColWidth()) {
    m_topCol = 0;
    ShowScrollBar(SB_HORZ, FALSE);
  } else {
    m_topCol = std::clamp(m_topCol, 0, cols - 1);
    ShowScrollBar(SB_HORZ, TRUE);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = cols - 1;
    // A page of one lets the last column scroll to the left edge.
    info.nPage = 1;
    info.nPos = m_topCol;
    SetScrollInfo(SB_HORZ, &info);
  }
  m_scrollNotices = true;
}

void IndGrid::_Relayout() {
  if (!m_hWnd) return;
  ComputeAreas();
  // A bar change can send WM_SIZE, which calls back here; the nested call refreshes the areas and
  // leaves the bars to the outer one.
  if (m_inLayout) return;
  m_inLayout = true;
  // Each bar shown or hidden changes the client area, so the other is
  // decided on the new one, and the rows once more after the columns.
  UpdateVertBar();
  ComputeAreas();
  UpdateHorzBar();
  ComputeAreas();
  // For example, 240 pixels less a 30-pixel header hold 10 rows of 21; a horizontal bar 17 pixels
  // high leaves 193, or 9 rows, so a table of 10 rows now needs the vertical bar.
  UpdateVertBar();
  ComputeAreas();
  m_inLayout = false;
}

void IndGrid::SetTopRow(int row) {
  if (!m_table) return;
  // Rows that all fit leave nothing to scroll.
  row = std::clamp(row, 0, std::max(0, m_table->GetRowCount() - m_rowsPerPage));
  if (row == m_topRow) return;
  m_topRow = row;
  if (m_hWnd) {
    m_scrollNotices = false;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    GetScrollInfo(SB_VERT, &info);
    info.fMask = SIF_POS;
    info.nPos = m_topRow;
    SetScrollInfo(SB_VERT, &info);
    m_scrollNotices = true;
    Invalidate(FALSE);
  }
}

void IndGrid::SetTopCol(int col) {
  if (!m_table) return;
  col = std::clamp(col, 0, std::max(0, m_table->GetColCount() - 1));
  if (col == m_topCol) return;
  m_topCol = col;
  if (m_hWnd) {
    m_scrollNotices = false;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    GetScrollInfo(SB_HORZ, &info);
    info.fMask = SIF_POS;
    info.nPos = m_topCol;
    SetScrollInfo(SB_HORZ, &info);
    m_scrollNotices = true;
    Invalidate(FALSE);
  }
}

void IndGrid::OnScroll(int bar, int code, int thumb) {
  if (!m_table || !m_scrollNotices || code < SB_LINEUP || code > SB_BOTTOM) return;
  if (bar == SB_VERT) {
    const int rows = m_table->GetRowCount();
    // Indexed by the scroll code, as SB_LINEUP to SB_PAGEDOWN are 0 to 3; SetTopRow clamps a step
    // past either end.
    const int steps[] = {-1, 1, -m_rowsPerPage, m_rowsPerPage};
    if (code <= SB_PAGEDOWN) SetTopRow(m_topRow + steps[code]);
    else if (code <= SB_THUMBTRACK) SetTopRow(thumb);
    else SetTopRow(code == SB_TOP ? 0 : rows - m_rowsPerPage);
  } else {
    const int steps[] = {-1, 1, -1, 1};
    if (code <= SB_PAGEDOWN) SetTopCol(m_topCol + steps[code]);
    else if (code <= SB_THUMBTRACK) SetTopCol(thumb);
    else SetTopCol(code == SB_TOP ? 0 : m_table->GetColCount() - 1);
  }
}
