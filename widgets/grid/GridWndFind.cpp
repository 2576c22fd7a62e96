// The grid's find window and searches, and its drop-down arrow button.
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/MemDC.h"
#include "widgets/grid/GridFindWnd.h"
#include "widgets/grid/GridWnd.h"

// The window is created on the first call and reused later; if creation fails, nothing is shown
// and the next call tries again.
void GridWnd::Find() {
  if (!::IsWindow(m_findWnd->m_hWnd) &&
      !m_findWnd->Create(nullptr, u"查找", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_DLGFRAME,
                         CRect(50, 80, 370, 240), this, kFindWndId))
    return;
  m_findWnd->ShowWindow(SW_SHOW);
}

void GridWnd::BeginFind(const CString& text) {
  if (!m_adapter || text.IsEmpty()) return;
  RowCol found(-1, -1);
  // The adapter returns the number of matches and reports one cell in found; the focus moves there
  // only once the message box is closed.
  const int count = m_adapter->Find(text, found);
  if (count <= 0) {
    AfxMessageBox(FormatString(u"没找到与<%s>相匹配的单元", text), MB_OK);
    return;
  }
  AfxMessageBox(FormatString(u"找到 %d 个单元", count), MB_OK);
  SetFocusCell(found.row, found.col, true, true);
}

// No text is passed, so the adapter must keep its own place in the search. If it leaves found at
// (-1, -1), the focus does not move.
void GridWnd::FindNext() {
  if (!m_adapter) return;
  RowCol found(-1, -1);
  m_adapter->FindNext(found);
  if (found.row >= 0 && found.col >= 0) SetFocusCell(found.row, found.col, true, true);
}

LRESULT GridWnd::DropdownWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect rect;
      GetClientRect(&rect);
      const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
      dc.FillSolidRect(&rect, text);
      // Shrinking by one pixel between the two fills leaves the first colour as a one-pixel
      // border.
      rect.DeflateRect(1, 1);
      dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
      rect.DeflateRect(1, 1);
      Qn::UI::MemDC::DrawTriangle(&dc, rect, 1, text);
      return 0;
    }
    // WM_PAINT fills the whole client area, so skipping the erase avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
      if (HWND parent = ::GetParent(m_hWnd)) ::PostMessage(parent, WM_GRID_DROPDOWN_CLICKED, 0, 0);
      break;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
