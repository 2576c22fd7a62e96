// The grid's hit tests, drop position and mouse handling.
#include <algorithm>
#include <cstdlib>

#include "app/MainMessages.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "parampanel/grid/IndGrid.h"
#include "platform/gui/Cursor.h"
#include "platform/mfc/CWinThread.h"

namespace {

// The code and short-name header cells start after the row number's.
constexpr int kGridNumberWidth = 40;
// The widths here must match kGridFixedColumns in the painting, and 40 + 60 + 80 must stay equal
// to m_fixedWidth, or clicks miss the drawn cells.
constexpr int kGridCodeWidth = 60;
// A pressed header cell becomes a drag past this distance.
constexpr int kGridDragDistance = 8;
constexpr int kGridDropMarkWidth = 4;

// The edge zone of x in the cell [left, right).
int GridEdgeZone(int x, int left, int right) {
  // The right edge wins in a narrow cell: in [100, 108) x 104 to 107 are right and 100 to 103
  // left.
  if (x >= right - 4) return IndGrid::kEdgeRight;
  return x <= left + 4 ? IndGrid::kEdgeLeft : IndGrid::kEdgeNone;
}

}  // namespace

// Walks from the first visible column, adding widths, with each cell half-open so that a shared
// edge belongs to one column. The fixed columns and the space right of the last column give -1.
int IndGrid::_PointInHeader(CPoint point, int& flags) const {
  flags = kEdgeNone;
  if (!m_table || !m_headerRect.PtInRect(point)) return -1;
  int left = m_fixedRect.right;
  for (int col = m_topCol; col < m_table->GetColCount() && left <= m_headerRect.right; ++col) {
    const int right = left + GetColWidth(col);
    if (point.x >= left && point.x < right) {
      flags = GridEdgeZone(point.x, left, right);
      return col;
    }
    left = right;
  }
  return -1;
}

// The row number's cell gives -1. With 12 columns, x 70 is the code at position 12 and x 120 the
// short name at 13, the positions that Sort expects.
int IndGrid::_PointInFixedHeader(CPoint point, int& flags) const {
  flags = kEdgeNone;
  if (!m_table) return -1;
  const int codeLeft = m_headerRect.left + kGridNumberWidth;
  const int nameLeft = codeLeft + kGridCodeWidth;
  const CRect cells(codeLeft, m_headerRect.top, m_fixedRect.right, m_headerRect.bottom);
  if (!cells.PtInRect(point)) return -1;
  const int cols = m_table->GetColCount();
  if (point.x < nameLeft) {
    flags = GridEdgeZone(point.x, codeLeft, nameLeft);
    return cols;
  }
  flags = GridEdgeZone(point.x, nameLeft, m_headerRect.left + m_fixedWidth);
  return cols + 1;
}

bool IndGrid::_GetColHeaderRect(int col, CRect& rect) const {
  rect.SetRectEmpty();
  if (!m_table || col < m_topCol || col >= m_table->GetColCount()) return false;
  int left = m_fixedRect.right;
  for (int before = m_topCol; before < col; ++before) {
    left += GetColWidth(before);
    if (left >= m_headerRect.right) {
      rect.SetRect(m_headerRect.right, m_headerRect.top, m_headerRect.right, m_headerRect.bottom);
      return false;
    }
  }
  rect.SetRect(left, m_headerRect.top, std::min(left + GetColWidth(col), m_headerRect.right), m_headerRect.bottom);
  return !rect.IsRectEmpty();
}

