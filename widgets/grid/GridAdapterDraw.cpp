// The adapter's cell drawing: data cells with their bookmark and comment
// marks, column and row titles, the corner and the complex header cells.
#include <algorithm>

#include "widgets/draw/MarkDrawer.h"
#include "widgets/grid/GridAdapter.h"

namespace {

// Strip colours for the two marks DrawCell paints over a cell: blue for a bookmark, red for a
// comment.
constexpr COLORREF kBookmarkColor = RGB(0, 0, 170);
constexpr COLORREF kCommentColor = RGB(170, 0, 0);
// Height of a mark and width of its longest strip; the strips are 5, 4, 3, 2 and 1 pixels wide.
constexpr int kMarkSize = 5;

// The left part of a rectangle as wide as the serial column; the rest stays
// in rect.
CRect TakeLeft(CRect& rect, int width) {
  // Copied before rect.left moves. A width beyond the rectangle is cut to it: from 0..100, width
  // 30 gives 0..30 and leaves 30..100, while width 150 gives 0..100 and leaves an empty rest.
  CRect left = rect;
  left.right = std::min<LONG>(rect.right, rect.left + width);
  rect.left = left.right;
  return left;
}

}  // namespace

// A cell counts as locked when its row or its column is, and an empty locked slot falls back to
// the data drawer.
TextDrawer* GridAdapter::GetTextDrawer(int row, int col) {
  const bool locked = row < m_lockedRows || col < m_lockedCols;
  TextDrawer* drawer = locked ? Drawer(kLockedDrawer) : nullptr;
  return drawer ? drawer : m_dataDrawer.get();
}

// m_borderFlags packs the border bits of several cell kinds; the result shifts a data cell's pair
// down to bits 0 and 1. The case locked both ways is tested first, or the row test would take it.
int GridAdapter::DataBorderShift(int row, int col) const {
  const bool lockedRow = row < m_lockedRows;
  const bool lockedCol = col < m_lockedCols;
  if (lockedRow && lockedCol) return kBorderLockedBoth;
  if (lockedRow) return kBorderLockedRow;
  return lockedCol ? kBorderLockedCol : kBorderData;
}

// Bit 0 draws the bottom line and bit 1 the right line, both on the last pixels inside rect;
// higher bits belong to other cell kinds and are ignored. LineTo leaves out its end point, so in a
// 10 by 10 cell at the origin the bottom line covers x 0 to 8 and the corner pixel comes from the
// right line.
void GridAdapter::_DrawCellBorder(CDC* dc, const CRect& rect, uint32_t bits) {
  if ((bits & 3) == 0) return;
  CPen* old = dc->SelectObject(m_gdi->borderPen.AsCPen());
  if (bits & 1) {
    dc->MoveTo(rect.left, rect.bottom - 1);
    dc->LineTo(rect.right - 1, rect.bottom - 1);
  }
  if (bits & 2) {
    dc->MoveTo(rect.right - 1, rect.bottom - 1);
    dc->LineTo(rect.right - 1, rect.top);
  }
  // The pen belongs to m_gdi, so it must not stay selected in the caller's DC.
  dc->SelectObject(old);
}

void GridAdapter::DrawCell(CDC* dc, const CRect& rect, int row, int col) {
  if (rect.IsRectEmpty()) return;
  if (TextDrawer* drawer = GetTextDrawer(row, col)) drawer->Draw(dc, rect, GetCellText(row, col));
  // Drawn after the text and before the marks, so each step lies on top of the one before.
  _DrawCellBorder(dc, rect, m_borderFlags >> DataBorderShift(row, col));
  // Stepped triangles of one-pixel strips: a bookmark bottom-left, a
  // comment top-right.
  if (IsBookmark(row, col))
    for (int i = 0; i < kMarkSize; ++i)
      dc->FillSolidRect(rect.left, rect.bottom - 2 - i, kMarkSize - i, 1, kBookmarkColor);
  // Each strip starts one pixel further right and is one shorter, so they all end at right - 2 and
  // leave the border line at right - 1 visible. The bookmark likewise starts at bottom - 2, above
  // the bottom line.
  if (IsComment(row, col))
    for (int i = 0; i < kMarkSize; ++i)
      dc->FillSolidRect(rect.right - 6 + i, rect.top + i, kMarkSize - i, 1, kCommentColor);
}

// TakeLeft cuts the serial part off rest, so the corner title gets what remains, or the whole
// rectangle when serials are hidden.
void GridAdapter::DrawFixedRowColCell(CDC* dc, const CRect& rect) {
  CRect rest = rect;
  TextDrawer* drawer = GetFixedColTextDrawer(-1);
  if (m_serialShown) {
    const CRect serial = TakeLeft(rest, m_serialWidth);
    if (drawer) drawer->Draw(dc, serial, u"序号");
    _DrawCellBorder(dc, serial, m_borderFlags >> kBorderSerialCorner);
  }
  if (m_fixedColLevelWidths.empty()) return;
  if (drawer) drawer->Draw(dc, rest, m_cornerTitle);
  _DrawCellBorder(dc, rest, m_borderFlags >> kBorderCorner);
}

