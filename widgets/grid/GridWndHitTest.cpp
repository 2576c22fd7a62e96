// The grid window's geometry: what lies under a point, the rectangles of
// data, header and spanning header cells, and which rows and columns show.
#include <algorithm>

#include "platform/gui/Input.h"
#include "widgets/grid/GridWnd.h"

namespace {

// Grips reach 3 pixels into a column from its left edge and 2 from its right.
constexpr int kLeftGrip = 3;
// The test is strict and the right edge itself belongs to the next column, so 3 gives two pixels:
// for a right edge at 100 only 98 and 99 match.
constexpr int kRightGrip = 3;

}  // namespace

// d counts from the right edge of the row titles. Entry 0 only supplies the left edge of entry 1,
// which leaves 0 free to mean no column. With right edges 0, 50 and 120, d = 49 gives 1, 50 gives
// 2 and 120 gives 0.
size_t GridWnd::PosColAt(int d) const {
  for (size_t i = 1; i < m_posCols.size(); ++i)
    if (m_posCols[i - 1].right <= d && d < m_posCols[i].right) return i;
  return 0;
}

// Finds the column whose right edge is the left edge of entry i. At the first scrolled column that
// is the last locked one: with 2 locked columns and m_topCol 5, column 5 gives 1 and column 6
// gives 5. A result of -1 stands for the row-title area.
int GridWnd::LeftGripColumn(size_t i) const {
  const int col = m_posCols[i].col;
  if (col != m_topCol) return col - 1;
  return col > 0 ? GetLockedColCount() - 1 : -1;
}

// Names the area under the point. Parts that do not apply stay -1: row in the header, col in the
// row titles. A grip reports the column whose right edge it moves, or -1 for the edge of the row
// titles.
int GridWnd::GetCellFromPoint1(CPoint point, int& row, int& col) const {
  row = -1;
  col = -1;
  const int x1 = m_rowTitle.right;
  const int d = point.x - x1;
  if (point.y < m_header.bottom) {
    if (point.x < x1) return x1 - point.x >= 3 ? kCorner : kGrip;
    if (m_posCols.size() < 2) return kNothing;
    if (const size_t i = PosColAt(d)) {
      col = m_posCols[i].col;
      if (d - m_posCols[i - 1].right < kLeftGrip) {
        col = LeftGripColumn(i);
        return kGrip;
      }
      return m_posCols[i].right - d < kRightGrip ? kGrip : kHeader;
    }
    if (d - m_posCols.back().right < 3) {
      col = m_posCols.back().col;
      return kGrip;
    }
    return kNothing;
  }
  const int h = m_rowHeight;
  // With a row height of 20, m_scroll.top 60 and m_topRow 10, y = 105 falls in the scrolled rows
  // and gives 45 / 20 + 10 = row 12.
  if (point.y < m_lockedRowBand.bottom)
    row = (point.y - m_lockedRowBand.top) / h;
  else if (point.y < m_scroll.bottom)
    row = (point.y - m_scroll.top) / h + m_topRow;
  else
    return kNothing;
  if (row < 0 || row >= GetRowCount()) {
    row = -1;
    return kNothing;
  }
  if (point.x < x1) return kRowTitle;
  if (const size_t i = PosColAt(d)) {
    col = m_posCols[i].col;
    return kData;
  }
  return kNothing;
}

// Gives the cursor index that OnMouseMove stores in m_cursorKind: 1 over a grip that may be sized,
// 2 over the middle of a header with Ctrl down, otherwise 0. The grip zones must match those of
// GetCellFromPoint1, or the cursor would not fit what a press does.
int GridWnd::GetCellFromPoint2(CPoint point) const {
  if (point.y >= m_header.bottom || m_posCols.size() < 2) return 0;
  const int x1 = m_rowTitle.right;
  if (point.x < x1) return x1 - point.x < 3 && _IsColSizeable(-1) ? 1 : 0;
  const int d = point.x - x1;
  int candidate = -1;
  if (const size_t i = PosColAt(d)) {
    if (d - m_posCols[i - 1].right < kLeftGrip)
      candidate = LeftGripColumn(i);
    else if (m_posCols[i].right - d < kRightGrip)
      candidate = m_posCols[i].col;
    else
      return GetKeyState(VK_CONTROL) < 0 ? 2 : 0;
    return _IsColSizeable(candidate) ? 1 : 0;
  }
  return d - m_posCols.back().right <= 2 && _IsColSizeable(m_posCols.back().col) ? 1 : 0;
}

