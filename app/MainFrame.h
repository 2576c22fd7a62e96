#pragma once
// The main window: an MDI frame with the menu bar of the menu model on top,
// the keyboard search pop-up on typing (funds and indices), and the command
// router that the modules join. A command without a module does nothing and
// writes one line to "LOG.TXT". Closing asks first, then logs out.
#include <functional>
#include <map>
#include <memory>

#include "core/ui/KBWizardWnd.h"
#include "platform/mfc/CMDIFrameWnd.h"
#include "widgets/menu/MenuBar.h"

namespace Qn::App {

// Posted by the keyboard search with the chosen security id in wParam.
inline constexpr UINT WM_SHOW_SECURITY = 1027;

class MainFrame : public CMDIFrameWnd {
 public:
  static constexpr int kMenuBarHeight = 26;
  static constexpr UINT kMenuBarId = 0xE800;
  static constexpr const char16_t* kCloseQuestion = u"确定要退出青禾基金理财终端吗？";

  MainFrame();
  ~MainFrame() override;

  // Creates the frame with the menu tree of the menu model.
  BOOL CreateMain();
  // A module's handler of a command id.
  void Route(UINT command, std::function<void()> handler);
  // What a command does: its handler, or one log line.
  void RunCommand(UINT command);

  Core::KBWizardWnd& Wizard() { return *m_wizard; }
  MenuBar& Bar() { return *m_menuBar; }
  const MenuNode& MenuRoot() const { return *m_menuRoot; }

 protected:
  void RecalcLayout() override;
  BOOL OnCloseQuery() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::unique_ptr<MenuNode> m_menuRoot;
  std::unique_ptr<MenuBar> m_menuBar;
  std::unique_ptr<Core::KBWizardWnd> m_wizard;
  std::map<UINT, std::function<void()>> m_routes;
};

// The menu model's tree as a menu bar's tree.
std::unique_ptr<MenuNode> BuildMenuTree();

}  // namespace Qn::App
