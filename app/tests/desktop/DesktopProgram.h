#pragma once
// The program on a real desktop as a user starts and sees it: the logon
// typed into its dialog, the window taking keys, the windows and drop-down
// menus shown, and where on the screen a menu item is.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "app/VantorApp.h"
#include "widgets/menu/MenuBar.h"

namespace desktop {

// Runs the program's start, typing the demo user's name and password into
// the logon dialog once it takes keys (checked to show above the boot
// window); what InitInstance answers.
BOOL StartWithTypedLogon(Qn::App::VantorApp& app);
// Runs the program's loop on this thread while `play` acts as the user on
// another; the program ends after the user's steps, whether they failed or not.
void RunAsUser(Qn::App::VantorApp& app, const std::function<void()>& play);
// Whether the window is the foreground one and the X focus, where keys go,
// is on the window of that name.
bool TakesKeys(HWND window, const std::string& name);
// The program's shown top-level window of that title; null for none.
HWND ShownTitled(const CString& title);
// Whether the process shows a window of that name (a message box's is its caption).
bool Shows(pid_t process, const std::string& name);
// The drop-down menus shown.
std::vector<HWND> ShownMenus();
// The centre of the menu bar's item on the screen, once the bar has laid its
// items out and the screen shows the item (the bar hears its size a moment
// after the frame shows, which may be after the frame takes the keys);
// (-1, -1), with the test's failure, when that takes over ten seconds.
POINT ScreenCentre(MenuBar& bar, int item);
// The screen rectangle of the item in the shown drop-down or cascade that
// lists the node's children, once the menu has laid its items out (it hears
// its size a moment after it shows); empty when that takes over ten seconds.
CRect ShownMenuItem(const MenuNode* node, int item);
// The index of the root's child with that command, or with that text when
// the command is 0; -1 for none.
int ChildIndex(const MenuNode& root, UINT command, const CString& text = CString());
// Clicks the main menu's item that holds the command, then the items down
// to the command in the drop-down menu and its cascades; false, with the
// test's failure, when the command or a menu is missing.
bool ChooseFromMenu(Qn::App::MainFrame& frame, UINT command);
// The same for the item at the path of child indices from the frame's menu
// root: the menu bar's item first, then one index a drop-down level.
bool ChooseMenuPath(Qn::App::MainFrame& frame, const std::vector<int>& path);

}  // namespace desktop
