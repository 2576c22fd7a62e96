#include "app/MainFrame.h"

#include <cctype>
#include <vector>

#include "app/Heartbeat.h"
#include "app/Logger.h"
#include "control/SecurityKBDict.h"
#include "core/menu/MenuItemMap.h"
#include "platform/mfc/AfxMessageBox.h"

namespace Qn::App {

namespace {

// The model's children of the id (0: the top level) below the node.
void AddChildren(MenuNode& node, UINT id, int depth) {
  std::vector<Core::MenuItem*> items;
  Core::MenuItemMap::GetInstance()->GetSubMenu(items, id);
  for (const Core::MenuItem* item : items) {
    if (!item)
      continue;
    MenuNode* added =
        node.AddChild(MenuNodeData(item->m_strText, item->m_strFullText, static_cast<unsigned short>(item->m_nID)));
    const bool parent = item->m_pNode && item->m_pNode->GetChildCount() > 0;
    added->GetItem().SetHasChild(parent);
    if (parent && item->m_nID != 0 && depth < 16)
      AddChildren(*added, item->m_nID, depth + 1);
  }
}

}  // namespace

std::unique_ptr<MenuNode> BuildMenuTree() {
  auto root = std::make_unique<MenuNode>();
  AddChildren(*root, 0, 0);
  return root;
}

MainFrame::MainFrame() : m_menuBar(std::make_unique<MenuBar>()), m_wizard(std::make_unique<Core::KBWizardWnd>()) {}

MainFrame::~MainFrame() = default;

BOOL MainFrame::CreateMain() {
  if (!Create(u"青禾基金理财终端", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN))
    return FALSE;
  m_menuRoot = BuildMenuTree();
  if (!m_menuBar->Create(MenuWndBase::WindowClass(), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                         CRect(0, 0, 0, kMenuBarHeight), this, kMenuBarId))
    return FALSE;
  m_menuBar->AssignMenu(m_menuRoot.get());
  m_menuBar->SetCommandTarget(this);
  m_wizard->SetDict(FundIndexKBDict::GetInstance());
  m_wizard->SetNotifyWnd(this);
  m_wizard->SetAlignWnd(this);
  RecalcLayout();
  return TRUE;
}

void MainFrame::Route(UINT command, std::function<void()> handler) { m_routes[command] = std::move(handler); }

void MainFrame::RunCommand(UINT command) {
  const auto found = m_routes.find(command);
  if (found != m_routes.end()) {
    found->second();
    return;
  }
  Logger::GetInstance()->Info(u"命令 %d(%s) 尚无对应的模块", static_cast<int>(command),
                              Core::MenuItemMap::GetInstance()->GetFullText(command).GetString());
}

void MainFrame::RecalcLayout() {
  if (!m_hWndMDIClient)
    return;
  RECT area;
  ::GetClientRect(m_hWnd, &area);
  const int bar = m_menuBar->m_hWnd ? kMenuBarHeight : 0;
  if (bar)
    m_menuBar->MoveWindow(0, 0, area.right, bar, TRUE);
  ::MoveWindow(m_hWndMDIClient, 0, bar, area.right, area.bottom > bar ? area.bottom - bar : 0, TRUE);
}

BOOL MainFrame::OnCloseQuery() {
  if (AfxMessageBox(kCloseQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return FALSE;
  Heartbeat::GetInstance()->Logout();
  return TRUE;
}

LRESULT MainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == 0 && lParam == 0) {
        RunCommand(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_CHAR:
      // Typing a code or the initials of a name opens the keyboard search.
      if (wParam < 0x80 && std::isalnum(static_cast<int>(wParam))) {
        m_wizard->Show(CString(static_cast<char16_t>(std::toupper(static_cast<int>(wParam)))));
        return 0;
      }
      break;
    case WM_SHOW_SECURITY:
      Logger::GetInstance()->Info(u"选中证券 %d", static_cast<int>(wParam));
      RunCommand(10401);
      return 0;
  }
  return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::App
