/*
 * Stacks the information strip above the work window, passes page commands on to the work window,
 * and ends the session when its own window is destroyed. WM_CREATE makes both children and then
 * links them, the strip to this frame and the work window to the strip. Sizes are applied only
 * once both children have windows.
 */
#include "portfolio/windows/frame/AMFrame.h"

#include "app/MainMessages.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/frame/AMInfoWnd.h"
#include "portfolio/windows/frame/AMWorkWnd.h"

namespace Qn::AM::UI {

IMPLEMENT_DYNAMIC(AMFrame, CWnd)

AMFrame::AMFrame() : m_info(std::make_unique<AMInfoWnd>()), m_work(std::make_unique<AMWorkWnd>()) {}

AMFrame::~AMFrame() {
  // The children go with this window, before their objects.
  if (m_hWnd) DestroyWindow();
}

CWnd* AMFrame::GetInfoWnd() const { return m_info.get(); }

CWnd* AMFrame::GetCurRightWnd() const { return m_work->GetCurrentView(); }

// Both children start with an empty rectangle and get their places from OnSize. They are linked
// only after both have been created.
void AMFrame::OnCreateChildren() {
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  m_info->Create(nullptr, nullptr, style, CRect(), this, kInfoWndId);
  m_work->Create(nullptr, nullptr, style, CRect(), this, kWorkWndId);
  m_info->SetFrame(this);
  m_work->SetInfoWnd(m_info.get());
}

void AMFrame::OnSize() {
  CRect client;
  GetClientRect(&client);
  const int stripBottom = client.top + kInfoHeight;
  m_info->MoveWindow(client.left, client.top, client.Width(), kInfoHeight, TRUE);
  // The height stops at 0 when the client area is no taller than the strip.
  m_work->MoveWindow(client.left, stripBottom, client.Width(), client.bottom > stripBottom ? client.bottom - stripBottom : 0,
                     TRUE);
}

void AMFrame::OnDestroy() {
  CLoginSession* session = CLoginSession::GetInstance();
  {
    // The hold spans both the user check and the logout, and ends with this block, before the
    // ledger connection is closed.
    auto lock = session->Hold();
    if (session->GetCurrentUser()) session->Logout();
  }
  CDBConnection::GetInstance()->Close();
}

LRESULT AMFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // A result of -1 means that creation failed, so no children are made.
      if (result != -1) OnCreateChildren();
      return result;
    }
    case WM_SIZE:
      // WM_SIZE can arrive before the children exist; it then gets only the default handling.
      if (!::IsWindow(m_info->m_hWnd) || !::IsWindow(m_work->m_hWnd)) break;
      {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        OnSize();
        return result;
      }
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect client;
      GetClientRect(&client);
      dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
      return 1;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      OnDestroy();
      break;
    case App::WM_FORWARD_SUBCOMMAND:
      // Command 11603 selects the third page, 3003. A command outside the range selects nothing,
      // but the caption message below is still posted.
      if (wParam >= kFirstCommand && wParam <= kLastCommand)
        m_work->SelectPage(AMWorkWnd::kFirstPage + static_cast<int>(wParam - kFirstCommand));
      if (CWnd* parent = GetParent()) parent->PostMessage(App::WM_SET_FRAME_CAPTION, wParam, 0);
      break;
    case WM_AM_REFRESH_PAGE:
      // Sends the current page's own number to the work window as a command, as if that page had
      // been chosen again.
      if (::IsWindow(m_work->m_hWnd)) m_work->SendMessage(WM_COMMAND, static_cast<WPARAM>(m_work->GetCurrentPage()), 0);
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::AM::UI
