// The simple grid's scrolling, mouse, keyboard and column toolbar.
#include <algorithm>
#include <cmath>

#include "platform/gui/Input.h"
#include "platform/mfc/CDC.h"
#include "widgets/grid/CTestGrid.h"

namespace {

// The high bit means pressed, as of the message being handled rather than the present moment.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

int CTestGrid::ThumbToRowOffset(int pos) const {
  // Scaled bars count 1000 units for all rows: a unit is 1 / scale rows.
  const double scale = GetVScale();
  // With 100000 rows the scale is 0.01, so thumb position 500 becomes row offset 50000. A scale of
  // zero or less is not divided by; the position is then used as it is.
  return scale == 1.0 || scale <= 0 ? pos : static_cast<int>(std::lround(pos / scale));
}

// Turns a scroll code into a new top row. Thumb position 0 stands for the first row below the
// title and locked rows, so these are added back. SB_ENDSCROLL has no case and just sets the
// focus.
void CTestGrid::OnVScroll(int code, int pos) {
  const int first = GetFixedRowCount() + GetLockedRowCount();
  // Two rows stay in view as overlap: 12 fitting rows page by 10. The minimum of 1 keeps a very
  // low grid moving.
  const int page = std::max(GetFittingRows() - 2, 1);
  switch (code) {
    case SB_LINEUP: SetTopRow(GetTopRow() - 1); break;
    case SB_LINEDOWN: SetTopRow(GetTopRow() + 1); break;
    case SB_PAGEUP: SetTopRow(GetTopRow() - page); break;
    case SB_PAGEDOWN: SetTopRow(GetTopRow() + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetTopRow(first + ThumbToRowOffset(pos)); break;
    case SB_TOP: SetTopRow(first); break;
    case SB_BOTTOM: SetTopRow(GetRowCount() - GetFittingRows()); break;
  }
  SetFocus();
}

// The vertical codes serve here too because the horizontal ones have the same values; OnMouseWheel
// and the page keys rely on that.
void CTestGrid::OnHScroll(int code, int pos) {
  switch (code) {
    case SB_LINEUP: SetTopCol(GetTopCol() - 1); break;
    case SB_LINEDOWN: SetTopCol(GetTopCol() + 1); break;
    case SB_PAGEUP: SetTopColPageLeft(); break;
    case SB_PAGEDOWN: SetTopColPageRight(); break;
    case SB_TOP: SetTopCol(GetFixedColCount() + GetLockedColCount()); break;
    case SB_BOTTOM: SetTopCol(GetVisibleColCount() - 1); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // Stops PostLayoutChanged from writing to the bar while the thumb is held.
      m_thumbTracking = true;
      SetTopColToPos(pos);
      break;
    case SB_ENDSCROLL: {
      m_thumbTracking = false;
      // With the flag cleared, the bar gets the layout's own state, so the thumb settles where the
      // top column really is.
      SCROLLINFO info = GetHScrollInfo();
      m_hBar.SetScrollInfo(&info);
      break;
    }
  }
  SetFocus();
}

void CTestGrid::OnMouseWheel(int delta) {
  // Only the direction counts: one line per message, whatever the size of the delta. The vertical
  // bar takes precedence when both can scroll.
  const WPARAM code = delta < 0 ? SB_LINEDOWN : SB_LINEUP;
  if (IsVScrolling()) SendMessage(WM_VSCROLL, code, reinterpret_cast<LPARAM>(m_vBar.m_hWnd));
  else if (IsHScrolling()) SendMessage(WM_HSCROLL, code, reinterpret_cast<LPARAM>(m_hBar.m_hWnd));
}

void CTestGrid::DrawSizeLine(int x) {
  CClientDC dc(this);
  const CRect& grid = GetGridRect();
  // Inverting the same line twice restores the picture, so each line must be erased by a second
  // call at the same x; m_lastDragX remembers where that is.
  dc.PatBlt(x, grid.top, 1, grid.Height(), DSTINVERT);
}

// Chooses what the drag does until the button is released: 1 sizes a column, 2 selects cells, 3
// whole columns, 4 whole rows, 0 nothing. The capture brings moves and the release here even from
// outside the window.
void CTestGrid::OnLButtonDown(UINT flags, POINT point) {
  SetFocus();
  SetCapture();
  m_captured = true;
  // Tested before the cells, since a column border also lies on a title cell.
  const int sizer = GetSizeColIndex(point);
  if (sizer >= 0) {
    m_sizingCol = sizer;
    m_dragStartX = m_lastDragX = point.x;
    m_dragMode = 1;
    DrawSizeLine(point.x);
    return;
  }
  int row, col;
  bool onSizer;
  GetCellFromPoint(point, row, col, onSizer);
  if (!IsValidCell(row, col) || (row < GetFixedRowCount() && col < GetFixedColCount())) return;
  const bool shift = (flags & MK_SHIFT) != 0;
  // With Shift held, an existing focus cell stays where it is, as SetSel uses it as the anchor of
  // the selection.
  if (!(shift && IsValidCell(GetFocusRow(), GetFocusCol()))) SetFocusCell(row, col, false, true);
  if (row < GetFixedRowCount()) {
    // m_drag holds columns in left and right and rows in top and bottom, so this is one column
    // from the first row below the titles to the last.
    m_drag.SetRect(col, GetFixedRowCount(), col, GetRowCount() - 1);
    m_dragMode = 3;
  } else if (col < GetFixedColCount()) {
    m_drag.SetRect(GetFixedColCount(), row, GetVisibleColCount() - 1, row);
    m_dragMode = 4;
  } else {
    m_drag.SetRect(col, row, col, row);
    // A Shift click extends the selection once and starts no drag.
    m_dragMode = shift ? 0 : 2;
  }
  SetSel(false);
}

// Applies m_drag to the selection, with the modifier keys as they are now. Shift selects from the
// focus cell to the start cell of m_drag, provided there is a selection already; otherwise Ctrl,
// then Alt, decide the mode.
void CTestGrid::SetSel(bool finished) {
  if (m_drag.left < 0 || m_drag.top < 0) return;
  const bool shift = KeyDown(VK_SHIFT);
  if (!shift) {
    const int mode = KeyDown(VK_CONTROL) ? 3 : KeyDown(VK_MENU) ? 2 : 0;
    SelectCell(m_drag.top, m_drag.left, m_drag.bottom, m_drag.right, mode, finished);
  } else if (GetSelectionEndRow() >= 0) {
    SelectCell(GetFocusRow(), GetFocusCol(), m_drag.top, m_drag.left, 0, finished);
  }
  RepaintGrid();
}

void CTestGrid::OnMouseMove(UINT, POINT point) {
  int row, col;
  bool onSizer;
  GetCellFromPoint(point, row, col, onSizer);
  // The toolbar appears over the title of a data column and not during a drag. Anywhere else its
  // column is forgotten, which makes its sort and move commands ineffective.
  if (m_dragMode == 0 && row >= 0 && row < GetFixedRowCount() && col >= GetFixedColCount() && IsValidCol(col)) {
    ShowToolbarFor(col);
  } else {
    m_toolbarCol = -1;
    HideToolbar();
  }
  switch (m_dragMode) {
    case 1: {
      // A column 120 wide, pressed at x = 300 and now at 330, would become 150. At a width outside
      // the limits the line stays at the last accepted place.
      const int width = GetColWidth(m_sizingCol) + point.x - m_dragStartX;
      if (width >= 0 && width < GetScrollRowArea().Width() - 20) {
        DrawSizeLine(m_lastDragX);
        DrawSizeLine(point.x);
        m_lastDragX = point.x;
      }
      return;
    }
    case 2:
    case 3:
    case 4:
      // A column drag changes just the right end and a row drag just the bottom, so the full
      // height or width set on the press is kept.
      if (m_dragMode != 4 && col >= 0) m_drag.right = col;
      if (m_dragMode != 3 && row >= 0) m_drag.bottom = row;
      if (m_dragMode == 2 && (col < 0 || row < 0)) return;
      SetSel(false);
      return;
    default:
      // Remembered without a button down so that WM_SETCURSOR can show the sizing cursor.
      m_sizingCol = onSizer ? col : -1;
  }
}

void CTestGrid::OnLButtonUp(UINT, POINT point) {
  switch (m_dragMode) {
    case 1: {
      // The last line must be erased before the repaint changes the picture below it.
      DrawSizeLine(m_lastDragX);
      const int width = GetColWidth(m_sizingCol) + point.x - m_dragStartX;
      // The same limits as during the drag: a release outside them leaves the width alone.
      if (width >= 0 && width < GetScrollRowArea().Width() - 20) {
        SetColWidth(m_sizingCol, width);
        RepaintGrid();
      }
      break;
    }
    case 2: SetSel(false); break;
    case 3:
    case 4: SetSel(true); break;
    default: m_sizingCol = GetSizeColIndex(point);
  }
  m_dragMode = 0;
  if (m_captured) {
    ReleaseCapture();
    m_captured = false;
  }
}

// A right click on a title locks the columns before it, and one on a serial number locks the rows
// above it. With one fixed column, none locked and top column 1, clicking column 3 locks 0 + 3 - 1
// = 2. Clicking column 1 afterwards gives 1 - 1 = 0 and unlocks them.
void CTestGrid::OnRButtonDown(POINT point) {
  int row, col;
  bool onSizer;
  GetCellFromPoint(point, row, col, onSizer);
  if (onSizer || !IsValidCell(row, col)) return;
  if (row < GetFixedRowCount() && col >= GetFixedColCount()) {
    SetLockedColCount(col > GetTopCol() ? GetLockedColCount() + col - GetTopCol() : col - GetFixedColCount());
  } else if (col < GetFixedColCount() && row >= GetFixedRowCount()) {
    SetLockedRowCount(row > GetTopRow() ? GetLockedRowCount() + row - GetTopRow() : row - GetFixedRowCount());
  } else {
    return;
  }
  RecalcColWidth(7);
  RecalcRect();
}

void CTestGrid::OnLButtonDblClk(POINT point) {
  int row, col;
  bool onSizer;
  GetCellFromPoint(point, row, col, onSizer);
  // The parent receives layout coordinates, so the title rows are counted in the row and a double
  // click on a title is reported too.
  if (IsValidCell(row, col) && GetParent())
    GetParent()->PostMessage(kCellDoubleClicked, static_cast<WPARAM>(row), static_cast<LPARAM>(col));
}

void CTestGrid::OnKeyDown(UINT key) {
  const bool ctrl = KeyDown(VK_CONTROL);
  const int lastRow = GetRowCount() - 1, lastCol = GetVisibleColCount() - 1;
  if (KeyDown(VK_SHIFT)) {
    // The extents are offsets from the focus cell, which stays put as the anchor. With the focus
    // on row 5, two presses of Down give an extent of 2 and select rows 5 to 7.
    if (!m_extending) {
      m_extending = true;
      m_rowExtent = m_colExtent = 0;
    }
    switch (key) {
      case VK_LEFT: m_colExtent = ctrl ? GetFixedColCount() - GetFocusCol() : m_colExtent - 1; break;
      case VK_RIGHT: m_colExtent = ctrl ? lastCol - GetFocusCol() : m_colExtent + 1; break;
      case VK_UP: m_rowExtent = ctrl ? GetFixedRowCount() - GetFocusRow() : m_rowExtent - 1; break;
      case VK_DOWN: m_rowExtent = ctrl ? lastRow - GetFocusRow() : m_rowExtent + 1; break;
      default: return;
    }
    const int row = std::clamp(GetFocusRow() + m_rowExtent, GetFixedRowCount(), std::max(lastRow, 0));
    const int col = std::clamp(GetFocusCol() + m_colExtent, GetFixedColCount(), std::max(lastCol, 0));
    // The extents are taken back from the clamped cell, so presses beyond the edge do not pile up:
    // at the last row, a further Down changes nothing and the next Up moves at once.
    m_rowExtent = row - GetFocusRow();
    m_colExtent = col - GetFocusCol();
    SelectCell(GetFocusRow(), GetFocusCol(), row, col, 0, true);
    EnsureVisibleCell(row, col);
    RepaintGrid();
    return;
  }
  m_extending = false;
  const WPARAM page = key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN;
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
      if (IsVScrolling()) OnVScroll(page, 0);
      else if (IsHScrolling()) OnHScroll(page, 0);
      return;
    case VK_HOME:
      if (ctrl) {
        // Scrolls to the start first, then moves the focus there; the same goes for the column
        // below.
        SetTopRow(GetFixedRowCount() + GetLockedRowCount());
        SetFocusCell(GetFixedRowCount(), GetFocusCol(), true, true);
      } else {
        SetTopCol(GetFixedColCount() + GetLockedColCount());
        SetFocusCell(GetFocusRow(), GetFixedColCount(), true, true);
      }
      break;
    case VK_END:
      if (ctrl) SetFocusCell(lastRow, GetFocusCol(), true, true);
      else SetFocusCell(GetFocusRow(), lastCol, true, true);
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (ctrl) {
        OnKeyDown(key == VK_LEFT ? VK_HOME : key == VK_RIGHT ? VK_END : key == VK_UP ? VK_HOME : VK_END);
        return;
      }
      // One of the two offsets is not zero: Up gives (-1, 0), Right gives (0, 1).
      OffsetFocusCell(key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0, key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0);
      break;
    default:
      return;
  }
  RepaintGrid();
}

void CTestGrid::OnKeyUp(UINT key) {
  // The next Shift selection then starts again with extents of zero.
  if (key == VK_SHIFT) m_extending = false;
  if (key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME) {
    if (IsVScrolling()) OnVScroll(SB_ENDSCROLL, 0);
    else if (IsHScrolling()) OnHScroll(SB_ENDSCROLL, 0);
  }
}

void CTestGrid::ShowToolbarFor(int col) {
  // Called on each mouse move over a title; returning here keeps a visible toolbar from being
  // placed again and its hide timer from restarting. Once it has timed out, the next move shows it
  // again.
  if (col == m_toolbarCol && m_toolbar.IsWindowVisible()) return;
  m_toolbarCol = col;
  m_toolbar.SetCaption(GetColInfo(GetColIndex(col)).title);
  RECT cell;
  if (!GetCellRect(0, col, cell)) return;
  POINT corner{cell.left, cell.bottom};
  // ShowToolbar expects screen coordinates, while GetCellRect answers in those of the client area.
  ClientToScreen(&corner);
  m_toolbar.ShowToolbar(corner, GetFixedRowHeight());
}

void CTestGrid::HideToolbar() {
  if (m_toolbar.m_hWnd && m_toolbar.IsWindowVisible()) m_toolbar.HideToolbar();
}
