// Building the layout from a table, sizes, areas and scrolling.
#include "widgets/grid/IGridLayout.h"

#include <algorithm>
#include <cmath>

#include "driver/tables/Table_Display.h"
#include "platform/gui/SystemMetrics.h"

namespace {

// Scroll bars count in 16 bits; longer ranges are scaled to 1000 units.
constexpr int kScrollLimit = 65535;
constexpr int kScaledRange = 1000;

SCROLLINFO FreshScrollInfo() {
  SCROLLINFO info{};
  info.cbSize = sizeof(SCROLLINFO);
  // SIF_DISABLENOSCROLL greys the bar out when there is nothing to scroll instead of hiding it, so
  // the client area keeps its size.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  return info;
}

}  // namespace

IGridLayout::IGridLayout() { InitGridLayout(); }

// The column passes through two numberings: the display position gives an index into m_colInfos,
// and taking off the fixed columns gives the table's column. With one fixed column, a display
// column that shows info 3 reads table column 2. The serial column comes out as -1 and yields an
// empty text.
CString IGridLayout::GetDisplayStr(int row, int col) {
  CString text;
  if (!m_table || !IsValidCol(col) || row < 0 || row >= static_cast<int>(m_table->GetRowCount())) return text;
  const int tableCol = m_visibleCols[col] - m_fixedCols;
  if (tableCol < 0 || tableCol >= static_cast<int>(m_table->GetColCount())) return text;
  m_table->GetCellString(static_cast<uint32_t>(tableCol), static_cast<uint32_t>(row), text);
  return text;
}

CString IGridLayout::GetCellText(int row, int col) {
  CString text = u"Error";
  if (IsValidCell(row, col)) text.Format(u"%d, %d", row, col);
  return text;
}

// Leaves m_table and m_locked as they are, so a reset neither detaches the table nor ends a lock.
void IGridLayout::InitGridLayout() {
  m_rowCount = m_fixedRows = m_lockedRows = m_fittingRows = 0;
  m_colCount = m_fixedCols = m_lockedCols = 0;
  m_rowHeight = m_fixedRowHeight = 20;
  m_defaultColWidth = 60;
  m_colPos.clear();
  m_topRow = m_topCol = -1;
  m_gridRect = m_fixedRowArea = m_scrollRowArea = m_fixedColArea = m_scrollColArea = CRect();
  m_vScrolling = m_hScrolling = false;
  m_vInfo = m_hInfo = FreshScrollInfo();
  m_vScale = m_hScale = 1.0;
  m_selEndRow = m_selEndCol = -1;
  m_sortCol = -1;
  m_colInfos.clear();
  m_visibleCols.clear();
  m_fixedWidth = m_lockedWidth = m_scrollWidth = 0;
  m_focusRow = m_focusCol = -1;
}

// Rebuilds the whole layout for a table, which is kept as a plain pointer and must outlive its use
// here. A null table still gives the title row and the serial column. The order matters: column
// infos first, then the visible order, then the counts, and last the positions and widths, which
// read all of these.
void IGridLayout::AttachQNDataBuffer(Qn::Core::Table_Display* table) {
  InitGridLayout();
  m_table = table;
  const int columns = table ? static_cast<int>(table->GetColCount()) : 0;
  if (table) table->EnsureDisplayInfo();
  CQNGridColInfo serial;
  serial.title = u"序号";
  serial.dataType = 5;
  serial.format = u"%d";
  serial.width = 60;
  m_colInfos.push_back(serial);
  for (int i = 0; i < columns; ++i) {
    CQNGridColInfo info;
    info.title = table->GetTitle(static_cast<uint32_t>(i));
    if (info.title.IsEmpty()) info.title.Format(u"第 %d 列", i + 1);
    info.dataType = table->GetColType(static_cast<uint32_t>(i));
    info.width = table->GetDefaultWidth(static_cast<uint32_t>(i));
    const int type = info.dataType;
    if (type == 0 || (type >= 12 && type <= 16)) {
      info.alignment = 1;
    } else if (type >= 1 && type <= 8) {
      info.alignment = 2;
      info.format = u"%ld";
    } else if (type >= 9 && type <= 11) {
      info.alignment = 2;
      info.format = u"%.4f";
      info.precision = 4;
    }
    m_colInfos.push_back(info);
  }
  InitVisibleCol();
  const int rows = table ? static_cast<int>(table->GetRowCount()) : 0;
  // One row more than the table has, for the titles: 100 records give 101 rows, and scrolling
  // starts at row 1.
  m_rowCount = rows + 1;
  m_fixedRows = 1;
  m_lockedRows = 0;
  m_topRow = 1;
  m_colCount = columns + 1;
  m_fixedCols = 1;
  m_lockedCols = 0;
  m_topCol = 1;
  // One entry per grid column plus the right edge of the last: three table columns make four grid
  // columns and five positions.
  m_colPos.assign(columns + 2, 0);
  RecalcColPos(0);
  RecalcColWidth(7);
  if (!m_locked) RecalcRect();
}

