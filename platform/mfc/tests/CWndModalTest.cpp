// Any window run modally: the loop ends with EndModalLoop's result, shows
// the window when asked, and answers -1 when the window goes; the
// application counts its modeless switch in pairs.
#include <gtest/gtest.h>

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"

namespace {

constexpr UINT kAct = WM_APP + 7;

// Ends its run (or destroys itself) when it gets kAct, which it posts
// itself once shown.
class RunWnd : public CWnd {
 public:
  bool destroy = false;
  bool visibleWhenActing = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SHOWWINDOW && wParam) PostMessage(kAct, 5);
    if (message == kAct) {
      visibleWhenActing = IsWindowVisible() != FALSE;
      if (destroy) DestroyWindow();
      else EndModalLoop(static_cast<int>(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(CWndModalTest, TheLoopEndsWithTheResultOrWhenTheWindowGoes) {
  const struct {
    const char* name;
    DWORD flags;
    bool destroy;
    int result;
    bool visible;
  } cases[] = {{"ended, shown on idle", MLF_SHOWONIDLE, false, 5, true},
               {"ended, left hidden", 0, false, 5, false},
               {"the window destroyed", MLF_SHOWONIDLE, true, -1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunWnd wnd;
    wnd.destroy = c.destroy;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"", WS_POPUP, 10, 10, 100, 80, nullptr, nullptr));
    if (!(c.flags & MLF_SHOWONIDLE)) wnd.PostMessage(kAct, 5);
    EXPECT_EQ(wnd.RunModalLoop(c.flags), c.result);
    if (!c.destroy) EXPECT_FALSE(wnd.ContinueModal());
    EXPECT_EQ(wnd.visibleWhenActing, c.visible);
  }
}

TEST(CWndModalTest, ModelessWindowsAreEnabledWhenEveryDisableHasItsEnable) {
  CWinApp app(u"青禾");
  EXPECT_TRUE(app.IsModelessEnabled());
  app.EnableModeless(FALSE);
  app.EnableModeless(FALSE);
  app.EnableModeless(TRUE);
  EXPECT_FALSE(app.IsModelessEnabled());
  app.EnableModeless(TRUE);
  EXPECT_TRUE(app.IsModelessEnabled());
  app.EnableModeless(TRUE);  // one enable too many does not bank
  app.EnableModeless(FALSE);
  EXPECT_FALSE(app.IsModelessEnabled());
}

}  // namespace
