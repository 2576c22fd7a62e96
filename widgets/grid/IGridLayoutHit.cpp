// Hit tests, cell rectangles, visibility, focus and selection.
#include <algorithm>

#include "widgets/grid/IGridLayout.h"

// Binary search over spans that leave out their left edge and include their right one. With edges
// 0, 60, 160, x = 60 is column 0, 61 is column 1, and 0 gives -1. A column of width 0 is never
// found.
int IGridLayout::_FindColByPos(int x, int lo, int hi) const {
  // The loop reads the entry after mid, so the last usable column is two below the size.
  hi = std::min(hi, static_cast<int>(m_colPos.size()) - 2);
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (x <= m_colPos[mid]) hi = mid - 1;
    else if (x > m_colPos[mid + 1]) lo = mid + 1;
    else return mid;
  }
  return -1;
}

int IGridLayout::FindColByPos(int x) const {
  const int size = static_cast<int>(m_colPos.size());
  if (size < 3) return -1;
  const int last = size - 2;
  if (x <= m_colPos[last]) return _FindColByPos(x, 0, last);
  // Three pixels past the last right edge still count as the last column.
  return x <= m_colPos[last + 1] + 3 ? last : -1;
}

// The column among first..last whose span holds layout x.
int IGridLayout::ColumnAt(int x, int first, int last) const {
  // Here the left edge belongs to the column and the right one does not, the opposite of
  // _FindColByPos. Columns of width 0 are passed over.
  for (int c = first; c <= last && c + 1 < static_cast<int>(m_colPos.size()); ++c)
    if (x >= m_colPos[c] && x < m_colPos[c + 1]) return c;
  return -1;
}

// The row comes from three bands, fixed, locked and scrolling, each with its own origin; the
// column comes from the unscrolled edges. Either is -1 when the point hits none. When onSizer is
// set, col is the column to resize, which may be the one left of the point.
void IGridLayout::GetCellFromPoint(POINT point, int& row, int& col, bool& onSizer) const {
  onSizer = false;
  row = -1;
  if (m_rowCount > 0) {
    const int dy = point.y - m_fixedRowArea.top;
    const int fixedPart = m_fixedRows * m_fixedRowHeight;
    if (dy >= 0 && dy < fixedPart) row = m_fixedRowHeight > 0 ? dy / m_fixedRowHeight : -1;
    else if (dy >= fixedPart && dy < fixedPart + m_lockedRows * m_rowHeight) row = m_fixedRows + (dy - fixedPart) / m_rowHeight;
    else if (m_rowHeight > 0 && point.y >= m_scrollRowArea.top) row = (point.y - m_scrollRowArea.top) / m_rowHeight + m_topRow;
    if (!IsValidRow(row)) row = -1;
  }
  col = -1;
  if (GetVisibleColCount() == 0 || m_colPos.empty()) return;
  const int firstScrolling = m_fixedCols + m_lockedCols;
  const int w = firstScrolling < static_cast<int>(m_colPos.size()) ? m_colPos[firstScrolling] : m_colPos.back();
  const int dx = point.x - m_fixedColArea.left;
  const bool scrolling = dx >= w;
  // Undoes the scrolling. With edges 0, 60, 160, 260, one fixed column and column 2 on top, dx =
  // 70 becomes 70 + 160 - 60 = 170, inside column 2.
  const int layoutX = scrolling && m_topCol >= 0 ? dx + m_colPos[m_topCol] - w : dx;
  col = scrolling ? ColumnAt(layoutX, std::max(m_topCol, 0), GetVisibleColCount() - 1)
                  : ColumnAt(layoutX, 0, firstScrolling - 1);
  if (col < 0 || row != 0) return;
  // Only the title row has sizers, three pixels on either side of an edge. For a column from 160
  // to 260, 160 to 162 resize the column before it and 257 to 259 the column itself.
  if (layoutX < m_colPos[col] + 3 && col > 0) {
    onSizer = true;
    --col;
  } else if (layoutX >= m_colPos[col + 1] - 3) {
    onSizer = true;
  }
}

int IGridLayout::GetSizeColIndex(POINT point) const {
  int row, col;
  bool onSizer;
  GetCellFromPoint(point, row, col, onSizer);
  return onSizer ? col : -1;
}

