#include "app/MainFrame.h"

#include <cctype>
#include <vector>

#include "app/Heartbeat.h"
#include "app/MainMessages.h"
#include "app/common/Logger.h"
#include "control/SecurityKBDict.h"
#include "core/menu/MenuItemMap.h"
#include "platform/mfc/AfxMessageBox.h"

namespace Qn::App {

namespace {

// A leaf from this id on is a separator, unless its extra field is 1.
constexpr UINT kFirstSeparatorId = 60000;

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
    if (!parent && item->m_nID >= kFirstSeparatorId && item->m_nExtra != 1)
      added->GetItem().SetSeparator(true);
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
  if (!Create(kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN))
    return FALSE;
  m_menuRoot = BuildMenuTree();
  if (!m_menuBar->Create(MenuWndBase::WindowClass(), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                         CRect(0, 0, 0, kMenuBarHeight), this, kMenuBarId))
    return FALSE;
  m_menuBar->AssignMenu(m_menuRoot.get());
  m_menuBar->SetCommandTarget(this);
  m_wizard->SetDict(FundIndexKBDict::GetInstance());
  m_wizard->SetNotifyWnd(this);
  // No align window: that is a field the pop-up covers from its top-left
  // corner, which for the frame is the menu bar. Without one the pop-up
  // takes the main window's bottom-right corner.
  RecalcLayout();
  Heartbeat::GetInstance()->Watch(m_hWnd);
  return TRUE;
}

void MainFrame::Route(UINT command, std::function<void()> handler) { m_routes[command] = std::move(handler); }

void MainFrame::RouteMessage(UINT message, std::function<INT_PTR()> handler) {
  m_messageRoutes[message] = std::move(handler);
}

void MainFrame::RunCommand(UINT command) {
  if (ChildFrame* child = FindChild(command)) {
    child->MDIActivate();
    child->PostMessage(WM_FORWARD_SUBCOMMAND, command, 0);
    return;
  }
  const auto found = m_routes.find(command);
  if (found != m_routes.end()) {
    found->second();
    return;
  }
  Logger::GetInstance()->Info(u"命令 %d(%s) 尚无对应的模块", static_cast<int>(command),
                              Core::MenuItemMap::GetInstance()->GetFullText(command).GetString());
}

INT_PTR MainFrame::RunMessage(UINT message) {
  const auto found = m_messageRoutes.find(message);
  if (found != m_messageRoutes.end())
    return found->second();
  Logger::GetInstance()->Info(u"消息 %d 尚无对应的模块", static_cast<int>(message));
  return -1;
}

ChildFrame* MainFrame::FindChild(UINT command) const {
  if (!m_hWndMDIClient)
    return nullptr;
  for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (auto* frame = dynamic_cast<ChildFrame*>(CWnd::FromHandlePermanent(child)); frame && frame->Answers(command))
      return frame;
  return nullptr;
}

void MainFrame::UpdateTitle() {
  CMDIChildWnd* active = MDIGetActive();
  const CString caption = active ? active->GetWindowTextString() : CString();
  CString title = caption.IsEmpty() ? CString(kTitle) : CString(kTitle) + u" - " + caption;
  if (m_connectionLost)
    title += kConnectionLostNotice;
  SetWindowText(title);
}

void MainFrame::ShowSecurity(WPARAM security) {
  Logger::GetInstance()->Info(u"选中证券 %d", static_cast<int>(security));
  m_shownSecurity = static_cast<int32_t>(security);
  // The active module shows it when it follows securities (the chart, the
  // security page); otherwise the security page opens for it.
  auto* active = dynamic_cast<ChildFrame*>(MDIGetActive());
  if (!active || !active->FollowsSecurities()) {
    RunCommand(kSecurityPageCommand);
    active = dynamic_cast<ChildFrame*>(MDIGetActive());
  }
  // Without the page's module the security goes to no other page.
  if (active && active->FollowsSecurities())
    active->SendMessage(WM_SHOW_SECURITY, security, 0);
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

bool MainFrame::SearchTyped(WPARAM character) {
  // Typing a code or the initials of a name opens the keyboard search.
  if (character >= 0x80 || !std::isalnum(static_cast<int>(character)))
    return false;
  m_wizard->Show(CString(static_cast<char16_t>(std::toupper(static_cast<int>(character)))));
  return true;
}

BOOL MainFrame::PreTranslateMessage(MSG* msg) {
  // A view keeps the focus once opened, so typing over it searches as
  // typing over the frame does; edits, lists and pickers keep their keys.
  if (msg->message == WM_CHAR && m_hWndMDIClient && ::IsChild(m_hWndMDIClient, msg->hwnd) &&
      !(::SendMessage(msg->hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)) & DLGC_WANTCHARS) &&
      SearchTyped(msg->wParam))
    return TRUE;
  return CMDIFrameWnd::PreTranslateMessage(msg);
}

LRESULT MainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == 0 && lParam == 0) {
        RunCommand(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // Alt alone, F10 and Alt with a mnemonic, wherever the focus is, go to the menu bar.
      if ((wParam & 0xFFF0) == SC_KEYMENU && m_menuBar->m_hWnd) {
        m_menuBar->OnKeyMenu(static_cast<char16_t>(lParam));
        return 0;
      }
      break;
    case WM_CHAR:
      if (SearchTyped(wParam))
        return 0;
      break;
    case WM_SHOW_SECURITY:
      ShowSecurity(wParam);
      return 0;
    case WM_MAIN_ACTIVITY_HINT:
      return 0;
    case WM_SHOW_WARN_HISTORY:
    case WM_CHECK_FUND_WARNINGS:
      RunMessage(message);
      return 0;
    case WM_OPEN_FUND_WARN_SETTINGS:
      if (RunMessage(message) == 1)
        PostMessage(WM_CHECK_FUND_WARNINGS);
      return 0;
    case WM_CONNECTION_STATE:
      m_connectionLost = wParam != 0;
      UpdateTitle();
      return 0;
    case WM_DESTROY:
      Heartbeat::GetInstance()->Watch(nullptr);
      break;
  }
  return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::App
