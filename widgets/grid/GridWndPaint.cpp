// The grid window's paint pass: one off-screen surface over the layout
// rectangle, the background, seven layers of cells, then the foreground
// marks (separator lines, selection shading or the focus-row bar, the
// comment call-out line). The adapter draws the cells; the grid decides
// where and in which order.
#include <algorithm>

#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/MemDC.h"
#include "widgets/draw/PixelBlock.h"
#include "widgets/grid/GridWnd.h"

namespace {

// The paint pass shifts window coordinates to surface coordinates and hands the cells to the
// adapter. _OnPaintLayer moves each layer rectangle by the layout's top left corner, so the layer
// painters work on a surface that starts at 0, 0, while DrawForeground gets the unshifted layout
// and subtracts its origin itself. Columns come from m_posCols, where a cell runs from the
// previous entry's right edge to its own; rows come from the locked count and m_topRow. The
// foreground has to be last, since selection shading reads back the pixels the layers have drawn.
constexpr COLORREF kFocusBarColor = RGB(170, 170, 0);
constexpr COLORREF kCalloutColor = RGB(170, 0, 0);
// Block pixels hold red in the highest of the three colour bytes, the reverse of COLORREF, so
// RGB() values can't be mixed with them.
constexpr uint32_t kWhitePixel = 0xFFFFFF;
constexpr uint32_t kShadedWhite = 0xB6CAEA;  // red 182, green 202, blue 234
constexpr int kShade = 30;

// A negative width or height also counts as no area, so a layer squeezed to nothing is skipped.
bool HasArea(const CRect& rect) { return rect.Width() > 0 && rect.Height() > 0; }

// Darkens a block of pixels the way a selection shows: black stays, white
// turns light blue, every other colour loses 30 per channel.
void Shade(CDC* dc, const CRect& rect) {
  PixelBlock block(rect.Width(), rect.Height());
  // A failed read leaves the surface as it was drawn.
  if (!block.ReadFrom(dc, rect.left, rect.top)) return;
  for (int y = 0; y < block.Height(); ++y) {
    uint32_t* row = block.Row(y);
    for (int x = 0; x < block.Width(); ++x) {
      // The top byte is masked off so that it can't upset the tests for black and white.
      const uint32_t p = row[x] & 0xFFFFFF;
      if (p == 0) continue;
      if (p == kWhitePixel) {
        row[x] = kShadedWhite;
        continue;
      }
      uint32_t out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        // Channels stop at 0: (100, 20, 200) becomes (70, 0, 170). Without the floor, the bits of
        // a negative value would spill into the other channels.
        const int channel = static_cast<int>((p >> shift) & 0xFF) - kShade;
        out |= static_cast<uint32_t>(std::max(channel, 0)) << shift;
      }
      row[x] = out;
    }
  }
  block.WriteTo(dc, rect.left, rect.top);
}

}  // namespace

void GridWnd::_OnPaintLayer() {
  CPaintDC paint(this);
  CRgn clip;
  clip.CreateRectRgnIndirect(&m_layout);
  paint.SelectClipRgn(&clip);
  {
    // The inner block ends mem's life before the clip region is lifted, so whatever its destructor
    // draws on paint stays inside m_layout.
    Qn::UI::MemDC mem(&paint, m_layout, m_defaultGdi->workBackground);
    DrawBackground(&mem, m_layout);
    for (int i = 0; i < kLayerCount; ++i) {
      CRect layer = m_layers[i];
      // With m_layout at (10, 40), a layer at (10, 64) lands at (0, 24).
      layer.OffsetRect(-m_layout.left, -m_layout.top);
      DrawLayer(i, &mem, layer);
    }
    DrawForeground(&mem, m_layout);
  }
  paint.SelectClipRgn(nullptr);
}

// Takes window coordinates and shifts them itself, so a rectangle that is already shifted would be
// moved twice.
void GridWnd::DrawBackground(CDC* dc, const CRect& rect) {
  CRect surface = rect;
  surface.OffsetRect(-m_layout.left, -m_layout.top);
  dc->FillSolidRect(&surface, _GetGDI().workBackground);
}

