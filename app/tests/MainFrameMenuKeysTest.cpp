// The main window's menu bar from the keyboard: Alt alone or F10 selects its
// first item wherever in the window the focus is, and a command chosen with
// the keys is run like a click's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/tests/AppTestSupport.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"

namespace {

using namespace Qn::App;

void PumpMenuKeys() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

void TapMenuKey(UINT vk) {
  InjectKey(WM_KEYDOWN, vk);
  InjectKey(WM_KEYUP, vk);
  PumpMenuKeys();
}

class MainFrameMenuKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(apptest::LoadDemoMenu());
    ASSERT_TRUE(frame.CreateMain());
    frame.ShowWindow(SW_SHOW);
    ASSERT_TRUE(view.CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, 0, 40, 100, 100, frame.m_hWnd, nullptr));
    PumpMenuKeys();
  }
  void TearDown() override {
    view.DestroyWindow();
    frame.DestroyWindow();
    PumpMenuKeys();
  }

  MainFrame frame;
  CWnd view;  // a window inside the frame that may have the focus
};

TEST_F(MainFrameMenuKeysTest, TheKeysReachTheBarWhereverTheFocusIs) {
  std::vector<UINT> ran;
  for (const UINT command : {10353u, 9001u}) frame.Route(command, [&ran, command] { ran.push_back(command); });
  const struct {
    bool inView;
    std::vector<UINT> keys;
    UINT command;
  } cases[] = {
      {false, {VK_MENU, VK_DOWN, VK_RETURN}, 10353},
      {true, {VK_MENU, VK_DOWN, VK_RETURN}, 10353},
      {true, {VK_F10, VK_LEFT, VK_DOWN, VK_RETURN}, 9001},
  };
  for (const auto& c : cases) {
    const HWND focus = c.inView ? view.m_hWnd : frame.m_hWnd;
    ::SetFocus(focus);
    ran.clear();
    TapMenuKey(c.keys.front());
    EXPECT_TRUE(frame.Bar().InMenuMode()) << c.inView;
    EXPECT_EQ(frame.Bar().GetCurrentItem(), 0) << c.inView;
    for (size_t i = 1; i < c.keys.size(); ++i) TapMenuKey(c.keys[i]);
    EXPECT_EQ(ran, std::vector<UINT>{c.command}) << c.inView;
    EXPECT_FALSE(frame.Bar().InMenuMode()) << c.inView;
    EXPECT_EQ(::GetFocus(), focus) << c.inView;
  }
}

}  // namespace
