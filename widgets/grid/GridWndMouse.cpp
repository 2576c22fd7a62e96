// The grid window's mouse: a left press starts one of five modes (resizing a
// column, dragging a header to another place, selecting cells, whole
// columns or whole rows) that the release ends; clicks and double clicks
// reach the adapter through notifications the grid posts to itself.
#include <algorithm>

#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "widgets/grid/GridWnd.h"

namespace {

constexpr int kTitleButtonSize = 8;
constexpr int kFitMargin = 8;
constexpr COLORREF kSizeLineColor = RGB(255, 255, 0);

}  // namespace

// DrawDragRect inverts pixels, so drawing the line again at the same x removes it. Each line must
// therefore be drawn a second time at the x kept in m_sizeLineX.
void GridWnd::_DrawSizeLine(int x, bool headerOnly) {
  if (!::IsWindow(m_hWnd)) return;
  CClientDC dc(this);
  const int bottom = headerOnly ? m_header.bottom : m_layout.bottom;
  const CRect line(x - 1, m_layout.top, x + 1, bottom);
  CBrush yellow(kSizeLineColor);
  dc.DrawDragRect(&line, CSize(1, 1), nullptr, CSize(1, 1), &yellow, &yellow);
}

void GridWnd::_EditCell(const RowCol& cell) {
  if (!m_adapter || cell.row < 0 || cell.row >= GetRowCount() || cell.col < 0 || cell.col >= GetColCount()) return;
  CRect rect;
  GetCellRect(cell.row, cell.col, rect);
  if (rect.IsRectEmpty()) return;
  rect.right -= 1;
  rect.bottom -= 1;
  // The adapter decides whether editing really starts; _EndEdit does nothing unless it did.
  m_editing = m_adapter->EditCell(cell.row, cell.col, rect, m_editor.get());
}

void GridWnd::_EndEdit() {
  if (!m_editing) return;
  if (m_adapter)
    m_adapter->EndEdit(m_editor.get());
  else if (::IsWindow(m_editor->m_hWnd))
    m_editor->ShowWindow(SW_HIDE);
  m_editing = false;
}

void GridWnd::Sort(int col, bool ascending) {
  if (!m_adapter || col < 0 || col >= GetColCount()) return;
  m_adapter->Sort(col, ascending);
  SetTopRow(GetLockedRowCount());
  // The call-out is tied to a cell position, and after sorting another row may be there.
  _HideComment();
  ForceRedraw();
}

void GridWnd::_DbClkColToSort(int col) {
  // Only the upper bound is tested, because the space bar passes -1.
  if (!m_adapter || col >= GetColCount()) return;
  m_adapter->DbClkColToSort(col);
  SetTopRow(GetLockedRowCount());
  _HideComment();
  ForceRedraw();
}

bool GridWnd::OnGridNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  const int row = static_cast<int>(wParam);
  const int col = static_cast<int>(lParam);
  if (message == WM_GRID_FIT_COLUMN) {
    SetColToFitWidth(col, kFitMargin);
    return true;
  }
  // The click notifications must all lie between these two ids; a message of another kind numbered
  // among them would be swallowed here with true.
  if (message < WM_GRID_CELL_CLICKED || message > WM_GRID_COL_DBLCLK) return false;
  if (!m_adapter) return true;
  switch (message) {
    case WM_GRID_CELL_CLICKED: m_adapter->OnCellClicked(row, col); break;
    case WM_GRID_CELL_DBLCLK: m_adapter->OnCellDblClk(row, col); break;
    case WM_GRID_ROW_CLICKED: m_adapter->OnRowClicked(row); break;
    case WM_GRID_ROW_DBLCLK: m_adapter->OnRowDblClk(row); break;
    case WM_GRID_COL_CLICKED: m_adapter->OnColClicked(col); break;
    case WM_GRID_COL_DBLCLK: m_adapter->OnColDblClk(col); break;
    default: break;
  }
  return true;
}