// The layer number is the index into m_layers, so the cases must keep the order of that array.
void GridWnd::DrawLayer(int layer, CDC* dc, const CRect& rect) {
  switch (layer) {
    case 0: return _Draw_FRFC(dc, rect);
    case 1: return _Draw_FR(dc, rect);
    case 2: return _Draw_FC(dc, rect);
    case 3: return _Draw_LRLC(dc, rect);
    case 4: return _Draw_LRSC(dc, rect);
    case 5: return _Draw_SRLC(dc, rect);
    case 6: return _Draw_SRSC(dc, rect);
    default: return;
  }
}

// Unlike the other layers, this one fills its background even without an adapter.
void GridWnd::_Draw_FRFC(CDC* dc, const CRect& rect) {
  if (!HasArea(rect)) return;
  dc->FillSolidRect(&rect, _GetGDI().fixed.background);
  if (m_adapter) m_adapter->DrawFixedRowColCell(dc, rect);
}

void GridWnd::_Draw_FR(CDC* dc, const CRect& rect) {
  if (!HasArea(rect) || !m_adapter) return;
  dc->FillSolidRect(&rect, _GetGDI().workBackground);
  // Entry 0 only supplies the left edge of the first column, so drawing starts at entry 1.
  for (size_t i = 1; i < m_posCols.size(); ++i) {
    const CRect cell(rect.left + m_posCols[i - 1].right, rect.top, rect.left + m_posCols[i].right, rect.bottom);
    m_adapter->DrawFixedRowCell(dc, cell, m_posCols[i].col);
  }
  // Complex cells are drawn after the plain ones and so end up on top where they overlap.
  for (const GridAdapter::ComplexCell& cell : m_adapter->GetFixedRowComplexCells()) {
    CRect span;
    GetFixedRowHeaderCellRect(cell, span);
    m_adapter->DrawFixedRowComplexCell(dc, span, cell);
  }
}

void GridWnd::_Draw_FC(CDC* dc, const CRect& rect) {
  if (!HasArea(rect) || !m_adapter) return;
  dc->FillSolidRect(&rect, _GetGDI().workBackground);
  const int h = m_rowHeight;
  const int width = GetFixedColAreaWidth();
  // Both loops advance the same y, so the scrolled rows follow straight after the locked ones.
  // With rows 20 high, 2 locked and m_topRow 7, rows 0, 1, 7 and 8 start 0, 20, 40 and 60 below
  // rect.top.
  int y = rect.top;
  auto drawRow = [&](int row) {
    m_adapter->DrawFixedColCell(dc, CRect(rect.left, y, rect.left + width, y + h), row);
    y += h;
  };
  for (int row = 0; row < GetLockedRowCount() && y <= rect.bottom; ++row) drawRow(row);
  for (int row = m_topRow; row < GetRowCount() && y <= rect.bottom; ++row) drawRow(row);
  for (const GridAdapter::ComplexCell& cell : m_adapter->GetFixedColComplexCells()) {
    CRect span;
    GetFixedColHeaderCellRect(cell, span);
    m_adapter->DrawFixedColComplexCell(dc, span, cell);
  }
}

namespace {

// Which entries of the position list and which rows a data layer draws.
struct CellBlock {
  // Must be at least 1, because DrawCells reads the entry before it for the left edge.
  size_t firstEntry;
  size_t endEntry;  // one past the last
  int shift;        // subtracted from entry edges
  int firstRow;
  int endRow;  // one past the last
};

}  // namespace

// Draws the cells of entries [first, end) and rows [firstRow, endRow) top
// down until a row starts below the layer.
static void DrawCells(GridWnd& grid, const std::vector<GridWnd::PosCol>& pos, CDC* dc, const CRect& rect,
                      const CellBlock& block, void (GridWnd::*draw)(CDC*, const CRect&, int, int)) {
  const int h = grid.GetRowHeight();
  int y = rect.top;
  for (int row = block.firstRow; row < block.endRow && y <= rect.bottom; ++row, y += h)
    for (size_t i = block.firstEntry; i < block.endEntry; ++i) {
      // With right edges 50, 110 and 190 in entries 1 to 3 and a shift of 110, entry 3 spans 0 to
      // 80 from rect.left.
      const CRect cell(rect.left + pos[i - 1].right - block.shift, y, rect.left + pos[i].right - block.shift, y + h);
      (grid.*draw)(dc, cell, row, pos[i].col);
    }
}

