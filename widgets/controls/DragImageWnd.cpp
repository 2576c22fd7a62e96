/*
 * Carries a drag from press to release: CreateDragWnd must have made the window, BeginDrag takes
 * the picture and gives the mouse capture to the source, the source then passes its points to
 * MoveDrag, and EndDrag clears up. m_active marks a running drag, and m_image is the one picture
 * that TakePicture fills and the paint code reads.
 */
#include "widgets/controls/DragImageWnd.h"

#include "platform/gui/Cursor.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinThread.h"

IMPLEMENT_DYNAMIC(DragImageWnd, CWnd)

namespace {

constexpr BYTE kDragImageAlpha = 128;
constexpr COLORREF kDragImageFrame = RGB(0, 0, 255);
constexpr COLORREF kDragImageEmpty = RGB(204, 204, 204);

}  // namespace

bool DragImageWnd::CreateDragWnd() {
  if (m_hWnd) return true;
  CWnd* main = AfxGetMainWnd();
  if (!CreateEx(WS_EX_LAYERED, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 0, 0,
                main && ::IsWindow(main->m_hWnd) ? main->m_hWnd : nullptr, nullptr))
    return false;
  SetLayeredWindowAttributes(0, kDragImageAlpha, LWA_ALPHA);
  return true;
}

void DragImageWnd::BeginDrag(CWnd* source, const CRect& rect, CPoint point, int moveMode) {
  if (!m_hWnd || !source || !source->m_hWnd || rect.IsRectEmpty()) return;
  // An earlier bitmap must go first, since a CBitmap object holds one handle and TakePicture
  // creates another in it.
  m_image.DeleteObject();
  TakePicture(source, rect);

  m_source = source->m_hWnd;
  m_active = true;
  m_last = point;
  m_moveMode = moveMode;
  CRect onScreen = rect;
  source->ClientToScreen(&onScreen);
  ::SetWindowPos(m_hWnd, HWND_TOP, onScreen.left, onScreen.top, onScreen.Width(), onScreen.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Invalidate(FALSE);
  ::SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
  source->SetCapture();
}

void DragImageWnd::TakePicture(CWnd* source, const CRect& rect) {
  source->UpdateWindow();  // the picture as the press left it
  CClientDC screen(source);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  m_image.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
  CBitmap* old = memory.SelectObject(&m_image);
  memory.BitBlt(0, 0, rect.Width(), rect.Height(), &screen, rect.left, rect.top, SRCCOPY);
  CBrush frame(kDragImageFrame);
  const CRect box(0, 0, rect.Width(), rect.Height());
  memory.FrameRect(&box, &frame);
  // A bitmap can be selected into only one DC at a time, so it is released here for PaintPicture.
  memory.SelectObject(old);
}

void DragImageWnd::MoveDrag(CPoint point) {
  if (!m_hWnd || !m_active) return;
  CRect rect;
  GetWindowRect(&rect);
  // With the last point (10, 10), a move to (14, 25) in kVerticalOnly shifts the window by 0 and
  // 15.
  rect.OffsetRect(m_moveMode == kVerticalOnly ? 0 : point.x - m_last.x,
                  m_moveMode == kHorizontalOnly ? 0 : point.y - m_last.y);
  ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_last = point;
}

void DragImageWnd::EndDrag() {
  if (m_hWnd) ShowWindow(SW_HIDE);
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  // Another window may have taken the capture since; it is left alone. This must precede the
  // clearing of m_source.
  if (m_active && ::GetCapture() == m_source) ::ReleaseCapture();
  m_active = false;
  m_source = nullptr;
  m_image.DeleteObject();
}

void DragImageWnd::Paint() {
  PAINTSTRUCT ps;
  CDC* dc = BeginPaint(&ps);
  CRect client;
  GetClientRect(&client);
  PaintPicture(dc, client);
  EndPaint(&ps);
}

void DragImageWnd::PaintPicture(CDC* dc, const CRect& client) {
  if (m_image.GetSafeHandle()) {
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&m_image);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
  } else {
    dc->FillSolidRect(&client, kDragImageEmpty);
  }
}

LRESULT DragImageWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    // PaintPicture covers the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return TRUE;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
