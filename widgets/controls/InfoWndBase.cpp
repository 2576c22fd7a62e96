/*
 * Runs a popup window whose whole frame is drawn and hit-tested here, while creating, resizing and
 * painting the client go through LayeredPopup. WM_NCCALCSIZE computes the title and close
 * rectangles, and painting, hit testing and clicks all read those same two. A change that moves
 * them must therefore pass through RecalcFrame, whereas a new title only needs painting. The
 * window has to be created before ShowWnd has any effect.
 */
#include "widgets/controls/InfoWndBase.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "widgets/controls/LayeredPopup.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"

IMPLEMENT_DYNAMIC(InfoWndBase, CWnd)

namespace {

constexpr int kCloseSize = 18;
constexpr int kCloseMark = 13;
// "Arial Unicode MS" at height -14.
CFont* TitleFont() { return GDIResource::Font(5, 1); }

}  // namespace

InfoWndBase::InfoWndBase() { SystemParametersInfo(SPI_GETWORKAREA, 0, &m_limitRect, 0); }

// While this destructor runs, virtual calls no longer reach a derived class. A derived window that
// must handle its own destruction messages has to destroy the window earlier.
InfoWndBase::~InfoWndBase() {
  if (m_hWnd) DestroyWindow();
}

bool InfoWndBase::CreateInstance() {
  return LayeredPopup::Create(*this, u"InfoWnd 测试窗口", CSize(m_width, m_height), kTransparentColor);
}

// The size given is the client's; the frame is added to it. A client of 200 x 100 makes a window
// of 206 x 131.
void InfoWndBase::SetClientSize(CSize size) {
  m_width = size.cx + kLeft + kRight;
  m_height = size.cy + kTop + kBottom;
  LayeredPopup::ResizeIfVisible(*this, CSize(m_width, m_height));
}

