/*
 * Ties a child to its MDI frame: requests to activate or destroy go out through m_frame to the MDI
 * client, and the client's WM_MDIACTIVATE comes back through WindowProc to the OnMDIActivate hook.
 * Create sets up that link, so until it has run both requests do nothing.
 */
#include "platform/mfc/CMDIChildWnd.h"

#include "platform/gui/controls/MdiClient.h"
#include "platform/mfc/CMDIFrameWnd.h"

IMPLEMENT_DYNAMIC(CMDIChildWnd, CWnd)

BOOL CMDIChildWnd::Create(LPCTSTR title, CMDIFrameWnd* frame) {
  if (!frame || !frame->m_hWndMDIClient)
    return FALSE;
  // WindowProc reads m_frame, so it is set before the window exists and can receive messages.
  m_frame = frame;
  RECT area;
  ::GetClientRect(frame->m_hWndMDIClient, &area);
  if (!CreateEx(0, nullptr, title, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                area.right - area.left, area.bottom - area.top, frame->m_hWndMDIClient, nullptr))
    return FALSE;
  MDIActivate();
  return TRUE;
}

void CMDIChildWnd::MDIActivate() const {
  if (m_frame)
    m_frame->MDIActivate(const_cast<CMDIChildWnd*>(this));
}

void CMDIChildWnd::MDIDestroy() {
  if (m_frame && m_hWnd)
    m_frame->MDIDestroy(this);
}

void CMDIChildWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) {}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MDIACTIVATE) {
    const auto losing = reinterpret_cast<HWND>(wParam);
    const auto gaining = reinterpret_cast<HWND>(lParam);
    // The child compares itself with the gaining window, since both the loser and the gainer are
    // told of a change.
    OnMDIActivate(gaining == m_hWnd, CWnd::FromHandlePermanent(gaining), CWnd::FromHandlePermanent(losing));
    return 0;
  }
  // Posted, not sent, so the client handles it after this WM_DESTROY has been dealt with.
  if (message == WM_DESTROY && m_frame && m_frame->m_hWndMDIClient) {
    // The client activates the next child once this one is gone.
    ::PostMessage(m_frame->m_hWndMDIClient, WM_MDINEXT, 0, 0);
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
