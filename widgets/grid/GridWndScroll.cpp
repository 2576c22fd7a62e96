// The grid window's scroll bars, top row and column, column widths, locked
// bands and row height.
#include <algorithm>

#include "widgets/grid/GridWnd.h"

namespace {
// Scrolling normally runs through SetTopRow and SetTopCol, which limit the request, store it, move
// the scroll bar and repaint; the scroll messages, the bar resets and EnsureVisibleCell all end
// there. The vertical bar counts rows and the horizontal one pixels, both from the first unlocked
// line. A change of the locked counts moves the bands first and resets the bars afterwards, since
// page and range depend on m_scroll. Without a window the top row and column are still kept.
constexpr int kMinRowHeight = 13;
}  // namespace

void GridWnd::SetTopRow(int row) {
  const int locked = GetLockedRowCount();
  const int rows = GetRowCount();
  // With 100 rows and a page of 20, a request for row 95 gives 80, which keeps the last page full.
  if (row < locked)
    row = locked;
  else if (m_pageRows < rows && row > rows - m_pageRows)
    row = rows - m_pageRows;
  if (row == m_topRow) return;
  _OnViewMoved();
  m_topRow = row;
  m_vScroll.SetPosition(row - locked);
  if (::IsWindow(m_hWnd)) SetScrollInfo(SB_VERT, m_vScroll.Info(), TRUE);
  ForceRedraw();  _ReplaceComment();
}

void GridWnd::SetTopCol(int col) {
  if (GetColCount() == 0) return;
  const int locked = GetLockedColCount();
  if (col < locked) col = locked;
  // Even the last column may stand at the left edge. This limit comes second, so with all columns
  // locked it wins over the locked count.
  if (col > GetColCount() - 1) col = GetColCount() - 1;
  if (col == m_topCol) return;
  _OnViewMoved();
  m_topCol = col;
  // The paint pass takes its columns from m_posCols, so the list has to match m_topCol before the
  // repaint.
  _ResetPosCol_Scroll();
  m_hScroll.SetPosition(GetColWidth(locked, col - locked));
  if (::IsWindow(m_hWnd)) SetScrollInfo(SB_HORZ, m_hScroll.Info(), TRUE);
  ForceRedraw();  _ReplaceComment();
}

void GridWnd::_ResetVScrollBar() {
  if (!::IsWindow(m_hWnd)) return;
  const int h = m_rowHeight;
  // The page size is needed below, both for the bar and for the limit on m_topRow.
  CountPageRows();
  const int locked = GetLockedRowCount();
  const int rows = GetRowCount();
  const CRect before = m_layout;
  // With 25 unlocked rows of 20, 500 pixels are needed, so a band 400 high gets a bar.
  if (m_scroll.Height() > 0 && m_scroll.Height() < h * (rows - locked)) {
    ShowScrollBar(SB_VERT, TRUE);
    // Showing the bar narrowed the window, and that layout has set it all.
    if (m_layout != before) return;
    m_vScroll.SetRange(rows - locked);
    m_vScroll.SetPage(m_pageRows);
    m_vScroll.SetPosition(m_topRow - locked);
    SetScrollInfo(SB_VERT, m_vScroll.Info(), TRUE);
    // When rows have gone or the window has grown, m_topRow can lie past the last full page and is
    // pulled back.
    if (m_topRow > rows - m_pageRows) SetTopRow(rows - m_pageRows);
  } else {
    ShowScrollBar(SB_VERT, FALSE);
    if (m_layout != before) return;
    if (m_topRow > locked) SetTopRow(locked);
  }
}

