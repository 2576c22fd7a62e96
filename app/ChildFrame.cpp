#include "app/ChildFrame.h"

#include "app/MainFrame.h"
#include "app/MainMessages.h"
#include "core/menu/MenuItemMap.h"

namespace Qn::App {

ChildFrame::ChildFrame(UINT firstCommand, UINT lastCommand, Securities securities)
    : m_first(firstCommand), m_last(lastCommand), m_securities(securities) {}

bool ChildFrame::FollowsSecurities() const {
  return m_securities == Securities::kFollowed || Answers(kSecurityPageCommand);
}

void ChildFrame::SetView(HWND view) {
  m_view = view;
  PlaceView();
}

void ChildFrame::PostNcDestroy() {
  CMDIChildWnd::PostNcDestroy();
  if (m_deleteWithWindow)
    delete this;
}

void ChildFrame::PlaceView() {
  if (!m_hWnd || !m_view || !::IsWindow(m_view))
    return;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  ::MoveWindow(m_view, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
}

LRESULT ChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_FORWARD_SUBCOMMAND:
    case WM_SHOW_SECURITY:
      if (m_view && ::IsWindow(m_view))
        ::PostMessage(m_view, message, wParam, lParam);
      return 0;
    case WM_SET_FRAME_CAPTION:
      SetWindowText(Core::MenuItemMap::GetInstance()->GetFullText(static_cast<UINT>(wParam)));
      if (auto* main = dynamic_cast<MainFrame*>(GetMDIFrame()))
        main->UpdateTitle();
      return 0;
    case WM_SIZE: {
      const LRESULT result = CMDIChildWnd::WindowProc(message, wParam, lParam);
      PlaceView();
      return result;
    }
  }
  return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::App