// The forgiving variant, used for selecting with the mouse: a point in the header counts as the
// first row shown and one in the row titles as the first column. Below the scrolled band row is
// left as the caller set it, so callers start with -1 and test it.
bool GridWnd::GetCellFromPoint(CPoint point, int& row, int& col) const {
  const int h = m_rowHeight;
  const int locked = GetLockedRowCount();
  if (point.y < m_header.bottom) {
    row = locked > 0 ? 0 : m_topRow;
  } else if (point.y < m_lockedRowBand.bottom) {
    row = (point.y - m_lockedRowBand.top) / h;
  } else if (point.y < m_scroll.bottom) {
    row = (point.y - m_scroll.top) / h + m_topRow;
    if (row >= GetRowCount()) return false;
  }
  const int x1 = m_rowTitle.right;
  if (point.x < x1) {
    col = GetLockedColCount() > 0 ? 0 : m_topCol;
    return true;
  }
  if (const size_t i = PosColAt(point.x - x1)) {
    col = m_posCols[i].col;
    return true;
  }
  return false;
}

// Looks for the square of side size in the lower right corner of a header cell. With size 8, row
// titles ending at 40, a header bottom of 30 and a column edge 100 further right, x from 132 to
// 139 hits and corner is (140, 30).
bool GridWnd::GetCellFromPoint3(CPoint point, int& col, CPoint& corner, int size) const {
  const int x1 = m_rowTitle.right;
  if (point.y < m_header.bottom - size || point.y > m_header.bottom || point.x < x1) return false;
  const int d = point.x - x1;
  for (size_t i = 1; i < m_posCols.size(); ++i)
    if (m_posCols[i].right - size <= d && d < m_posCols[i].right) {
      col = m_posCols[i].col;
      corner = CPoint(x1 + m_posCols[i].right, m_header.bottom);
      return true;
    }
  return false;
}

// False means the column does not exist or is scrolled off to the left. One beyond the right edge
// still succeeds with left equal to bound, so its rectangle comes out with no width.
bool GridWnd::ColumnSpan(int col, int& left, int& bound) const {
  const int locked = GetLockedColCount();
  if (col < 0 || col >= GetColCount() || (col >= locked && col < m_topCol)) return false;
  const int first = col < locked ? 0 : m_topCol;
  left = col < locked ? m_lockedColBand.left : m_scroll.left;
  bound = col < locked ? m_lockedColBand.right : m_scroll.right;
  for (int c = first; c < col; ++c) left = std::min(left + GetColWidth(c), bound);
  return true;
}

// An empty rectangle tells callers that the cell is not on screen. Row m_topRow + m_pageRows is
// still let through, as it may show in part; its bottom is cut at the band's edge.
void GridWnd::GetCellRect(int row, int col, CRect& rect) const {
  rect.SetRectEmpty();
  const int lockedRows = GetLockedRowCount();
  if (!m_adapter || GetColCount() == 0 || GetRowCount() == 0) return;
  if (row < 0 || (row >= lockedRows && row < m_topRow) || row > m_topRow + m_pageRows) return;
  int left = 0;
  int bound = 0;
  if (!ColumnSpan(col, left, bound)) return;
  const int h = m_rowHeight;
  const bool lockedRow = row < lockedRows;
  int top = lockedRow ? row * h + m_lockedRowBand.top : (row - m_topRow) * h + m_scroll.top;
  const int vbound = lockedRow ? m_lockedRowBand.bottom : m_scroll.bottom;
  int bottom = 0;
  if (top > vbound)
    top = bottom = vbound;
  else
    bottom = std::min(top + h, vbound);
  rect.SetRect(left, top, std::min(left + GetColWidth(col), bound), bottom);
}

void GridWnd::_GetHeaderCellRect1(int col, CRect& rect) const {
  rect.SetRectEmpty();
  int left = 0;
  int bound = 0;
  if (!ColumnSpan(col, left, bound)) return;
  rect.SetRect(left, m_header.top, std::min(left + GetColWidth(col), bound), m_header.bottom);
  if (m_adapter) m_adapter->_RecalcFixedRowCellRect(col, rect);
}

