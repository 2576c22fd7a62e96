// Cell comments shown in a call-out beside their cell, and the hover marker
// at the corner of the cell under the mouse.
#include "platform/base/Clock.h"
#include "platform/gui/Input.h"
#include "platform/gui/controls/ControlMessages.h"
#include "widgets/grid/CellCommentEdit.h"
#include "widgets/grid/GridWnd.h"

namespace {

constexpr int kCalloutWidth = 120;
constexpr int kCalloutHeight = 80;

// SWP_NOACTIVATE shows the window without activating it, so a call-out or hover marker does not
// interrupt work in the grid.
void ShowWithoutActivation(CWnd& wnd, const CRect& rect) {
  ::SetWindowPos(wnd.m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

}  // namespace

// Adding leads straight on to editing. After a deletion the closing _EditComment call finds no
// comment at the cell and returns at once.
void GridWnd::_ToggleComment(const RowCol& cell) {
  if (!m_adapter) return;
  if (m_adapter->IsComment(cell.row, cell.col)) {
    m_adapter->DeleteComment(cell.row, cell.col);
    // The call-out must not go on showing a comment that is gone.
    if (m_commentCell == cell) _HideComment();
  } else {
    const CString text = FormatString(u"comment:\r\n%d", static_cast<int>(GetTickCount()));
    m_adapter->AddComment(cell.row, cell.col, text, true, true);
  }
  ForceRedraw();
  _EditComment(cell);
}

// Scrolls the cell into view first, because _ShowComment places the call-out by the cell's
// rectangle and hides it when that is empty.
void GridWnd::_EditComment(const RowCol& cell) {
  if (!m_adapter || m_adapter->GetCommentCount() == 0 || !m_adapter->IsComment(cell.row, cell.col)) return;
  EnsureVisibleCell(cell.row, cell.col);
  if (CString text; m_adapter->GetComment(cell.row, cell.col, text)) {
    m_commentEdit->SetWindowText(text);
    _ShowComment(cell);
  }
  if (!::IsWindow(m_commentEdit->m_hWnd)) return;
  m_commentEdit->SetFocus();
  // Selects the whole text, so typing replaces it.
  m_commentEdit->SendMessage(EM_SETSEL, 0, -1);
  m_commentEdit->SendMessage(EM_SCROLLCARET);
}

// m_commentCell names the cell whose call-out is open, so a second call for it closes the
// call-out. Unlike _EditComment, this neither scrolls nor takes the focus.
void GridWnd::_ToggleCommentVisible(const RowCol& cell) {
  if (!m_adapter || m_adapter->GetCommentCount() == 0 || !m_adapter->IsComment(cell.row, cell.col)) return;
  if (m_commentCell == cell) return _HideComment();
  CString text;
  if (!m_adapter->GetComment(cell.row, cell.col, text)) return _HideComment();
  m_commentEdit->SetWindowText(text);
  _ShowComment(cell);
}

void GridWnd::_HideComment() {
  // The state is cleared before the visibility test, so no cell or line stays recorded even when
  // the window is already hidden.
  m_commentCell = RowCol(-1, -1);
  m_calloutFrom = m_calloutTo = CPoint(-1, -1);
  if (!::IsWindow(m_commentEdit->m_hWnd) || !m_commentEdit->IsWindowVisible()) return;
  m_commentEdit->ShowWindow(SW_HIDE);
  ForceRedraw();
}

// Expects the caller to have set the text. For a cell at (100, 200, 160, 220) with room on all
// sides, the box is (178, 181, 298, 261) and the line runs from (159, 199) to (178, 180).
void GridWnd::_ShowComment(const RowCol& cell) {
  if (!m_adapter || m_adapter->GetCommentCount() == 0 || cell.row < 0 || cell.col < 0 ||
      !m_adapter->IsComment(cell.row, cell.col))
    return;
  CRect r;
  GetCellRect(cell.row, cell.col, r);
  if (r.IsRectEmpty()) return _HideComment();
  // Above the cell's top-right corner; below it at the top of the grid, or
  // moved up at the bottom; on the left near the right edge.
  CRect box(0, r.top - 19, 0, r.top + 61);
  CRect line(0, r.top - 1, 0, r.top - 20);
  if (r.top - 19 < m_layout.top) {
    box.top = r.bottom + 18;
    box.bottom = r.bottom + 18 + kCalloutHeight;
    line.top = r.bottom - 1;
    line.bottom = r.bottom + 18;
  } else if (r.top + 61 > m_layout.bottom) {
    // The box now ends at r.top - 19, where the line already points, so the line needs no change.
    box.OffsetRect(0, -kCalloutHeight);
  }
  box.left = r.right + 18;
  line.left = r.right - 1;
  line.right = r.right + 18;
  if (r.right + 18 + kCalloutWidth > m_layout.right) {
    box.left = r.left - 18 - kCalloutWidth;
    line.left = r.left - 1;
    line.right = r.left - 20;
  }
  box.right = box.left + kCalloutWidth;
  m_commentCell = cell;
  m_calloutFrom = CPoint(line.left, line.top);
  m_calloutTo = CPoint(line.right, line.bottom);
  if (::IsWindow(m_commentEdit->m_hWnd)) ShowWithoutActivation(*m_commentEdit, box);
  ForceRedraw();
}

// Created without WS_VISIBLE, so it stays hidden until shown explicitly. The caller owns the
// returned object; on failure the unique_ptr deletes it and the result is null.
CellCommentEdit* GridWnd::_GetNewCommentItem() {
  auto editor = std::make_unique<CellCommentEdit>();
  constexpr DWORD kStyle = WS_CHILD | ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  if (!editor->Create(kStyle, CRect(), this, 0xFFFF)) return nullptr;
  return editor.release();
}

void GridWnd::_OnMouseHover() {
  if (!::IsWindow(m_smartMenu->m_hWnd) || m_smartMenu->IsWindowVisible()) return;
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  int row = -1;
  int col = -1;
  // GetCellFromPoint can succeed with row still at -1 below the scrolled band, hence the checks.
  if (GetCellFromPoint(point, row, col) && row >= 0 && col >= 0) _ShowSmartMenu(row, col);
}

void GridWnd::_ShowSmartMenu(int row, int col) {
  CRect cell;
  GetCellRect(row, col, cell);
  if (cell.IsRectEmpty()) return;
  // A square of 7 pixels, 5 in from the cell's right and bottom edges: for a corner at (200, 50)
  // it covers 188 to 195 by 38 to 45.
  ShowWithoutActivation(*m_smartMenu, CRect(cell.right - 12, cell.bottom - 12, cell.right - 5, cell.bottom - 5));
}