void GridAdapter::DrawFixedRowCell(CDC* dc, const CRect& rect, int col) {
  if (rect.IsRectEmpty()) return;
  CRect cell = rect;
  // Shrinks the cell to the part below the header bands that cover this column.
  _RecalcFixedRowCellRect(col, cell);
  dc->FillSolidRect(&cell, m_gdi->fixed.background);
  TextDrawer* drawer = GetFixedRowTextDrawer(col);
  if (!drawer) drawer = m_dataDrawer.get();
  const int sorted = IsSortCol(col);
  CRect textRect = cell;
  // Only the text gives way to the sort mark; border, mark and button still use the full cell.
  if (sorted != 0) textRect.right -= kSortMarkRoom;
  drawer->Draw(dc, textRect, GetColTitle(col));
  _DrawCellBorder(dc, cell, m_borderFlags >> kBorderColTitle);
  if (sorted != 0) {
    SortMarkDrawer mark;
    mark.SetMarkColor(m_gdi->fixed.text);
    mark.SetWidth(5);
    mark.Draw(dc, cell, static_cast<unsigned long>(sorted));
  }
  DrawTitleButton(dc, cell, col);
}

void GridAdapter::DrawFixedRowComplexCell(CDC* dc, const CRect& rect, const ComplexCell& cell) {
  if (rect.IsRectEmpty()) return;
  if (TextDrawer* drawer = Drawer(kHeaderDrawer)) drawer->Draw(dc, rect, cell.title);
  _DrawCellBorder(dc, rect, m_borderFlags >> kBorderColTitle);
}

// Row indices start at 0 and serials at 1, so row 0 shows "1".
void GridAdapter::DrawFixedColCell(CDC* dc, const CRect& rect, int row) {
  if (rect.IsRectEmpty()) return;
  if (m_serialShown) {
    CRect rest = rect;
    const CRect serial = TakeLeft(rest, m_serialWidth);
    if (TextDrawer* drawer = Drawer(kSerialDrawer)) drawer->Draw(dc, serial, FormatString(u"%d", row + 1));
    _DrawCellBorder(dc, serial, m_borderFlags >> kBorderSerial);
  }
  if (m_fixedColLevelWidths.empty()) return;
  // Starts again from the full rect because _RecalcFixedColCellRect skips the serial column
  // itself; starting from the remainder would skip it twice.
  CRect title = rect;
  _RecalcFixedColCellRect(row, title);
  if (TextDrawer* drawer = GetFixedColTextDrawer(row)) drawer->Draw(dc, title, GetRowTitle(row));
  _DrawCellBorder(dc, title, m_borderFlags >> kBorderRowTitle);
}

void GridAdapter::DrawFixedColComplexCell(CDC* dc, const CRect& rect, const ComplexCell& cell) {
  if (rect.IsRectEmpty()) return;
  if (TextDrawer* drawer = Drawer(kVertHeaderDrawer)) drawer->Draw(dc, rect, cell.title);
  _DrawCellBorder(dc, rect, m_borderFlags >> kBorderRowTitle);
}

// Cuts a column title down to the space under the lowest band over it. With 3 levels, a height of
// 60 and a lowest band at level 1, the title keeps the bottom 1 * 60 / 3 = 20 pixels; without a
// band it keeps the full height.
void GridAdapter::_RecalcFixedRowCellRect(int col, CRect& rect) const {
  if (m_headerLevels == 0) return;
  int lowest = m_headerLevels;
  for (const ComplexCell& cell : m_fixedRowCells)
    if (col >= cell.first && col < cell.first + cell.count) lowest = std::min(lowest, cell.level);
  if (lowest != m_headerLevels) rect.top = rect.bottom - lowest * (rect.bottom - rect.top) / m_headerLevels;
}

// The same for row titles, but sideways. Level 0 is the one nearest the data: with widths 30, 40
// and 50 and the nearest band at level 1, left moves by 40 + 50 and the title keeps the last 30
// pixels.
void GridAdapter::_RecalcFixedColCellRect(int row, CRect& rect) const {
  if (m_serialShown) rect.left += m_serialWidth;
  const int levels = static_cast<int>(m_fixedColLevelWidths.size());
  if (levels == 0) return;
  int nearest = levels;
  for (const ComplexCell& cell : m_fixedColCells)
    if (row >= cell.first && row < cell.first + cell.count) nearest = std::min(nearest, cell.level);
  for (int level = nearest; level < levels; ++level) rect.left += m_fixedColLevelWidths[level];
}
