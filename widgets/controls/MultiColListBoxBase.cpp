/*
 * Lays out rows and header from one list of column widths, which also serves to find the column
 * under a point. A resize asks the derived class for new widths through ResetWidth, then repaints
 * items and header. Since the header lies in the window's frame, its clicks arrive as non-client
 * messages and are measured from the window's corner.
 */
#include "widgets/controls/MultiColListBoxBase.h"

#include "platform/mfc/CDC.h"

IMPLEMENT_DYNAMIC(MultiColListBoxBase, OwnerDrawListBox)

namespace {

constexpr COLORREF kHeaderLine = RGB(160, 0, 0);

}  // namespace

MultiColListBoxBase::MultiColListBoxBase() {
  m_bkColor = RGB(0, 0, 0);
  m_selectedBkColor = RGB(51, 51, 51);
  m_textColor = RGB(160, 0, 0);
  m_selectedTextColor = RGB(160, 0, 0);
  m_headerBkColor = RGB(0, 0, 0);
  m_hasHeader = true;
}

void MultiColListBoxBase::ResetWidth() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  if (!_ResetColWidth(client.Width())) return;
  Invalidate();
  // Invalidate reaches only the client area; the value 1 asks for the whole frame, header
  // included.
  SendMessage(WM_NCPAINT, 1);
}

int MultiColListBoxBase::ColumnAt(int x) const {
  int left = 0;
  for (size_t i = 0; i < m_colWidths.size(); ++i) {
    left += m_colWidths[i];
    // With widths 50 and 80, x 49 gives 0, x 50 gives 1 and x 130 gives -1. A negative x also
    // passes this test, so it is sorted out here.
    if (x < left) return x < 0 ? -1 : static_cast<int>(i);
  }
  return -1;
}

int MultiColListBoxBase::PtInCol(CPoint point) const { return ColumnAt(point.x); }

bool MultiColListBoxBase::InHeader(LPARAM screen) const {
  CRect window;
  GetWindowRect(&window);
  const int y = GET_Y_LPARAM(screen) - window.top;
  return y >= 0 && y < m_headerHeight;
}

void MultiColListBoxBase::_DrawItem(CDC* dc, const CRect& rect, int index, bool selected, bool focus) {
  // One flag serves as both the LockDraw lock and the guard against nested drawing. Returning here
  // leaves a lock in place.
  if (index < 0 || m_inDrawing) return;
  m_inDrawing = true;
  dc->FillSolidRect(&rect, focus ? m_selectedBkColor : m_bkColor);
  // Starts with no width at the left edge, so each column begins where the last one ended.
  CRect cell(rect.left, rect.top, rect.left, rect.bottom);
  for (size_t i = 0; i < m_colWidths.size(); ++i) {
    cell.left = cell.right;
    cell.right = cell.left + m_colWidths[i];
    _DrawCell(dc, cell, index, static_cast<int>(i), selected, focus);
  }
  m_inDrawing = false;
}

void MultiColListBoxBase::_DrawHeader(CDC* dc, const CRect& rect) {
  dc->FillSolidRect(&rect, m_headerBkColor);
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, kHeaderLine);
  // One pixel row is left for the line: a height of 20 gives cells of 19.
  CRect cell(rect.left, rect.top, rect.left, rect.top + m_headerHeight - 1);
  for (size_t i = 0; i < m_colWidths.size(); ++i) {
    cell.left = cell.right;
    cell.right = cell.left + m_colWidths[i];
    _DrawHeaderCell(dc, cell, static_cast<int>(i));
  }
}

LRESULT MultiColListBoxBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // The base goes first because it refreshes m_clientRect, which the header painting set off
      // by ResetWidth relies on.
      const LRESULT result = OwnerDrawListBox::WindowProc(message, wParam, lParam);
      ResetWidth();
      return result;
    }
    case WM_NCHITTEST: {
      const LRESULT hit = OwnerDrawListBox::WindowProc(message, wParam, lParam);
      // A non-client hit code makes a press on the header arrive as WM_NCLBUTTONDOWN.
      return InHeader(lParam) ? HTBORDER : hit;
    }
    case WM_NCLBUTTONDOWN:
      if (InHeader(lParam)) {
        CRect window;
        GetWindowRect(&window);
        // The column is -1 for a click past the last one, so overrides have to expect it.
        _HeaderClick(ColumnAt(GET_X_LPARAM(lParam) - window.left));
      }
      break;
  }
  return OwnerDrawListBox::WindowProc(message, wParam, lParam);
}
