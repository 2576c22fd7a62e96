// End to end on an X display: a host opens the portfolio as its frame's
// host would, the login dialog shows its first-use greeting on the screen,
// and a user types the default password and presses Enter on the display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// The program's own headers before X11's, whose macros (Bool, None) they use as names.
#include "driver/tests/EngineHome.h"
#include "platform/base/PathConvert.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/backend/Headless.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/CLoginDlg.h"
#include "widgets/tests/DialogTestSupport.h"
#include "widgets/tests/gtk/ModalDialogPerson.h"

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gtk/tests/XTestInput.h"

#include <X11/keysym.h>

namespace {

using namespace gtktest;
using Qn::AM::CLoginSession;
using Qn::AM::UI::DLG::CLoginDlg;
using Qn::Portfolio::CQnAMModule;

const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

RECT ScreenRectOf(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  return r;
}

// The screen shows the window's client area as the window drew it.
bool ShownAsDrawn(HWND window) {
  RECT client;
  ::GetClientRect(window, &client);
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  const std::vector<std::uint32_t> shown =
      ScreenPixels(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
  const Image drawn = CaptureClient(window);
  if (shown.size() != drawn.pixels.size()) return false;
  for (size_t i = 0; i < shown.size(); ++i) {
    const COLORREF c = drawn.pixels[i];
    if (shown[i] != (GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c))) return false;
  }
  return true;
}

TEST(PortfolioLoginGtkTest, TheHostShowsTheGreetingAndTheUserLogsInOnTheDisplay) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  // A first use: the ledger is made from an empty template.
  EngineHome();
  CQnAMModule* module = CQnAMModule::GetInstance();
  const std::filesystem::path folder = ToLinuxPath(module->GetAMDirPath().View());
  std::filesystem::create_directories(folder / "Default");
  std::ofstream(folder / "Default" / "Default.mdb").flush();

  dialogtest::OwnerWnd host(CRect(100, 100, 900, 700));
  ASSERT_TRUE(PumpUntil([] { return ToolkitWindowAt(100, 100) != nullptr; }));
  module->Init(nullptr);

  CString greeting;
  int greetingInk = 0;
  bool greetingShown = false;
  ModalDialogPerson person({
      {[](HWND d) { return ToolkitWindowAt(ScreenRectOf(d).left, ScreenRectOf(d).top) != nullptr; },
       [&](HWND d) {
         const HWND line = ::GetDlgItem(d, CLoginDlg::kGreetingLine1Id);
         ASSERT_TRUE(PumpUntil([&] { return ShownAsDrawn(line); }));
         greetingShown = true;
         greeting = ::GetWindowTextString(line);
         greetingInk = ScreenInk(ScreenRectOf(line));
         const RECT password = ScreenRectOf(::GetDlgItem(d, CLoginDlg::kPasswordId));
         ClickOnServer((password.left + password.right) / 2, (password.top + password.bottom) / 2);
         TypeOnServer({XK_5, XK_8, XK_0, XK_2, XK_9, XK_4, XK_Return});
       }},
  });
  EXPECT_EQ(module->UserInitLogin(), 1);
  EXPECT_EQ(person.done, 1u);
  EXPECT_TRUE(greetingShown);
  EXPECT_EQ(greeting.Str(), u"    您还没有建立自己的用户, 请创建用户! 您也可以");
  EXPECT_GT(greetingInk, 100) << "the greeting's characters are on the screen";

  CLoginSession* session = CLoginSession::GetInstance();
  EXPECT_TRUE(session->IsAccountLoaded());
  const auto hold = session->Hold();
  ASSERT_NE(session->GetCurrentUser(), nullptr);
  EXPECT_EQ(session->GetCurrentUser()->userName.Str(), u"QnUser");
  EXPECT_EQ(session->GetCurrentUser()->accountName.Str(), u"QnUser_default");
}

}  // namespace