void GridWnd::_Draw_LRLC(CDC* dc, const CRect& rect) {
  if (!HasArea(rect) || !m_adapter) return;
  // Locked columns fill the entries from 1 up to the locked count; the minimum keeps the loop
  // inside a shorter list.
  const size_t end = std::min(m_posCols.size(), static_cast<size_t>(GetLockedColCount()) + 1);
  DrawCells(*this, m_posCols, dc, rect, {1, end, 0, 0, GetLockedRowCount()}, &GridWnd::_DrawCell);
}

void GridWnd::_Draw_LRSC(CDC* dc, const CRect& rect) {
  if (!HasArea(rect) || !m_adapter) return;
  dc->FillSolidRect(&rect, _GetGDI().workBackground);
  // Scrolled columns follow the locked ones in the same list. When first reaches the list's size,
  // the loop in DrawCells simply doesn't run.
  const size_t first = static_cast<size_t>(GetLockedColCount()) + 1;
  DrawCells(*this, m_posCols, dc, rect, {first, m_posCols.size(), m_lockedColBand.Width(), 0, GetLockedRowCount()},
            &GridWnd::_DrawCell);
}

void GridWnd::_Draw_SRLC(CDC* dc, const CRect& rect) {
  if (!HasArea(rect) || !m_adapter) return;
  dc->FillSolidRect(&rect, _GetGDI().workBackground);
  const size_t end = std::min(m_posCols.size(), static_cast<size_t>(GetLockedColCount()) + 1);
  DrawCells(*this, m_posCols, dc, rect, {1, end, 0, m_topRow, GetRowCount()}, &GridWnd::_DrawCell);
}

void GridWnd::_Draw_SRSC(CDC* dc, const CRect& rect) {
  if (!HasArea(rect) || !m_adapter) return;
  dc->FillSolidRect(&rect, _GetGDI().workBackground);
  // The entry edges include the locked columns, but this layer begins to the right of them, hence
  // the band's width as shift.
  const size_t first = static_cast<size_t>(GetLockedColCount()) + 1;
  DrawCells(*this, m_posCols, dc, rect, {first, m_posCols.size(), m_lockedColBand.Width(), m_topRow, GetRowCount()},
            &GridWnd::_DrawCell);
}

void GridWnd::_DrawCell(CDC* dc, const CRect& rect, int row, int col) {
  if (m_adapter) m_adapter->DrawCell(dc, rect, row, col);
}

void GridWnd::DrawForeground(CDC* dc, const CRect& rect) {
  const CPoint origin = rect.TopLeft();
  if (m_adapter) {
    const uint32_t flags = m_adapter->GetBorderFlags();
    const int h = m_rowHeight;
    const int locked = GetLockedRowCount();
    CPen* pen = const_cast<AutoPen&>(_GetGDI().lockedLinePen).AsCPen();
    if ((flags & GridAdapter::kLockedRowLine) && locked > 0) {
      DcStateSaver saver(dc);
      dc->SelectObject(pen);
      // This is the last pixel row of the locked rows: with m_header.bottom 24, two rows of 20 and
      // the layout at y 0, it is 63.
      const int y = locked * h + m_header.bottom - 1 - origin.y;
      const int right = std::min<int>(rect.Width(), m_rowTitle.Width() + GetLockedColWidth() + GetVisibleScrollColWidth());
      dc->MoveTo(0, y);
      dc->LineTo(right - 1, y);
    }
    if ((flags & GridAdapter::kLockedColLine) && GetLockedColCount() > 0) {
      DcStateSaver saver(dc);
      dc->SelectObject(pen);
      const int x = m_rowTitle.right + GetLockedColWidth() - 1 - origin.x;
      // Counts the locked rows and those from m_topRow down: 2 locked, 10 rows in all and m_topRow
      // 6 give 6 rows. The line ends with them or at the surface's edge.
      const int bottom = std::min<int>(rect.Height(), (locked + GetRowCount() - m_topRow) * h + GetFixedRowAreaHeight());
      dc->MoveTo(x, 0);
      dc->LineTo(x, bottom - 1);
    }
    if (flags & GridAdapter::kFocusUnderline) {
      CRect cell;
      // Only the row's bottom edge is needed, so m_topCol stands in for the focus column, which
      // may be scrolled out of view.
      if (m_focus.row >= 0) GetCellRect(m_focus.row, m_topCol, cell);
      if (!cell.IsRectEmpty())
        dc->FillSolidRect(0, cell.bottom - 2 - origin.y, rect.Width(), 2, kFocusBarColor);
    } else {
      std::vector<CRect> shown;
      _ResetVisibleSelectRect(shown);
      for (CRect block : shown) {
        // The rectangles arrive in window coordinates, while Shade works on the surface.
        block.OffsetRect(-origin.x, -origin.y);
        Shade(dc, block);
      }
    }
  }
  // A negative x means there is no call-out line.
  if (m_calloutFrom.x >= 0) {
    DcStateSaver saver(dc);
    CPen pen(PS_SOLID, 1, kCalloutColor);
    dc->SelectObject(&pen);
    dc->MoveTo(m_calloutFrom.x - origin.x, m_calloutFrom.y - origin.y);
    dc->LineTo(m_calloutTo.x - origin.x, m_calloutTo.y - origin.y);
  }
}