void InfoWndBase::ShowWnd(CPoint pt) {
  if (!m_hWnd) return;
  ::SetWindowPos(m_hWnd, HWND_TOP, pt.x, pt.y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
}

void InfoWndBase::ShowCloseButton(bool show) {
  if (show == m_showClose) return;
  m_showClose = show;
  if (m_hWnd) RecalcFrame();
}

void InfoWndBase::SetTitleAlign(UINT align) {
  m_titleAlign = align;
  if (m_hWnd && IsWindowVisible()) RecalcFrame();
}

void InfoWndBase::SetTitle(const CString& title) {
  m_title = title;
  if (m_hWnd) SendMessage(WM_NCPAINT, 1);
}

// SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE although neither size nor position changes;
// without it the old rectangles would stay in use.
void InfoWndBase::RecalcFrame() {
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void InfoWndBase::LayOutFrame(int width) {
  m_titleRect.SetRect(1, 4, width - kRight, kTop - 1);
  if (!m_showClose) {
    m_closeRect.SetRectEmpty();
    return;
  }
  // The close box is cut from the right end of the full title strip, so it is set before the title
  // shrinks. At width 206 the title first ends at 201, the box spans 183 to 201, and the title
  // then ends at 182.
  m_closeRect.SetRect(m_titleRect.right - kCloseSize, m_titleRect.top, m_titleRect.right, m_titleRect.bottom);
  m_titleRect.right = m_closeRect.left - 1;
}

CPoint InfoWndBase::WindowPoint(LPARAM screen) const {
  CRect window;
  GetWindowRect(&window);
  return CPoint(GET_X_LPARAM(screen) - window.left, GET_Y_LPARAM(screen) - window.top);
}

void InfoWndBase::_DrawClient(CDC* dc, const CRect& rect) {
  LayeredPopup::DrawCentredText(dc, rect, u"Demo 文字", RGB(255, 255, 255));
}

void InfoWndBase::NcPaint() {
  CDC* dc = GetWindowDC();
  CRect window;
  GetWindowRect(&window);
  window.OffsetRect(-window.left, -window.top);
  {
    DcStateSaver saved(dc);
    CRect client(kLeft, kTop, window.right - kRight, window.bottom - kBottom);
    dc->ExcludeClipRect(&client);
    dc->FillSolidRect(&window, kTransparentColor);
    CRect shadow = window;
    // The layers go from back to front. The shadow starts 5 pixels in and the frame ends 4 pixels
    // short, so a 4-pixel shadow shows at the right and bottom, and the corners it misses keep the
    // transparent colour.
    shadow.OffsetRect(5, 5);
    dc->FillSolidRect(&shadow, kShadowColor);
    CRect frame(0, 0, window.right - 4, window.bottom - 4);
    dc->FillSolidRect(&frame, m_frameColor);
    frame.DeflateRect(1, 1);
    dc->FillSolidRect(frame.left, frame.top, frame.Width(), 2, m_clientColor);
    dc->FillSolidRect(frame.left, frame.bottom - 2, frame.Width(), 2, m_clientColor);
    DrawTitle(dc);
    if (m_showClose && !m_closeRect.IsRectEmpty()) DrawCloseBox(dc);
  }
  ReleaseDC(dc);
}

void InfoWndBase::DrawTitle(CDC* dc) const {
  DcStateSaver saved(dc);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(255, 255, 255));
  dc->SelectObject(TitleFont());
  CRect title = m_titleRect;
  title.DeflateRect(3, 0);
  dc->DrawText(m_title, &title, m_titleAlign | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

// A white square with a cross in it, centred in the close box.
void InfoWndBase::DrawCloseBox(CDC* dc) const {
  const CPoint centre = m_closeRect.CenterPoint();
  CRect mark(centre.x - kCloseMark / 2, centre.y - kCloseMark / 2, 0, 0);
  mark.right = mark.left + kCloseMark;
  mark.bottom = mark.top + kCloseMark;
  CBrush white;
  white.CreateSolidBrush(RGB(255, 255, 255));
  CPen pen(PS_SOLID, 2, RGB(255, 255, 255));
  // Declared after the pen, so it is destroyed first and the pen is out of the DC before it is
  // deleted.
  DcStateSaver saved(dc);
  dc->FrameRect(&mark, &white);
  mark.DeflateRect(2, 2);
  dc->SelectObject(&pen);
  dc->MoveTo(mark.left, mark.top);
  dc->LineTo(mark.right, mark.bottom);
  dc->MoveTo(mark.right, mark.top);
  dc->LineTo(mark.left, mark.bottom);
}

LRESULT InfoWndBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: {
      RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
      // The rectangle holds the proposed window position, not window coordinates, so only its
      // width is handed on.
      LayOutFrame(r.right - r.left);
      r.left += kLeft;
      r.top += kTop;
      r.right -= kRight;
      r.bottom -= kBottom;
      return 0;
    }
    case WM_NCHITTEST: {
      const LRESULT hit = CWnd::WindowProc(message, wParam, lParam);
      const CPoint pt = WindowPoint(lParam);
      if (m_titleRect.PtInRect(pt)) return HTCAPTION;
      if (m_closeRect.PtInRect(pt)) return HTSYSMENU;
      return hit;
    }
    case WM_NCPAINT: NcPaint(); return 1;
    case WM_NCLBUTTONDOWN:
      if (m_showClose && m_closeRect.PtInRect(WindowPoint(lParam))) {
        OnClosing();
        // OnClosing may destroy the window, so the handle is checked again. Otherwise the window
        // is only hidden, and ShowWnd can bring it back.
        if (!m_hWnd) return 0;
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
      break;
    case WM_WINDOWPOSCHANGING:
      if (IsWindowVisible())
        LayeredPopup::KeepInside(reinterpret_cast<WINDOWPOS*>(lParam), m_limitRect, CSize(m_width, m_height));
      break;
    case WM_PAINT:
      LayeredPopup::PaintClient(*this, m_clientColor, [this](CDC* dc, const CRect& rect) { _DrawClient(dc, rect); });
      return 1;
    case WM_ERASEBKGND: return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