int IndGrid::_TracingPos(CPoint point) {
  if (!m_table || !m_posWnd->m_hWnd || !m_headerRect.PtInRect(point)) return -1;
  if (point.x < m_fixedRect.right) return m_topCol;
  int left = m_fixedRect.right;
  for (int col = m_topCol; col < m_table->GetColCount() && left <= m_headerRect.right; ++col) {
    const int right = left + GetColWidth(col);
    if (left < point.x && point.x <= right) {
      // Centred on the edge between two columns: for a left edge of 300 the mark covers 298 to
      // 301.
      m_posWnd->SetWindowPos(nullptr, left - kGridDropMarkWidth / 2, m_headerRect.top, kGridDropMarkWidth,
                             m_headerRect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      return col;
    }
    left = right;
  }
  return -1;
}

int IndGrid::ResizedColumnAt(CPoint point) const {
  int flags = kEdgeNone;
  const int col = _PointInHeader(point, flags);
  if (col < 0) return -1;
  if (flags == kEdgeRight) return col;
  // A left zone stands for the right edge of the column before, except at the first visible
  // column, whose neighbour is scrolled out.
  return flags == kEdgeLeft && col > m_topCol ? col - 1 : -1;
}

void IndGrid::OnButtonDown(CPoint point) {
  if (m_captured) return;
  if (::GetFocus() != m_hWnd) SetFocus();
  SetCapture();
  m_captured = true;
  m_mouseMode = kIdle;
  int flags = kEdgeNone;
  if (_PointInFixedHeader(point, flags) >= 0 || !m_headerRect.PtInRect(point)) return;
  const int col = _PointInHeader(point, flags);
  if (col < 0) {
    SetCurrentCol(-1);
    return;
  }
  if (const int resized = ResizedColumnAt(point); resized >= 0) {
    m_mouseMode = kResizing;
    m_resizedCol = resized;
    m_resizeStartX = m_sizeLineX = point.x;
    _DrawSizeLine(m_sizeLineX);
    return;
  }
  m_mouseMode = kPressed;
  // The drop column starts as the column's own, so a drag that never meets another target still
  // has a valid one.
  m_draggedCol = m_dropCol = col;
  m_pressPoint = point;
  SetCurrentCol(col);
}

void IndGrid::OnMove(CPoint point) {
  switch (m_mouseMode) {
    case kIdle: {
      const int choice = ResizedColumnAt(point) >= 0 ? 1 : 0;
      // WM_SETCURSOR comes before the move and still uses the old choice, so a change is shown
      // here at once.
      if (choice != m_cursorChoice) ::SetCursor(choice == 1 ? m_resizeCursor : m_arrowCursor);
      m_cursorChoice = choice;
      break;
    }
    case kResizing:
      if (GetColWidth(m_resizedCol) + point.x - m_resizeStartX >= kMinColWidth) {
        // Each call inverts the pixels: the first shows the new line, the second erases the old
        // one. With x unchanged the two cancel out and the line stays.
        _DrawSizeLine(point.x);
        _DrawSizeLine(m_sizeLineX);
        m_sizeLineX = point.x;
      }
      break;
    case kPressed: {
      CRect cell;
      if (std::abs(point.x - m_pressPoint.x) <= kGridDragDistance &&
          std::abs(point.y - m_pressPoint.y) <= kGridDragDistance)
        break;
      if (!_GetColHeaderRect(m_draggedCol, cell)) break;
      m_mouseMode = kDragging;
      m_dragWnd->BeginDrag(this, cell, m_pressPoint, DragWnd::kHorizontalOnly);
      _TracingPos(m_pressPoint);
      break;
    }
    case kDragging: {
      m_dragWnd->MoveDrag(point);
      // The y of the press keeps the test inside the header, so the mouse may stray up or down
      // during a drag.
      if (const int drop = _TracingPos(CPoint(point.x, m_pressPoint.y)); drop != -1) m_dropCol = drop;
      break;
    }
  }
}

void IndGrid::OnButtonUp(CPoint point) {
  if (!m_captured) return;
  // Cleared before the release, which sends WM_CAPTURECHANGED at once: OnCaptureLost then returns
  // early and leaves the mode for the lines below.
  m_captured = false;
  ::ReleaseCapture();
  const MouseMode mode = m_mouseMode;
  m_mouseMode = kIdle;
  if (mode == kResizing) {
    _DrawSizeLine(m_sizeLineX);
    // From width 60, a press at x 240 and a release at 270 give 90; a release at 180 gives 0,
    // which SetColWidth raises to 8.
    SetColWidth(m_resizedCol, GetColWidth(m_resizedCol) + point.x - m_resizeStartX);
  } else if (mode == kDragging) {
    if (const int drop = _TracingPos(CPoint(point.x, m_pressPoint.y)); drop != -1) m_dropCol = drop;
    m_posWnd->ShowWindow(SW_HIDE);
    m_dragWnd->EndDrag();
    MoveCol(m_dropCol, m_draggedCol, 1);
  }
}

void IndGrid::OnCaptureLost() {
  if (!m_captured) return;
  m_captured = false;
  if (m_mouseMode == kResizing) _DrawSizeLine(m_sizeLineX);
  if (m_mouseMode == kDragging) {
    m_posWnd->ShowWindow(SW_HIDE);
    m_dragWnd->EndDrag();
  }
  m_mouseMode = kIdle;
}

// The two clicks arrive as down, up, double-click, up. The double-click captures nothing, so the
// last up finds m_captured false and returns.
void IndGrid::OnDoubleClick(CPoint point) {
  int flags = kEdgeNone;
  if (const int position = _PointInFixedHeader(point, flags); position >= 0) {
    Sort(position);
    return;
  }
  if (m_headerRect.PtInRect(point)) {
    const int col = _PointInHeader(point, flags);
    if (col < 0) return;
    if (const int resized = ResizedColumnAt(point); resized >= 0) SetColToFitWidth(resized, kMinColWidth);
    else Sort(col);
    return;
  }
  if (point.x < m_fixedRect.right) OpenSecurityAt(point);
}

void IndGrid::OpenSecurityAt(CPoint point) {
  if (!m_table || m_table->GetRowCount() == 0 || point.y < m_headerRect.bottom) return;
  // With the header ending at 30, rows of 21 pixels and top row 5, y 95 gives 65 / 21 + 5 = 8. A
  // click below the last row counts as that row.
  const int position = std::min((point.y - m_headerRect.bottom) / m_rowHeight + m_topRow, m_table->GetRowCount() - 1);
  const IndSample* sample = SampleOf(RowAt(position));
  CWnd* main = AfxGetMainWnd();
  if (!sample || !main || !::IsWindow(main->m_hWnd)) return;
  // The main window takes the security's id: a posted message must not carry an object.
  const WPARAM security = static_cast<WPARAM>(sample->GetId());
  // Kept as a handle because the message sent next may destroy the window; a handle can be tested
  // again afterwards, the object pointer could not.
  const HWND mainWnd = main->m_hWnd;
  ::SendMessage(mainWnd, Qn::App::WM_MAIN_ACTIVITY_HINT, 1, 0);
  if (::IsWindow(mainWnd)) ::PostMessage(mainWnd, Qn::App::WM_SHOW_SECURITY, security, 0);
}
