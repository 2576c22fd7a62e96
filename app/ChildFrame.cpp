#include "app/ChildFrame.h"

#include "app/MainFrame.h"
#include "app/MainMessages.h"
#include "core/menu/MenuItemMap.h"

namespace Qn::App {

ChildFrame::ChildFrame(UINT firstCommand, UINT lastCommand) : m_first(firstCommand), m_last(lastCommand) {}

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
  }
  return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::App