void GridWnd::_ResetHScrollBar() {
  if (!::IsWindow(m_hWnd)) return;
  const int w = m_scroll.Width();
  const int total = GetScrollColWidth();
  const int locked = GetLockedColCount();
  const CRect before = m_layout;
  if (w <= 0 || total <= w) {
    ShowScrollBar(SB_HORZ, FALSE);
    if (m_layout != before) return;
    if (m_topCol != locked) SetTopCol(locked);
    return;
  }
  // The range grows by the widest of the trailing columns that fill one
  // page, so that the last columns can be scrolled wholly into view.
  int col = GetColCount() - 1;
  // The total is greater than w here, so there is at least one column to start from.
  int sum = GetColWidth(col);
  int extra = sum;
  // With w 200 and last widths of 120, 60 and 90, the sums 90, 150 and 270 end the loop and extra
  // is 120; a total of 1000 then gives a range of 1120.
  while (col > locked && sum < w) {
    --col;
    sum += GetColWidth(col);
    extra = std::max(extra, GetColWidth(col));
  }
  ShowScrollBar(SB_HORZ, TRUE);
  if (m_layout != before) return;
  m_hScroll.SetRange(total + extra);
  m_hScroll.SetPage(w);
  m_hScroll.SetPosition(GetColWidth(locked, m_topCol - locked));
  SetScrollInfo(SB_HORZ, m_hScroll.Info(), TRUE);
  if (m_topCol > GetColCount() - 1) SetTopCol(GetColCount() - 1);
}

// Finds the column at which the running width reaches pixels: with unlocked columns of 80, 60 and
// 100, 100 pixels give the second. Without viaSetTopCol, the view is repainted even for the same
// column and the bar's position is left alone.
void GridWnd::_HScroll_Pos(int pixels, bool viaSetTopCol) {
  const int count = GetColCount();
  if (count == 0) return;
  int col = GetLockedColCount();
  for (int sum = 0; col < count; ++col) {
    sum += GetColWidth(col);
    if (sum >= pixels) break;
  }
  // The range is wider than the columns, so pixels can lie past the last one.
  col = std::min(col, count - 1);
  if (viaSetTopCol) return SetTopCol(col);
  _OnViewMoved();
  m_topCol = col;
  _ResetPosCol_Scroll();
  ForceRedraw();  _ReplaceComment();
}

void GridWnd::_HScroll_PageLeft() {
  const int locked = GetLockedColCount();
  const int w = m_scroll.Width();
  int col = m_topCol;
  int sum = GetColWidth(col);
  // With w 200, columns of 80 and m_topCol 8, the sums 80, 160 and 240 lead to column 6, and the
  // old top column still shows at the right.
  while (col > locked && sum <= w) {
    --col;
    sum += GetColWidth(col);
  }
  // A top column wider than the page ends the loop at once; one step left still moves the view.
  if (col == m_topCol && m_topCol > locked) col = m_topCol - 1;
  SetTopCol(col);
}

void GridWnd::_HScroll_PageRight() {
  const int w = m_scroll.Width();
  int col = m_topCol;
  for (int sum = 0; col < GetColCount(); ++col) {
    sum += GetColWidth(col);
    if (sum > w) break;
  }
  SetTopCol(col);
}

void GridWnd::OnVScroll(UINT code, int thumb) {
  const int locked = GetLockedRowCount();
  // Requests may be out of range here, since SetTopRow limits them: a line up from the first
  // unlocked row changes nothing.
  switch (code) {
    case SB_LINEUP: SetTopRow(m_topRow - 1); break;
    case SB_LINEDOWN: SetTopRow(m_topRow + 1); break;
    case SB_PAGEUP: SetTopRow(m_topRow - m_pageRows); break;
    case SB_PAGEDOWN: SetTopRow(m_topRow + m_pageRows); break;
    // The bar counts from the first unlocked row, so the locked count is added back.
    case SB_THUMBTRACK: SetTopRow(locked + m_vScroll.ThumbToLogical(thumb)); break;
    case SB_TOP: SetTopRow(locked); break;
    case SB_BOTTOM: SetTopRow(GetRowCount() - m_pageRows); break;
    default: break;
  }
}