void IGridLayout::InitVisibleCol() {
  m_visibleCols.clear();
  for (int i = 0; i < GetColInfoCount(); ++i)
    if (m_colInfos[i].flags & CQNGridColInfo::kVisible) m_visibleCols.push_back(i);
}

// The top row and column may have stayed at -1 or below the first scrolling cell during the lock.
// They are raised before RecalcRect, which works out scroll positions from them.
void IGridLayout::UnlockLayout() {
  m_locked = false;
  m_topRow = std::max(m_topRow, m_fixedRows + m_lockedRows);
  m_topCol = std::max(m_topCol, m_fixedCols + m_lockedCols);
  m_gridRect.NormalizeRect();
  RecalcRect();
}

void IGridLayout::SetGridRect(const RECT& rect) {
  m_gridRect = rect;
  m_gridRect.NormalizeRect();
  RecalcRect();
}

// Derives the areas and scroll data from the rectangle, counts, heights and widths. m_fixedWidth
// and m_lockedWidth must already be current, and each area is set before the scroll routine that
// depends on it.
void IGridLayout::RecalcRect() {
  const int rowBoundary =
      std::min<int>(m_gridRect.top + m_fixedRows * m_fixedRowHeight + m_lockedRows * m_rowHeight, m_gridRect.bottom);
  m_fixedRowArea = CRect(m_gridRect.left, m_gridRect.top, m_gridRect.right, rowBoundary);
  m_scrollRowArea = CRect(m_gridRect.left, rowBoundary, m_gridRect.right, m_gridRect.bottom);
  // Rounded up, so a row cut off at the bottom counts: 105 pixels with rows of 20 give (105 + 19)
  // / 20 = 6. A row height of 0 gives 0 and avoids the division.
  m_fittingRows = m_rowHeight > 0 ? (m_gridRect.bottom - rowBoundary + m_rowHeight - 1) / m_rowHeight : 0;
  RecalcVScrollInfo();
  const int colBoundary = std::min<int>(m_gridRect.left + m_fixedWidth + m_lockedWidth, m_gridRect.right);
  m_fixedColArea = CRect(m_gridRect.left, m_gridRect.top, colBoundary, m_gridRect.bottom);
  m_scrollColArea = CRect(colBoundary, m_gridRect.top, m_gridRect.right, m_gridRect.bottom);
  RecalcHScrollInfo();
  const int firstScrolling = m_fixedRows + m_lockedRows;
  // The last allowed top row leaves one slot spare, because the last fitting row may be cut off.
  // With 101 rows and 6 fitting, the limit is 96, which puts row 100 in the fifth slot. The inner
  // max keeps the bounds of clamp in order.
  if (m_vScrolling) m_topRow = std::clamp(m_topRow, firstScrolling, std::max(firstScrolling, m_rowCount - m_fittingRows + 1));
  else m_topRow = firstScrolling;
  PostLayoutChanged();
}

void IGridLayout::RecalcVScrollInfo() {
  const int f = m_fittingRows;
  // One more than the number of scrolling rows. For 100 of them and 6 fitting rows, nMax is 101
  // and nPage 7, so the thumb stops at 101 - 7 + 1 = 95, the offset of the last allowed top row
  // when one row is fixed.
  const int s = m_rowCount - m_fixedRows - m_lockedRows + 1;
  const int offset = m_topRow - m_fixedRows - m_lockedRows;
  if (f > 0 && f < s) {
    m_vScrolling = true;
    m_vInfo.nMin = 0;
    if (s < kScrollLimit) {
      m_vInfo.nMax = s;
      m_vScale = 1;
      m_vInfo.nPage = static_cast<UINT>(f + 1);
      m_vInfo.nPos = offset;
    } else {
      m_vInfo.nMax = kScaledRange;
      // For s = 100000 the scale is 0.01, so an offset of 5000 rows becomes position 50. The page
      // is kept at 1 or more, since a scaled page of 20 rows would otherwise round down to 0.
      m_vScale = static_cast<double>(kScaledRange) / s;
      m_vInfo.nPage = static_cast<UINT>(std::max(1.0, m_vScale * (f + 1)));
      m_vInfo.nPos = static_cast<int>(m_vScale * offset);
    }
  } else {
    m_vScrolling = false;
    m_topRow = m_fixedRows + m_lockedRows;
  }
}