void GridWnd::OnLButtonDown(UINT, CPoint point) {
  _EndEdit();
  if (m_buttonDown) return;
  if (::GetFocus() != m_hWnd) SetFocus();
  // The capture brings the moves and the release here even outside the window; OnLButtonUp gives
  // it back.
  SetCapture();
  m_buttonDown = true;
  if (m_adapter) {
    int col = -1;
    CPoint corner;
    // Tested before the areas, since this square overlaps the column's right grip. When the
    // adapter takes the click, no mode is started.
    if (GetCellFromPoint3(point, col, corner, kTitleButtonSize) && m_adapter->OnTitleButtonClicked(col, corner))
      return;
  }
  int row = -1;
  int col = -1;
  const int area = GetCellFromPoint1(point, row, col);
  m_mouseMode = kModeNone;
  const bool ctrl = _KeyHeld(VK_CONTROL);
  const bool shift = _KeyHeld(VK_SHIFT);
  // Shift keeps the focus as the anchor, unless there is none yet.
  auto focusOn = [&](int r, int c) {
    if (!shift || m_focus.row < 0 || m_focus.col < 0) SetFocusCell(r, c, false, true);
  };
  switch (area) {
    case kGrip:
      m_mouseMode = kModeResize;
      // The column is -1 when the edge of the row titles was pressed; ResizeBaseWidth then picks
      // what is sized.
      m_modeCol = col;
      m_modeOrigin = m_sizeLineX = point.x;
      _DrawSizeLine(point.x, false);
      break;
    case kHeader: {
      if (col < 0) break;
      if (ctrl) {
        CRect header;
        _GetHeaderCellRect1(col, header);
        if (_TestOp(GRID_OP_MOVE_COL) && !header.IsRectEmpty()) {
          m_mouseMode = kModeMoveCol;
          // In this mode m_modeOrigin holds a column, not an x position as when sizing.
          m_modeOrigin = col;
          m_colDragger->BeginDrag(header, point, false, 2);
        }
        break;
      }
      focusOn(0, col);
      if (!shift) m_clickCell = RowCol(-1, col);
      // With Shift the press alone makes the selection: no mode follows, so moves do not change it
      // and the release posts no click.
      m_mouseMode = shift ? kModeNone : kModeCols;
      SetSel(CRect(col, 0, col, GetRowCount() - 1), false);
      break;
    }
    case kRowTitle:
      if (row < 0) break;
      focusOn(row, 0);
      if (!shift && !ctrl) m_clickCell = RowCol(row, -1);
      m_mouseMode = shift ? kModeNone : kModeRows;
      SetSel(CRect(0, row, GetColCount() - 1, row), false);
      break;
    case kData:
      if (row < 0 || col < 0) break;
      focusOn(row, col);
      if (!shift && !ctrl) m_clickCell = RowCol(row, col);
      m_mouseMode = shift ? kModeNone : kModeCells;
      // The rectangle holds columns in left and right and rows in top and bottom, both ends
      // included.
      SetSel(CRect(col, row, col, row), false);
      break;
    default: break;
  }
}

// The width the resized column had when the press began; false when the
// row-title area has nothing to size.
static bool ResizeBaseWidth(const GridWnd& grid, const GridAdapter* adapter, int col, int& width) {
  if (col >= 0) {
    width = grid.GetColWidth(col);
    return true;
  }
  if (!adapter) return false;
  // The grip at the row titles borders on level 0, the innermost, so that level is sized; the
  // serial column is sized only when there are no levels.
  if (!adapter->GetFixedColLevelWidths().empty()) {
    width = adapter->GetFixedColLevelWidths().front();
    return true;
  }
  if (!adapter->IsSerialColShown()) return false;
  width = adapter->GetSerialColWidth();
  return true;
}

void GridWnd::OnMouseMove(CPoint point) {
  int row = -1;
  int col = -1;
  switch (m_mouseMode) {
    case kModeResize: {
      int width = 0;
      // The line stops where the width would fall below 0: with a width of 50 and a press at x =
      // 300 it does not go left of 250.
      if (!ResizeBaseWidth(*this, m_adapter, m_modeCol, width) || width + point.x - m_modeOrigin < 0) break;
      // The new line is drawn and the old one inverted away. If x has not changed, the two calls
      // cancel out and the line stays.
      _DrawSizeLine(point.x, false);
      _DrawSizeLine(m_sizeLineX, false);
      m_sizeLineX = point.x;
      break;
    }
    case kModeMoveCol:
      if (m_colDragger->IsDragging()) m_colDragger->DragMove(point);
      break;
    case kModeCells:
      // The focus cell is the fixed corner, so the rectangle may run backwards, with left greater
      // than right.
      if (GetCellFromPoint(point, row, col) && row >= 0 && col >= 0)
        SetSel(CRect(m_focus.col, m_focus.row, col, row), false);
      break;
    case kModeCols:
      if (GetCellFromPoint(point, row, col) && col >= 0) SetSel(CRect(m_focus.col, 0, col, GetRowCount() - 1), false);
      break;
    case kModeRows:
      // The result is ignored because only the row counts, and right of the last column it is
      // false with row already set.
      GetCellFromPoint(point, row, col);
      if (row >= 0) SetSel(CRect(0, m_focus.row, GetColCount() - 1, row), false);
      break;
    default: m_cursorKind = GetCellFromPoint2(point); break;
  }
}