// The rectangle is zeroed first, so a false result leaves it empty. It is not clipped: a cell cut
// off at the right or bottom gets its full size, reaching past the area.
bool IGridLayout::GetCellRect(int row, int col, RECT& rect) const {
  rect = RECT{};
  if (!IsValidCell(row, col)) return false;
  int top;
  int height = m_rowHeight;
  if (row < m_fixedRows) {
    top = m_fixedRowArea.top + row * m_fixedRowHeight;
    height = m_fixedRowHeight;
  } else if (row < m_fixedRows + m_lockedRows) {
    top = m_fixedRowArea.top + m_fixedRows * m_fixedRowHeight + (row - m_fixedRows) * m_rowHeight;
  } else {
    if (row < m_topRow || row >= std::min(m_rowCount, m_topRow + m_fittingRows)) return false;
    top = m_scrollRowArea.top + (row - m_topRow) * m_rowHeight;
    if (top >= m_scrollRowArea.bottom) return false;
  }
  int left;
  if (col < m_fixedCols + m_lockedCols) {
    left = m_fixedColArea.left + m_colPos[col];
  } else {
    if (col < m_topCol) return false;
    // Measured from the top column's edge, so m_topCol must be a valid index into m_colPos.
    left = m_scrollColArea.left + m_colPos[col] - m_colPos[m_topCol];
    if (left >= m_scrollColArea.right) return false;
  }
  rect = RECT{left, top, left + GetColWidth(col), top + height};
  return true;
}

// Returns 0 for hidden, 1 for cut off and 2 for wholly visible. In a scrolling area 105 high with
// rows of 20, the sixth row spans 100 to 120 and gives 1.
int IGridLayout::IsVisibleRow(int row) const {
  if (!IsValidRow(row)) return 0;
  int top, bottom, limit;
  if (row < m_fixedRows + m_lockedRows) {
    top = row < m_fixedRows ? m_gridRect.top + row * m_fixedRowHeight
                            : m_gridRect.top + m_fixedRows * m_fixedRowHeight + (row - m_fixedRows) * m_rowHeight;
    bottom = top + (row < m_fixedRows ? m_fixedRowHeight : m_rowHeight);
    limit = m_gridRect.bottom;
  } else {
    if (row < m_topRow || row >= m_topRow + m_fittingRows) return 0;
    top = m_scrollRowArea.top + (row - m_topRow) * m_rowHeight;
    bottom = top + m_rowHeight;
    limit = m_scrollRowArea.bottom;
  }
  if (top >= limit) return 0;
  return bottom <= limit ? 2 : 1;
}

bool IGridLayout::IsVisibleCol(int col) const {
  if (!IsValidCol(col)) return false;
  if (col < m_fixedCols + m_lockedCols) return m_fixedColArea.left + m_colPos[col] < m_fixedColArea.right;
  if (col < m_topCol) return false;
  return m_scrollColArea.left + m_colPos[col] - m_colPos[m_topCol] < m_scrollColArea.right;
}

// The focus is forced into the data cells and becomes -1 in a direction that has none.
void IGridLayout::SetFocusCell(int row, int col, bool select, bool ensureVisible) {
  m_focusRow = m_rowCount > m_fixedRows ? std::clamp(row, m_fixedRows, m_rowCount - 1) : -1;
  m_focusCol = GetVisibleColCount() > m_fixedCols ? std::clamp(col, m_fixedCols, GetVisibleColCount() - 1) : -1;
  if (select) {
    // Must come before the lines below: it resets the end cell to -1 and frees the old region, and
    // CreateRectRgn needs an object without a handle.
    ClearSelect();
    m_selEndRow = m_focusRow;
    m_selEndCol = m_focusCol;
    m_selection.CreateRectRgn(m_focusCol, m_focusRow, m_focusCol + 1, m_focusRow + 1);
  }
  // EnsureVisibleCell ends with its own RecalcRect, so the other branch runs only without it.
  if (ensureVisible) EnsureVisibleCell(m_focusRow, m_focusCol);
  else if (!m_locked) RecalcRect();
}

void IGridLayout::SetFocusCell(POINT point) {
  int row, col;
  bool onSizer;
  GetCellFromPoint(point, row, col, onSizer);
  // A point off the cells arrives as -1, which the clamping turns into the first data row or
  // column.
  SetFocusCell(row, col, true, false);
}