int IGridLayout::ScrollingWidthBefore(int col) const {
  const int first = m_fixedCols + m_lockedCols;
  if (col < first || col >= static_cast<int>(m_colPos.size()) || first >= static_cast<int>(m_colPos.size())) return 0;
  return m_colPos[col] - m_colPos[first];
}

void IGridLayout::RecalcHScrollInfo() {
  const int first = m_fixedCols + m_lockedCols;
  const int t = m_colPos.empty() || first >= static_cast<int>(m_colPos.size()) ? 0 : m_colPos.back() - m_colPos[first];
  const int width = m_scrollColArea.Width();
  if (width > 0 && width < t) {
    m_hScrolling = true;
    m_hInfo.nMin = 0;
    // With a page of 0 the thumb can travel all the way to nMax, where the last column stands at
    // the left edge.
    m_hInfo.nPage = 0;
    // With scrolling columns 100, 100 and 80 wide, t is 280 and m is 200, the distance from the
    // first of them to the last.
    const int m = t - GetColWidth(m_colCount - 1);
    if (m < kScrollLimit) {
      m_hInfo.nMax = m;
      m_hScale = 1;
      m_hInfo.nPos = ScrollingWidthBefore(m_topCol);
    } else {
      m_hInfo.nMax = kScaledRange;
      m_hScale = static_cast<double>(kScaledRange) / m;
      m_hInfo.nPos = static_cast<int>(m_hScale * ScrollingWidthBefore(m_topCol));
    }
  } else {
    m_hScrolling = false;
    m_topCol = first;
  }
}

// Only edges from the given column on are rebuilt, so the earlier ones must be right. The vector
// must already have its size; entries past the visible columns repeat the last edge, as
// GetColWidth gives 0 there.
void IGridLayout::RecalcColPos(int from) {
  if (m_colPos.empty()) return;
  if (from == 0) m_colPos[0] = 0;
  for (int c = std::max(from, 1); c < static_cast<int>(m_colPos.size()); ++c)
    m_colPos[c] = m_colPos[c - 1] + GetColWidth(c - 1);
}

void IGridLayout::RecalcColWidth(int parts) {
  const auto sum = [this](int from, int to) {
    int total = 0;
    for (int c = from; c < to; ++c) total += GetColWidth(c);
    return total;
  };
  if (parts & 1) m_fixedWidth = sum(0, m_fixedCols);
  if (parts & 2) m_lockedWidth = sum(m_fixedCols, m_fixedCols + m_lockedCols);
  if (parts & 4) m_scrollWidth = sum(m_fixedCols + m_lockedCols, m_colCount);
}

int IGridLayout::GetColWidth(int col) const {
  if (!IsValidCol(col)) return 0;
  return m_colInfos[m_visibleCols[col]].width;
}

// Runs RecalcRect even during a lock. A height of 0 is accepted and turns vertical scrolling off
// through zero fitting rows.
void IGridLayout::SetRowHeight(int height) {
  if (height < 0 || height > GetSystemMetrics(SM_CYSCREEN) || height == m_rowHeight) return;
  m_rowHeight = height;
  RecalcRect();
}

void IGridLayout::SetFixedRowHeight(int height) {
  if (height < 0 || height > GetSystemMetrics(SM_CYSCREEN) || height == m_fixedRowHeight) return;
  m_fixedRowHeight = height;
  RecalcRect();
}

void IGridLayout::SetDefaultColWidth(int width) {
  if (width < 0 || width > GetSystemMetrics(SM_CXSCREEN)) return;
  m_defaultColWidth = width;
  RecalcColPos(0);
  RecalcColWidth(7);
  RecalcRect();
}

void IGridLayout::SetColWidth(int col, int width) {
  if (!IsValidCol(col)) return;
  width = std::max(width, 0);
  // The width is stored with the column's info and not its display position, so it follows the
  // column when MoveColTo reorders the grid.
  CQNGridColInfo& info = m_colInfos[m_visibleCols[col]];
  if (info.width == width) return;
  info.width = width;
  RecalcColPos(col);
  RecalcColWidth(7);
  RecalcRect();
}

// Drops the locked rows and goes back to the first row after the fixed ones. Like the other count
// setters it leaves areas and scroll data alone, so RecalcRect has to follow.
void IGridLayout::SetRowCount(int count) {
  if (count < 0 || count == m_rowCount) return;
  m_rowCount = count;
  m_fixedRows = std::min(m_fixedRows, count);
  m_lockedRows = 0;
  m_topRow = m_fixedRows;
}

void IGridLayout::SetFixedRowCount(int count) {
  if (count < 0 || count > m_rowCount) return;
  m_fixedRows = count;
  // With 10 rows and 4 locked, fixing 8 leaves room for only 2 locked ones.
  m_lockedRows = std::min(m_lockedRows, m_rowCount - count);
  m_topRow = count + m_lockedRows;
}

