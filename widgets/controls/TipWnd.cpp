/*
 * Shows a balloon whose outline lies in the non-client frame and whose content fills the client
 * area. WM_NCCALCSIZE reserves the frame, NcPaint draws balloon and pointer there, and WM_PAINT
 * leads to _DrawClient. Both frame steps use m_inset and m_pointerHeight and have to agree, or the
 * outline and the content would not meet. PopTip shows the window and starts the timer that hides
 * it.
 */
#include "widgets/controls/TipWnd.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "widgets/controls/LayeredPopup.h"

IMPLEMENT_DYNAMIC(TipWnd, CWnd)

TipWnd::TipWnd() : m_bkColor(GetSysColor(COLOR_INFOBK)), m_inset(m_radius * 3 / 20 + 1) {
  SystemParametersInfo(SPI_GETWORKAREA, 0, &m_limitRect, 0);
}

TipWnd::~TipWnd() {
  if (m_hWnd) DestroyWindow();
}

bool TipWnd::CreateInstance() {
  return LayeredPopup::Create(*this, u"", CSize(m_width, m_height), m_transparentColor);
}

void TipWnd::SetClientSize(CSize size) {
  m_width = size.cx + 2 * m_inset;
  m_height = m_inset + m_pointerHeight + size.cy;
  LayeredPopup::ResizeIfVisible(*this, CSize(m_width, m_height));
}

void TipWnd::PopTip(CPoint pt) {
  // Without a window, nothing is shown and no timer is started.
  if (!CreateInstance()) return;
  LayeredPopup::ShowAt(*this, pt, CSize(m_width, m_height));
  // Setting a timer under the same id restarts it, so a tip shown again gets its full time. The
  // other branch stops a timer left from an earlier showing.
  if (m_autoHideTime >= 1) SetTimer(kAutoHideTimer, static_cast<UINT>(m_autoHideTime));
  else KillTimer(kAutoHideTimer);
}

void TipWnd::_DrawClient(CDC* dc, const CRect& rect) {
  LayeredPopup::DrawCentredText(dc, rect, u"Tip 文字", m_textColor);
}

// The balloon and its pointer, one region filled and framed; the rest of the
// frame in the colour key.
void TipWnd::NcPaint() {
  CDC* dc = GetWindowDC();
  CRect window;
  GetWindowRect(&window);
  // A window DC has its origin at the window's top left, so the screen rectangle is moved to 0, 0.
  window.OffsetRect(-window.left, -window.top);
  CRect client(m_inset, m_inset + m_pointerHeight, window.right - m_inset, window.bottom - m_inset);
  // Keeps the fills below off the client area, where they would cover the content.
  dc->ExcludeClipRect(&client);
  dc->FillSolidRect(&window, m_transparentColor);
  // In a window of 150 by 100 with the default sizes, this is the box from 0, 30 to 150, 100,
  // leaving the upper 30 rows to the pointer.
  CRect balloon = client;
  balloon.InflateRect(m_inset, m_inset);
  // With the defaults, the corners are 20, 0 and 38, 30 and 20, 30: an upright left edge with the
  // tip at the top.
  const POINT pointer[] = {{m_pointerOffset, 0},
                           {m_pointerOffset + m_pointerWidth, balloon.top},
                           {m_pointerOffset, balloon.top}};
  CRgn shape, body;
  shape.CreatePolygonRgn(pointer, 3, ALTERNATE);
  body.CreateRoundRectRgn(balloon.left, balloon.top, balloon.right + 1, balloon.bottom + 1, m_radius, m_radius);
  // Joined before framing, so the frame line follows the common outline and does not cut between
  // pointer and balloon.
  shape.CombineRgn(&shape, &body, RGN_OR);
  CBrush fill, frame;
  fill.CreateSolidBrush(m_bkColor);
  frame.CreateSolidBrush(kFrameColor);
  dc->FillRgn(&shape, &fill);
  dc->FrameRgn(&shape, &frame, 1, 1);
  ReleaseDC(dc);
}

LRESULT TipWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The radius of 24 gives an inset of 24 * 3 / 20 + 1 = 4. A window of 150 by 100 therefore
    // gets a client area from 4, 34 to 146, 96.
    case WM_NCCALCSIZE: {
      RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
      r.left += m_inset;
      r.right -= m_inset;
      r.bottom -= m_inset;
      r.top += m_inset + m_pointerHeight;
      return 0;
    }
    case WM_NCPAINT: NcPaint(); return 1;
    case WM_PAINT:
      LayeredPopup::PaintClient(*this, m_bkColor, [this](CDC* dc, const CRect& rect) { _DrawClient(dc, rect); });
      return 1;
    case WM_ERASEBKGND: return 1;
    case WM_WINDOWPOSCHANGING:
      // This message comes before a move or resize takes effect, so the position can still be
      // changed.
      LayeredPopup::KeepInside(reinterpret_cast<WINDOWPOS*>(lParam), m_limitRect, CSize(m_width, m_height));
      break;
    case WM_TIMER:
      if (wParam != kAutoHideTimer) break;
      // A window timer repeats until it is killed, and one hiding is enough.
      KillTimer(kAutoHideTimer);
      LayeredPopup::HideInPlace(*this);
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
