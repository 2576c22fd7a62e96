/*
 * A notification window that creates itself on demand and is hidden, not destroyed, between
 * messages. Show and Hide pick an effect from m_animateMode, and the slide and blend variants all
 * end in AnimatedShow or AnimatedHide. The auto-hide timer and the close box both lead to Hide.
 */
#include "widgets/controls/MsgWnd.h"

#include "platform/gui/AnimateWindow.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CWinThread.h"

IMPLEMENT_DYNAMIC(MsgWnd, CWnd)

namespace {

constexpr UINT kRepaintMessage = WM_USER + 1;

}  // namespace

MsgWnd::MsgWnd() { SystemParametersInfo(SPI_GETWORKAREA, 0, &m_limitRect, 0); }

MsgWnd::~MsgWnd() {
  if (m_hWnd) DestroyWindow();
}

bool MsgWnd::_Create() {
  if (m_hWnd) return true;
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  CWnd* main = AfxGetMainWnd();
  return CreateEx(0, cls, u"MessageWindow", m_windowStyle, work.right - m_windowSize.cx,
                  work.bottom - m_windowSize.cy, m_windowSize.cx, m_windowSize.cy, main ? main->m_hWnd : nullptr,
                  nullptr) != FALSE;
}

void MsgWnd::SetFitSize(CSize size) {
  m_fitSize = size;
  if (!m_hWnd) return;
  CRect rect(0, 0, size.cx, size.cy);
  // Adds the caption and frame to the wanted client size. The window itself takes the new size at
  // the next show.
  CalcWindowRect(&rect);
  m_windowSize = rect.Size();
}

void MsgWnd::Show() {
  if (m_animateMode == kBlend) BlendShow();
  else SlideShow();
}

void MsgWnd::Hide() {
  if (m_animateMode == kBlend) BlendHide();
  else SlideHide();
}

void MsgWnd::SlideShow() { AnimatedShow(AW_SLIDE | AW_VER_NEGATIVE); }
void MsgWnd::BlendShow() { AnimatedShow(AW_BLEND); }
void MsgWnd::SlideHide() { AnimatedHide(AW_SLIDE | AW_HIDE | AW_VER_POSITIVE); }
void MsgWnd::BlendHide() { AnimatedHide(AW_BLEND | AW_HIDE); }

void MsgWnd::AnimatedShow(DWORD flags) {
  if (!_Create()) return;
  // A countdown left from an earlier show must not cut this one short.
  KillTimer(kAutoHideTimer);
  // With a limit ending at (1920, 1040) and a 320 by 240 window, the corner goes to (1600, 800).
  MoveWindow(m_limitRect.right - m_windowSize.cx, m_limitRect.bottom - m_windowSize.cy, m_windowSize.cx,
             m_windowSize.cy);
  ::AnimateWindow(m_hWnd, m_animateTime, flags);
  // Leaves the window shown, without activating it, even if the animation fails.
  ShowWindow(SW_SHOWNOACTIVATE);
  // AnimateWindow returns when the effect is over, so the countdown starts with the window fully
  // shown.
  if (m_autoHideTime) SetTimer(kAutoHideTimer, m_autoHideTime);
}

void MsgWnd::AnimatedHide(DWORD flags) {
  if (!_Create() || !IsWindowVisible()) return;
  KillTimer(kAutoHideTimer);
  ::AnimateWindow(m_hWnd, m_animateTime, flags);
  ShowWindow(SW_HIDE);
}

LRESULT MsgWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // Posted, not sent, so the repaint comes after creation has finished.
      PostMessage(kRepaintMessage);
      return result;
    }
    case WM_TIMER:
      if (wParam != kAutoHideTimer) break;
      Hide();
      return 1;
    // Skipping the base handling keeps the window alive for the next Show.
    case WM_CLOSE: Hide(); return 1;
    case kRepaintMessage: Invalidate(TRUE); return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