void GridWnd::OnLButtonUp(CPoint point) {
  int row = -1;
  int col = -1;
  switch (m_mouseMode) {
    case kModeResize: {
      _DrawSizeLine(m_sizeLineX, false);
      int width = 0;
      if (!ResizeBaseWidth(*this, m_adapter, m_modeCol, width)) break;
      width += point.x - m_modeOrigin;
      // With a width of 50 and a press at 300, a release at 320 gives 70; a release at 240 would
      // give -10 and becomes 0.
      SetColWidth(m_modeCol, width < 1 ? 0 : width);
      break;
    }
    case kModeMoveCol: {
      if (m_colDragger->IsDragging()) m_colDragger->EndDrag();
      if (m_posCols.size() < 2) break;
      const int d = point.x - m_rowTitle.right;
      // The last column shown is the fallback for a drop beyond it. Otherwise the first column
      // whose right edge lies past the point wins: with edges 0, 50 and 120, d = 60 gives the
      // second column.
      int target = m_posCols.back().col;
      if (point.x < m_lockedColBand.left)
        target = 0;
      else if (d < m_posCols.back().right)
        for (size_t i = 1; i < m_posCols.size(); ++i)
          if (d < m_posCols[i].right) {
            target = m_posCols[i].col;
            break;
          }
      MoveCol(m_modeOrigin, target);
      break;
    }
    case kModeCells:
      if (GetCellFromPoint(point, row, col) && row >= 0 && col >= 0) {
        SetSel(CRect(m_focus.col, m_focus.row, col, row), true);
        // A click counts only when the release is in the cell that was pressed. It is posted, so
        // the adapter is called after the mode and the capture are reset below.
        if (RowCol(row, col) == m_clickCell) PostMessage(WM_GRID_CELL_CLICKED, row, col);
      }
      break;
    case kModeCols:
      if (GetCellFromPoint(point, row, col) && col >= 0) {
        SetSel(CRect(m_focus.col, 0, col, GetRowCount() - 1), true);
        if (col == m_clickCell.col) PostMessage(WM_GRID_COL_CLICKED, 0, col);
      }
      break;
    case kModeRows:
      GetCellFromPoint(point, row, col);
      if (row >= 0) {
        SetSel(CRect(0, m_focus.row, GetColCount() - 1, row), true);
        if (row == m_clickCell.row) PostMessage(WM_GRID_ROW_CLICKED, row, 0);
      }
      break;
    default: break;
  }
  m_cursorKind = 0;
  m_mouseMode = kModeNone;
  // Only a capture taken by OnLButtonDown is released.
  if (m_buttonDown) {
    ::ReleaseCapture();
    m_buttonDown = false;
  }
}

// Windows sends the second press of a double click as this message instead of WM_LBUTTONDOWN, so
// no mode starts and the release that follows finds none to end.
void GridWnd::OnLButtonDblClk(CPoint point) {
  int row = -1;
  int col = -1;
  switch (GetCellFromPoint1(point, row, col)) {
    case kGrip:
      if (col >= 0) PostMessage(WM_GRID_FIT_COLUMN, 0, col);
      break;
    case kHeader:
      if (col < 0) break;
      if (_TestOp(GRID_OP_SORT)) _DbClkColToSort(col);
      PostMessage(WM_GRID_COL_DBLCLK, 0, col);
      break;
    case kRowTitle:
      if (row >= 0) PostMessage(WM_GRID_ROW_DBLCLK, row, 0);
      break;
    case kData:
      if (row >= 0 && col >= 0) PostMessage(WM_GRID_CELL_DBLCLK, row, col);
      break;
    default: break;
  }
}

bool GridWnd::OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The macros keep the sign, which matters while the capture is held and the pointer is left of
  // or above the window. Only the mouse cases use the point.
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_PAINT: _OnPaintLayer(); return true;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), point); break;
    case WM_MOUSEMOVE: OnMouseMove(point); break;
    case WM_LBUTTONUP: OnLButtonUp(point); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(point); break;
    case WM_RBUTTONDOWN:
      _EndEdit();
      if (::GetFocus() != m_hWnd) SetFocus();
      break;
    // Windows sends this before the move it belongs to, so m_cursorKind comes from the previous
    // move. Outside the client area the default cursor applies.
    case WM_SETCURSOR:
      if (LOWORD(lParam) != HTCLIENT) return false;
      ::SetCursor(m_cursors[m_cursorKind]);
      result = TRUE;
      return true;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam)); break;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam)); break;
    // The result is dropped, so the grid's own notifications go on to default processing too.
    default: OnGridNotify(message, wParam, lParam); break;
  }
  // Default processing follows every one of them.
  return false;
}