void GridWnd::GetFixedRowHeaderCellRect(const GridAdapter::ComplexCell& cell, CRect& rect) const {
  rect.SetRectEmpty();
  const int locked = GetLockedColCount();
  if (!m_adapter || (cell.first >= locked && cell.first + cell.count <= m_topCol)) return;
  // Level 0 is the lowest: with three levels of 20 pixels it starts at 40 and level 2 at 0.
  const int levelHeight = m_adapter->GetHeaderRowHeight();
  const int top = levelHeight * (m_adapter->GetHeaderLevelCount() - cell.level - 1);
  const int limit = m_header.right;
  const int last = cell.first + cell.count - 1;
  int left = m_header.left;
  int right = left;
  if (cell.first < locked) {
    left += GetColWidth(0, cell.first);
    right = left + GetColWidth(cell.first, std::min(last, locked - 1) - cell.first + 1);
    // Columns hidden between the locked ones and m_topCol add nothing: for a span of columns 1 to
    // 6 with 2 locked and m_topCol 4, the width is that of columns 1, 4, 5 and 6.
    for (int c = m_topCol; c <= last; ++c) right += GetColWidth(c);
  } else {
    left += GetLockedColWidth();
    right = left;
    for (int c = m_topCol; c <= last && left <= limit; ++c) {
      // Only columns before the cell move left, while right takes in all of them, so a span begun
      // off screen starts at the edge of the locked columns.
      if (c < cell.first) left += GetColWidth(c);
      right += GetColWidth(c);
    }
  }
  rect.SetRect(std::min(left, limit), top, std::min(right, limit), top + levelHeight);
}

void GridWnd::GetFixedColHeaderCellRect(const GridAdapter::ComplexCell& cell, CRect& rect) const {
  rect.SetRectEmpty();
  if (!m_adapter) return;
  const std::vector<int>& widths = m_adapter->GetFixedColLevelWidths();
  int left = m_rowTitle.left + (m_adapter->m_serialShown ? m_adapter->GetSerialColWidth() : 0);
  // Higher levels lie further left, level 0 next to the data. With widths 30, 40 and 50 and a
  // serial column of 20, level 1 starts 20 + 50 = 70 pixels in and ends at 110.
  for (size_t level = static_cast<size_t>(cell.level) + 1; level < widths.size(); ++level) left += widths[level];
  const int right = left + (cell.level >= 0 && cell.level < static_cast<int>(widths.size()) ? widths[cell.level] : 0);
  const int h = m_rowHeight;
  const int lockedRows = GetLockedRowCount();
  const int t = m_rowTitle.top;
  const int floor = m_rowTitle.bottom;
  const int last = cell.first + cell.count - 1;
  int top = 0;
  int bottom = 0;
  if (cell.first < lockedRows) {
    top = t + cell.first * h;
    if (last < lockedRows) {
      bottom = top + cell.count * h;
    } else {
      bottom = top + (lockedRows - cell.first) * h;
      for (int r = m_topRow; r <= last; ++r) bottom += h;
    }
  } else if (m_topRow <= cell.first && cell.first <= m_topRow + m_pageRows) {
    top = t + m_lockedRowBand.Height();
    for (int r = m_topRow; r < cell.first && top <= floor; ++r) top += h;
    bottom = top;
    for (int r = cell.first; r <= last && bottom < floor; ++r) bottom = std::min(bottom + h, floor);
  } else if (m_topRow <= cell.first + cell.count && cell.first + cell.count <= m_topRow + m_pageRows) {
    // The span began above m_topRow, so it is shown from the first scrolled row on.
    top = t + m_lockedRowBand.Height();
    bottom = top;
    for (int r = m_topRow; r <= last && bottom < floor; ++r) bottom = std::min(bottom + h, floor);
  } else {
    return;
  }
  rect.SetRect(left, top - m_layout.top, right, bottom - m_layout.top);
}

// A row counts as visible once its top edge lies inside its band, even when the rest is cut off.
bool GridWnd::IsVisibleRow(int row) const {
  if (row < 0 || row >= GetRowCount()) return false;
  // Row 0 follows the rule of the others: counted as always visible, it
  // could never be scrolled back into view.
  const int h = m_rowHeight;
  if (row < GetLockedRowCount()) return row * h + m_lockedRowBand.top < m_lockedRowBand.bottom;
  return row >= m_topRow && (row - m_topRow) * h + m_scroll.top < m_scroll.bottom;
}

bool GridWnd::IsVisibleCol(int col) const {
  if (col < 0 || col >= GetColCount()) return false;
  if (col < GetLockedColCount()) return GetColWidth(0, col) + m_lockedColBand.left < m_lockedColBand.right;
  return col >= m_topCol && m_posCols.size() > 1 && m_posCols.back().col >= col;
}