void IGridLayout::OffsetCell(int& row, int& col, int dRow, int dCol) const {
  // The inner max keeps the upper bound from falling below the lower one in a grid without data
  // rows, as std::clamp requires.
  row = std::clamp(m_focusRow + dRow, m_fixedRows, std::max(m_fixedRows, m_rowCount - 1));
  col = std::clamp(m_focusCol + dCol, m_fixedCols, std::max(m_fixedCols, GetVisibleColCount() - 1));
}

void IGridLayout::OffsetFocusCell(int dRow, int dCol) {
  int row, col;
  OffsetCell(row, col, dRow, dCol);
  SetFocusCell(row, col, true, true);
}

void IGridLayout::SelectCell(int row1, int col1, int row2, int col2, int mode, bool finish) {
  m_selEndRow = row2;
  m_selEndCol = col2;
  // The corners may come in any order, and the far edges are exclusive: rows 5 to 2 and columns 3
  // to 1 give left 1, top 2, right 4, bottom 6.
  const RECT cells = {std::min(col1, col2), std::min(row1, row2), std::max(col1, col2) + 1, std::max(row1, row2) + 1};
  SelectCell(cells, mode, finish);
}

void IGridLayout::SelectCell(const RECT& cells, int mode, bool finish) {
  CRgn rect;
  rect.CreateRectRgnIndirect(&cells);
  switch (mode) {
    case 0:
      ClearSelect();
      m_selection.CreateRectRgnIndirect(&cells);
      break;
    case 2:
      m_toggle.DeleteObject();
      // CombineRgn needs an existing region as its target, so an empty one is made first.
      if (!HasSelection()) m_selection.CreateRectRgn(0, 0, 0, 0);
      m_selection.CombineRgn(&m_selection, &rect, RGN_OR);
      break;
    case 3:
      if (!m_toggle.GetSafeHandle()) m_toggle.CreateRectRgn(0, 0, 0, 0);
      // Unfinished calls add up in m_toggle and leave m_selection alone, so a cell passed over
      // twice during a drag is still toggled once.
      m_toggle.CombineRgn(&m_toggle, &rect, RGN_OR);
      if (!finish) break;
      if (!HasSelection()) {
        m_selection.CreateRectRgn(0, 0, 0, 0);
        m_selection.CopyRgn(&m_toggle);
      } else {
        // With rows 1 to 3 selected and 3 to 5 toggled in the same columns, rows 1, 2, 4 and 5
        // remain.
        m_selection.CombineRgn(&m_selection, &m_toggle, RGN_XOR);
      }
      m_toggle.DeleteObject();
      break;
    default:
      return;
  }
  // The selection does not alter the geometry; this call serves to reach PostLayoutChanged.
  if (!m_locked) RecalcRect();
}

void IGridLayout::ClearSelect() {
  m_selEndRow = m_selEndCol = -1;
  m_selection.DeleteObject();
  m_toggle.DeleteObject();
}

bool IGridLayout::IsSelectedCell(int row, int col) const {
  if (!HasSelection()) return false;
  CRect box;
  m_selection.GetRgnBox(&box);
  // Titles and serial cells follow the bounding box, gaps included: with columns 1 and 4 selected,
  // the titles of 2 and 3 count as well.
  if (row < m_fixedRows) return col >= box.left && col < box.right;
  if (col < m_fixedCols) return row >= box.top && row < box.bottom;
  const bool selected = m_selection.PtInRegion(col, row);
  if (!m_toggle.GetSafeHandle()) return selected;
  // Shows a pending toggle as it will look once finished, matching the XOR in SelectCell.
  return selected != static_cast<bool>(m_toggle.PtInRegion(col, row));
}

int IGridLayout::GetSelectedRectArray(std::vector<CRect>& rects) const {
  rects.clear();
  if (!HasSelection()) return 0;
  CRect box;
  m_selection.GetRgnBox(&box);
  rects.push_back(box);
  // The first call only asks for the size in bytes; the second fills the buffer, where the
  // rectangles follow the header.
  const int size = m_selection.GetRegionData(nullptr, 0);
  std::vector<char> bytes(static_cast<size_t>(std::max(size, 0)));
  if (size > 0 && m_selection.GetRegionData(reinterpret_cast<RGNDATA*>(bytes.data()), size)) {
    const auto* data = reinterpret_cast<const RGNDATA*>(bytes.data());
    const auto* parts = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i) rects.emplace_back(parts[i]);
  }
  // The box is counted too, so a single block gives 2.
  return static_cast<int>(rects.size());
}
