/*
 * Builds the frame together with its MDI client and steers the children by sending messages to
 * that client. Create makes the client with no size and RecalcLayout stretches it; each later
 * WM_SIZE lays it out again. A null m_hWndMDIClient means there is no client, and the layout and
 * child operations then do nothing, which covers sizes that arrive during creation.
 */
#include "platform/mfc/CMDIFrameWnd.h"

#include "platform/gui/controls/MdiClient.h"
#include "platform/gui/MessageQueue.h"
#include "platform/mfc/CMDIChildWnd.h"
#include "platform/mfc/CWinThread.h"

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CWnd)

BOOL CMDIFrameWnd::Create(LPCTSTR title, DWORD style, const RECT& rect) {
  if (!CreateEx(0, nullptr, title, style, rect, nullptr, 0))
    return FALSE;
  m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, u"MDIClient", nullptr,
                                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, m_hWnd,
                                     nullptr, nullptr, nullptr);
  if (!m_hWndMDIClient) {
    // Takes the half-built frame down, so that FALSE leaves no window behind.
    DestroyWindow();
    return FALSE;
  }
  RecalcLayout();
  return TRUE;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
  if (!m_hWndMDIClient)
    return nullptr;
  const auto child = reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
  // The result is also null when the active window's object is not a CMDIChildWnd.
  return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(child));
}

void CMDIFrameWnd::MDIActivate(CWnd* child) const {
  if (m_hWndMDIClient && child)
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}

void CMDIFrameWnd::MDIDestroy(CWnd* child) const {
  if (m_hWndMDIClient && child)
    ::SendMessage(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}

void CMDIFrameWnd::RecalcLayout() {
  if (!m_hWndMDIClient)
    return;
  RECT area;
  ::GetClientRect(m_hWnd, &area);
  ::MoveWindow(m_hWndMDIClient, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

BOOL CMDIFrameWnd::OnCloseQuery() { return TRUE; }

LRESULT CMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      RecalcLayout();
      return result;
    }
    case WM_CLOSE:
      // Returning here keeps WM_CLOSE from the default handling, which would destroy the window.
      if (!OnCloseQuery())
        return 0;
      break;
    case WM_DESTROY: {
      // A parent gets WM_DESTROY before its children do, so they find null here and CMDIChildWnd
      // skips its WM_MDINEXT.
      m_hWndMDIClient = nullptr;
      CWinThread* thread = AfxGetThread();
      if (thread && thread->m_pMainWnd == this) {
        thread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
      }
      break;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