void IGridLayout::SetLockedRowCount(int count) {
  if (count < 0 || count > m_rowCount - m_fixedRows) return;
  m_lockedRows = count;
  m_topRow = m_fixedRows + count;
}

void IGridLayout::SetColCount(int count) {
  if (count < 0) return;
  m_colCount = count;
  m_fixedCols = std::min(m_fixedCols, count);
  m_lockedCols = std::min(m_lockedCols, count - m_fixedCols);
  m_topCol = m_fixedCols + m_lockedCols;
  m_colPos.assign(count + 1, 0);
  RecalcColPos(0);
  RecalcColWidth(7);
}

void IGridLayout::SetFixedColCount(int count) {
  if (count < 0 || count > m_colCount) return;
  m_fixedCols = count;
  m_lockedCols = std::min(m_lockedCols, m_colCount - count);
  m_topCol = count + m_lockedCols;
}

void IGridLayout::SetLockedColCount(int count) {
  if (count < 0 || count > m_colCount - m_fixedCols) return;
  m_lockedCols = count;
  m_topCol = m_fixedCols + count;
}

void IGridLayout::SetTopRow(int row) {
  if (m_rowCount == 0) {
    m_topRow = -1;
    return;
  }
  // The lower bound is applied last and wins when the rows all fit and the upper bound falls into
  // the fixed part.
  row = std::max(std::min(row, m_rowCount + 1 - m_fittingRows), m_fixedRows + m_lockedRows);
  if (row == m_topRow) return;
  m_topRow = row;
  m_vInfo.nPos = static_cast<int>((row - m_fixedRows - m_lockedRows) * m_vScale);
  if (!m_locked) PostLayoutChanged();
}

void IGridLayout::SetTopCol(int col) {
  if (m_colCount == 0) {
    m_topCol = -1;
    return;
  }
  col = std::clamp(col, m_fixedCols + m_lockedCols, std::max(m_fixedCols + m_lockedCols, m_colCount - 1));
  if (col == m_topCol) return;
  m_topCol = col;
  m_hInfo.nPos = ScrollingWidthBefore(col);
  if (!m_locked) PostLayoutChanged();
}

void IGridLayout::SetTopColPageLeft() { SetTopCol(m_topCol - 1); }
void IGridLayout::SetTopColPageRight() { SetTopCol(m_topCol + 1); }

void IGridLayout::SetTopColToPos(int x) {
  if (m_colPos.size() < 2) return;
  // The thumb counts pixels of scrolling columns; the first pixel of the
  // first scrolling column lies one past its left edge.
  const int first = std::min<int>(m_fixedCols + m_lockedCols, static_cast<int>(m_colPos.size()) - 1);
  // _FindColByPos counts a column's left edge as part of its neighbour, hence the extra pixel.
  // With edges 0, 60, 160, 260 and one fixed column, x = 100 gives 161, which is column 2.
  const int at = x + m_colPos[first] + 1;
  const int last = static_cast<int>(m_colPos.size()) - 2;
  const int col = at > m_colPos.back() + 3 ? -1 : _FindColByPos(at, 0, last);
  SetTopCol(col < 0 ? 0 : col);
}

// Both arguments count from the first column after the fixed ones. Moving 0 to 2 turns the order
// 1, 2, 3 into 2, 3, 1. Only m_visibleCols changes, so the infos keep matching the table's
// columns.
void IGridLayout::MoveColTo(int from, int to) {
  const int count = GetVisibleColCount() - m_fixedCols;
  if (count <= 0 || from < 0 || from >= count) return;
  to = std::clamp(to, 0, count - 1);
  const auto begin = m_visibleCols.begin() + m_fixedCols;
  if (from < to) std::rotate(begin + from, begin + from + 1, begin + to + 1);
  else std::rotate(begin + to, begin + from, begin + from + 1);
  RecalcColPos(0);
  RecalcColWidth(7);
}

void IGridLayout::EnsureVisibleCell(int row, int col) {
  const int firstRow = m_fixedRows + m_lockedRows;
  // A row that is cut off also scrolls, to about the middle: with 6 fitting rows, row 50 makes 47
  // the top row. A column scrolls only when no part of it shows, and then becomes the leftmost.
  // PostLayoutChanged can run several times in one call.
  if (row >= firstRow && row < m_rowCount && IsVisibleRow(row) != 2) SetTopRow(row - m_fittingRows / 2);
  const int firstCol = m_fixedCols + m_lockedCols;
  if (col >= firstCol && col < m_colCount && !IsVisibleCol(col)) SetTopCol(col);
  if (!m_locked) RecalcRect();
}