// Turns the selected cell rectangles into window rectangles of what is on show. Each piece is
// checked against the grid, cut to the visible rows and columns, and then measured by its first
// and last cell.
void GridWnd::_ResetVisibleSelectRect(std::vector<CRect>& rects) const {
  rects.clear();
  std::vector<CRect> selected;
  if (GetSelectedRectArray(selected) == 0) return;
  // Starting at the locked bands keeps the shading off the header and the row titles.
  const CRect dataArea(m_lockedColBand.left, m_lockedRowBand.top, m_scroll.right, m_scroll.bottom);
  const int lockedRows = GetLockedRowCount();
  const int lockedCols = GetLockedColCount();
  // This allows one row more than a page, so a row cut by the bottom edge is included.
  const int lastRow = std::min(m_topRow + m_pageRows, GetRowCount() - 1);
  const int lastCol = m_posCols.empty() ? -1 : m_posCols.back().col;
  // Cuts [first, last] to what shows of locked and scrolled lines; false
  // when nothing of it shows.
  auto clip = [](int& first, int& last, int locked, int top, int end) {
    // With 2 locked lines, top 10 and end 20, [5, 8] is hidden and gives false, [5, 12] becomes
    // [10, 12], [1, 5] becomes [1, 1] and [1, 30] becomes [1, 20].
    if (first >= locked && first < top) {
      if (last >= locked && last < top) return false;
      first = top;
    }
    if (first < locked && last >= locked && last < top)
      last = locked - 1;
    else
      last = std::min(last, end);
    return true;
  };
  // Element 0 is the bounding box of the whole selection; using it would shade cells that aren't
  // selected.
  for (size_t i = 1; i < selected.size(); ++i) {
    CRect cells = selected[i];
    cells.NormalizeRect();
    int r1 = cells.top;
    // Region rectangles leave out their bottom and right edges: rows 3 to 5 come as top 3, bottom
    // 6.
    int r2 = cells.bottom - 1;
    int c1 = cells.left;
    int c2 = cells.right - 1;
    // A piece that reaches outside the grid is dropped whole. That covers the row -1 which
    // SetFocusCell selects when there is no focus cell.
    if (r1 < 0 || r1 > r2 || r2 >= GetRowCount() || r1 > m_topRow + m_pageRows) continue;
    if (c1 < 0 || c1 > c2 || c2 >= GetColCount() || c1 > lastCol) continue;
    if (!clip(r1, r2, lockedRows, m_topRow, lastRow) || !clip(c1, c2, lockedCols, m_topCol, lastCol)) continue;
    CRect first;
    CRect last;
    GetCellRect(r1, c1, first);
    GetCellRect(r2, c2, last);
    if (first.IsRectEmpty() || last.IsRectEmpty()) continue;
    CRect shown(first.TopLeft(), last.BottomRight());
    shown &= dataArea;
    if (!shown.IsRectEmpty()) rects.push_back(shown);
  }
}
