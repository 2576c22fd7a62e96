#include "app/tests/desktop/DesktopProgram.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "app/tests/desktop/DesktopUser.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Window.h"

namespace desktop {

namespace {

POINT ScreenCentreOf(const CWnd& window, const CRect& item) {
  POINT centre = item.CenterPoint();
  ::ClientToScreen(window.m_hWnd, &centre);
  return centre;
}

// The child indices from the node down to the command; false for none.
bool PathTo(const MenuNode& node, UINT command, std::vector<int>& path) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    path.push_back(i);
    const MenuNode& child = *node.GetChild(i);
    if (child.GetItem().GetCommandId() == command || PathTo(child, command, path))
      return true;
    path.pop_back();
  }
  return false;
}

// The shown drop-down menu or cascade that lists the node's children.
PopMenuWnd* ShownMenuOf(const MenuNode* node) {
  for (HWND shown : ShownMenus())
    if (auto* menu = dynamic_cast<PopMenuWnd*>(CWnd::FromHandlePermanent(shown)); menu && menu->GetMenuRoot() == node)
      return menu;
  return nullptr;
}

}  // namespace

BOOL StartWithTypedLogon(Qn::App::VantorApp& app) {
  std::thread logon([] {
    // The dialog comes up active with the focus in the user's name.
    const CString title = u"用户登录";
    HWND dialog = nullptr;
    const bool active = WaitFor(
        [&] {
          const HWND foreground = ::GetForegroundWindow();
          dialog = foreground && GetWindowTextString(foreground) == title ? foreground : nullptr;
          return dialog != nullptr;
        },
        30);
    if (!active) {
      // A dialog that never came up active is closed, so that the start ends.
      dialog = ShownTitled(title);
      ADD_FAILURE() << "the logon dialog " << (dialog ? "shows but is not active" : "does not show")
                    << "; the X focus is on \"" << FocusedWindowName() << "\"";
      if (dialog)
        ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    // Typed once it shows as the one taking keys, as a user would.
    const std::string name = ToUtf8(title.GetString());
    EXPECT_TRUE(WaitFor([&] { return FocusedWindowName() == name; }, 10));
    // And it shows above the boot window, which it lies over.
    RECT r;
    ::GetWindowRect(dialog, &r);
    const auto showsOnTop = [&] {
      for (const std::string& window : ShownWindowsOf(getpid()))
        if (WindowName(window) == name && ShowsOnTop(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2))
          return true;
      return false;
    };
    EXPECT_TRUE(WaitFor(showsOnTop, 10)) << "the logon dialog is behind another window";
    Type("demo");
    Keys("Tab");
    Type("demo");
    Keys("Return");
    // A dialog that never got the keys is closed, so that the start ends.
    if (!WaitFor([&] { return !::IsWindow(dialog); }, 30)) {
      ADD_FAILURE() << "the typed logon did not reach the dialog";
      ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    }
  });
  const BOOL started = app.InitInstance();
  logon.join();
  return started;
}

void RunAsUser(Qn::App::VantorApp& app, const std::function<void()>& play) {
  const DWORD programThread = ::GetCurrentThreadId();
  std::thread user([&] {
    play();
    ::PostThreadMessage(programThread, WM_QUIT, 0, 0);
  });
  app.Run();
  user.join();
}

HWND ShownTitled(const CString& title) {
  struct Search {
    CString title;
    HWND found = nullptr;
  } search{title};
  ::EnumWindows(
      [](HWND window, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        if (::IsWindowVisible(window) && GetWindowTextString(window) == s->title)
          s->found = window;
        return s->found ? FALSE : TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool TakesKeys(HWND window, const std::string& name) {
  return ::GetForegroundWindow() == window && FocusedWindowName() == name;
}

bool Shows(pid_t process, const std::string& name) {
  for (const std::string& window : ShownWindowsOf(process))
    if (WindowName(window) == name)
      return true;
  return false;
}

std::vector<HWND> ShownMenus() {
  std::vector<HWND> menus;
  ::EnumWindows(
      [](HWND window, LPARAM found) {
        char16_t name[64] = {};
        ::GetClassName(window, name, 64);
        if (::IsWindowVisible(window) && CString(name) == MenuWndBase::WindowClass())
          reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&menus));
  return menus;
}

POINT ScreenCentre(MenuBar& bar, int item) {
  CRect r;
  const bool shown = WaitFor(
      [&] {
        bar._GetItemRect(item, r);
        if (r.IsRectEmpty())
          return false;
        CRect onScreen = r;
        bar.ClientToScreen(&onScreen);
        const std::vector<std::uint32_t> pixels =
            ScreenPixels(onScreen.left, onScreen.top, onScreen.Width(), onScreen.Height());
        return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size() > 1;  // its text drawn
      },
      10);
  if (!shown) {
    ADD_FAILURE() << "the bar's item " << item << " is not on the screen";
    return {-1, -1};
  }
  return ScreenCentreOf(bar, r);
}

CRect ShownMenuItem(const MenuNode* node, int item) {
  PopMenuWnd* menu = nullptr;
  CRect rect;
  const bool laidOut = WaitFor(
      [&] {
        if ((menu = ShownMenuOf(node)) != nullptr)
          menu->_GetItemRect(item, rect);
        return menu && !rect.IsRectEmpty();
      },
      10);
  if (!laidOut)
    return CRect();
  menu->ClientToScreen(&rect);
  return rect;
}

int ChildIndex(const MenuNode& root, UINT command, const CString& text) {
  for (int i = 0; i < root.GetChildCount(); ++i) {
    const MenuNodeData& item = root.GetChild(i)->GetItem();
    if (command ? item.GetCommandId() == command : item.GetMenuText() == text)
      return i;
  }
  return -1;
}

bool ChooseFromMenu(Qn::App::MainFrame& frame, UINT command) {
  std::vector<int> path;
  if (!PathTo(frame.MenuRoot(), command, path)) {
    ADD_FAILURE() << "no menu holds command " << command;
    return false;
  }
  return ChooseMenuPath(frame, path);
}

bool ChooseMenuPath(Qn::App::MainFrame& frame, const std::vector<int>& path) {
  const MenuNode* node = path.empty() ? nullptr : frame.MenuRoot().GetChild(path.front());
  if (!node) {
    ADD_FAILURE() << "no such menu";
    return false;
  }
  const POINT menuItem = ScreenCentre(frame.Bar(), path.front());
  ClickAt(menuItem.x, menuItem.y);
  // A click on a level's item with children opens the cascade of the next.
  for (size_t level = 1; level < path.size(); ++level) {
    const CRect item = ShownMenuItem(node, path[level]);
    if (item.IsRectEmpty()) {
      ADD_FAILURE() << "the menu of level " << level << " did not open";
      return false;
    }
    const POINT centre = item.CenterPoint();
    ClickAt(centre.x, centre.y);
    node = node->GetChild(path[level]);
  }
  return true;
}

}  // namespace desktop
