#pragma once
// The main window: an MDI frame with the menu bar of the menu model on top,
// the keyboard search pop-up on typing (funds and indices) over the frame or
// over a view that takes no characters of its own, and the command
// router that the modules join. A command without a module does nothing and
// writes one line to "LOG.TXT"; a command of an open child frame goes to
// that frame. Closing asks first, then logs out. While the heartbeat finds
// the connection lost, the title says so.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "app/ChildFrame.h"
#include "core/ui/KBWizardWnd.h"
#include "platform/mfc/CMDIFrameWnd.h"
#include "widgets/menu/MenuBar.h"

namespace Qn::App {

class MainFrame : public CMDIFrameWnd {
 public:
  static constexpr int kMenuBarHeight = 26;
  static constexpr UINT kMenuBarId = 0xE800;
  static constexpr const char16_t* kTitle = u"青禾基金理财终端";
  static constexpr const char16_t* kCloseQuestion = u"确定要退出青禾基金理财终端吗？";
  static constexpr const char16_t* kConnectionLostNotice = u" - 与服务器的连接已断开，正在重新连接...";

  MainFrame();
  ~MainFrame() override;

  // Creates the frame with the menu tree of the menu model.
  BOOL CreateMain();
  // A module's handler of a command id.
  void Route(UINT command, std::function<void()> handler);
  // A module's handler of one of the main window's own messages (the
  // warning dialogs); its result is the dialog's.
  void RouteMessage(UINT message, std::function<INT_PTR()> handler);
  // What a command does: its open child frame's page, its handler, or one
  // log line.
  void RunCommand(UINT command);
  // The open child frame of the command; null when none.
  ChildFrame* FindChild(UINT command) const;
  // The caption: the program's name, the active child frame's and, while
  // the connection is lost, kConnectionLostNotice.
  void UpdateTitle();

  // The security the main window was last asked to show; 0 before any.
  int32_t ShownSecurity() const { return m_shownSecurity; }

  Core::KBWizardWnd& Wizard() { return *m_wizard; }
  MenuBar& Bar() { return *m_menuBar; }
  const MenuNode& MenuRoot() const { return *m_menuRoot; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void RecalcLayout() override;
  BOOL OnCloseQuery() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::unique_ptr<MenuNode> m_menuRoot;
  std::unique_ptr<MenuBar> m_menuBar;
  std::unique_ptr<Core::KBWizardWnd> m_wizard;
  // The message's handler, or one log line; -1 without a handler.
  INT_PTR RunMessage(UINT message);
  void ShowSecurity(WPARAM security);
  // Opens the keyboard search on a typed letter or digit; false for other characters.
  bool SearchTyped(WPARAM character);

  std::map<UINT, std::function<void()>> m_routes;
  std::map<UINT, std::function<INT_PTR()>> m_messageRoutes;
  bool m_connectionLost = false;
  int32_t m_shownSecurity = 0;
};

// The menu model's tree as a menu bar's tree.
std::unique_ptr<MenuNode> BuildMenuTree();

}  // namespace Qn::App
