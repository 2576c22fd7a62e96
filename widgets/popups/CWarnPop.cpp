/*
 * Answers a click by its command id, closing the pop-up or posting a request to the notify window,
 * and then lets the base class post the WM_COMMAND.
 */
#include "widgets/popups/CWarnPop.h"

BEGIN_MESSAGE_MAP(CWarnPop, CQNPopWnd)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

LRESULT CWarnPop::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (wParam == kCloseCommand) CloseWindow();
  return CQNPopWnd::WindowProc(message, wParam, lParam);
}

void CWarnPop::OnLButtonUp(UINT flags, CPoint point) {
  const UINT id = CommandAt(point);
  const bool notify = m_notify && ::IsWindow(m_notify->m_hWnd);
  switch (id) {
    case kCloseCommand: CloseWindow(); break;
    case kHistoryCommand:
      if (notify) m_notify->PostMessage(kShowWarnHistory, id, 0);
      break;
    case kSettingsCommand:
      if (notify) m_notify->PostMessage(kOpenFundWarnSettings, id, 0);
      break;
    default: break;
  }
  // Also runs after a close: the window is only hidden, so its command is still posted.
  CQNPopWnd::OnLButtonUp(flags, point);
}
