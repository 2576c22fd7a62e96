/*
 * Renders the chart tree into a bitmap when the size changes and copies that bitmap to the screen
 * on paint. A paint renders again first if the root reports a change or there is no bitmap.
 */
#include "widgets/chart/QnChartWnd.h"

#include "platform/mfc/CDC.h"
#include "widgets/chart/ChartContainer.h"

IMPLEMENT_DYNAMIC(QnChartWnd, CWnd)

LRESULT QnChartWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      GetClientRect(&m_clientRect);
      if (m_root) m_root->SetRect(m_clientRect);
      _CreateBmp();
      return result;
    }
    case WM_PAINT: {
      if ((m_root && m_root->IsChanged()) || !m_picture.GetSafeHandle()) _CreateBmp();
      // Constructed even when there is no picture, because BeginPaint validates the window;
      // without it WM_PAINT would keep coming.
      CPaintDC dc(this);
      dc.IntersectClipRect(&m_clientRect);
      if (!m_picture.GetSafeHandle()) {
        dc.FillSolidRect(&m_clientRect, RGB(255, 255, 255));
        return 1;
      }
      CDC memory;
      if (memory.CreateCompatibleDC(&dc)) {
        CBitmap* old = memory.SelectObject(&m_picture);
        dc.BitBlt(m_clientRect.left, m_clientRect.top, m_clientRect.Width(), m_clientRect.Height(), &memory, 0, 0,
                  SRCCOPY);
        memory.SelectObject(old);
      }
      return 1;
    }
    case WM_ERASEBKGND:
      // Claims the erase as done, so the background does not flash before the picture is copied.
      return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void QnChartWnd::_CreateBmp() {
  // The old picture goes first, so an empty client area or a failed creation leaves none, and
  // WM_PAINT fills with white.
  m_picture.DeleteObject();
  if (m_clientRect.IsRectEmpty() || !m_hWnd) return;
  CClientDC window(this);
  if (!m_picture.CreateCompatibleBitmap(&window, m_clientRect.Width(), m_clientRect.Height())) return;
  CDC memory;
  if (!memory.CreateCompatibleDC(&window)) return;
  CBitmap* old = memory.SelectObject(&m_picture);
  memory.FillSolidRect(&m_clientRect, RGB(255, 255, 255));
  if (m_root) m_root->DrawAll(&memory);
  // Deselected again because a bitmap can be in one DC at a time, and WM_PAINT selects it into
  // another.
  memory.SelectObject(old);
}