void GridWnd::OnHScroll(UINT code, int thumb) {
  switch (code) {
    case SB_LINELEFT: SetTopCol(m_topCol - 1); break;
    case SB_LINERIGHT: SetTopCol(m_topCol + 1); break;
    case SB_PAGELEFT: _HScroll_PageLeft(); break;
    case SB_PAGERIGHT: _HScroll_PageRight(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: _HScroll_Pos(m_hScroll.ThumbToLogical(thumb), true); break;
    case SB_LEFT: SetTopCol(GetLockedColCount()); break;
    case SB_RIGHT: SetTopCol(GetColCount() - 1); break;
    default: break;
  }
}

void GridWnd::EnsureVisibleCell(int row, int col) {
  // Puts the row about half a page down: row 50 with a page of 20 makes 40 the top row. Locked
  // rows and a row of -1 never scroll the view.
  if (!IsVisibleRow(row) && row >= GetLockedRowCount()) SetTopRow(row - m_pageRows / 2);
  if (!IsVisibleCol(col) && col >= GetLockedColCount()) SetTopCol(col);
  // SetFocusCell relies on this repaint even when nothing scrolled.
  ForceRedraw();
}

void GridWnd::SetColWidth(int col, int width) {
  if (!m_adapter) return;
  width = std::max(0, width);
  // Column -1 stands for the fixed column area, of which the first level's width is set.
  if (col == -1) {
    std::vector<int>& levels = m_adapter->m_fixedColLevelWidths;
    if (levels.empty() || levels.front() == width) return;
    levels.front() = width;
    // The fixed area, and with it every band to its right, moves at once.
    _RecalcRect();
  } else {
    if (col < 0 || col >= GetColCount() || m_colWidths[col] == width) return;
    m_colWidths[col] = width;
    // A column out of view needs no repaint, but the range counts it.
    if (!IsVisibleCol(col)) return _ResetHScrollBar();
    if (col < GetLockedColCount()) PlaceLockedColBand();
  }
  _ResetPosCol();
  _ResetHScrollBar();
  ForceRedraw();
  _OnViewMoved();  _ReplaceComment();
}

void GridWnd::MoveCol(int from, int to) {
  // If the adapter refuses, the widths stay untouched, so both keep the same column order.
  if (!m_adapter || !m_adapter->MoveCol(from, to)) return;
  _OnViewMoved();
  _HideComment();
  const int width = m_colWidths[from];
  m_colWidths.erase(m_colWidths.begin() + from);
  // The target index counts after the removal: widths 10, 20, 30, 40 moved from 0 to 2 become 20,
  // 30, 10, 40.
  m_colWidths.insert(m_colWidths.begin() + to, width);
  _RecalcRect();
  ForceRedraw();
}

void GridWnd::SetLockedRowCount(int n) {
  if (!m_adapter || GetRowCount() == 0) return;
  n = std::clamp(n, 0, GetRowCount());
  if (n == GetLockedRowCount()) return;
  m_adapter->SetLockedRowCount(n);
  const int bottom = std::min<int>(m_lockedRowBand.top + m_rowHeight * n, m_layout.bottom);
  m_lockedRowBand.bottom = bottom;
  m_scroll.top = bottom;
  _ResetLayersLayout();
  CountPageRows();
  // A top row among the locked rows would be drawn twice. When fewer rows are locked, the top row
  // stays and the freed rows are reached by scrolling up.
  if (m_topRow < n) SetTopRow(n);
  _ResetVScrollBar();
  ForceRedraw();
}

void GridWnd::SetLockedColCount(int n) {
  if (!m_adapter || GetColCount() == 0) return;
  n = std::clamp(n, 0, GetColCount());
  if (n == GetLockedColCount()) return;
  m_adapter->SetLockedColCount(n);
  PlaceLockedColBand();
  if (m_topCol < n)
    SetTopCol(n);
  else if (m_topCol > GetColCount() - n - 1)
    SetTopCol(GetColCount() - n + 1);
  _ResetPosCol();
  _ResetHScrollBar();
  ForceRedraw();
}

void GridWnd::PlaceLockedColBand() {
  // Locked columns wider than the layout are cut at its edge, which can leave m_scroll without
  // width; HasArea and _ResetHScrollBar allow for that.
  const int right = std::min<int>(m_lockedColBand.left + GetLockedColWidth(), m_layout.right);
  m_lockedColBand.right = right;
  m_scroll.left = right;
  _ResetLayersLayout();
}

void GridWnd::SetDefaultRowHeight(int height) {
  // A height below the minimum is ignored, not raised: 12 changes nothing, 13 is accepted.
  if (height < kMinRowHeight || height == m_rowHeight) return;
  m_rowHeight = height;
  _RecalcRect();
  ForceRedraw();
}
