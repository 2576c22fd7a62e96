// The program on a real desktop, used as a user uses it: the logon typed
// into its dialog, the keyboard search, the menu bar by mouse (its tips
// clear of its drop-downs) and by keys, a second start, the stand-in
// stopped and started again, and the close that asks once. CTest runs it
// under Xvfb with a window manager, and with none. Keys and clicks go
// through the X server to where the window manager's focus is; the test's
// thread plays the user while the program's thread runs its loops.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "app/VantorApp.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/desktop/DesktopProgram.h"
#include "app/tests/desktop/DesktopUser.h"
#include "core/util/UtilityString.h"
#include "data/securities/DataLayer.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Window.h"

namespace {

using desktop::ScreenCentre;
using desktop::Shows;
using desktop::ShownMenus;
using desktop::WaitFor;

using VantorDesktopTest = apptest::AppTest;

// A point of the window's close button on the screen, found as the mouse
// finds it; (-1, -1) when it has none.
POINT CloseButtonOf(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  for (int y = r.top; y < r.top + 40; y += 2)
    for (int x = r.right - 1; x > r.right - 60; x -= 2)
      if (::SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE)
        return {x, y};
  return {-1, -1};
}

// Whether a tool tip shows.
bool TipShown() {
  bool shown = false;
  ::EnumWindows(
      [](HWND window, LPARAM found) {
        char16_t name[64] = {};
        ::GetClassName(window, name, 64);
        if (::IsWindowVisible(window) && CString(name) == u"tooltips_class32")
          *reinterpret_cast<bool*>(found) = true;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  return shown;
}

TEST_F(VantorDesktopTest, AUserLogsOnSearchesUsesTheMenusAndCloses) {
  Qn::App::VantorApp app;
  const BOOL started = desktop::StartWithTypedLogon(app);
  ASSERT_TRUE(started);
  Qn::App::MainFrame* frame = app.Frame();
  ASSERT_NE(frame, nullptr);
  const HWND frameWindow = frame->m_hWnd;

  const DWORD programThread = ::GetCurrentThreadId();
  // The user types once the frame shows as the window taking keys.
  const std::string title = ToUtf8(Qn::App::MainFrame::kTitle);
  const auto frameTakesKeys = [&] { return desktop::TakesKeys(frameWindow, title); };
  std::thread user([&] {
    // The frame takes the focus: typing a fund's initials opens the search.
    EXPECT_TRUE(WaitFor(frameTakesKeys, 20));
    const CString initials = Qn::Core::UtilityString::GetInitialPinYin(GetSecurityName(apptest::FirstFund()));
    desktop::Type(ToUtf8(initials.Left(2).GetString()));
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(frame->Wizard().m_hWnd); }, 10)) << "no keyboard search";
    // It shows where it is placed, in the frame's corner: the screen there
    // shows its picture band and list, many colours, not the frame's one
    // grey (a window manager once kept it under the full-screen frame).
    RECT search;
    ::GetWindowRect(frame->Wizard().m_hWnd, &search);
    const auto searchColours = [&] {
      const std::vector<std::uint32_t> pixels =
          desktop::ScreenPixels(search.left, search.top, search.right - search.left, search.bottom - search.top);
      return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
    };
    EXPECT_TRUE(WaitFor([&] { return searchColours() > 16; }, 10)) << "the search does not show";
    desktop::Keys("Escape");
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(frame->Wizard().m_hWnd); }, 10));
    // The frame takes the keys again: the X focus came back to it (it once
    // stayed on the root window without a window manager).
    EXPECT_TRUE(WaitFor(frameTakesKeys, 10)) << "the X focus is on \"" << desktop::FocusedWindowName() << "\"";

    MenuBar& bar = frame->Bar();
    // The tip that a menu's item shows under the pointer never covers the
    // drop-down that a click on the item opens: no pixel of its first item
    // has the tip's ground.
    const POINT tools = ScreenCentre(bar, 1);
    desktop::MoveTo(tools.x, tools.y - 2);
    desktop::MoveTo(tools.x, tools.y);
    EXPECT_TRUE(WaitFor(TipShown, 10)) << "no tip over the menu";
    desktop::ClickAt(tools.x, tools.y);
    const CRect item = desktop::ShownMenuItem(frame->MenuRoot().GetChild(1), 0);
    EXPECT_FALSE(item.IsRectEmpty()) << "no drop-down";
    EXPECT_EQ(ShownMenus().size(), 1u);
    if (!item.IsRectEmpty()) {
      const COLORREF ground = ::GetSysColor(COLOR_INFOBK);
      const std::uint32_t tip = (GetRValue(ground) << 16) | (GetGValue(ground) << 8) | GetBValue(ground);
      const auto covered = [&] {
        const std::vector<std::uint32_t> pixels =
            desktop::ScreenPixels(item.left, item.top, item.Width(), item.Height());
        return std::count(pixels.begin(), pixels.end(), tip) > 0;
      };
      EXPECT_TRUE(WaitFor([&] { return !covered(); }, 5)) << "a tip covers the menu's first item";
    }
    desktop::ClickAt(640, 600);
    EXPECT_TRUE(WaitFor([] { return ShownMenus().empty(); }, 10));

    // Every top menu opens on a click and closes on a click outside it.
    const int items = frame->MenuRoot().GetChildCount();
    for (int i = 0; i < items; ++i) {
      const POINT at = ScreenCentre(bar, i);
      desktop::ClickAt(at.x, at.y);
      EXPECT_TRUE(WaitFor([] { return ShownMenus().size() == 1; }, 10)) << "menu " << i << " did not open";
      desktop::ClickAt(640, 600);
      EXPECT_TRUE(WaitFor([] { return ShownMenus().empty(); }, 10)) << "menu " << i << " did not close";
    }
    // The open menu follows the mouse to the next item.
    desktop::ClickAt(ScreenCentre(bar, 0).x, ScreenCentre(bar, 0).y);
    std::vector<HWND> first;
    EXPECT_TRUE(WaitFor([&] { return (first = ShownMenus()).size() == 1; }, 10));
    desktop::MoveTo(ScreenCentre(bar, 1).x, ScreenCentre(bar, 1).y);
    EXPECT_TRUE(WaitFor([&] { return ShownMenus().size() == 1 && ShownMenus() != first; }, 10));
    desktop::Keys("Escape Escape");
    EXPECT_TRUE(WaitFor([] { return ShownMenus().empty(); }, 10));
    // And from the keyboard: F10 or Alt selects the bar, Down opens, Right
    // goes on to the next menu, Escape closes and leaves.
    for (const char* enter : {"F10", "alt"}) {
      desktop::Keys(std::string(enter) + " Down");
      std::vector<HWND> open;
      EXPECT_TRUE(WaitFor([&] { return (open = ShownMenus()).size() == 1; }, 10)) << enter;
      for (int i = 1; i < items; ++i) {
        desktop::Keys("Right");
        EXPECT_TRUE(WaitFor([&] { return ShownMenus().size() == 1 && ShownMenus() != open; }, 10)) << enter << i;
        open = ShownMenus();
      }
      desktop::Keys("Escape Escape");
      EXPECT_TRUE(WaitFor([] { return ShownMenus().empty(); }, 10)) << enter;
    }
    // The keys are the frame's again.
    desktop::Type(ToUtf8(initials.Left(1).GetString()));
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(frame->Wizard().m_hWnd); }, 10)) << "keys lost after the menus";
    desktop::Keys("Escape");
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(frame->Wizard().m_hWnd); }, 10));

    // A second start shows the message that the program runs, and ends.
    pid_t second = 0;
    char program[] = QN_VANTOR_PROGRAM;
    char* arguments[] = {program, nullptr};
    EXPECT_EQ(posix_spawn(&second, program, nullptr, nullptr, arguments, environ), 0);
    if (second > 0) {
      EXPECT_TRUE(WaitFor([&] { return Shows(second, "Vantor"); }, 30)) << "no message";
      desktop::Keys("Return");
      int status = 0;
      EXPECT_TRUE(WaitFor([&] { return waitpid(second, &status, WNOHANG) == second; }, 30));
      if (waitpid(second, &status, WNOHANG) == 0) {
        kill(second, SIGKILL);
        waitpid(second, &status, 0);
      }
    }

    // The service goes away: the frame says so; it comes back: the session too.
    const int port = server->Port();
    server->Stop();
    EXPECT_TRUE(WaitFor([&] { return GetWindowTextString(frameWindow) != Qn::App::MainFrame::kTitle; }, 45))
        << "no notice of the lost service";
    server = std::make_unique<Qn::Services::StandInServer>(Qn::Services::ServerConfig::Serving(dataFolder));
    server->Auth().SetSecret(apptest::kSecret);
    EXPECT_EQ(server->Start(port), port);
    EXPECT_TRUE(WaitFor([&] { return GetWindowTextString(frameWindow) == Qn::App::MainFrame::kTitle; }, 45))
        << "the session did not come back";

    // Closing asks once: no keeps the program, yes ends it with the logout;
    // by the caption's close button, by the window manager's close, then by
    // Alt+F4.
    const POINT close = CloseButtonOf(frameWindow);
    EXPECT_GE(close.x, 0) << "no close button";
    desktop::ClickAt(close.x, close.y);
    EXPECT_TRUE(WaitFor([&] { return Shows(getpid(), "Vantor"); }, 20)) << "no close question";
    desktop::Keys("Escape");
    EXPECT_TRUE(WaitFor([&] { return !Shows(getpid(), "Vantor"); }, 20));
    EXPECT_TRUE(::IsWindow(frameWindow));
    // The window manager's close (its close button, its keys) asks the same.
    if (desktop::WindowManagerRuns()) {
      for (const std::string& window : desktop::ShownWindowsOf(getpid()))
        if (desktop::WindowName(window) == title)
          desktop::CloseByWindowManager(window);
      EXPECT_TRUE(WaitFor([&] { return Shows(getpid(), "Vantor"); }, 20)) << "no close question";
      desktop::Keys("Escape");
      EXPECT_TRUE(WaitFor([&] { return !Shows(getpid(), "Vantor"); }, 20));
      EXPECT_TRUE(::IsWindow(frameWindow));
    }
    desktop::Keys("alt+F4");
    EXPECT_TRUE(WaitFor([&] { return Shows(getpid(), "Vantor"); }, 20)) << "no close question";
    desktop::Keys("Return");
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(frameWindow); }, 20)) << "the close asked more than once";
    // A program that did not end by the user's close ends here.
    if (::IsWindow(frameWindow))
      ::PostThreadMessage(programThread, WM_QUIT, 1, 0);
  });
  // The program's own loop, as it runs outside tests.
  app.Run();
  user.join();
  EXPECT_EQ(server->Auth().LoggedOut(), std::vector<std::string>{"demo"});
}

}  // namespace
